// Chromium's DevTools protocol over a WebSocket, with nothing but node's own modules: launch a
// headless Chromium, connect to a page, send commands and hear events. Just what the page tests
// need (no extensions, no fragmented frames, which Chromium does not send).
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';

// Starts Chromium headless with its software renderer (WebGL2 through SwiftShader). The sandbox
// is turned off only when running as root, where Chromium refuses to start with it.
export async function launchChromium({ width = 540, height = 960 } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'deckline-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`, '--no-first-run', '--no-default-browser-check', '--mute-audio',
    'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) {
    args.unshift('--no-sandbox');
  }
  const child = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not open its DevTools port:\n' + seen)), 30000);
    child.stderr.on('data', (chunk) => {
      seen += chunk;
      const found = /DevTools listening on (ws:\/\/[^\s]+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        resolve(new URL(found[1]));
      }
    });
    child.on('exit', (code) => reject(new Error(`Chromium ended (${code}) before it listened:\n${seen}`)));
  });
  return {
    port: Number(endpoint.port),
    close() {
      return new Promise((resolve) => {
        const removeProfile = () => {
          // Chromium's helper processes can still be writing into the profile for a moment
          // after the browser itself has gone: retry, and never fail a run over a temp folder.
          try {
            rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
          } catch (error) {
            console.error(`note: could not remove ${profile}: ${error.code || error.message}`);
          }
          resolve();
        };
        if (child.exitCode !== null || child.signalCode !== null) {
          removeProfile(); // it has ended already: no exit is left to wait for
          return;
        }
        child.once('exit', removeProfile);
        child.kill('SIGTERM');
      });
    },
  };
}

function getJson(port, route) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: route }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve(JSON.parse(body)));
    }).on('error', reject);
  });
}

// A minimal WebSocket client (RFC 6455): text frames, masked from the client as required.
class Socket {
  constructor(socket, head) {
    this.socket = socket;
    this.buffer = head;
    this.onmessage = () => {};
    socket.on('data', (chunk) => {
      this.buffer = Buffer.concat([this.buffer, chunk]);
      this.drain();
    });
  }

  drain() {
    for (;;) {
      if (this.buffer.length < 2) return;
      let length = this.buffer[1] & 0x7f;
      let offset = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        offset = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        offset = 10;
      }
      if (this.buffer.length < offset + length) return;
      const opcode = this.buffer[0] & 0x0f;
      const payload = this.buffer.subarray(offset, offset + length);
      this.buffer = this.buffer.subarray(offset + length);
      if (opcode === 1) this.onmessage(payload.toString('utf8'));
    }
  }

  send(text) {
    const payload = Buffer.from(text, 'utf8');
    const mask = randomBytes(4);
    let header;
    if (payload.length < 126) {
      header = Buffer.from([0x81, 0x80 | payload.length]);
    } else if (payload.length < 65536) {
      header = Buffer.alloc(4);
      header[0] = 0x81;
      header[1] = 0x80 | 126;
      header.writeUInt16BE(payload.length, 2);
    } else {
      header = Buffer.alloc(10);
      header[0] = 0x81;
      header[1] = 0x80 | 127;
      header.writeBigUInt64BE(BigInt(payload.length), 2);
    }
    const masked = Buffer.alloc(payload.length);
    for (let i = 0; i < payload.length; ++i) masked[i] = payload[i] ^ mask[i % 4];
    this.socket.write(Buffer.concat([header, mask, masked]));
  }

  close() {
    this.socket.end(Buffer.from([0x88, 0x80, 0, 0, 0, 0]));
    this.socket.destroy();
  }
}

function openSocket(url) {
  return new Promise((resolve, reject) => {
    const target = new URL(url);
    const request = http.request({
      host: target.hostname, port: target.port, path: target.pathname,
      headers: {
        Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
        'Sec-WebSocket-Key': randomBytes(16).toString('base64'),
      },
    });
    request.on('upgrade', (response, socket, head) => resolve(new Socket(socket, head)));
    request.on('response', (response) => reject(new Error(`no WebSocket at ${url}: HTTP ${response.statusCode}`)));
    request.on('error', reject);
    request.end();
  });
}

// A session with the first page of the browser: send(method, params) answers with the result;
// on(method, handler) hears events.
export async function connectToPage(port) {
  const pages = (await getJson(port, '/json/list')).filter((target) => target.type === 'page');
  const socket = await openSocket(pages[0].webSocketDebuggerUrl);
  let nextId = 1;
  const waiting = new Map();
  const listeners = new Map();
  socket.onmessage = (text) => {
    const message = JSON.parse(text);
    if (message.id !== undefined) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
      else resolve(message.result);
    } else {
      for (const handler of listeners.get(message.method) || []) handler(message.params);
    }
  };
  return {
    send(method, params = {}) {
      const id = nextId++;
      socket.send(JSON.stringify({ id, method, params }));
      return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
    },
    on(method, handler) {
      if (!listeners.has(method)) listeners.set(method, []);
      listeners.get(method).push(handler);
    },
    close() {
      socket.close();
    },
  };
}
