'use strict';
// Sorting of connection items by an order field and direction. The sort is
// stable over the store's insertion order, so equal keys keep creation order
// and every page boundary is deterministic. Missing values go last in both
// directions.

const collator = new Intl.Collator('en', { numeric: true });

function compareKeys(a, b) {
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  if (typeof a === 'boolean' || typeof b === 'boolean') return Number(a) - Number(b);
  return collator.compare(String(a), String(b));
}

// `key` maps a record to its sort key (number or text, null when missing).
function sortRecords(records, key, direction = 'ASC') {
  const sign = direction === 'DESC' ? -1 : 1;
  const keyed = records.map((record) => ({ record, key: key(record) }));
  keyed.sort((a, b) => {
    const aMissing = a.key === null || a.key === undefined;
    const bMissing = b.key === null || b.key === undefined;
    if (aMissing || bMissing) return Number(aMissing) - Number(bMissing);
    return sign * compareKeys(a.key, b.key);
  });
  return keyed.map((entry) => entry.record);
}

// Sort key of a timestamp field: milliseconds, so that texts with and
// without fractional seconds compare by time.
const byTime = (field) => (record) => (record[field] ? Date.parse(record[field]) : null);

const byText = (field) => (record) => record[field] ?? null;

module.exports = { sortRecords, byTime, byText };
