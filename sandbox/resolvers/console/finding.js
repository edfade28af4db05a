'use strict';
// Findings of an organization. The service gives each finding its reference,
// numbered per organization in creation order.

const { requireRecord, changesFrom, optional } = require('../../rules');
const { sortedList, page, byEnum } = require('../../lists');
const { byTime, byText } = require('../../ordering');
const { edgeOf } = require('../../connection');

const ORDERS = {
  CREATED_AT: byTime('createdAt'),
  REFERENCE_ID: byText('referenceId'),
  IDENTIFIED_ON: byTime('identifiedOn'),
  DUE_DATE: byTime('dueDate'),
  STATUS: byEnum('status', 'FindingStatus'),
  PRIORITY: byEnum('priority', 'FindingPriority'),
  KIND: byEnum('kind', 'FindingKind'),
};

const TEXTS = ['description', 'source', 'identifiedOn', 'rootCause', 'correctiveAction', 'dueDate', 'effectivenessCheck'];

function findingsOf(ctx, organizationId, { orderBy, filter } = {}) {
  return sortedList(ctx, {
    key: ['findings', organizationId, filter ?? null],
    load: () =>
      ctx.store.where(
        'Finding',
        (finding) => finding.organizationId === organizationId && (!filter?.kind || finding.kind === filter.kind),
      ),
    orders: ORDERS,
    orderBy,
  });
}

function nextReference(store, organizationId) {
  return `FND-${String(store.next(`finding:${organizationId}`)).padStart(3, '0')}`;
}

const resolvers = {
  Organization: {
    findings: (organization, args, ctx) => page(ctx, findingsOf(ctx, organization.id, args), args),
  },
  Finding: {
    owner: (finding, _, ctx) => ctx.store.get(finding.ownerId, 'Profile') ?? null,
    risk: (finding, _, ctx) => ctx.store.get(finding.riskId, 'Risk') ?? null,
    organization: (finding, _, ctx) => ctx.store.get(finding.organizationId),
  },
  Mutation: {
    createFinding: (_, { input }, ctx) => {
      requireRecord(ctx, input.organizationId, 'Organization', 'organization');
      const finding = ctx.store.insert('Finding', {
        organizationId: input.organizationId,
        referenceId: nextReference(ctx.store, input.organizationId),
        kind: input.kind,
        status: input.status,
        priority: input.priority,
        ...Object.fromEntries(TEXTS.map((name) => [name, optional(input[name])])),
        ownerId: optional(input.ownerId),
        riskId: optional(input.riskId),
      });
      return { findingEdge: edgeOf(findingsOf(ctx, finding.organizationId), finding) };
    },
    updateFinding: (_, { input }, ctx) => {
      const finding = requireRecord(ctx, input.id, 'Finding', 'finding');
      const changes = changesFrom(input, {
        ...Object.fromEntries(TEXTS.map((name) => [name, 'nullable'])),
        ownerId: 'nullable',
        riskId: 'nullable',
        status: 'required',
        priority: 'required',
      });
      ctx.store.update(finding.id, changes);
      return { finding };
    },
    deleteFinding: (_, { input }, ctx) => {
      const finding = requireRecord(ctx, input.findingId, 'Finding', 'finding');
      ctx.store.remove(finding.id);
      return { deletedFindingId: finding.id };
    },
  },
};

module.exports = { resolvers, nextReference };
