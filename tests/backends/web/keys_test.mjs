// Real key presses in chromium reach the program with the desktop's codes,
// modifiers and umlauts included; the page keeps the program's keys from
// the browser and leaves F5 and the other chords to it; F11 puts the page
// itself in full screen; Ctrl+C ends the program.
import * as t from './lib.mjs';

// Key, codes the desktop puts into the key buffer, whether the browser's own reaction is prevented.
const cases = [
  ['F3', [3], true],
  ['Shift+F3', [30], true],
  ['Control+F3', [], false],
  ['Alt+F3', [], false],
  ['F5', [5], false],
  ['F11', [11], true],
  ['ArrowLeft', [13], true],
  ['Shift+ArrowLeft', [13], true],
  ['Control+ArrowLeft', [13], true],
  ['Alt+ArrowLeft', [13], true],
  ['ArrowRight', [14], true],
  ['ArrowDown', [16], true],
  ['Home', [17], true],
  ['PageDown', [20], true],
  ['Delete', [22], true],
  ['Enter', [23], true],
  ['Tab', [9], true],
  ['Shift+Tab', [9], true],
  ['Backspace', [8], true],
  [' ', [32], true],
  ['p', [0x70], true],
  ['Shift+P', [0x50], true],
  ['Plus', [0x2b], true],
  ['-', [0x2d], true],
  ['Alt+s', [0x73], true],
  ['Control+a', [1], false],
  ['Control+Shift+C', [3], false],
  ['ä', [0xe4], true],
  ['Shift+Ö', [0xd6], true],
  ['ß', [0xdf], true],
  ['€', [0x80], true],
];

const browser = await t.launch();
try {
  const page = await t.newPage(browser, 1024, 768);
  // Berechnung steps once per key and otherwise waits: every code is taken.
  await page.goto(t.pageUrl('?Berechnung'));
  await t.waitingForKey(page);
  await page.evaluate(() => {
    window.loadedOnce = true;
    window.prevented = [];
    window.addEventListener('keydown', (e) => window.prevented.push(e.defaultPrevented));
  });
  // The fastest speed, so that the steps in between take no time.
  for (let i = 0; i < 8; ++i) await t.press(page, 'ArrowRight');
  await t.waitingForKey(page);
  let codes = await t.codesSeen(page);
  for (const [key, expected, keptFromBrowser] of cases) {
    const before = await page.evaluate(() => window.prevented.length);
    await t.press(page, key);
    await t.waitingForKey(page);
    const seen = await t.codesSeen(page);
    const added = seen.substring(codes.length);
    codes = seen;
    t.check(added === t.hexCodes(expected), `${key}: codes ${added || 'none'}, the desktop gives ${t.hexCodes(expected) || 'none'}`);
    // The key's own keydown comes after those of its modifiers.
    const prevented = await page.evaluate((n) => window.prevented.slice(n), before);
    t.check(prevented.length > 0, `${key}: no keydown seen`);
    t.check(prevented[prevented.length - 1] === keptFromBrowser,
      `${key}: the browser's own reaction ${keptFromBrowser ? 'is not prevented' : 'is prevented'}`);
  }
  t.check(await page.evaluate(() => window.loadedOnce === true), 'a key reloaded the page');
  t.check(await page.evaluate(() => document.fullscreenElement === document.documentElement), 'F11 did not go full screen');
  await t.press(page, 'Control+c');
  await t.waitForEnd(page);
  t.check((await t.codesSeen(page)) === codes, 'Ctrl+C added a code');
  // After the end the keys are the browser's again.
  const prevented = await page.evaluate(() => window.prevented.length);
  await t.press(page, 'p');
  t.check(await page.evaluate((n) => window.prevented[n] === false, prevented), 'keys are still kept after the end');
  console.log(`${cases.length} keys checked`);
} finally {
  await browser.close();
}
