// Firefox ESR, as Debian has it, runs the page as chromium does (smoke.mjs),
// driven over WebDriver BiDi by puppeteer-core. Skipped without Firefox.
import puppeteer from 'puppeteer-core';
import * as t from './lib.mjs';
import { smoke } from './smoke.mjs';

const firefox = t.findProgram('firefox-esr') || t.findProgram('firefox');
if (!firefox) t.skip('no Firefox (Debian: firefox-esr)');

const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefox, headless: true });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.on('pageerror', (e) => t.fail(`error on the page: ${e.message}`));
  await smoke('Firefox', {
    open: (url) => page.goto(url),
    run: (expr) => page.evaluate(expr),
    keys: async (list) => { for (const k of list) await t.press(page, k); },
  });
} finally {
  await browser.close();
}
