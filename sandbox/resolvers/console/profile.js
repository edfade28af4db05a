'use strict';
// The people of an organization (their profiles in it).

const { sortedList, page, byEnum } = require('../../lists');
const { byTime, byText } = require('../../ordering');

const ORDERS = { FULL_NAME: byText('fullName'), CREATED_AT: byTime('createdAt'), KIND: byEnum('kind', 'ProfileKind') };

// A contract has ended once its end date is in the past; a profile without
// an end date is open-ended.
function contractEnded(profile, now) {
  return Boolean(profile.contractEndDate) && Date.parse(profile.contractEndDate) < now.getTime();
}

function profilesOf(ctx, organizationId, { orderBy, filter } = {}) {
  const now = ctx.store.clock();
  const excludeEnded = filter?.excludeContractEnded === true;
  return sortedList(ctx, {
    key: ['profiles', organizationId, excludeEnded, excludeEnded ? now.toISOString().slice(0, 10) : null],
    load: () =>
      ctx.store.where(
        'Profile',
        (profile) => profile.organizationId === organizationId && !(excludeEnded && contractEnded(profile, now)),
      ),
    orders: ORDERS,
    orderBy,
  });
}

const resolvers = {
  Organization: {
    profiles: (organization, args, ctx) => page(ctx, profilesOf(ctx, organization.id, args), args),
  },
  Profile: {
    additionalEmailAddresses: (profile) => profile.additionalEmailAddresses ?? [],
    organization: (profile, _, ctx) => ctx.store.get(profile.organizationId),
  },
};

module.exports = { resolvers };
