'use strict';
// Connect schema: the person behind the token and their profiles in every
// organization they belong to.

const { sortedList, page } = require('../../lists');
const { byTime } = require('../../ordering');

function profilesOfUser(ctx, userId, { orderBy, filter } = {}) {
  const organizationName = (profile) => ctx.store.get(profile.organizationId)?.name ?? null;
  return sortedList(ctx, {
    key: ['viewerProfiles', userId, filter?.state ?? null],
    load: () =>
      ctx.store.where('Profile', (profile) => profile.userId === userId && (!filter?.state || profile.state === filter.state)),
    orders: { CREATED_AT: byTime('createdAt'), ORGANIZATION_NAME: organizationName },
    orderBy,
  });
}

const NODE_TYPES = new Set(['Organization', 'Profile']);

const resolvers = {
  Query: {
    node: (_, { id }, ctx) => {
      const record = ctx.store.get(id);
      return record && NODE_TYPES.has(record.__typename) ? record : null;
    },
    viewer: (_, __, ctx) => ctx.viewer,
  },
  Viewer: {
    profiles: (viewer, args, ctx) => page(ctx, profilesOfUser(ctx, viewer.id, args), args),
  },
  Profile: {
    organization: (profile, _, ctx) => ctx.store.get(profile.organizationId, 'Organization') ?? null,
    membership: (profile) =>
      profile.role ? { id: Buffer.from(`Membership:${profile.id}`).toString('base64url'), role: profile.role } : null,
  },
};

module.exports = { resolvers };
