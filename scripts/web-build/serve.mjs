// Serves the web page: brotli or gzip where the browser takes it and the
// file shrinks by a tenth or more (compressed once, kept while the file is
// unchanged), byte ranges (a dropped download goes on where it stopped),
// and validators so that the browser asks again each time but fetches only
// what changed.
//   node serve.mjs PAGE_DIR [PORT]
// The browser check imports servePage and counts the bytes it sends.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.json': 'application/json',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export function servePage(dir, { port = 0, host = '127.0.0.1', log = false } = {}) {
  const packed = new Map();  // file -> { key, br, gzip }
  // A test may take the server offline, cut downloads off, or serve another folder.
  const state = { bytesSent: 0, offline: false, fail: null, root: path.resolve(dir) };

  function compressed(file, stat, bytes) {
    const key = `${stat.size}:${stat.mtimeMs}`;
    let c = packed.get(file);
    if (!c || c.key !== key) {
      const worth = (b, of) => (b.length <= of.length * 0.9 ? b : null);
      // Pictures and sounds packed together barely shrink: a quick look at
      // the first 256 KB spares compressing megabytes for nothing.
      const sample = bytes.subarray(0, 262144);
      if (!worth(zlib.gzipSync(sample, { level: 1 }), sample)) {
        c = { key, br: null, gzip: null };
      } else {
        const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } });
        c = { key, br: worth(br, bytes), gzip: worth(zlib.gzipSync(bytes, { level: 9 }), bytes) };
      }
      packed.set(file, c);
    }
    return c;
  }

  const server = http.createServer((req, res) => {
    if (state.offline) { req.socket.destroy(); return; }
    const root = state.root;
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    let stat;
    try { stat = fs.statSync(file); } catch { stat = null; }
    if (!file.startsWith(root + path.sep) || !stat || !stat.isFile()) { res.writeHead(404); res.end(); return; }
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      ETag: etag, 'Accept-Ranges': 'bytes', Vary: 'Accept-Encoding' };
    if (req.headers['if-none-match'] === etag) { res.writeHead(304, headers); res.end(); return; }
    let body = fs.readFileSync(file);
    let status = 200;
    const range = /^bytes=(\d+)-$/.exec(req.headers.range || '');
    if (range) {
      const from = Number(range[1]);
      if (from >= body.length) { res.writeHead(416, headers); res.end(); return; }
      headers['Content-Range'] = `bytes ${from}-${body.length - 1}/${body.length}`;
      body = body.subarray(from);
      status = 206;
    } else {
      const accept = req.headers['accept-encoding'] || '';
      const c = compressed(file, stat, body);
      if (c.br && /\bbr\b/.test(accept)) { body = c.br; headers['Content-Encoding'] = 'br'; }
      else if (c.gzip && /\bgzip\b/.test(accept)) { body = c.gzip; headers['Content-Encoding'] = 'gzip'; }
    }
    headers['Content-Length'] = body.length;
    if (log) console.log(`${req.method} ${name} ${status} ${body.length}${headers['Content-Encoding'] ? ' ' + headers['Content-Encoding'] : ''}`);
    res.writeHead(status, headers);
    if (req.method === 'HEAD') { res.end(); return; }
    if (state.fail && state.fail(name)) {
      res.write(body.subarray(0, Math.floor(body.length / 2)), () => req.socket.destroy());
      state.bytesSent += Math.floor(body.length / 2);
      return;
    }
    state.bytesSent += body.length;
    res.end(body);
  });
  return new Promise((ok) => server.listen(port, host, () => {
    ok({ server, state, url: `http://${host}:${server.address().port}/` });
  }));
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) { console.error('usage: node serve.mjs PAGE_DIR [PORT]'); process.exit(2); }
  const { url } = await servePage(dir, { port: Number(port || 8080), log: true });
  console.log(`web: serving ${url} (Ctrl-C stops)`);
}
