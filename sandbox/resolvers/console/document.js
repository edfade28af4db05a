'use strict';
// Document versions: the content is kept as the JSON text the client sent;
// judging it is left to the editors that open it.

const { requireRecord } = require('../../rules');

const resolvers = {
  DocumentVersion: {
    organization: (version, _, ctx) => ctx.store.get(version.organizationId),
  },
  Mutation: {
    updateDocumentVersionContent: (_, { input }, ctx) => {
      const version = requireRecord(ctx, input.id, 'DocumentVersion', 'document version');
      ctx.store.update(version.id, { content: input.content });
      return { content: version.content, documentVersion: version };
    },
  },
};

module.exports = { resolvers };
