// The export page's time from the click to the first result on the screen
// (the table, with the files made), against the desktop's export tool for
// the same request in the same run; medians of several runs, and the first
// request of a freshly opened page on its own.
// Usage (from export.sh): node export.mjs EXPORT_PAGE EXPORT_TOOL
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import * as t from '../../tests/backends/web/lib.mjs';

const [exportPage, tool] = process.argv.slice(2);
const Runs = 5;
const Word = 'MarsgeozentrischexzNeigung';
const requests = [
  { name: 'model table', form: { art: 'modell' } },
  { name: 'real sky table, CSV and SVG chart', form: { art: 'himmel', von: '01.06.2026', csv: true, karte: 'svg' } },
  { name: `model table, CSV and film (800 days, 800x600)`, form: { art: 'modell', wort: Word, csv: true, film: true, karte: '' } },
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function desktopMs(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'planeten-export-bench-'));
  const times = [];
  for (let i = 0; i < Runs; ++i) {
    const start = process.hrtime.bigint();
    spawnSync(tool, args, { cwd: dir });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return median(times);
}

async function fill(page, form) {
  await page.click(`#art-${form.art}`);
  if (form.von) await page.type('#von', form.von);
  for (const id of ['csv', 'film'])
    if (id in form && (await page.$eval(`#${id}`, (e) => e.checked)) !== form[id]) await page.click(`#${id}`);
  if ('karte' in form) await page.select('#karte', form.karte);
}

async function clickToResult(page) {
  const before = await page.evaluate(() => ExportPage.answered());
  await page.click('#los');
  await page.waitForFunction((n) => ExportPage.answered() > n, { timeout: 120000 }, before);
  return page.evaluate(() => ExportPage.lastMs());
}

const browser = await t.launch();
try {
  for (const r of requests) {
    const page = await t.newPage(browser, 1200, 900);
    await page.goto(pathToFileURL(exportPage).href);
    await page.waitForSelector('#los:not([disabled])');
    await fill(page, r.form);
    const first = await clickToResult(page);
    const times = [];
    for (let i = 0; i < Runs; ++i) times.push(await clickToResult(page));
    const args = await page.evaluate(() => ExportPage.request().args);
    const native = desktopMs(args);
    const web = median(times);
    console.log(`${r.name}: click to result ${web.toFixed(0)} ms (first in a new page ${first.toFixed(0)} ms), ` +
      `desktop tool ${native.toFixed(0)} ms, ratio ${(web / native).toFixed(1)}`);
    await page.close();
  }
} finally {
  await browser.close();
}
