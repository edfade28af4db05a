'use strict';
// Global IDs. Clients treat them as opaque, but each one carries its record's
// type, so node(id:) can answer for any record and an ID of the wrong kind
// can be told apart from an unknown one, as on the real service.

function encodeId(type, number) {
  return Buffer.from(`${type}:${number}`, 'utf8').toString('base64url');
}

// Gives { type, number } or null for text that is not one of our IDs.
function decodeId(id) {
  if (typeof id !== 'string' || !/^[A-Za-z0-9_-]+$/.test(id)) return null;
  const match = /^([A-Za-z]+):([0-9]+)$/.exec(Buffer.from(id, 'base64url').toString('utf8'));
  return match ? { type: match[1], number: Number(match[2]) } : null;
}

module.exports = { encodeId, decodeId };
