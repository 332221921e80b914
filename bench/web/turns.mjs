// What a turn of the event loop costs, and how late a timer comes, in
// headless chromium and in WebKitGTK (under Xvfb, over WebDriver), in the
// same run: the figures the page's run loop (backends/web/page.js) chooses
// its way back into the program by.
//   MessageChannel, window.postMessage: the round trip of one message
//   setTimeout(0) chained: a timeout set from the previous one (nested)
//   setTimeout(N) after a message: how long it really takes, set from a
//     message handler as the page sets it
//   clock step: the smallest step of performance.now()
// Usage (from run.sh, or): PLANETEN_WEB_HTML=page node bench/web/turns.mjs
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import * as t from '../../tests/backends/web/lib.mjs';
import { startWebKit } from '../../tests/backends/web/webdriver.mjs';

// Runs in the page: window.turnFigures gets the figures, in milliseconds.
const measure = () => {
  const Rounds = 2000, Timeouts = 200;
  const median = (a) => a.slice().sort((x, y) => x - y)[a.length >> 1];
  const mean = (a) => a.reduce((s, x) => s + x, 0) / a.length;
  const channel = new MessageChannel();
  let onChannel = null;
  channel.port1.onmessage = () => onChannel();
  const viaChannel = (f) => { onChannel = f; channel.port2.postMessage(0); };
  const token = 'turn-figures';
  let onWindow = null;
  window.addEventListener('message', (e) => { if (e.source === window && e.data === token) onWindow(); });
  const viaWindow = (f) => { onWindow = f; window.postMessage(token, '*'); };
  // The mean time of one turn, over many in a row.
  const perTurn = (schedule, rounds) => new Promise((resolve) => {
    let left = rounds;
    const start = performance.now();
    const again = () => (--left > 0 ? schedule(again) : resolve((performance.now() - start) / rounds));
    schedule(again);
  });
  // How long timeouts of ms take when each is set from a message handler.
  const timeouts = (ms) => new Promise((resolve) => {
    const took = [];
    const one = () => {
      const set = performance.now();
      setTimeout(() => {
        took.push(performance.now() - set);
        if (took.length < Timeouts) viaWindow(one); else resolve(took);
      }, ms);
    };
    viaWindow(one);
  });
  const clockStep = () => {
    let step = Infinity;
    for (let i = 0, last = performance.now(); i < 100000; ++i) {
      const now = performance.now();
      if (now > last) { step = Math.min(step, now - last); last = now; }
    }
    return step;
  };
  window.turnFigures = null;
  (async () => {
    const f = { 'clock step': clockStep() };
    f['MessageChannel'] = await perTurn(viaChannel, Rounds);
    f['window.postMessage'] = await perTurn(viaWindow, Rounds);
    f['setTimeout(0) chained'] = await perTurn((g) => setTimeout(g, 0), Timeouts);
    for (const ms of [0, 1, 2]) {
      const took = await timeouts(ms);
      f[`setTimeout(${ms}) after a message, median`] = median(took);
      f[`setTimeout(${ms}) after a message, mean`] = mean(took);
      f[`setTimeout(${ms}) after a message, late 99 %`] = took.slice().sort((x, y) => x - y)[Math.floor(took.length * 0.99)];
    }
    window.turnFigures = f;
  })();
  return true;
};

async function figures(driver) {
  await driver.run(`(${measure.toString()})()`);
  for (let figures = null; ; await t.sleep(100))
    if ((figures = await driver.run('window.turnFigures'))) return figures;
}

// A page with nothing on it but the measurement.
const dir = t.tempDir('turns');
const blank = path.join(dir, 'turns.html');
fs.writeFileSync(blank, '<!doctype html><title>turns</title><p>turns</p>');
const url = pathToFileURL(blank).href;

const columns = [];
const browser = await t.launch();
try {
  const page = await t.newPage(browser, 1024, 768);
  await page.goto(url);
  columns.push([`Chromium ${(await browser.version()).split('/')[1]}`,
    await figures({ run: (expr) => page.evaluate(expr) })]);
} finally {
  await browser.close();
}
const driverProgram = t.findProgram('WebKitWebDriver'), xvfb = t.findProgram('Xvfb');
if (driverProgram && xvfb) {
  const webkit = await startWebKit(driverProgram, xvfb, 1024, 768);
  try {
    await webkit.open(url);
    columns.push([`WebKitGTK ${webkit.version}`, await figures(webkit)]);
  } finally {
    await webkit.close();
  }
} else {
  console.log('WebKitGTK left out: no WebKitWebDriver or no Xvfb');
}

const rows = Object.keys(columns[0][1]);
const width = Math.max(...rows.map((r) => r.length));
console.log(`${'ms'.padEnd(width)}  ${columns.map((c) => c[0].padStart(18)).join('  ')}`);
for (const r of rows)
  console.log(`${r.padEnd(width)}  ${columns.map((c) => c[1][r].toFixed(4).padStart(18)).join('  ')}`);
