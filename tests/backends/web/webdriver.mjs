// A small WebDriver client for WebKitGTK: its driver (WebKitWebDriver) and
// browser on an X server of their own (Xvfb on a display it picks itself),
// and the few commands the smoke test needs, as smoke.mjs's driver.
import { spawn } from 'node:child_process';
import net from 'node:net';
import * as t from './lib.mjs';

// WebDriver's codes of the keys that type no character.
const Keys = { Enter: '\uE007', Escape: '\uE00C', Control: '\uE009', Shift: '\uE008', ArrowLeft: '\uE012',
  ArrowRight: '\uE014', Plus: '+' };

async function freePort() {
  const server = net.createServer();
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { port } = server.address();
  await new Promise((r) => server.close(r));
  return port;
}

// Xvfb writes the display it took to the descriptor given. The screen has
// room for the window.
async function startXvfb(xvfb, width, height) {
  const screen = `${Math.max(1280, width)}x${Math.max(1024, height)}x24`;
  const x = spawn(xvfb, ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    x.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    x.stdio[3].once('data', (d) => resolve(':' + d.toString().trim()));
  });
  return { x, display };
}

// Presses as the actions of one keyboard: "Control+c" holds Control around c.
function keyActions(list) {
  const actions = [];
  for (const chord of list) {
    const parts = chord.length > 1 && chord.includes('+') ? chord.split('+') : [chord];
    const values = parts.map((p) => Keys[p] || p);
    for (const v of values) actions.push({ type: 'keyDown', value: v });
    for (const v of values.reverse()) actions.push({ type: 'keyUp', value: v });
  }
  return [{ type: 'key', id: 'keyboard', actions }];
}

export async function startWebKit(driverProgram, xvfb, width, height) {
  const { x, display } = await startXvfb(xvfb, width, height);
  const port = await freePort();
  const driver = spawn(driverProgram, [`--port=${port}`], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const r = await fetch(base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body ? JSON.stringify(body) : undefined,
    });
    const answer = await r.json();
    if (!r.ok) throw new Error(`WebDriver ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  // The driver listens a moment after its start.
  let session = null;
  for (let tries = 0; !session; ++tries) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { args: ['--automation'] } } } });
    } catch (e) {
      if (tries > 100 || !/fetch failed/.test(e.message)) throw e;
      await t.sleep(50);
    }
  }
  const id = session.sessionId;
  await call('POST', `/session/${id}/window/rect`, { x: 0, y: 0, width, height });
  return {
    version: session.capabilities.browserVersion,
    open: (url) => call('POST', `/session/${id}/url`, { url }),
    run: (expr) => call('POST', `/session/${id}/execute/sync`, { script: `return (${expr});`, args: [] }),
    keys: (list) => call('POST', `/session/${id}/actions`, { actions: keyActions(list) }),
    close: async () => {
      await call('DELETE', `/session/${id}`).catch(() => {});
      driver.kill();
      x.kill();
    },
  };
}
