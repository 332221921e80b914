// The one file runs with the browser's network blocked, opened from disk
// and from a plain static server on 127.0.0.1: the page asks for nothing
// but itself, and the program draws.
import fs from 'node:fs';
import http from 'node:http';
import * as t from './lib.mjs';

const server = http.createServer((req, res) => {
  if (new URL(req.url, 'http://127.0.0.1').pathname !== '/planetenschleifen.html') {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
  res.end(fs.readFileSync(t.html));
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const served = `http://127.0.0.1:${server.address().port}/planetenschleifen.html`;

const browser = await t.launch();
try {
  for (const [where, base] of [['file://', t.pageUrl()], ['127.0.0.1', served]]) {
    const page = await t.newPage(browser, 1024, 768);
    // Everything but the page itself fails, as without a network.
    const asked = [];
    await page.setRequestInterception(true);
    // data: and blob: addresses are the page's own bytes, not the network.
    page.on('request', (r) => {
      const own = r.url().split(/[?#]/)[0] === base || /^(data|blob):/.test(r.url());
      if (!own) asked.push(r.url().substring(0, 100));
      own ? r.continue() : r.abort('internetdisconnected');
    });
    await page.goto(base + '#Marsgeozentrisch');
    await t.sleep(800);
    const drawn = await page.evaluate(() => {
      const c = document.getElementById('grafik');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let coloured = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] !== d[i + 1] || d[i + 1] !== d[i + 2]) ++coloured;
      return coloured;
    });
    t.check(drawn > 500, `${where}: the program draws nothing (${drawn} coloured pixels)`);
    t.check(asked.length === 0, `${where}: the page asked for ${asked.join(', ')}`);
    await page.close();
    console.log(`${where}: runs offline`);
  }
} finally {
  await browser.close();
  server.close();
}
