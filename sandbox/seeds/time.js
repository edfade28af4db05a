'use strict';
// Fixed timestamps for seeded records, so that every run shows the same data.

const BASE = Date.parse('2024-01-08T09:00:00Z');

// The RFC 3339 text of BASE plus the given number of minutes, without fractions.
function at(minutes) {
  return new Date(BASE + minutes * 60_000).toISOString().replace('.000Z', 'Z');
}

const day = (days) => days * 24 * 60;

module.exports = { at, day };
