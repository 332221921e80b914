// The word behind "#" in the address is the preset: a new one, typed into
// the address bar or from a link, starts the program anew with it, as a
// reload would, also after the program has ended.
import fs from 'node:fs';
import path from 'node:path';
import * as t from './lib.mjs';

// How the word changes, and the word after it.
const changes = [
  ['typed into the address bar', (page) => page.evaluate(() => { location.hash = 'Berechnung'; }), 'Berechnung'],
  ['from a link', (page) => page.evaluate(() => {
    const a = document.createElement('a');
    a.href = '#MarsBerechnung';
    document.body.appendChild(a);
    a.click();
  }), 'MarsBerechnung'],
  ['after the end', async (page) => {
    await t.press(page, 'Escape');
    await t.waitForEnd(page);
    await page.evaluate(() => { location.hash = 'Berechnung'; });
  }, 'Berechnung'],
];

const browser = await t.launch();
try {
  const page = await t.newPage(browser, 1024, 768);
  await page.goto(t.pageUrl('#Marsgeozentrisch'));
  for (const [how, change, word] of changes) {
    await page.waitForFunction(() => window.PlanetenPage && PlanetenPage.mode !== null);
    await page.evaluate(() => { window.before = true; });
    await change(page);
    await page.waitForFunction(() => window.before === undefined && window.PlanetenPage && PlanetenPage.waitingForKey(),
      { timeout: 20000 });
    const expected = t.referenceFrame(1024, 768, word, []);
    t.check((await t.canvasDigest(page)) === t.sha256(fs.readFileSync(path.join(expected, 'frame.rgba'))),
      `${how}: the page does not show a new start with ${word}`);
    console.log(`${how}: a new start with ${word}`);
  }
} finally {
  await browser.close();
}
