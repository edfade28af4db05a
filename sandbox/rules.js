'use strict';
// The service's own checks on mutation input, shared by every area: records
// that must exist, ratings from 1 to 5, and update inputs where a member that
// is left out keeps its value and a member sent as null clears it. Refusals
// are GraphQL errors, so they reach the client as `errors` entries.

const { GraphQLError } = require('graphql');

function notFound(label, id) {
  return new GraphQLError(`${label} ${id} not found`);
}

function requireRecord(ctx, id, type, label) {
  const record = ctx.store.get(id, type);
  if (!record) throw notFound(label, id);
  return record;
}

function checkRating(name, value) {
  if (!Number.isInteger(value) || value < 1 || value > 5) {
    throw new GraphQLError(`${name} must be between 1 and 5, got ${value}`);
  }
  return value;
}

// What an update input changes. `fields` maps each input member to how a
// null is taken: 'required' refuses it (the field cannot be empty),
// 'nullable' clears the field, and any other value is what the field becomes.
function changesFrom(input, fields) {
  const changes = {};
  for (const [name, onNull] of Object.entries(fields)) {
    if (!Object.prototype.hasOwnProperty.call(input, name) || input[name] === undefined) continue;
    const value = input[name];
    if (value === null) {
      if (onNull === 'required') throw new GraphQLError(`${name} cannot be null`);
      changes[name] = onNull === 'nullable' ? null : onNull;
    } else {
      changes[name] = value;
    }
  }
  return changes;
}

// Case-insensitive search of `query` in any of the texts; an empty query matches.
function textMatches(query, ...texts) {
  if (!query) return true;
  const wanted = query.toLowerCase();
  return texts.some((text) => typeof text === 'string' && text.toLowerCase().includes(wanted));
}

// Optional text members of a create input: null and absent are both "none".
function optional(value) {
  return value === undefined ? null : value;
}

module.exports = { notFound, requireRecord, checkRating, changesFrom, textMatches, optional };
