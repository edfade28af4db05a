'use strict';
// Global IDs. Clients treat them as opaque, but each one carries its record's
// type (base64url of "Type:number"), like the real service's, so that an ID
// of the wrong kind is still a well-formed ID.

function encodeId(type, number) {
  return Buffer.from(`${type}:${number}`, 'utf8').toString('base64url');
}

module.exports = { encodeId };
