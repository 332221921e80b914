// Shared helpers of the browser tests: headless chromium through
// puppeteer-core, pages for fingers, the page held before its first tick,
// keys, the end notice, downloads, the canvas against the display, and the
// desktop core's reference (web_reference).
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const html = process.env.PLANETEN_WEB_HTML;
export const reference = process.env.PLANETEN_WEB_REFERENCE;
const chromium = process.env.PLANETEN_CHROMIUM || '/usr/bin/chromium';

if (!html || !fs.existsSync(html)) throw new Error(`no page to test: PLANETEN_WEB_HTML=${html} (make web)`);

function runReference(args) {
  if (!reference || !fs.existsSync(reference)) throw new Error(`no reference: PLANETEN_WEB_REFERENCE=${reference}`);
  return execFileSync(reference, args);
}

export const pageUrl = (suffix = '') => pathToFileURL(html).href + suffix;

export function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
}

export function check(condition, message) {
  if (!condition) fail(message);
  return condition;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A test whose browser is not installed is skipped (ctest's SKIP_RETURN_CODE).
export const Skipped = 77;
export function skip(message) {
  console.log(`SKIP: ${message}`);
  process.exit(Skipped);
}

// The program of that name on the PATH, or null.
export function findProgram(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // not in this folder
    }
  }
  return null;
}

export function tempDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `planeten-${name}-`));
}

// A browser of its own for every test file; root needs --no-sandbox.
// With a window ([width, height]) on a screen ([width, height]) instead of
// each page's emulated viewport, full screen changes the page's size.
export async function launch({ window, screen } = {}) {
  const sized = window ? [`--window-size=${window.join(',')}`, `--screen-info={${screen.join('x')}}`] : [];
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--force-color-profile=srgb', '--disable-gpu', '--no-first-run', '--disable-extensions',
      ...sized],
    ...(window ? { defaultViewport: null } : {}),
  });
}

// A page of the given viewport; errors on the page fail the test.
export async function newPage(browser, width, height, scale = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  page.on('pageerror', (e) => fail(`error on the page: ${e.message}`));
  return page;
}

// A page as a tablet or a phone shows it: touch as the only pointer (which
// makes "pointer: coarse" true), a mobile viewport.
export async function newTouchPage(browser, width, height, scale = 1) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true, isLandscape: width > height },
    userAgent: await browser.userAgent(),
  });
  page.on('pageerror', (e) => fail(`error on the page: ${e.message}`));
  return page;
}

// Opens the page with its program held before the first tick: keys pressed
// meanwhile reach the key buffer before the first tick runs. release() starts it.
export async function openHeld(page, url) {
  await page.evaluateOnNewDocument(() => {
    window.Module = {
      preRun: [() => {
        Module.addRunDependency('held by the test');
        window.releaseProgram = () => Module.removeRunDependency('held by the test');
      }],
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => typeof window.releaseProgram === 'function');
  return () => page.evaluate(() => window.releaseProgram());
}

// Keys as "Shift+F3", "Control+ArrowLeft", "a"; characters outside the US
// layout ("ä", "€") come as a key value of their own, as a German keyboard sends them.
export async function press(page, chord) {
  const parts = chord.length > 1 && chord.includes('+') && !chord.endsWith('++') ? chord.split('+') : [chord];
  const key = parts.pop();
  for (const m of parts) await page.keyboard.down(m);
  if ([...key].length === 1 && !/^[\x20-\x7e]$/.test(key)) {
    const session = await page.createCDPSession();
    const flags = { Alt: 1, Control: 2, Meta: 4, Shift: 8 };
    const modifiers = parts.reduce((m, p) => m | flags[p], 0);
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, unmodifiedText: key, modifiers });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key, modifiers });
    await session.detach();
  } else {
    await page.keyboard.press(key === 'Plus' ? '+' : key);
  }
  for (const m of parts.reverse()) await page.keyboard.up(m);
}

// Whether the program waits for a key, with nothing pending.
export const waitingForKey = (page) => page.waitForFunction(() => PlanetenPage.waitingForKey(), { timeout: 60000 });

export async function waitForEnd(page) {
  await page.waitForSelector('#ende:not([hidden])', { timeout: 60000 });
}

// Downloads of the page go into dir.
export async function downloadsInto(browser, dir) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
}

export async function waitForFile(file, timeout = 20000) {
  for (const start = Date.now(); Date.now() - start < timeout; await sleep(50))
    if (fs.existsSync(file) && !fs.existsSync(file + '.crdownload')) return fs.readFileSync(file);
  throw new Error(`no download ${file}`);
}

// The canvas's pixels (RGBA) as a SHA-256, worked out in the page. The
// page copies the program's last frame over when the browser next paints:
// it goes over first.
export async function canvasDigest(page) {
  return page.evaluate(async () => {
    PlanetenPage.flushPixels();
    const c = document.getElementById('grafik');
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const digest = await crypto.subtle.digest('SHA-256', data);
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
  });
}

export const canvasSize = (page) =>
  page.evaluate(() => { const c = document.getElementById('grafik'); return { width: c.width, height: c.height }; });

// Whether the program's screen has the size, the canvas too.
export const waitForScreen = (page, width, height) => page.waitForFunction((w, h) => {
  const c = document.getElementById('grafik');
  return c.width === w && c.height === h;
}, { timeout: 20000 }, width, height);

// Pixels of the display that differ from the canvas, block x block device
// pixels per canvas pixel; the canvas fills the viewport.
export async function displayMismatches(page, block) {
  await page.evaluate(() => { document.getElementById('ende').hidden = true; });
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (b64, block) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const off = new OffscreenCanvas(image.width, image.height);
    const g = off.getContext('2d');
    g.drawImage(image, 0, 0);
    const shown = g.getImageData(0, 0, image.width, image.height).data;
    const c = document.getElementById('grafik');
    const drawn = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let bad = image.width !== c.width * block || image.height !== c.height * block ? 1 : 0;
    for (let y = 0; y < image.height && !bad; ++y)
      for (let x = 0; x < image.width; ++x) {
        const i = 4 * (y * image.width + x), j = 4 * (Math.floor(y / block) * c.width + Math.floor(x / block));
        if (shown[i] !== drawn[j] || shown[i + 1] !== drawn[j + 1] || shown[i + 2] !== drawn[j + 2]) ++bad;
      }
    return bad;
  }, shot, block);
}

// The desktop's key codes of the keys the tests use (console/KeyCodes.h).
export const Code = { ArrowRight: 14, ArrowLeft: 13, ' ': 32, '-': 45, '+': 43, Plus: 43, s: 115, e: 101, p: 112,
  Escape: 27, Enter: 23, F11: 11 };

export const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The codes of keys (as web_reference takes them): a string of hex pairs.
export const hexCodes = (codes) => codes.map((c) => c.toString(16).padStart(2, '0')).join('');

// What the desktop core shows after the codes: frame.rgba and the snapshots.
// An empty word is a start without one: the questions get the answers, one
// character each, or their proposed ones.
export function referenceFrame(width, height, word, codes, answers) {
  const dir = tempDir('reference');
  runReference(['frame', String(width), String(height), word, hexCodes(codes), dir, ...(answers ? [answers] : [])]);
  return dir;
}

export function referenceLayout(prompt, answer) {
  return JSON.parse(runReference(['layout', prompt, answer]).toString());
}

export const codesSeen = (page) =>
  page.evaluate(() => UTF8ToString(Module._web_key_codes()));
