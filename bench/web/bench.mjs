// The browser build's figures in headless chromium: a full-trace step
// (StepCount 9999, 1920 x 1080) against the native figure handed over by
// run.sh, ticks per second at the fastest speed, and the page's main-thread
// time while running and while paused.
// Usage (from run.sh): node bench.mjs STEP_PAGE NATIVE_MS
import * as t from '../../tests/backends/web/lib.mjs';
import { pathToFileURL } from 'node:url';

const [stepPage, nativeMs] = [process.argv[2], Number(process.argv[3])];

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

const browser = await t.launch();
try {
  // The step, in the same run as the native one.
  const stepTab = await t.newPage(browser, 1920, 1080);
  const printed = new Promise((resolve) => stepTab.on('console', (m) => {
    const match = /full-trace step: ([\d.]+) ms/.exec(m.text());
    if (match) resolve(Number(match[1]));
  }));
  await stepTab.goto(pathToFileURL(stepPage).href);
  const webMs = await printed;
  console.log(`full-trace step at 1920x1080: browser ${webMs.toFixed(3)} ms, native ${nativeMs.toFixed(3)} ms, ` +
    `ratio ${(webMs / nativeMs).toFixed(2)} (target at most 2)`);
  await stepTab.close();

  // Ticks at the fastest speed (StepDelay 1 ms).
  const page = await t.newPage(browser, 1920, 1080);
  await page.goto(t.pageUrl('?Marsgeozentrisch'));
  await t.sleep(300);
  for (let i = 0; i < 8; ++i) await t.press(page, 'ArrowRight');
  await t.sleep(1000);
  const a = await stats(page);
  const fastCpu = await busyShare(page, 5);
  const b = await stats(page);
  const ticks = (b.ticks - a.ticks) / 5;
  console.log(`fastest speed: ${ticks.toFixed(0)} ticks/s (target at least 500), ` +
    `${((b.worked - a.worked) / (b.ticks - a.ticks)).toFixed(3)} ms worked per tick, main thread busy ${fastCpu.toFixed(1)} %`);
  // Once the traces are long: 2 s from the 8500th tick, which ends before
  // the traces start again at the 10000th step even at 700 ticks/s.
  await page.waitForFunction(() => HEAPF64[Module._web_run_stats() >> 3] >= 8500, { timeout: 120000, polling: 200 });
  const c = await stats(page);
  await t.sleep(2000);
  const d = await stats(page);
  console.log(`fastest speed with long traces: ${((d.ticks - c.ticks) / 2).toFixed(0)} ticks/s, ` +
    `${((d.worked - c.worked) / (d.ticks - c.ticks)).toFixed(3)} ms worked per tick`);
  await page.close();

  // The default speed and paused.
  const idle = await t.newPage(browser, 1024, 768);
  await idle.goto(t.pageUrl('?Marsgeozentrisch'));
  await t.sleep(1000);
  const running = await busyShare(idle, 10);
  await t.press(idle, 'p');
  await t.sleep(1000);
  const paused = await busyShare(idle, 10);
  console.log(`main thread busy at the default speed ${running.toFixed(2)} %, paused ${paused.toFixed(3)} %`);
} finally {
  await browser.close();
}
