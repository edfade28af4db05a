'use strict';
// One HTTP or HTTPS listener of the platform. It counts the TCP connections
// it accepts and, separately, the connections that carried platform requests
// (control requests left out, so that a benchmark reading the counters does
// not disturb them): a client that reuses its connection for a 100-page list
// shows one.

const http = require('node:http');
const https = require('node:https');

const KEEP_ALIVE_MS = 30_000;

class Listener {
  constructor(name, server, scheme, hostname) {
    this.name = name;
    this.server = server;
    this.scheme = scheme;
    this.hostname = hostname;
    this.port = null;
    this.tcpConnections = 0;
    this.sockets = new WeakMap();
    this.nextSocketId = 0;
    this.resetCounts();
    server.on('connection', () => {
      this.tcpConnections += 1;
    });
  }

  get host() {
    return `${this.hostname}:${this.port}`;
  }

  get url() {
    return `${this.scheme}://${this.host}`;
  }

  // Connections that carried at least one platform request since the last reset.
  get connections() {
    return this.used.size;
  }

  resetCounts() {
    this.tcpConnections = 0;
    this.used = new Set();
  }

  // A small number naming the request's connection, stable for its life.
  socketId(socket) {
    let id = this.sockets.get(socket);
    if (id === undefined) {
      id = ++this.nextSocketId;
      this.sockets.set(socket, id);
      socket.once('close', () => this.sockets.delete(socket));
    }
    this.used.add(id);
    return id;
  }

  async listen(port) {
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, this.hostname, () => {
        this.server.off('error', reject);
        resolve();
      });
    });
    this.port = this.server.address().port;
  }

  async close() {
    await new Promise((resolve) => {
      this.server.close(() => resolve());
      this.server.closeAllConnections();
    });
  }
}

// `tls` holds { cert, key } for HTTPS, or is null for plain HTTP.
function createListener({ name, tls, hostname, handler }) {
  const server = tls ? https.createServer({ cert: tls.cert, key: tls.key }, handler) : http.createServer(handler);
  server.keepAliveTimeout = KEEP_ALIVE_MS;
  server.headersTimeout = KEEP_ALIVE_MS + 5_000;
  return new Listener(name, server, tls ? 'https' : 'http', hostname);
}

module.exports = { createListener };
