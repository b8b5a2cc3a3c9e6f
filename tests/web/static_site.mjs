// The built site served as a static host serves it, on 127.0.0.1 at a free port.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

// Resolves to the server and its address ("http://127.0.0.1:PORT/").
export function serveSite(dir) {
  return new Promise((done) => {
    const server = createServer(async (req, res) => {
      const path = new URL(req.url, 'http://x').pathname.replace(/\/$/, '/index.html');
      try {
        const body = await readFile(join(dir, path));
        res.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
        res.end(body);
      } catch {
        res.writeHead(404).end();
      }
    });
    server.listen(0, '127.0.0.1', () =>
      done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}
