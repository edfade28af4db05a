'use strict';
// Behaviour of the custom scalars of both schemas: CursorKey is opaque text,
// Datetime is an RFC 3339 timestamp that the service refuses otherwise.

const { GraphQLError, Kind } = require('graphql');

const RFC3339 = /^\d{4}-\d{2}-\d{2}[Tt ]\d{2}:\d{2}:\d{2}(\.\d+)?([Zz]|[+-]\d{2}:\d{2})$/;

function parseDatetime(value) {
  if (typeof value !== 'string' || !RFC3339.test(value) || Number.isNaN(Date.parse(value))) {
    throw new GraphQLError(`invalid RFC 3339 timestamp ${JSON.stringify(value)}`);
  }
  return value;
}

function parseCursor(value) {
  if (typeof value !== 'string') throw new GraphQLError(`cursor must be text, got ${JSON.stringify(value)}`);
  return value;
}

function literal(parse, kindName) {
  return (ast) => {
    if (ast.kind !== Kind.STRING) throw new GraphQLError(`${kindName} must be a string literal`);
    return parse(ast.value);
  };
}

const scalars = {
  Datetime: { serialize: (value) => value, parseValue: parseDatetime, parseLiteral: literal(parseDatetime, 'Datetime') },
  CursorKey: { serialize: (value) => value, parseValue: parseCursor, parseLiteral: literal(parseCursor, 'CursorKey') },
};

module.exports = { scalars };
