// The export page against the desktop's export tool: for the same request
// the same table, the same message and the same files, byte for byte, as
// downloads; one request after another in the same page, a bad one among
// them; opened from file:// with the network blocked.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import * as t from './lib.mjs';

const exportHtml = process.env.PLANETEN_WEB_EXPORT_HTML;
const tool = process.env.PLANETEN_EXPORT_TOOL;
if (!exportHtml || !fs.existsSync(exportHtml)) throw new Error(`no export page: PLANETEN_WEB_EXPORT_HTML=${exportHtml} (make web)`);
if (!tool || !fs.existsSync(tool)) throw new Error(`no export tool: PLANETEN_EXPORT_TOOL=${tool}`);

// Temporary folders, removed at the end.
const folders = [];
function folder(name) {
  folders.push(t.tempDir(name));
  return folders.at(-1);
}

// What the form is given, the command line it must stand for, and the files
// the tool makes from it (the table's own file first).
const Word = 'MarsgeozentrischexzNeigung';
const cases = [
  {
    name: 'a word with CSV and film',
    form: { art: 'modell', wort: Word, tage: '400', csv: true, film: true, breite: '320', hoehe: '240' },
    line: `${Word} --tage 400 --csv ${Word}.csv --gif ${Word}.gif --groesse 320x240`,
    files: [`${Word}-tabelle.txt`, `${Word}.csv`, `${Word}.gif`],
  },
  {
    name: 'Mars in the real sky with CSV and chart',
    form: { art: 'himmel', planet: 'Mars', von: '01.06.2026', csv: true, karte: 'svg' },
    line: '--himmel Mars --von 01.06.2026 --csv mars.csv --karte mars-karte.svg',
    files: ['mars-tabelle.txt', 'mars.csv', 'mars-karte.svg'],
  },
  {
    name: 'a worksheet of Venus',
    form: { art: 'himmel', planet: 'Venus', von: '01.01.2026', bis: '31.12.2026', csv: false, karte: 'gif',
            arbeitsblatt: true },
    line: '--himmel Venus --von 01.01.2026 --bis 31.12.2026 --karte venus-arbeitsblatt.gif --arbeitsblatt',
    files: ['venus-tabelle.txt', 'venus-arbeitsblatt.gif'],
  },
  {
    name: 'a bad date',
    form: { art: 'himmel', planet: 'Mars', von: '31.02.2026', bis: '', csv: true, karte: '' },
    line: '--himmel Mars --von 31.02.2026 --csv mars.csv',
    files: [],
    status: 2,
  },
  {
    name: "a word of the shell's own characters, with the model's chart",
    form: { art: 'modell', wort: 'Venus geoz. Neigung ü', tage: '', csv: false, film: false, karte: 'svg' },
    line: "'Venus geoz. Neigung ü' --karte Venus_geoz_Neigung_ü-karte.svg",
    files: ['Venus_geoz_Neigung_ü-tabelle.txt', 'Venus_geoz_Neigung_ü-karte.svg'],
  },
  {
    name: 'the film again, after the rest',
    form: { art: 'modell', wort: Word, tage: '400', csv: true, film: true, breite: '320', hoehe: '240', karte: '' },
    line: `${Word} --tage 400 --csv ${Word}.csv --gif ${Word}.gif --groesse 320x240`,
    files: [`${Word}-tabelle.txt`, `${Word}.csv`, `${Word}.gif`],
  },
];

// The desktop tool in a folder of its own: status, output, error and files.
function desktop(args) {
  const dir = folder('export-desktop');
  const run = spawnSync(tool, args, { cwd: dir });
  const files = Object.fromEntries(fs.readdirSync(dir).map((n) => [n, fs.readFileSync(path.join(dir, n))]));
  return { status: run.status, out: run.stdout, err: run.stderr.toString(), files };
}

