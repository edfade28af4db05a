'use strict';
// Builds the two executable schemas: the SDL files of schema/<name>/ joined
// into one document, with the scalars and the resolvers of resolvers/<name>/
// attached to it. A resolver for a type or field that the SDL lacks is a
// start-up error, so the two cannot drift apart silently.

const fs = require('node:fs');
const path = require('node:path');
const { buildSchema, validateSchema } = require('graphql');
const { scalars } = require('./scalars');

const SCHEMA_NAMES = ['console', 'connect'];

// schema/shared.graphql, then the schema's own files in name order.
function readSdl(name) {
  const dir = path.join(__dirname, 'schema', name);
  const files = fs
    .readdirSync(dir)
    .filter((file) => file.endsWith('.graphql'))
    .sort()
    .map((file) => path.join(dir, file));
  return [path.join(__dirname, 'schema', 'shared.graphql'), ...files]
    .map((file) => fs.readFileSync(file, 'utf8'))
    .join('\n');
}

function resolverModules(name) {
  const dir = path.join(__dirname, 'resolvers', name);
  return fs
    .readdirSync(dir)
    .filter((file) => file.endsWith('.js'))
    .sort()
    .map((file) => require(path.join(dir, file)));
}

function attachResolvers(schema, name, resolvers) {
  for (const [typeName, fields] of Object.entries(resolvers)) {
    const type = schema.getType(typeName);
    if (!type || typeof type.getFields !== 'function') {
      throw new Error(`${name} schema: resolvers for unknown type ${typeName}`);
    }
    const typeFields = type.getFields();
    for (const [fieldName, resolve] of Object.entries(fields)) {
      if (!typeFields[fieldName]) throw new Error(`${name} schema: resolver for unknown field ${typeName}.${fieldName}`);
      typeFields[fieldName].resolve = resolve;
    }
  }
}

function buildExecutableSchema(name) {
  const schema = buildSchema(readSdl(name));
  const problems = validateSchema(schema);
  if (problems.length) throw new Error(`${name} schema: ${problems.map((p) => p.message).join('; ')}`);
  for (const [scalarName, behaviour] of Object.entries(scalars)) {
    const scalar = schema.getType(scalarName);
    if (scalar) Object.assign(scalar, behaviour);
  }
  for (const module of resolverModules(name)) attachResolvers(schema, name, module.resolvers);
  return schema;
}

let built = null;

// Both schemas, built once per process: { console, connect }.
function schemas() {
  if (!built) built = Object.fromEntries(SCHEMA_NAMES.map((name) => [name, buildExecutableSchema(name)]));
  return built;
}

module.exports = { schemas, readSdl, SCHEMA_NAMES };
