'use strict';
// The platform object: the store, the two schemas behind their paths, the
// tokens, the request log, the fault queue, and two listeners (the second,
// on its own port, is "another host" for redirect tests). index.js documents
// what tests may use of it.

const { parse, validate, executeSync } = require('graphql');
const { Store } = require('./store');
const { Tokens } = require('./tokens');
const { Faults } = require('./faults');
const { Api } = require('./api');
const { schemas } = require('./schema');
const { runSeed } = require('./seeds');
const { ensureCertificate } = require('./certificate');
const { createListener } = require('./listener');
const { createHandler } = require('./handler');

const DEFAULT_MAX_PAGE_SIZE = 100;

class Platform {
  constructor(options = {}) {
    this.options = {
      http: false,
      port: 0,
      secondPort: 0,
      hostname: '127.0.0.1',
      seed: 'demo',
      maxPageSize: DEFAULT_MAX_PAGE_SIZE,
      linkDelayMs: 0,
      linkMbitPerSecond: 0,
      ...options,
    };
    this.store = new Store(options.clock ? { clock: options.clock } : {});
    this.tokenTable = new Tokens(options.tokens);
    this.faults = new Faults();
    this.requests = [];
    this.api = new Api({ schemas: schemas(), tokens: this.tokenTable });
    this.maxPageSize = this.options.maxPageSize;
    this.linkDelayMs = this.options.linkDelayMs;
    this.linkMbitPerSecond = this.options.linkMbitPerSecond;
    this.seedName = this.options.seed;
    this.fixtures = {};
    this.caFile = null;
    this.listeners = {};
    this.delays = new Map();
  }

  async start() {
    this.seed(this.seedName);
    let tls = null;
    if (!this.options.http) {
      tls = ensureCertificate(this.options.certDir);
      this.caFile = tls.certFile;
    }
    for (const [name, port] of [['main', this.options.port], ['second', this.options.secondPort]]) {
      const listener = createListener({ name, tls, hostname: this.options.hostname });
      listener.server.on('request', createHandler(this, listener));
      await listener.listen(port);
      this.listeners[name] = listener;
    }
    return this;
  }

  listener(name) {
    const listener = this.listeners[name];
    if (!listener) throw new Error(`no listener ${JSON.stringify(name)}: expected main or second`);
    return listener;
  }

  get url() {
    return this.listeners.main.url;
  }

  get host() {
    return this.listeners.main.host;
  }

  get port() {
    return this.listeners.main.port;
  }

  get tokens() {
    return this.tokenTable.texts();
  }

  get connections() {
    return this.listeners.main.connections;
  }

  get tcpConnections() {
    return this.listeners.main.tcpConnections;
  }

  get second() {
    const listener = this.listeners.second;
    return {
      url: listener.url,
      host: listener.host,
      port: listener.port,
      connections: listener.connections,
      tcpConnections: listener.tcpConnections,
    };
  }

  get validationErrors() {
    return this.api.failures.length;
  }

  get validationFailures() {
    return this.api.failures;
  }

  get pendingFaults() {
    return this.faults.pending;
  }

  inject(fault) {
    return this.faults.add(fault);
  }

  addToken(name, settings) {
    this.tokenTable.set(name, settings);
    return this.tokens;
  }

  seed(name = this.seedName) {
    const { fixtures, warm } = runSeed(this.store, name);
    this.fixtures = fixtures;
    this.seedName = name;
    for (const { schema, query, variables } of warm) {
      const result = executeSync({
        schema: schemas()[schema],
        document: parse(query),
        variableValues: variables(fixtures),
        contextValue: this.contextFor({ readOnly: true }, schema),
      });
      if (result.errors) throw new Error(`seed ${name}: ${result.errors[0].message}`);
    }
    return this.fixtures;
  }

  // Back to the state after start: the seed afresh, the tokens of the
  // options, no log, no faults, no counts.
  reset() {
    this.faults.clear();
    this.tokenTable.restore();
    this.requests.length = 0;
    this.api.failures.length = 0;
    for (const listener of Object.values(this.listeners)) listener.resetCounts();
    this.maxPageSize = this.options.maxPageSize;
    this.linkDelayMs = this.options.linkDelayMs;
    this.linkMbitPerSecond = this.options.linkMbitPerSecond;
    return this.seed(this.seedName);
  }

  // Validation messages of a document against a schema, without counting it.
  validate(schemaName, query) {
    const schema = schemas()[schemaName];
    if (!schema) throw new Error(`unknown schema ${JSON.stringify(schemaName)}`);
    try {
      return validate(schema, parse(query)).map((error) => error.message);
    } catch (error) {
      return [error.message];
    }
  }

  state() {
    return {
      url: this.url,
      host: this.host,
      caFile: this.caFile,
      tokens: this.tokens,
      second: this.second,
      requests: this.requests.length,
      validationErrors: this.validationErrors,
      validationFailures: this.validationFailures,
      connections: this.connections,
      tcpConnections: this.tcpConnections,
      pendingFaults: this.pendingFaults,
      maxPageSize: this.maxPageSize,
      linkDelayMs: this.linkDelayMs,
      linkMbitPerSecond: this.linkMbitPerSecond,
      seed: typeof this.seedName === 'string' ? this.seedName : 'custom',
      fixtures: this.fixtures,
    };
  }

  // What the resolvers of one request see (the API adds the request's fault).
  contextFor(token, schemaName) {
    return { store: this.store, maxPageSize: this.maxPageSize, viewer: this.viewerFor(token), schemaName, schema: schemas()[schemaName] };
  }

  // The person behind a token, and the organization the console viewer acts
  // in: the token's own choice, else the person's first active profile's.
  viewerFor(token) {
    const userId = token.userId ?? this.fixtures.viewerUserId;
    const user = this.store.get(userId, 'User');
    let organizationId = token.organizationId;
    if (organizationId === undefined) {
      const profile = this.store.where('Profile', (p) => p.userId === userId && p.state === 'ACTIVE')[0];
      organizationId = profile ? profile.organizationId : null;
    }
    return { id: user?.id ?? String(userId ?? ''), email: user?.email ?? '', fullName: user?.fullName ?? '', organizationId };
  }

  // How long an answer of this many bytes takes over the simulated link, in
  // milliseconds: its delay plus the bytes at its bandwidth (each zero for
  // none). A slow link for the benchmarks, which loopback does not have.
  linkTime(bytes) {
    const transfer = this.linkMbitPerSecond > 0 ? (bytes * 8) / (this.linkMbitPerSecond * 1000) : 0;
    return this.linkDelayMs + transfer;
  }

  // A wait for a delay fault or the link; stop() cuts it short, so that a long delay
  // does not keep the process alive after the test.
  delay(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        this.delays.delete(timer);
        resolve();
      }, ms);
      this.delays.set(timer, resolve);
    });
  }

  async stop() {
    for (const [timer, resolve] of this.delays) {
      clearTimeout(timer);
      resolve();
    }
    this.delays.clear();
    await Promise.all(Object.values(this.listeners).map((listener) => listener.close()));
  }
}

module.exports = { Platform, DEFAULT_MAX_PAGE_SIZE };
