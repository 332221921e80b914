// WebKitGTK (the engine of Safari), as Debian has it, runs the page as
// chromium does (smoke.mjs), driven over WebDriver by WebKitWebDriver on an
// X server of its own. Skipped without the driver or Xvfb.
import * as t from './lib.mjs';
import { smoke } from './smoke.mjs';
import { startWebKit } from './webdriver.mjs';

const driverProgram = t.findProgram('WebKitWebDriver');
const xvfb = t.findProgram('Xvfb');
if (!driverProgram) t.skip('no WebKitGTK (Debian: webkit2gtk-driver)');
if (!xvfb) t.skip('no Xvfb');

const webkit = await startWebKit(driverProgram, xvfb, 1024, 768);
try {
  await smoke(`WebKitGTK ${webkit.version}`, webkit);
} finally {
  await webkit.close();
}
