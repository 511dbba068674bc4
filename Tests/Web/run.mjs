// The game in a real browser: headless Chromium at a phone's size, driven over DevTools.
//   node --experimental-websocket Tests/Web/run.mjs WEB_BUILD NATIVE_BUILD [--shots DIR]
// Serves WEB_BUILD on a free port, runs each test in order (they share one browser profile, as
// one phone would), prints a line a test and 'N passed, N failed', and exits 1 on a failure.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser, sleep, waitFor } from './devtools.mjs';
import { serveBuild } from './server.mjs';

const SOURCE = resolve(new URL('../..', import.meta.url).pathname);
const args = process.argv.slice(2);
const WEB_BUILD = resolve(args[0] ?? 'build-web');
const NATIVE = resolve(args[1] ?? 'build', 'unipede');
const shotsAt = args.indexOf('--shots');
const SHOTS = shotsAt >= 0 ? resolve(args[shotsAt + 1]) : null;
if (SHOTS) mkdirSync(SHOTS, { recursive: true });
// Long enough for a slow two-core machine; a condition met ends the wait at once.
const LONG = 180000;

// The game's 1280 x 720 screen letterboxed into the page's 844 x 390: a point of the game's
// screen (y up) in the page's CSS pixels.
const SCALE = Math.min(844 / 1280, 390 / 720);
const onPage = (x, y) => [(844 - 1280 * SCALE) / 2 + x * SCALE, (390 + 720 * SCALE) / 2 - y * SCALE];
const PLAY = onPage(640, 400);

// Page-side readings through the exported hooks; while the page reloads, the unloaded values.
const state = (page) => page.evaluate(
  `window.Module && Module.calledRun ? [Module._unipede_scene_index(), Module._unipede_frame_count()] : [-1, -1]`)
  .catch(() => [-1, -1]);
const active = (page, path) => page.evaluate(
  `window.Module && Module.calledRun ? Module.ccall('unipede_object_active', 'number', ['string'], [${JSON.stringify(path)}]) : -1`)
  .catch(() => -1);
const position = (page, path) => page.evaluate(`(() => {
  const p = Module._malloc(8);
  const found = Module.ccall('unipede_object_position', 'number', ['string', 'number'], [${JSON.stringify(path)}, p]);
  const xy = found ? [Module.HEAPF32[p >> 2], Module.HEAPF32[(p >> 2) + 1]] : null;
  Module._free(p);
  return xy;
})()`);
const inputEnabled = (page) => page.evaluate(`(() => {
  if (!Module._unipede_dump_world || !Module.ccall('unipede_dump_world', 'number', ['string'], ['/dump.json'])) return false;
  return JSON.parse(Module.FS.readFile('/dump.json', { encoding: 'utf8' })).inputEnabled === true;
})()`);
const savesWritten = (page) => page.evaluate(`!Module.unipedeStorage.syncing && !Module.unipedeStorage.again`);

// The game runs on: the frame count moves on in the scene.
async function framesRun(page, scene) {
  const [, start] = await waitFor(async () => { const s = await state(page); return s[0] === scene && s; },
    'scene ' + scene, LONG);
  await waitFor(async () => (await state(page))[1] > start + 30, 'frames to run in scene ' + scene, LONG);
}

async function standsStill(page) {
  const [, before] = await state(page);
  await sleep(1000);
  const [, after] = await state(page);
  return after - before <= 1;
}

async function noErrors(page) {
  await sleep(500);
  if (page.errors.length) throw new Error('console errors: ' + page.errors.join(' | '));
}

async function shot(page, name) {
  if (SHOTS) await page.screenshot(join(SHOTS, name));
}

