// The browser build's figures in headless chromium, for one build or for a
// baseline and a new one in the same browser run: a lesson's step at the
// trace lengths of StepCycle.h (1920 x 1080) against the same source built
// natively (target: at most 2 times); ticks per second at the fastest speed
// early in the cycle and from the 8500th tick on (targets: at least 500,
// and late at least 95 % of early); the page's main-thread share at the
// default speed and paused.
// Usage (from run.sh): node bench.mjs LABEL STEP_PAGE PROGRAM_PAGE NATIVE_OUTPUT [LABEL ...]
import * as t from '../../tests/backends/web/lib.mjs';
import { pathToFileURL } from 'node:url';

// The word of the lesson's run: geocentric outer planet, every option on.
const Word = '?MarsgeozentrischexzNeigung';

// "step at N: X ms" lines, as step_time prints them.
const stepTimes = (text) =>
  Object.fromEntries([...text.matchAll(/step at (\d+): ([\d.]+) ms/g)].map((m) => [Number(m[1]), Number(m[2])]));

// Main-thread busy time of the page (CDP's TaskDuration) over seconds, as a share of the wall clock.
async function busyShare(page, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await t.sleep(seconds * 1000);
  const share = (await task()) - before;
  await session.detach();
  return (100 * share) / seconds;
}

const stats = (page) => page.evaluate(() => {
  const p = Module._web_run_stats() >> 3;
  return { ticks: HEAPF64[p], worked: HEAPF64[p + 1], held: HEAPF64[p + 2] };
});

const rate = (a, b, seconds) => ({ ticks: (b.ticks - a.ticks) / seconds, msPerTick: (b.worked - a.worked) / (b.ticks - a.ticks) });

async function measure(browser, build) {
  // The step, in the same run as the native one.
  const stepTab = await t.newPage(browser, 1920, 1080);
  let printed = '';
  const done = new Promise((resolve) => stepTab.on('console', (m) => {
    printed += m.text() + '\n';
    if (/step at 9999:/.test(m.text())) resolve();
  }));
  await stepTab.goto(pathToFileURL(build.stepPage).href);
  await done;
  await stepTab.close();
  const result = { label: build.label, web: stepTimes(printed), native: stepTimes(build.native) };

  // Ticks at the fastest speed (StepDelay 1 ms), in windows of half a
  // second: early in the cycle from the 1000th tick to the 2400th, and late
  // from the 8500th, the traces nearly whole, to the 9900th, as many windows
  // as early. Each figure is the best of its windows, the one the rest of
  // the machine disturbed least; the main thread's share over the early ones.
  const page = await t.newPage(browser, 1920, 1080);
  await page.goto(pathToFileURL(build.program).href + Word);
  await t.sleep(300);
  for (let i = 0; i < 8; ++i) await t.press(page, 'ArrowRight');
  const windows = async (from, to) => {
    await page.waitForFunction((n) => HEAPF64[Module._web_run_stats() >> 3] >= n, { timeout: 120000, polling: 50 }, from);
    let best = null;
    for (let a = await stats(page); a.ticks < to; ) {
      await t.sleep(500);
      const b = await stats(page);
      if (b.ticks > to && best) break;
      const r = rate(a, b, 0.5);
      if (!best || r.ticks > best.ticks) best = r;
      a = b;
    }
    return best;
  };
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const started = [await task(), Date.now()];
  result.early = await windows(1000, 2400);
  result.fastCpu = (100 * ((await task()) - started[0])) / ((Date.now() - started[1]) / 1000);
  await session.detach();
  result.late = await windows(8500, 9900);
  await page.close();

  // The default speed and paused.
  const idle = await t.newPage(browser, 1024, 768);
  await idle.goto(pathToFileURL(build.program).href + Word);
  await t.sleep(1000);
  result.running = await busyShare(idle, 10);
  await t.press(idle, 'p');
  await t.sleep(1000);
  result.paused = await busyShare(idle, 10);
  await idle.close();
  return result;
}

const builds = [];
for (let i = 2; i + 3 < process.argv.length; i += 4)
  builds.push({ label: process.argv[i], stepPage: process.argv[i + 1], program: process.argv[i + 2], native: process.argv[i + 3] });

const browser = await t.launch();
try {
  const results = [];
  for (const build of builds) results.push(await measure(browser, build));
  const counts = Object.keys(results[0].native).map(Number);
  console.log('step at 1920x1080 (ms): ' + ['count', ...results.flatMap((r) => [`${r.label} native`, `${r.label} browser`, 'ratio'])].join(' | '));
  for (const n of counts)
    console.log([n, ...results.flatMap((r) => [r.native[n].toFixed(3), r.web[n].toFixed(3), (r.web[n] / r.native[n]).toFixed(2)])].join(' | '));
  for (const r of results) {
    const full = r.web[counts[counts.length - 1]], empty = r.web[counts[0]];
    console.log(`${r.label}: browser step full/empty trace ${(full / empty).toFixed(2)}; ` +
      `fastest speed ${r.early.ticks.toFixed(0)} ticks/s from tick 1000 (${r.early.msPerTick.toFixed(3)} ms worked per tick, ` +
      `main thread busy ${r.fastCpu.toFixed(1)} %), ${r.late.ticks.toFixed(0)} ticks/s from tick 8500 ` +
      `(${r.late.msPerTick.toFixed(3)} ms worked per tick): late ${((100 * r.late.ticks) / r.early.ticks).toFixed(1)} % of early ` +
      `(targets: at least 500 ticks/s, late at least 95 %); main thread busy at the default speed ` +
      `${r.running.toFixed(2)} %, paused ${r.paused.toFixed(3)} %`);
  }
} finally {
  await browser.close();
}
