// The web build's measures against their targets, a row each, in headless Chromium:
//   node --experimental-websocket Tests/Web/measure.mjs WEB_BUILD
// the download compressed as a server sends it (gzip), the time from navigation to the first
// drawn menu frame, a level's frame time in the page, and the page's peak memory.
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, sleep, waitFor } from './devtools.mjs';
import { serveBuild } from './server.mjs';

const WEB_BUILD = resolve(process.argv[2] ?? 'build-web');
const MB = 1024 * 1024;
const rows = [];
const row = (what, value, target, met) => rows.push([what, value, target, met ? 'met' : 'GAP']);

function downloadSizes() {
  const page = readdirSync(WEB_BUILD).filter((f) => /\.(html|js|webmanifest|png)$/.test(f) && f !== 'unipede.js');
  const gz = (file) => gzipSync(readFileSync(join(WEB_BUILD, file))).length;
  const parts = { 'unipede.wasm': gz('unipede.wasm'), 'unipede.data': gz('unipede.data'), 'unipede.js': gz('unipede.js'),
    page: page.reduce((sum, f) => sum + gz(f), 0) };
  const total = Object.values(parts).reduce((a, b) => a + b, 0);
  const text = Object.entries(parts).map(([name, bytes]) => `${name} ${(bytes / MB).toFixed(2)}`).join(', ');
  row('download, gzip', `${(total / MB).toFixed(2)} MB (${text})`, '<= 8 MB', total <= 8 * MB);
}

async function main() {
  downloadSizes();
  const { server, base } = await serveBuild(WEB_BUILD);
  // Device scale 1: the frame's pixels are the native window's.
  const browser = await Browser.launch(['--enable-precise-memory-info']);
  const page = browser.page;
  await page.emulatePhone(1);

  // The first visit has nothing cached; the next ones are a returning player's.
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    await page.navigate(base);
    firsts.push(await waitFor(() => page.evaluate('window.Module && Module.firstFrameMs'), 'the first menu frame', 120000, 20));
  }
  const [cold, ...warm] = firsts;
  row('navigation to the first menu frame', `${cold.toFixed(0)} ms first visit, ${warm.map((t) => t.toFixed(0)).join(' and ')} ms again`,
    '<= 2000 ms', Math.max(...firsts) <= 2000);

  await page.navigate(`${base}?scene=1`);
  await waitFor(() => page.evaluate('window.Module && Module.calledRun && Module._unipede_frame_count() > 300'), 'level 1', 120000);
  const read = () => page.evaluate('[Module._unipede_busy_ms(), Module._unipede_frame_count()]');
  const [busy0, frames0] = await read();
  await sleep(10000);
  const [busy1, frames1] = await read();
  const frameMs = (busy1 - busy0) / (frames1 - frames0);
  const perSecond = (frames1 - frames0) / 10;
  // The native build's windowed frame of level 1, from `make bench` (README). The page's is the
  // game's side of the frame: the browser draws its GL calls in a process of its own.
  const NATIVE_MS = 7.1;
  row('frame in level 1, in the page', `${frameMs.toFixed(1)} ms (native ${NATIVE_MS} ms), ${perSecond.toFixed(0)} frames a second`, `<= ${2 * NATIVE_MS} ms (2x native)`,
    frameMs <= 2 * NATIVE_MS);

  const memory = await page.evaluate('[Module.HEAP8.length, performance.memory ? performance.memory.usedJSHeapSize : 0]');
  row("page's peak memory", `${(memory[0] / MB).toFixed(0)} MB WebAssembly memory, ${(memory[1] / MB).toFixed(0)} MB JavaScript heap`,
    'reported', true);

  await browser.close();
  server.kill();
  console.log('| measure | value | target | |\n|---|---|---|---|');
  for (const r of rows) console.log(`| ${r.join(' | ')} |`);
  process.exit(rows.some((r) => r[3] === 'GAP') ? 1 : 0);
}

main();
