'use strict';
// Frameworks of an organization.

const { requireRecord, changesFrom, optional } = require('../../rules');
const { sortedList, page } = require('../../lists');
const { byTime } = require('../../ordering');
const { edgeOf } = require('../../connection');
const { removeControl } = require('./control');

const ORDERS = { CREATED_AT: byTime('createdAt') };

function frameworksOf(ctx, organizationId, orderBy) {
  return sortedList(ctx, {
    key: ['frameworks', organizationId],
    load: () => ctx.store.where('Framework', (framework) => framework.organizationId === organizationId),
    orders: ORDERS,
    orderBy,
  });
}

const resolvers = {
  Organization: {
    frameworks: (organization, args, ctx) => page(ctx, frameworksOf(ctx, organization.id, args.orderBy), args),
  },
  Framework: {
    organization: (framework, _, ctx) => ctx.store.get(framework.organizationId),
  },
  Mutation: {
    createFramework: (_, { input }, ctx) => {
      requireRecord(ctx, input.organizationId, 'Organization', 'organization');
      const framework = ctx.store.insert('Framework', {
        organizationId: input.organizationId,
        name: input.name,
        description: optional(input.description),
      });
      return { frameworkEdge: edgeOf(frameworksOf(ctx, framework.organizationId), framework) };
    },
    updateFramework: (_, { input }, ctx) => {
      const framework = requireRecord(ctx, input.id, 'Framework', 'framework');
      ctx.store.update(framework.id, changesFrom(input, { name: 'required', description: 'nullable' }));
      return { framework };
    },
    deleteFramework: (_, { input }, ctx) => {
      const framework = requireRecord(ctx, input.frameworkId, 'Framework', 'framework');
      for (const control of ctx.store.where('Control', (c) => c.frameworkId === framework.id)) removeControl(ctx, control);
      ctx.store.remove(framework.id);
      return { deletedFrameworkId: framework.id };
    },
  },
};

module.exports = { resolvers };
