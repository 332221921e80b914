// The page around the program: its title and the project's icon inline,
// the German text without JavaScript, the buttons on request where a mouse
// is the pointer, the German help, the names a screen reader gives, the
// status line it reads out, a focus ring that can be seen, and the screen
// kept awake only while the animation runs.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as t from './lib.mjs';

const icon = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../packaging/planetenschleifen.svg');

// A stand-in for the Screen Wake Lock that counts the locks held.
const fakeWakeLock = () => {
  window.locksHeld = 0;
  const wakeLock = {
    request: async (type) => {
      if (type !== 'screen') throw new Error(`wake lock of type ${type}`);
      ++window.locksHeld;
      const lock = new EventTarget();
      let released = false;
      lock.release = async () => {
        if (released) return;
        released = true;
        --window.locksHeld;
        lock.dispatchEvent(new Event('release'));
      };
      return lock;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock, configurable: true });
};

const status = (page) => page.evaluate(() => document.getElementById('status').textContent);
// The mode is told once it has lasted a moment.
const waitForStatus = (page, pattern) =>
  page.waitForFunction((p) => new RegExp(p).test(document.getElementById('status').textContent), { timeout: 5000 },
    pattern.source).then(() => true, () => false);
const locksHeld = (page, n) =>
  page.waitForFunction((n) => window.locksHeld === n, { timeout: 5000 }, n).then(() => true, () => false);

const browser = await t.launch();
try {
  // Without JavaScript.
  let page = await t.newPage(browser, 1024, 768);
  await page.setJavaScriptEnabled(false);
  await page.goto(t.pageUrl());
  const bare = await page.evaluate(() => document.body.innerText);
  t.check(/nur mit JavaScript/.test(bare), `without JavaScript the page says "${bare.trim()}"`);
  await page.close();

  page = await t.newPage(browser, 1024, 768);
  await page.evaluateOnNewDocument(fakeWakeLock);
  await page.goto(t.pageUrl('#Marsgeozentrisch'));
  const head = await page.evaluate(() => ({ title: document.title, icon: document.querySelector('link[rel="icon"]').href }));
  t.check(head.title === 'Planetenschleifen', `title "${head.title}"`);
  const inline = /^data:image\/svg\+xml,/.test(head.icon) ? decodeURIComponent(head.icon.split(',').slice(1).join(',')) : '';
  t.check(inline === fs.readFileSync(icon, 'utf8'), `the favicon is not the project's icon inline: ${head.icon.substring(0, 60)}`);

  // Running, paused, running, ended: the status line and the wake lock follow.
  t.check(await waitForStatus(page, /Animation läuft/), `status "${await status(page)}" while the animation runs`);
  t.check(await locksHeld(page, 1), 'no wake lock while the animation runs');
  await t.press(page, 'p');
  t.check(await waitForStatus(page, /Angehalten/), `status "${await status(page)}" in the pause`);
  t.check(await locksHeld(page, 0), 'the wake lock stays in the pause');
  await t.press(page, ' ');
  t.check(await locksHeld(page, 1), 'no wake lock when the animation runs again');
  await t.press(page, 'Control+c');
  await t.waitForEnd(page);
  t.check(await waitForStatus(page, /beendet/), `status "${await status(page)}" at the end`);
  t.check(await locksHeld(page, 0), 'the wake lock stays after the end');
  t.check(await page.evaluate(() => document.getElementById('status').getAttribute('aria-live') === 'polite'),
    'the status line is not read out');

  // A mouse: no buttons until a click into the picture asks for them; then
  // the picture makes room, and "Knöpfe aus" gives it back. The choice lasts over a new start.
  await page.goto(t.pageUrl('#Berechnung'));
  await t.waitingForKey(page);
  t.check(await page.evaluate(() => document.getElementById('leiste').hidden), 'buttons without a request');
  await t.waitForScreen(page, 1024, 768);
  await page.click('#grafik');
  const barWidth = await page.evaluate(() => document.getElementById('leiste').offsetWidth);
  t.check(barWidth > 0, 'a click into the picture shows no buttons');
  await t.waitForScreen(page, 1024 - barWidth, 768);
  await page.reload();
  await t.waitingForKey(page);
  t.check(await page.evaluate(() => !document.getElementById('leiste').hidden), 'the buttons are gone after a new start');
  // Every button has a name that begins with its key.
  for (const b of await page.$$('#leiste button')) {
    const name = (await page.accessibility.snapshot({ root: b }) || {}).name || '';
    const key = await b.evaluate((e) => (e.querySelector('kbd') || {}).textContent || '');
    t.check(name.length > 2 && name.startsWith(key), `a button's name "${name}" for the key "${key}"`);
  }
  await page.click('#leiste-zu');
  await t.waitForScreen(page, 1024, 768);

  // The help: German, without links; the keys stay away from the program meanwhile.
  await page.click('#grafik');
  await page.click('#hilfe-auf');
  const help = await page.evaluate(() => ({
    shown: !document.getElementById('hilfe').hidden, text: document.getElementById('hilfe').innerText,
    links: document.querySelectorAll('#hilfe a').length,
    focused: document.getElementById('hilfe').contains(document.activeElement),
  }));
  t.check(help.shown && help.focused, 'the help does not open with the keyboard in it');
  for (const words of ['Pause', 'Einzelschritt', 'Geozentrisch', 'Heliozentrisch', 'ekliptikale Länge', 'Vollbild', '#Marsgeozentrisch'])
    t.check(help.text.includes(words), `the help does not mention "${words}"`);
  t.check(help.links === 0, 'the help has links');
  const codes = await t.codesSeen(page);
  await t.press(page, 'p');
  await t.press(page, 'Escape');
  t.check(await page.evaluate(() => document.getElementById('hilfe').hidden), 'Esc does not close the help');
  t.check((await t.codesSeen(page)) === codes, 'keys in the help reached the program');
  t.check(await page.evaluate(() => document.activeElement === document.getElementById('grafik')),
    'the keyboard does not go back to the picture');
  await page.close();

  // The questions: the input field named by the question, a focus ring on every control.
  page = await t.newPage(browser, 1024, 768);
  await page.goto(t.pageUrl());
  await page.waitForSelector('#eingabe:not([hidden])');
  const field = await page.accessibility.snapshot({ root: await page.$('#edit') });
  const prompt = await page.evaluate(() => document.getElementById('label1').textContent);
  t.check(field && field.role === 'textbox' && field.name === prompt.trim(),
    `the input field's accessible name is "${field && field.name}", not the question`);
  t.check(await waitForStatus(page, /Frage/), `status "${await status(page)}" while a question is open`);
  const ring = () => page.evaluate(() => {
    const s = getComputedStyle(document.activeElement);
    return { id: document.activeElement.id, ring: s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2 };
  });
  for (let i = 0; i < 3; ++i) {
    const r = await ring();
    t.check(r.ring, `no focus ring to be seen on "${r.id}"`);
    await page.keyboard.press('Tab');
  }
  await page.click('#escbtn');
  await t.waitForEnd(page);
  t.check((await ring()).id === 'neustart' && (await ring()).ring, 'the end notice\'s button has no visible focus');
  console.log('page checked');
} finally {
  await browser.close();
}
