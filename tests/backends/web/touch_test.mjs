// Tablets and phones (touch as the only pointer): a row of buttons beside
// the picture, below it in portrait, never over it, each button big enough
// for a finger and named after its key. A tap gives the program exactly the
// key's code, so the frame and the snapshot equal the desktop's after the
// same keys. The questions are answered with big "j" and "n" buttons;
// "Vollbild", the help, "Beenden" and "Neu starten" work by touch.
import fs from 'node:fs';
import path from 'node:path';
import * as t from './lib.mjs';

const devices = [
  { name: 'tablet, landscape', w: 1024, h: 768, scale: 1, portrait: false },
  { name: 'tablet, portrait', w: 820, h: 1180, scale: 2, portrait: true },
  { name: 'phone', w: 390, h: 844, scale: 3, portrait: true },
];
const word = 'MarsBerechnung';
const steps = (n) => Array(n).fill(' ');
const taps = [...Array(8).fill('ArrowRight'), ...steps(6), '-', ...steps(3), '+', 'ArrowLeft', 'ArrowRight', 's',
  ...steps(2)];
// The size a finger needs, in CSS pixels.
const Finger = 44;

const tap = (page, key) => page.tap(`#leiste button[data-key="${key}"]`);
const tapId = (page, id) => page.tap(`#${id}`);

// Where the canvas, the bar and its buttons are, in CSS pixels.
const layout = (page) => page.evaluate(() => {
  const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  const bar = document.getElementById('leiste');
  return {
    shown: !bar.hidden, canvas: box(document.getElementById('grafik')), bar: box(bar),
    buttons: [...bar.querySelectorAll('button')].filter((b) => !b.hidden).map((b) => ({ label: b.textContent, ...box(b) })),
    viewport: { width: innerWidth, height: innerHeight },
  };
});

function checkLayout(d, l) {
  if (!t.check(l.shown, `${d.name}: no buttons`)) return;
  const { canvas: c, bar: b, viewport: v } = l;
  if (d.portrait) t.check(b.top >= c.bottom - 0.5 && b.bottom <= v.height + 0.5, `${d.name}: the bar is not below the picture`);
  else t.check(b.left >= c.right - 0.5 && b.right <= v.width + 0.5, `${d.name}: the bar is not beside the picture`);
  // The picture takes all the rest.
  const rest = d.portrait ? [v.width, b.top] : [b.left, v.height];
  t.check(Math.abs(c.right - rest[0]) < 1 && Math.abs(c.bottom - rest[1]) < 1,
    `${d.name}: the picture ${JSON.stringify(c)} does not fill the room beside the bar ${JSON.stringify(b)}`);
  for (const k of l.buttons) {
    t.check(k.right - k.left >= Finger && k.bottom - k.top >= Finger, `${d.name}: "${k.label}" is too small for a finger`);
    t.check(k.left >= 0 && k.top >= 0 && k.right <= v.width + 0.5 && k.bottom <= v.height + 0.5,
      `${d.name}: "${k.label}" is cut off`);
  }
}

