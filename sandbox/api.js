'use strict';
// One GraphQL request, as the platform's endpoints take it: the bearer token
// (401 when unknown), the JSON body, parsing and validation by graphql-js
// (errors come back with status 200, as real GraphQL servers answer, and are
// recorded so tests can insist there were none), the read-only rule for
// mutations (403) and execution against the store.

const { parse, validate, execute, getOperationAST, GraphQLError } = require('graphql');

const MAX_CACHED_DOCUMENTS = 500;

function json(status, value, headers = {}) {
  return { status, headers: { 'content-type': 'application/json; charset=utf-8', ...headers }, body: JSON.stringify(value) };
}

function errorBody(message) {
  return { errors: [{ message }] };
}

function bearerToken(header) {
  const match = /^Bearer (.*)$/i.exec(header ?? '');
  return match ? match[1] : null;
}

class Api {
  constructor({ schemas, tokens }) {
    this.schemas = schemas;
    this.tokens = tokens;
    this.documents = new Map();
    // Every request the service could not take as a valid GraphQL request:
    // { schema, query, messages }.
    this.failures = [];
  }

  // Parsing and validation of one document, kept per schema and text so
  // that the pages of a long list do not pay for them again.
  prepare(schemaName, query, operationName) {
    const cacheKey = `${schemaName}\u0000${operationName ?? ''}\u0000${query}`;
    let prepared = this.documents.get(cacheKey);
    if (prepared) return prepared;
    let document = null;
    let errors;
    try {
      document = parse(query);
      errors = validate(this.schemas[schemaName], document);
    } catch (error) {
      errors = [error instanceof GraphQLError ? error : new GraphQLError(String(error.message ?? error))];
    }
    let operation = null;
    if (!errors.length) {
      operation = getOperationAST(document, operationName);
      if (!operation) {
        errors = [new GraphQLError(operationName ? `unknown operation named "${operationName}"` : 'must provide operation name if query contains multiple operations')];
      }
    }
    prepared = { document, errors, operation };
    if (this.documents.size >= MAX_CACHED_DOCUMENTS) this.documents.clear();
    this.documents.set(cacheKey, prepared);
    return prepared;
  }

  // Checks and, unless `inspectOnly`, executes. `entry` is the request's log
  // entry, which learns the operation type and root fields. Gives the
  // response as { status, headers, body }.
  async handle({ schemaName, headers, rawBody, entry, context, fault, inspectOnly = false }) {
    const token = this.tokens.lookup(bearerToken(headers.authorization));
    if (!token && !inspectOnly) return json(401, errorBody('unauthorized: unknown or missing API token'));

    let body;
    try {
      body = JSON.parse(rawBody);
    } catch (error) {
      return this.refuse(schemaName, rawBody, `request body is not JSON: ${error.message}`);
    }
    if (body === null || typeof body !== 'object' || Array.isArray(body)) {
      return this.refuse(schemaName, rawBody, 'request body must be a JSON object');
    }
    if (typeof body.query !== 'string') return this.refuse(schemaName, rawBody, 'request body must have a "query" text');
    // A null `variables` is as good as none, as GraphQL over HTTP allows.
    const variables = body.variables ?? undefined;
    if (variables !== undefined && (typeof variables !== 'object' || Array.isArray(variables))) {
      return this.refuse(schemaName, body.query, '"variables" must be a JSON object');
    }

    const prepared = this.prepare(schemaName, body.query, body.operationName);
    if (prepared.errors.length) {
      this.failures.push({ schema: schemaName, query: body.query, messages: prepared.errors.map((e) => e.message) });
      return json(200, { errors: prepared.errors.map((e) => e.toJSON()) });
    }
    entry.operationType = prepared.operation.operation;
    entry.rootFields = prepared.operation.selectionSet.selections.filter((s) => s.kind === 'Field').map((s) => s.name.value);
    if (inspectOnly) return null;

    if (prepared.operation.operation === 'mutation' && token.readOnly) {
      return json(403, errorBody('forbidden: this API token is read-only'));
    }
    const result = await execute({
      schema: this.schemas[schemaName],
      document: prepared.document,
      variableValues: variables,
      operationName: body.operationName,
      contextValue: { ...context(token), fault },
    });
    const answer = { ...result };
    if (fault?.errors) answer.errors = [...(answer.errors ?? []), ...fault.errors];
    if (answer.errors) answer.errors = answer.errors.map((e) => (e instanceof GraphQLError ? e.toJSON() : e));
    return json(200, answer);
  }

  refuse(schemaName, text, message) {
    this.failures.push({ schema: schemaName, query: text, messages: [message] });
    return json(400, errorBody(message));
  }
}

module.exports = { Api, json, errorBody };
