'use strict';
// Statements of applicability of an organization.

const { requireRecord, changesFrom } = require('../../rules');
const { sortedList, page } = require('../../lists');
const { byTime, byText } = require('../../ordering');
const { edgeOf } = require('../../connection');

const ORDERS = { NAME: byText('name'), CREATED_AT: byTime('createdAt') };

function statesOf(ctx, organizationId, orderBy) {
  return sortedList(ctx, {
    key: ['statesOfApplicability', organizationId],
    load: () => ctx.store.where('StateOfApplicability', (soa) => soa.organizationId === organizationId),
    orders: ORDERS,
    orderBy,
  });
}

const resolvers = {
  Organization: {
    statesOfApplicability: (organization, args, ctx) => page(ctx, statesOf(ctx, organization.id, args.orderBy), args),
  },
  StateOfApplicability: {
    owner: (soa, _, ctx) => ctx.store.get(soa.ownerId, 'Profile') ?? null,
    organization: (soa, _, ctx) => ctx.store.get(soa.organizationId),
  },
  Mutation: {
    createStateOfApplicability: (_, { input }, ctx) => {
      requireRecord(ctx, input.organizationId, 'Organization', 'organization');
      const soa = ctx.store.insert('StateOfApplicability', {
        organizationId: input.organizationId,
        name: input.name,
        ownerId: input.ownerId,
      });
      return { stateOfApplicabilityEdge: edgeOf(statesOf(ctx, soa.organizationId), soa) };
    },
    updateStateOfApplicability: (_, { input }, ctx) => {
      const soa = requireRecord(ctx, input.id, 'StateOfApplicability', 'statement of applicability');
      ctx.store.update(soa.id, changesFrom(input, { name: 'required', ownerId: 'nullable' }));
      return { stateOfApplicability: soa };
    },
    deleteStateOfApplicability: (_, { input }, ctx) => {
      const soa = requireRecord(ctx, input.stateOfApplicabilityId, 'StateOfApplicability', 'statement of applicability');
      for (const statement of ctx.store.where('ApplicabilityStatement', (s) => s.stateOfApplicabilityId === soa.id)) {
        ctx.store.remove(statement.id);
      }
      ctx.store.remove(soa.id);
      return { deletedStateOfApplicabilityId: soa.id };
    },
  },
};

module.exports = { resolvers };
