'use strict';
// The audit log of an organization, read-only. It can hold a great many
// entries: the filtered, sorted array is built once and then sliced per page.

const { sortedList, page } = require('../../lists');
const { byTime } = require('../../ordering');

const ORDERS = { CREATED_AT: byTime('createdAt') };
const FILTER_MEMBERS = ['action', 'actorId', 'resourceType', 'resourceId'];

function entriesOf(ctx, organizationId, { orderBy, filter } = {}) {
  const wanted = FILTER_MEMBERS.filter((name) => filter?.[name] !== undefined && filter[name] !== null);
  return sortedList(ctx, {
    key: ['auditLogEntries', organizationId, wanted.map((name) => [name, filter[name]])],
    load: () =>
      ctx.store.where(
        'AuditLogEntry',
        (entry) => entry.organizationId === organizationId && wanted.every((name) => entry[name] === filter[name]),
      ),
    orders: ORDERS,
    orderBy,
  });
}

const resolvers = {
  Organization: {
    auditLogEntries: (organization, args, ctx) => page(ctx, entriesOf(ctx, organization.id, args), args),
  },
  AuditLogEntry: {
    organization: (entry, _, ctx) => ctx.store.get(entry.organizationId),
  },
};

module.exports = { resolvers };
