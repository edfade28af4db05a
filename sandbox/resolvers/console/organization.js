'use strict';
// The organization and its descriptive context.

const { requireRecord, changesFrom } = require('../../rules');

const SECTIONS = ['product', 'architecture', 'team', 'processes', 'customers'];

function contextOf(organization) {
  if (!organization.context) return null;
  return { organizationId: organization.id, ...organization.context };
}

const resolvers = {
  Organization: {
    context: (organization) => contextOf(organization),
  },
  Mutation: {
    updateOrganizationContext: (_, { input }, ctx) => {
      const organization = requireRecord(ctx, input.organizationId, 'Organization', 'organization');
      const changes = changesFrom(input, Object.fromEntries(SECTIONS.map((section) => [section, 'nullable'])));
      const before = organization.context ?? Object.fromEntries(SECTIONS.map((section) => [section, null]));
      ctx.store.update(organization.id, { context: { ...before, ...changes } });
      return { context: contextOf(organization) };
    },
  },
};

module.exports = { resolvers };
