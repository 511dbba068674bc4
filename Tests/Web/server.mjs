// The web build served by scripts/serve-web on a free port, for the browser tests and measures.
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';

const SOURCE = resolve(new URL('../..', import.meta.url).pathname);

// Resolves to { server, base } once the server answers on base.
export function serveBuild(folder) {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const server = spawn('python3', [join(SOURCE, 'scripts/serve-web'), folder], {
    env: { ...process.env, WEB_HOST: '127.0.0.1', WEB_PORT: String(port) }, stdio: ['ignore', 'pipe', 'ignore'],
  });
  return new Promise((done, fail) => {
    server.stdout.on('data', (line) => { if (String(line).includes('served on')) done({ server, base: `http://127.0.0.1:${port}/` }); });
    server.once('exit', (code) => fail(new Error('the server stopped with ' + code)));
  });
}
