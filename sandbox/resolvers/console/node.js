'use strict';
// node(id:) and viewer: any record by its global ID, and the person behind
// the token with the organization the token acts in.

function nodeTypes(schema) {
  return new Set(schema.getPossibleTypes(schema.getType('Node')).map((type) => type.name));
}

const resolvers = {
  Query: {
    // Null for IDs that are unknown or of a type this schema does not serve.
    node: (_, { id }, ctx) => {
      const record = ctx.store.get(id);
      return record && nodeTypes(ctx.schema).has(record.__typename) ? record : null;
    },
    viewer: (_, __, ctx) => ctx.viewer,
  },
  Viewer: {
    organization: (viewer, _, ctx) => (viewer.organizationId ? ctx.store.get(viewer.organizationId, 'Organization') ?? null : null),
  },
};

module.exports = { resolvers };