function nativeRun(scene, script, frames) {
  const data = mkdtempSync(join(tmpdir(), 'unipede-native-'));
  try {
    return execFileSync(NATIVE, ['--headless', '--hash', '--seed', '0', '--scene', scene, '--input', script,
      '--frames', String(frames), '--data-dir', data], { cwd: SOURCE, encoding: 'utf8' }).trim().split('\n').pop();
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// Level 1's replay headless in the page: the scene it reaches and the frame it reaches it at are
// the native run's. Its hash is printed beside the native one: the browser's sin and cos differ
// from the desktop's in the last bit, so the hashes part at frame 6 (see README).
async function headlessReplay(page, base) {
  const script = 'Content/replays/level01.txt';
  await page.navigate(`${base}?headless&scene=1&input=/${script}&seed=0`);
  const report = await waitFor(() => page.evaluate(`window.Module ? Module.headlessReport : undefined`),
    'the headless replay to end', LONG, 250);
  const frames = Number(/frames (\d+)/.exec(report)[1]);
  const native = nativeRun('1', script, frames);
  const scene = (line) => / scene \d+ from frame -?\d+ /.exec(line)?.[0];
  if (scene(report) !== scene(native)) throw new Error(`page: ${report}; native: ${native}`);
  if (!/ scene 2 /.test(report)) throw new Error('the replay did not reach scene 2: ' + report);
  return `page:   ${report}\n  native: ${native}`;
}

const tests = [
  ['the menu loads with no console error, in English', async ({ page, base }) => {
    await page.navigate(base);
    await framesRun(page, 0);
    if ((await page.evaluate('document.documentElement.lang')) !== 'en') throw new Error('the page is not in English');
    await waitFor(async () => (await active(page, 'Canvas/MenuButtons/Play')) === 1, 'a new player to see Play', LONG);
    await shot(page, 'web-menu.png');
    await noErrors(page);
  }],
  ['the menu loads with no console error, with the browser in German', async ({ page, base }) => {
    await page.send('Emulation.setLocaleOverride', { locale: 'de-DE' });
    await page.send('Network.setUserAgentOverride', { userAgent: await page.evaluate('navigator.userAgent'), acceptLanguage: 'de-DE,de' });
    await page.navigate(base);
    await framesRun(page, 0);
    const language = await page.evaluate('[navigator.language, document.documentElement.lang, document.getElementById("turn-text").textContent]');
    await page.send('Emulation.setLocaleOverride', {});
    await page.send('Network.setUserAgentOverride', { userAgent: await page.evaluate('navigator.userAgent'), acceptLanguage: 'en-US,en' });
    if (!language[0].startsWith('de') || language[1] !== 'de' || !language[2].startsWith('Dreh'))
      throw new Error('the page is not in German: ' + language.join(', '));
    await noErrors(page);
  }],
  ['touches tap Play, the opening plays and a drag and release kicks the ball', async ({ page, base }) => {
    await page.navigate(base);
    await waitFor(async () => (await active(page, 'Canvas/MenuButtons/Play')) === 1 &&
      (await position(page, 'Canvas/MenuButtons/Play'))?.[1] === 400, 'the Play button in its place', LONG);
    await page.tap(...PLAY);
    await framesRun(page, 1);
    // The opening ends when the player's input is switched on.
    await waitFor(() => inputEnabled(page), "the opening to end", LONG, 250);
    await sleep(1500);
    await shot(page, 'web-level01.png');
    const before = await position(page, 'Player/Ball');
    const [x, y] = onPage(640, 330);
    await page.touch('touchStart', [[x, y]]);
    for (let i = 1; i <= 10; ++i) {
      await sleep(40);
      await page.touch('touchMove', [[x - 6 * i, y + 5 * i]]);
    }
    await sleep(200);
    await page.touch('touchEnd', []);
    await waitFor(async () => {
      const now = await position(page, 'Player/Ball');
      return Math.hypot(now[0] - before[0], now[1] - before[1]) > 0.5;
    }, 'the ball to move', 30000);
    await noErrors(page);
  }],
  ['a hidden page pauses: its loop stands still, and shows the pause menu again, a paused game hidden stays paused', async ({ page }) => {
    await framesRun(page, 1);
    const setHidden = (hidden) => page.evaluate(`Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'))`);
    await setHidden(true);
    if (!(await standsStill(page))) throw new Error('the loop runs on while the page is hidden');
    await setHidden(false);
    await framesRun(page, 1);
    if ((await active(page, 'PauseMenu/Panel')) !== 1) throw new Error('no pause menu after the page shows again');
    await shot(page, 'web-pause.png');
    // Hidden again while paused, it stays paused.
    await setHidden(true);
    await setHidden(false);
    await sleep(500);
    if ((await active(page, 'PauseMenu/Panel')) !== 1) throw new Error('a paused game hidden and shown runs on');
    await noErrors(page);
  }],
  ["the browser's back button pauses and stays on the page; turned upright it stands still", async ({ page, base }) => {
    await page.navigate(`${base}?scene=1`);
    await framesRun(page, 1);
    await waitFor(() => inputEnabled(page), 'the level to take input', LONG, 250);
    await page.evaluate('history.back()');
    await waitFor(async () => (await active(page, 'PauseMenu/Panel')) === 1, 'the pause menu', 30000);
    if (!(await page.evaluate('location.search')).includes('scene=1')) throw new Error('the back button left the page');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await sleep(500);
    const still = await standsStill(page);
    await page.emulatePhone();
    if (!still) throw new Error('the game runs on under the turn card');
    await noErrors(page);
  }],
  ["level 1's replay headless in the page reaches scene 2 at the native run's frame",
    async ({ page, base }) => console.log('  ' + (await headlessReplay(page, base)))],
  ['progress survives a reload: after level 1 the menu offers Continue', async ({ page, base }) => {
    await page.navigate(`${base}?scene=1&input=/Content/replays/level01.txt`);
    await waitFor(async () => (await state(page))[0] === 2, 'the replay to reach level 2', 600000, 500);
    await waitFor(() => savesWritten(page), 'the saves to be written', LONG);
    await page.navigate(base);
    await framesRun(page, 0);
    await waitFor(async () => (await active(page, 'Canvas/MenuButtons/Continue')) === 1, 'the menu to offer Continue', LONG);
    await noErrors(page);
  }],
  ["the menu's Exit closes the game to a card that starts it again on a tap", async ({ page, base }) => {
    await page.navigate(base);
    // The menu's buttons fly in: tapped where they rest.
    await waitFor(async () => (await active(page, 'Canvas/MenuButtons/Exit')) === 1 &&
      (await position(page, 'Canvas/MenuButtons/Exit'))?.[1] === 214, 'the Exit button in its place', LONG);
    await page.tap(...onPage(640, 214));
    const shown = () => page.evaluate(`getComputedStyle(document.getElementById('closed')).display === 'flex'`);
    await waitFor(shown, 'the closed card', 30000);
    await page.tap(422, 195);
    await waitFor(async () => !(await shown()) && (await state(page))[0] === 0, 'the game to start again', LONG);
    await noErrors(page);
  }],
  ['offline: with the network cut after the first visit, a reload starts the game', async ({ page, base, server }) => {
    await page.navigate(base);
    await framesRun(page, 0);
    await waitFor(() => page.evaluate('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)'),
      'the service worker to keep the files', LONG);
    await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server.kill();
    await page.reload();
    await framesRun(page, 0);
    await noErrors(page);
  }],
];

async function main() {
  const { server, base } = await serveBuild(WEB_BUILD);
  const browser = await Browser.launch();
  const page = browser.page;
  await page.emulatePhone();
  let passed = 0;
  let failed = 0;
  for (const [name, test] of tests) {
    const start = Date.now();
    console.log(`...  ${name}`);
    try {
      await test({ page, base, server });
      ++passed;
      console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${name}: ${error.message}`);
    }
  }
  await browser.close();
  server.kill();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.log('web tests: ' + error.message);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
