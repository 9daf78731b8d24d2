// The web test's own server on 127.0.0.1: it serves the game's bundle (build/web/) and the fetch check's program, and
// answers the fetch check's endpoints under /fetch/ on its main port and on a few more (so that the browser's limit of
// six connections to one server is not what keeps the game's requests six at a time).
import http from 'node:http';
import net from 'node:net';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Past the cap, the rest of a large body goes out slowly: a transfer that was not stopped would still be running.
const FAST_BYTES = 8 * 1024 * 1024 + 64 * 1024;
const SLOW_PIECE = 16 * 1024;
const SLOW_EVERY_MS = 50;

function listen(server, port = 0) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server.address().port));
  });
}

// A port on 127.0.0.1 that nothing listens on once this returns.
async function closedPort() {
  const s = net.createServer();
  const port = await listen(s);
  await new Promise((resolve) => s.close(resolve));
  return port;
}

export class TestServer {
  // ROOTS maps a path prefix ("/" for the game) to a folder; OTHERS is how many more ports answer /fetch/.
  constructor(roots, others = 3) {
    this.roots = Object.entries(roots).sort((a, b) => b[0].length - a[0].length);
    this.otherCount = others;
    this.servers = [];
    this.tags = new Map();
    this.stored = new Map();
    this.sockets = new Set();
  }

  async start() {
    const main = http.createServer((req, res) => this.handle(req, res, true));
    this.port = await listen(main);
    this.servers.push(main);
    this.otherPorts = [];
    for (let i = 0; i < this.otherCount; ++i) {
      const s = http.createServer((req, res) => this.handle(req, res, false));
      this.otherPorts.push(await listen(s));
      this.servers.push(s);
    }
    for (const s of this.servers) s.on('connection', (c) => {
      this.sockets.add(c);
      c.on('close', () => this.sockets.delete(c));
    });
    this.closedPort = await closedPort();
    return this;
  }

  url(p = '/') {
    return `http://127.0.0.1:${this.port}${p}`;
  }

  // The fetch check's page, with the other ports and the closed one in its address.
  fetchCheckUrl() {
    return this.url(`/fetch-check/?others=${this.otherPorts.join(',')}&closed=${this.closedPort}`);
  }

  async stop() {
    for (const c of this.sockets) c.destroy();
    await Promise.all(this.servers.map((s) => new Promise((resolve) => s.close(resolve))));
  }

  counts(tag) {
    if (!this.tags.has(tag)) this.tags.set(tag, { arrived: 0, closed: 0, now: 0, most: 0 });
    return this.tags.get(tag);
  }

  // Counts a request with a tag: arrived, held at once, and closed by the page before its answer was out.
  track(tag, res) {
    if (!tag) return;
    const c = this.counts(tag);
    ++c.arrived;
    c.most = Math.max(c.most, ++c.now);
    res.on('close', () => {
      --c.now;
      if (!res.writableFinished) ++c.closed;
    });
  }

  handle(req, res, main) {
    const u = new URL(req.url, 'http://127.0.0.1');
    if (u.pathname.startsWith('/fetch/')) return this.fetchEndpoint(req, res, u);
    if (!main || req.method !== 'GET') return this.send(res, 404, 'not here');
    if (u.pathname === '/fetch-check/') {
      return this.send(res, 200, '<!doctype html><title>FetchCheck</title><script src="FetchCheck.js"></script>',
        TYPES['.html']);
    }
    this.serveFile(res, u.pathname);
  }

  serveFile(res, pathname) {
    const root = this.roots.find(([prefix]) => pathname.startsWith(prefix));
    if (!root) return this.send(res, 404, 'not here');
    let rel = decodeURIComponent(pathname.slice(root[0].length));
    if (rel === '' || rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root[1], rel);
    if (!file.startsWith(path.resolve(root[1]) + path.sep)) return this.send(res, 403, 'outside the bundle');
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) return this.send(res, 404, 'no such file');
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-store',
      });
      fs.createReadStream(file).pipe(res);
    });
  }

  send(res, status, body, type = 'text/plain; charset=utf-8', headers = {}) {
    const bytes = Buffer.isBuffer(body) ? body : Buffer.from(body);
    res.writeHead(status, {
      'Content-Type': type, 'Content-Length': bytes.length, 'Cache-Control': 'no-store',
      'Access-Control-Allow-Origin': '*', ...headers,
    });
    res.end(bytes);
  }

  readBody(req) {
    return new Promise((resolve) => {
      const parts = [];
      req.on('data', (d) => parts.push(d));
      req.on('end', () => resolve(Buffer.concat(parts)));
      req.on('error', () => resolve(Buffer.alloc(0)));
    });
  }

  async fetchEndpoint(req, res, u) {
    const q = u.searchParams;
    // The stats name what they count by 'of': only the requests counted carry a tag.
    this.track(q.get('tag'), res);
    switch (u.pathname) {
      case '/fetch/hold': {
        // Answers "held" after MS, unless the page lets go first.
        const timer = setTimeout(() => this.send(res, 200, 'held'), Number(q.get('ms') || 60000));
        res.on('close', () => clearTimeout(timer));
        return;
      }
      case '/fetch/big': return this.big(res, Number(q.get('bytes')), q.get('announce') === '1', q.get('fast') !== '0');
      case '/fetch/echo': {
        const body = await this.readBody(req);
        const head = Buffer.from(`${req.method} ${req.headers['content-type'] || ''}\n`);
        return this.send(res, 200, Buffer.concat([head, body]), 'application/octet-stream');
      }
      case '/fetch/store': {
        const body = await this.readBody(req);
        this.stored.set(q.get('name'), body);
        return this.send(res, 200, `stored ${body.length} bytes`);
      }
      case '/fetch/file': {
        const body = this.stored.get(q.get('name'));
        return body ? this.send(res, 200, body, 'application/octet-stream') : this.send(res, 404, 'nothing stored');
      }
      case '/fetch/status': return this.send(res, Number(q.get('code')), q.get('body') || '');
      case '/fetch/stats': {
        const c = this.counts(q.get('of') || '');
        return this.send(res, 200, `arrived=${c.arrived} closed=${c.closed} most=${c.most}`);
      }
      default: return this.send(res, 404, 'no such endpoint');
    }
  }

  // BYTES of "x", announced by their length or not (then chunked): the first FAST_BYTES at once, the rest slowly; not
  // FAST, all of it slowly.
  big(res, bytes, announce, fast) {
    const headers = { 'Content-Type': 'application/octet-stream', 'Access-Control-Allow-Origin': '*' };
    if (announce) headers['Content-Length'] = bytes;
    res.writeHead(200, headers);
    let sent = 0;
    const write = (n) => {
      const piece = Math.min(n, bytes - sent);
      sent += piece;
      return res.write(Buffer.alloc(piece, 0x78));
    };
    const slow = () => {
      if (res.destroyed) return;
      if (sent >= bytes) return res.end();
      write(SLOW_PIECE);
      setTimeout(slow, SLOW_EVERY_MS);
    };
    const burst = () => {
      while (!res.destroyed && sent < Math.min(bytes, FAST_BYTES)) {
        if (!write(256 * 1024)) return res.once('drain', burst);
      }
      slow();
    };
    if (fast) burst();
    else slow();
  }
}
