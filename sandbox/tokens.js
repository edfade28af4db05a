'use strict';
// The API tokens the platform accepts. Each has a name (how tests refer to
// it), its text, whether it is read-only, and optionally whose it is (a User
// ID; default: the seed's viewer) and which organization the console viewer
// acts in (default: that person's first active profile; null: none).

const DEFAULT_TOKENS = {
  full: { token: 'vrn-sandbox-full-access-token', readOnly: false },
  readonly: { token: 'vrn-sandbox-read-only-token', readOnly: true },
};

function normalize(name, settings) {
  const entry = typeof settings === 'string' ? { token: settings } : { ...settings };
  if (typeof entry.token !== 'string' || entry.token === '') throw new Error(`token ${name}: needs a non-empty token text`);
  return { name, token: entry.token, readOnly: Boolean(entry.readOnly), userId: entry.userId, organizationId: entry.organizationId };
}

class Tokens {
  // `overrides` maps names to a token text or { token, readOnly, userId,
  // organizationId }; null removes a default token.
  constructor(overrides = {}) {
    this.overrides = overrides;
    this.restore();
  }

  // Back to the tokens given at construction.
  restore() {
    this.entries = new Map();
    for (const [name, settings] of Object.entries({ ...DEFAULT_TOKENS, ...this.overrides })) {
      if (settings !== null) this.set(name, settings);
    }
  }

  set(name, settings) {
    this.entries.set(name, normalize(name, settings));
  }

  lookup(text) {
    if (!text) return undefined;
    for (const entry of this.entries.values()) if (entry.token === text) return entry;
    return undefined;
  }

  // { name: token text }, as printed and returned to tests.
  texts() {
    return Object.fromEntries([...this.entries.values()].map((entry) => [entry.name, entry.token]));
  }
}

module.exports = { Tokens, DEFAULT_TOKENS };