const browser = await t.launch();
try {
  for (const d of devices) {
    const downloads = t.tempDir('downloads');
    await t.downloadsInto(browser, downloads);
    const page = await t.newTouchPage(browser, d.w, d.h, d.scale);
    await page.goto(t.pageUrl('#' + word));
    await t.waitingForKey(page);
    checkLayout(d, await layout(page));

    for (const k of taps) await tap(page, k);
    await t.waitingForKey(page);
    const codes = taps.map((k) => t.Code[k]);
    t.check((await t.codesSeen(page)) === t.hexCodes(codes), `${d.name}: the taps gave other codes than the keys`);
    const { width, height } = await t.canvasSize(page);
    const expected = t.referenceFrame(width, height, word, codes);
    t.check((await t.canvasDigest(page)) === t.sha256(fs.readFileSync(path.join(expected, 'frame.rgba'))),
      `${d.name}: the canvas after the taps differs from the desktop's frame after the keys`);
    const gif = await t.waitForFile(path.join(downloads, 'planetenschleifen0.gif'));
    t.check(gif.equals(fs.readFileSync(path.join(expected, 'web_reference0.gif'))),
      `${d.name}: the tapped snapshot differs from the desktop's`);
    console.log(`${d.name}: buttons checked`);
    if (d !== devices[1]) {
      await page.close();
      continue;
    }

    // The other buttons, on the portrait tablet.
    let before = await t.codesSeen(page);
    const added = async () => { const now = await t.codesSeen(page); const a = now.substring(before.length); before = now; return a; };
    await tap(page, 'e');
    await tap(page, 'p');
    await t.waitingForKey(page);
    await tap(page, ' ');
    await tap(page, 'e');
    await t.waitingForKey(page);
    t.check((await added()) === t.hexCodes(['e', 'p', ' ', 'e'].map((k) => t.Code[k])), 'Einzelschritt, Pause, weiter: other codes');

    await tap(page, 'F11');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 }).catch(() => {});
    t.check(await page.evaluate(() => document.fullscreenElement === document.documentElement), '"Vollbild" does not go full screen');
    await tap(page, 'F11');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 }).catch(() => {});
    t.check(await page.evaluate(() => document.fullscreenElement === null), 'the second "Vollbild" does not leave full screen');
    await t.waitingForKey(page);
    t.check((await added()) === t.hexCodes([t.Code.F11, t.Code.F11]), '"Vollbild" does not give the code of F11');

    await tapId(page, 'hilfe-auf');
    t.check(await page.evaluate(() => !document.getElementById('hilfe').hidden &&
      document.activeElement === document.getElementById('hilfe-zu')), 'the help does not open');
    await tapId(page, 'hilfe-zu');
    t.check(await page.evaluate(() => document.getElementById('hilfe').hidden), 'the help does not close');

    await page.tap('#leiste button[data-ctrl]');
    await t.waitForEnd(page);
    t.check((await added()) === '', '"Beenden" gave a code');
    const end = await page.evaluate(() => ({
      focused: document.activeElement === document.getElementById('neustart'),
      resting: [...document.querySelectorAll('#leiste button[data-key]')].filter((b) => b.disabled).length,
    }));
    t.check(end.focused, '"Neu starten" does not have the keyboard at the end');
    t.check(end.resting === 10, `after the end ${end.resting} key buttons rest, not all but "Vollbild"`);
    await page.evaluate(() => { window.before = true; });
    await tapId(page, 'neustart');
    await page.waitForFunction(() => window.before === undefined && window.PlanetenPage && PlanetenPage.waitingForKey(),
      { timeout: 20000 });
    t.check((await t.codesSeen(page)) === '', '"Neu starten" is no new start');
    await page.close();
    console.log('Einzelschritt, Pause, weiter, Vollbild, Hilfe, Beenden and Neu starten checked');
  }

  // The questions by touch: Einzelschritt tapped before the start, then
  // answers that differ from the proposed ones (all "j" but the sixth).
  const answers = 'jnjjnjn';
  const page = await t.newTouchPage(browser, 820, 1180, 2);
  const release = await t.openHeld(page, t.pageUrl());
  await tap(page, 'e');
  await release();
  for (const answer of answers) {
    await page.waitForFunction(() => !document.getElementById('eingabe').hidden, { timeout: 20000 });
    const dialog = await page.evaluate(() => {
      const size = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.width, r.height]; };
      const d = document.getElementById('eingabe').getBoundingClientRect();
      return { prompt: document.getElementById('label1').textContent, yes: size('ja'), no: size('nein'), ok: size('okbtn'),
        esc: size('escbtn'), inside: d.left >= 0 && d.right <= innerWidth && d.top >= 0 && d.bottom <= innerHeight,
        keyboard: document.getElementById('edit').inputMode };
    });
    for (const [name, [w, h]] of Object.entries({ j: dialog.yes, n: dialog.no, OK: dialog.ok, Abbruch: dialog.esc }))
      t.check(w >= Finger && h >= Finger, `"${dialog.prompt}": "${name}" is too small for a finger (${w}x${h})`);
    t.check(dialog.inside, `"${dialog.prompt}": the dialog is not on the screen`);
    t.check(dialog.keyboard === 'none', `"${dialog.prompt}": the on-screen keyboard comes up`);
    await tapId(page, answer === 'j' ? 'ja' : 'nein');
    await page.waitForFunction((p) => document.getElementById('eingabe').hidden ||
      document.getElementById('label1').textContent !== p, { timeout: 20000 }, dialog.prompt);
  }
  await t.waitingForKey(page);
  const { width, height } = await t.canvasSize(page);
  const expected = t.referenceFrame(width, height, '', [t.Code.e], answers);
  t.check((await t.canvasDigest(page)) === t.sha256(fs.readFileSync(path.join(expected, 'frame.rgba'))),
    'the run after the tapped answers differs from the desktop run with these answers');
  console.log('questions answered by touch');
} finally {
  await browser.close();
}
