// Snapshots in the browser: downloads named planetenschleifen0.gif,
// planetenschleifen1.gif, ...; a snapshot that cannot be written shows the
// desktop's message in a modal box captioned with the program's name, and
// the next try uses the same number; a name that something has already is
// passed over, and so is a name that a download would change (from the
// eleventh snapshot on, ":" and "<").
import fs from 'node:fs';
import path from 'node:path';
import * as t from './lib.mjs';

const browser = await t.launch();
try {
  const downloads = t.tempDir('downloads');
  await t.downloadsInto(browser, downloads);
  const page = await t.newPage(browser, 1024, 768);
  await page.goto(t.pageUrl('?Berechnung'));
  await t.waitingForKey(page);

  // A folder that takes no file.
  const mode = await page.evaluate(() => Module.FS.stat('/').mode);
  await page.evaluate(() => Module.FS.chmod('/', 0o555));
  await t.press(page, 's');
  await page.waitForSelector('#meldung:not([hidden])', { timeout: 20000 });
  const box = await page.evaluate(() => ({
    caption: document.getElementById('meldung-titel').textContent,
    text: document.getElementById('meldung-text').textContent,
    focused: document.activeElement === document.getElementById('meldung-ok'),
  }));
  t.check(box.caption === 'planetenschleifen', `message caption "${box.caption}"`);
  t.check(box.text === 'Die Datei „planetenschleifen0.gif“ konnte nicht geschrieben werden: Zugriff verweigert',
    `message "${box.text}"`);
  t.check(box.focused, 'the message box does not have the keyboard');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#meldung', { hidden: true });
  await t.waitingForKey(page);

  await page.evaluate((m) => Module.FS.chmod('/', m), mode);
  await t.press(page, 's');
  await t.press(page, 's');
  const first = await t.waitForFile(path.join(downloads, 'planetenschleifen0.gif'));
  const second = await t.waitForFile(path.join(downloads, 'planetenschleifen1.gif'));
  // A folder with the next name: the snapshot takes the name after it.
  await page.evaluate(() => Module.FS.mkdir('/planetenschleifen2.gif'));
  await t.press(page, 's');
  await t.waitForFile(path.join(downloads, 'planetenschleifen3.gif'));
  await page.evaluate(() => Module.FS.rmdir('/planetenschleifen2.gif'));
  t.check(first.subarray(0, 6).toString() === 'GIF87a' && second.subarray(0, 6).toString() === 'GIF87a',
    'the downloads are no GIF87a files');
  // The second shows the step that the first "s" drew.
  t.check(!first.equals(second), 'both snapshots show the same picture');
  // On to the names after "9": ":" and "<" are passed over, each name is
  // taken once, and every download keeps the program's name.
  const later = ['4', '5', '6', '7', '8', '9', ';', '='];
  for (const c of later) {
    await t.press(page, 's');
    await t.waitForFile(path.join(downloads, `planetenschleifen${c}.gif`));
  }
  const want = ['0', '1', '3', ...later].map((c) => `planetenschleifen${c}.gif`).sort();
  t.check(fs.readdirSync(downloads).sort().join() === want.join(), `downloads ${fs.readdirSync(downloads)}`);
  // No picture stays behind in the page's memory, only the names it took.
  t.check(await page.evaluate(() => Module.FS.readdir('/').filter((n) => /\.gif/.test(n))
    .every((n) => Module.FS.stat('/' + n).size === 0)), 'snapshot bytes left in memory');
  console.log('snapshots checked');
} finally {
  await browser.close();
}
