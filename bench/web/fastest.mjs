// The page at the fastest speed (StepDelay 1 ms, 1920 x 1080), two builds in
// the same run, in headless chromium and in WebKitGTK (under Xvfb, over
// WebDriver): ticks per second early in a cycle, milliseconds worked per
// tick, and the CPU share of the page's main thread and of its whole
// process (from /proc, the same way in both engines). The builds take
// turns, ROUNDS times each.
// Usage (from run.sh, or): PLANETEN_WEB_HTML=new node bench/web/fastest.mjs BASELINE_HTML [ROUNDS]
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import * as t from '../../tests/backends/web/lib.mjs';
import { startWebKit } from '../../tests/backends/web/webdriver.mjs';

const [baseline, rounds] = [process.argv[2], Number(process.argv[3] || 2)];
if (!baseline || !fs.existsSync(baseline)) throw new Error(`no baseline page: ${baseline}`);
const builds = [['before', baseline], ['after', t.html]];
const Width = 1920, Height = 1080, Seconds = 5;

// --- CPU time from /proc: a thread's and a process's, in milliseconds.
const hertz = 100;  // USER_HZ, the unit of /proc's times on Linux
const statFields = (file) => {
  const text = fs.readFileSync(file, 'utf8');
  return text.slice(text.lastIndexOf(')') + 2).split(' ');
};
const cpuMs = (file) => {
  try {
    const f = statFields(file);
    return ((Number(f[11]) + Number(f[12])) * 1000) / hertz;
  } catch {
    return 0;  // the process has gone
  }
};
// The processes below this one whose command line matches (a process may
// have rewritten its arguments into one).
function descendants(matches) {
  const parent = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      parent.set(Number(pid), Number(statFields(`/proc/${pid}/stat`)[1]));
    } catch {
      // gone meanwhile
    }
  }
  const below = (pid) => {
    for (let p = parent.get(pid); p; p = parent.get(p)) if (p === process.pid) return true;
    return false;
  };
  return [...parent.keys()].filter((pid) => {
    if (!below(pid)) return false;
    try {
      return matches.test(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' '));
    } catch {
      return false;
    }
  });
}
// A renderer's (a web process's) main thread is the one with its process's id.
const cpuOf = (pids) => ({
  main: pids.reduce((s, p) => s + cpuMs(`/proc/${p}/task/${p}/stat`), 0),
  all: pids.reduce((s, p) => s + cpuMs(`/proc/${p}/stat`), 0),
});

const statsExpr = `(() => { const p = Module._web_run_stats() >> 3;
  return { ticks: HEAPF64[p], worked: HEAPF64[p + 1], mode: PlanetenPage.mode }; })()`;

// One build at the fastest speed in one engine: the driver opens, runs and presses as smoke.mjs's.
async function fastest(driver, html, pages) {
  await driver.open('about:blank');
  await driver.open(pathToFileURL(html).href + '?Marsgeozentrisch');
  for (const start = Date.now(); !(await driver.run(`typeof Module === 'object' && !!Module._web_run_stats`)); await t.sleep(50))
    if (Date.now() - start > 30000) throw new Error('the page did not start');
  await t.sleep(300);
  await driver.keys(Array(8).fill('ArrowRight'));
  await t.sleep(1000);
  const pids = descendants(pages);
  const a = await driver.run(statsExpr), ca = cpuOf(pids), ta = performance.now();
  await t.sleep(Seconds * 1000);
  const b = await driver.run(statsExpr), cb = cpuOf(pids), tb = performance.now();
  const wall = tb - ta;
  if (b.mode !== 'laeuft') throw new Error(`the program is not running: ${b.mode}`);
  return {
    ticks: ((b.ticks - a.ticks) * 1000) / wall,
    worked: (b.worked - a.worked) / (b.ticks - a.ticks),
    main: (100 * (cb.main - ca.main)) / wall,
    all: (100 * (cb.all - ca.all)) / wall,
  };
}

const rows = [];
const measure = async (engine, driver, pages) => {
  for (let round = 0; round < rounds; ++round)
    for (const [name, html] of builds) rows.push([engine, name, await fastest(driver, html, pages)]);
};

const browser = await t.launch();
try {
  const page = await t.newPage(browser, Width, Height);
  await measure(`Chromium ${(await browser.version()).split('/')[1]}`, {
    open: (url) => page.goto(url),
    run: (expr) => page.evaluate(expr),
    keys: async (list) => { for (const k of list) await t.press(page, k); },
  }, /--type=renderer/);
} finally {
  await browser.close();
}
const driverProgram = t.findProgram('WebKitWebDriver'), xvfb = t.findProgram('Xvfb');
if (driverProgram && xvfb) {
  const webkit = await startWebKit(driverProgram, xvfb, Width, Height);
  try {
    await measure(`WebKitGTK ${webkit.version}`, webkit, /WebKitWebProcess/);
  } finally {
    await webkit.close();
  }
} else {
  console.log('WebKitGTK left out: no WebKitWebDriver or no Xvfb');
}

console.log(`fastest speed at ${Width}x${Height}, ${Seconds} s each:`);
console.log('| engine | build | ticks/s | ms worked per tick | main thread % | process % |');
console.log('|---|---|---:|---:|---:|---:|');
for (const [engine, name, r] of rows)
  console.log(`| ${engine} | ${name} | ${r.ticks.toFixed(0)} | ${r.worked.toFixed(3)} | ${r.main.toFixed(1)} | ${r.all.toFixed(1)} |`);
