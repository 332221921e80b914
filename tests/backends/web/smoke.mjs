// One short run through the page for the browsers besides chromium: load,
// the seven questions answered with Return, single steps, a snapshot, a
// pause, Ctrl+C. The picture and the snapshot's bytes must be the desktop's,
// as they are chromium's. The browser comes as a driver:
//   open(url)      loads the address
//   run(expr)      the value of a JavaScript expression in the page (awaited)
//   keys(list)     key presses in the page, each a name as lib.mjs's press takes it
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import * as t from './lib.mjs';

// The page held before its first tick, as openHeld has it, for browsers
// without a script that runs before the page's own.
function heldCopy() {
  const dir = t.tempDir('held');
  const file = path.join(dir, 'planetenschleifen.html');
  const hold = `<script>window.Module = { preRun: [() => {
    Module.addRunDependency('held by the test');
    window.releaseProgram = () => Module.removeRunDependency('held by the test');
  }] };</script>`;
  fs.writeFileSync(file, fs.readFileSync(t.html, 'utf8').replace('<head>', '<head>' + hold));
  return pathToFileURL(file).href;
}

// FNV-1a over bytes: here and in the page, which may lack crypto.subtle on file://.
const fnv = (bytes) => {
  let h = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
  return h;
};
const canvasHash = `(${fnv.toString()})((() => { PlanetenPage.flushPixels(); const c = document.getElementById('grafik');
  return c.getContext('2d').getImageData(0, 0, c.width, c.height).data; })())`;

async function waitFor(driver, expr, what, timeout = 30000) {
  for (const start = Date.now(); Date.now() - start < timeout; await t.sleep(30))
    if (await driver.run(expr)) return;
  throw new Error(`${what}: not within ${timeout} ms`);
}

export async function smoke(browserName, driver) {
  await driver.open(heldCopy());
  await waitFor(driver, `typeof window.releaseProgram === 'function'`, 'the page');
  // The snapshots as the page hands them to the browser's download.
  await driver.run(`(window.shots = [], PlanetenPage.offerDownload = (name, bytes) =>
    shots.push([name, btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''))]), true)`);
  await driver.keys(['e']);
  await driver.run('window.releaseProgram()');
  for (let i = 0; i < 7; ++i) {
    await waitFor(driver, `!document.getElementById('eingabe').hidden`, `question ${i + 1}`);
    const prompt = await driver.run(`document.getElementById('label1').textContent`);
    await driver.keys(['Enter']);
    await waitFor(driver, `document.getElementById('eingabe').hidden ||
      document.getElementById('label1').textContent !== ${JSON.stringify(prompt)}`, `answer ${i + 1}`);
  }
  const keys = [' ', ' ', ' ', ' ', ' ', 's', ' ', ' '];
  await driver.keys(keys);
  const waiting = `PlanetenPage.waitingForKey() && UTF8ToString(Module._web_key_codes()).length === ${2 * (keys.length + 1)}`;
  await waitFor(driver, waiting, 'the steps');

  const { width, height } = await driver.run(`(() => { const c = document.getElementById('grafik');
    return { width: c.width, height: c.height }; })()`);
  const expected = t.referenceFrame(width, height, '', ['e', ...keys].map((k) => t.Code[k]));
  const frame = fs.readFileSync(path.join(expected, 'frame.rgba'));
  t.check((await driver.run(canvasHash)) === fnv(frame), `${browserName}: the canvas differs from the desktop's frame`);
  const shots = await driver.run('window.shots');
  t.check(shots.length === 1 && shots[0][0] === 'planetenschleifen0.gif', `${browserName}: snapshots ${shots.map((s) => s[0])}`);
  t.check(shots.length === 1 && Buffer.from(shots[0][1], 'base64').equals(fs.readFileSync(path.join(expected, 'web_reference0.gif'))),
    `${browserName}: the snapshot's bytes differ from the desktop's`);

  // Running, then paused: the picture stands still.
  await driver.keys(['e']);
  await waitFor(driver, `PlanetenPage.mode === 'laeuft'`, 'the run');
  await driver.keys(['p']);
  await waitFor(driver, 'PlanetenPage.waitingForKey()', 'the pause');
  const paused = await driver.run(canvasHash);
  await t.sleep(300);
  t.check((await driver.run(canvasHash)) === paused, `${browserName}: the picture changes in the pause`);
  await driver.keys(['Control+c']);
  await waitFor(driver, `!document.getElementById('ende').hidden`, 'the end');
  console.log(`${browserName}: questions, steps, snapshot, pause and end checked (${width}x${height})`);
}