// Fills the form as a person would: the kind first, so that its fields show.
async function fill(page, form) {
  await page.click(`#art-${form.art}`);
  for (const [id, value] of Object.entries(form)) {
    if (id === 'art') continue;
    if (typeof value === 'boolean') {
      if ((await page.$eval(`#${id}`, (e) => e.checked)) !== value) await page.click(`#${id}`);
    } else if (id === 'planet' || id === 'karte') {
      await page.select(`#${id}`, value);
    } else {
      await page.click(`#${id}`, { clickCount: 3 });
      await page.keyboard.press('Backspace');
      if (value) await page.type(`#${id}`, value);
    }
  }
}

async function answer(page) {
  const before = await page.evaluate(() => ExportPage.answered());
  await page.click('#los');
  await page.waitForFunction((n) => ExportPage.answered() > n, { timeout: 60000 }, before);
  return page.evaluate(() => ({
    line: document.getElementById('aufruf').textContent,
    table: document.getElementById('tabelle').textContent,
    error: document.getElementById('fehler').textContent,
    status: document.getElementById('zustand').textContent,
    links: [...document.querySelectorAll('#dateien a')].map((a) => a.download),
    pictures: [...document.querySelectorAll('#bilder img')].map((i) => i.complete && i.naturalWidth > 0),
  }));
}

const browser = await t.launch();
try {
  const page = await t.newPage(browser, 1200, 900);
  const own = pathToFileURL(exportHtml).href;
  const asked = [];
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    const mine = r.url() === own || /^(data|blob):/.test(r.url());
    if (!mine) asked.push(r.url().substring(0, 100));
    mine ? r.continue() : r.abort('internetdisconnected');
  });
  await page.goto(own);
  await page.waitForSelector('#los:not([disabled])');

  for (const c of cases) {
    await fill(page, c.form);
    const shown = await answer(page);
    const args = JSON.parse(await page.evaluate(() => JSON.stringify(ExportPage.request().args)));
    const want = desktop(args);
    t.check(shown.line === `Auf der Kommandozeile: planetenschleifen-export ${c.line}`, `${c.name}: the page runs "${shown.line}"`);
    t.check(want.status === (c.status ?? 0), `${c.name}: the desktop tool ends with ${want.status}`);
    t.check(shown.table === want.out.toString(), `${c.name}: the table differs:\n${shown.table}\n---\n${want.out}`);
    t.check(shown.error === want.err, `${c.name}: the message "${shown.error}", the desktop's "${want.err}"`);
    t.check(/Rückgabewert 2/.test(shown.status) === (want.status === 2), `${c.name}: the page says "${shown.status}"`);
    t.check(shown.links.join() === c.files.join(), `${c.name}: downloads offered ${shown.links}`);
    t.check(shown.pictures.every((p) => p), `${c.name}: a picture does not show`);

    // Each offered file as a download, against the desktop's bytes.
    const downloads = folder('export-downloads');
    await t.downloadsInto(browser, downloads);
    for (const [i, name] of c.files.entries()) {
      await page.click(`#dateien li:nth-child(${i + 1}) a`);
      const got = await t.waitForFile(path.join(downloads, name));
      const expected = i === 0 ? want.out : want.files[name];
      t.check(expected !== undefined && got.equals(expected), `${c.name}: ${name} differs from the desktop's`);
    }
    t.check(Object.keys(want.files).sort().join() === c.files.slice(1).sort().join(),
      `${c.name}: the desktop tool wrote ${Object.keys(want.files)}`);
    console.log(`${c.name}: as on the desktop`);
  }
  t.check(asked.length === 0, `the page asked for ${asked.join(', ')}`);
  // Nothing of the requests stays in the page's memory.
  t.check(await page.evaluate(() => Module.FS.readdir('/ausgabe').length === 2), 'files left in the page\'s memory');
} finally {
  await browser.close();
  for (const f of folders) fs.rmSync(f, { recursive: true, force: true });
}
