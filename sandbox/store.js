'use strict';
// The in-memory store: typed records under global IDs, plus a cache of the
// sorted and filtered arrays that connections page through, so that paging a
// long list costs a slice instead of a sort.
//
// A record is a plain object holding its own fields, `id`, `__typename`,
// `createdAt` and `updatedAt` (RFC 3339 texts). Change records through
// insert/update/remove (or call changed() after editing one in place), so
// that no cached view outlives the data it was built from. References to other records
// are their IDs in fields named like `organizationId`. Derived values (risk
// scores) are not stored: the resolvers compute them when read.

const { encodeId } = require('./ids');

class Store {
  constructor({ clock = () => new Date() } = {}) {
    this.clock = clock;
    this.clear();
  }

  clear() {
    this.records = new Map();
    this.tables = new Map();
    this.sequence = 0;
    this.counters = new Map();
    this.version = 0;
    this.views = new Map();
    this.viewsVersion = 0;
  }

  now() {
    return this.clock().toISOString();
  }

  // Adds a record; `fields` may carry its own `id`, `createdAt`, `updatedAt`.
  insert(type, fields = {}) {
    const id = fields.id ?? encodeId(type, ++this.sequence);
    if (this.records.has(id)) throw new Error(`record ${id} exists already`);
    // Object.assign rather than a spread: it is many times faster for the
    // 100 000 records of the bench seed.
    const record = Object.assign({}, fields);
    record.id = id;
    record.__typename = type;
    record.createdAt = fields.createdAt ?? this.now();
    record.updatedAt = fields.updatedAt ?? record.createdAt;
    this.records.set(id, record);
    this.table(type).set(id, record);
    this.version++;
    return record;
  }

  // The record with this ID, or undefined; with `type`, only a record of it.
  get(id, type) {
    const record = typeof id === 'string' ? this.records.get(id) : undefined;
    return record && (type === undefined || record.__typename === type) ? record : undefined;
  }

  // Changes the given fields (a value of undefined is left alone) and stamps updatedAt.
  update(id, changes) {
    const record = this.records.get(id);
    if (!record) throw new Error(`no record ${id}`);
    for (const [key, value] of Object.entries(changes)) {
      if (value !== undefined) record[key] = value;
    }
    record.updatedAt = changes.updatedAt ?? this.now();
    this.version++;
    return record;
  }

  // For code that edited record objects in place: drops the cached views.
  changed() {
    this.version++;
  }

  remove(id) {
    const record = this.records.get(id);
    if (!record) return false;
    this.records.delete(id);
    this.table(record.__typename).delete(id);
    this.version++;
    return true;
  }

  // Every record of a type, oldest first.
  all(type) {
    return Array.from(this.table(type).values());
  }

  where(type, predicate) {
    const found = [];
    for (const record of this.table(type).values()) if (predicate(record)) found.push(record);
    return found;
  }

  count(type) {
    return this.table(type).size;
  }

  // The next number of a named sequence (finding references per organization).
  next(counter) {
    const value = (this.counters.get(counter) ?? 0) + 1;
    this.counters.set(counter, value);
    return value;
  }

  // A derived array kept until the next change to any record. `key` names
  // what `build` computes (parent, filter, order) and must be text.
  view(key, build) {
    if (this.viewsVersion !== this.version) {
      this.views.clear();
      this.viewsVersion = this.version;
    }
    let items = this.views.get(key);
    if (!items) {
      items = build();
      this.views.set(key, items);
    }
    return items;
  }

  table(type) {
    let table = this.tables.get(type);
    if (!table) {
      table = new Map();
      this.tables.set(type, table);
    }
    return table;
  }
}

module.exports = { Store };
