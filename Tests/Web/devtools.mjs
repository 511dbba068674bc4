// A small client of Chromium's DevTools protocol over Node's own WebSocket
// (node --experimental-websocket): a headless browser of its own profile and port, and its page.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until check() gives a truthy value (returned), polling; throws what after timeoutMs.
export async function waitFor(check, what, timeoutMs = 60000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(everyMs);
  }
}

export class Browser {
  // A fresh profile and a random debugging port, so runs side by side do not meet.
  static async launch(extraArgs = []) {
    const profile = mkdtempSync(join(tmpdir(), 'unipede-chromium-'));
    const port = 20000 + Math.floor(Math.random() * 20000);
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-port=' + port,
      '--window-size=844,390', ...extraArgs, 'about:blank'];
    // Chromium's sandbox refuses to start as root.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'ignore'] });
    const browser = new Browser(child, profile);
    const list = await waitFor(async () => {
      try {
        return await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
      } catch {
        return null;
      }
    }, 'chromium to open its debugging port', 30000, 200);
    const target = list.find((t) => t.type === 'page');
    browser.page = await Page.open(target.webSocketDebuggerUrl);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
  }

  async close() {
    this.page?.close();
    const exited = new Promise((resolve) => this.child.once('exit', resolve));
    this.child.kill();
    await Promise.race([exited, sleep(5000)]);
    // Chromium may still be writing its profile as it goes.
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch { /* left in the temporary folder */ }
  }
}

export class Page {
  static async open(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      socket.onopen = resolve;
      socket.onerror = reject;
    });
    const page = new Page(socket);
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Page.enable');
    await page.send('Network.enable');
    return page;
  }

  constructor(socket) {
    this.socket = socket;
    this.nextId = 0;
    this.pending = new Map();
    this.errors = []; // console errors, exceptions and failed loads, in order
    this.lines = []; // every console line
    socket.onmessage = (message) => this.receive(JSON.parse(message.data));
  }

  receive(data) {
    if (data.id && this.pending.has(data.id)) {
      const { resolve, reject } = this.pending.get(data.id);
      this.pending.delete(data.id);
      if (data.error) reject(new Error(data.error.message));
      else resolve(data.result);
      return;
    }
    if (data.method === 'Runtime.consoleAPICalled') {
      const text = data.params.args.map((a) => a.value ?? a.description).join(' ');
      this.lines.push(text);
      if (data.params.type === 'error') this.errors.push('console: ' + text);
    } else if (data.method === 'Runtime.exceptionThrown') {
      const details = data.params.exceptionDetails;
      this.errors.push('exception: ' + (details.exception?.description ?? details.text));
    } else if (data.method === 'Log.entryAdded' && data.params.entry.level === 'error') {
      this.errors.push('log: ' + data.params.entry.text + ' ' + (data.params.entry.url ?? ''));
    }
  }

  send(method, params = {}) {
    return new Promise((resolve, reject) => {
      const id = ++this.nextId;
      this.pending.set(id, { resolve, reject });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  // The value of a page expression (promises awaited); a thrown one throws here.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error('page: ' + (result.exceptionDetails.exception?.description ?? expression));
    return result.result.value;
  }

  // A phone held sideways: 844 x 390 CSS pixels at the given device scale, with touch.
  async emulatePhone(scale = 3) {
    await this.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: scale, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  async navigate(url) {
    this.errors = [];
    await this.send('Page.navigate', { url });
  }

  async reload() {
    this.errors = [];
    await this.send('Page.reload', { ignoreCache: false });
  }

  // Real touch events, each point [x, y] in CSS pixels.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  }

  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(80);
    await this.touch('touchEnd', []);
  }

  async screenshot(file) {
    const shot = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(shot.data, 'base64'));
  }

  close() {
    this.socket.close();
  }
}
