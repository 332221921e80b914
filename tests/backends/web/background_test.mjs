// A tab in the background costs nothing: at the fastest speed and at the
// default one, the program runs no tick while another tab is in front, and
// goes on once its tab is shown again.
import * as t from './lib.mjs';

const ticks = (page) => page.evaluate(() => HEAPF64[Module._web_run_stats() >> 3]);
const hidden = (page) => page.evaluate(() => document.hidden);

const browser = await t.launch();
try {
  for (const [speed, faster] of [['fastest', 8], ['default', 0]]) {
    const page = await t.newPage(browser, 1024, 768);
    await page.goto(t.pageUrl('?Marsgeozentrisch'));
    await page.waitForFunction(() => PlanetenPage.mode === 'laeuft', { timeout: 20000 });
    for (let i = 0; i < faster; ++i) await t.press(page, 'ArrowRight');

    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { timeout: 5000 });
    // A tick under way when the tab went may still end.
    await t.sleep(300);
    const before = await ticks(page);
    await t.sleep(1000);
    t.check(await hidden(page), `${speed}: the tab is still in the background`);
    t.check((await ticks(page)) === before, `${speed}: ${(await ticks(page)) - before} ticks in the background`);

    await page.bringToFront();
    await page.waitForFunction((n) => HEAPF64[Module._web_run_stats() >> 3] > n, { timeout: 5000 }, before)
      .catch(() => t.fail(`${speed}: no tick once the tab is shown again`));
    await other.close();
    await page.close();
  }
  console.log('background tabs checked');
} finally {
  await browser.close();
}
