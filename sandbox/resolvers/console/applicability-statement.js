'use strict';
// Applicability statements: one control's applicability within a statement
// of applicability.

const { requireRecord, changesFrom, optional } = require('../../rules');
const { sortedList, page } = require('../../lists');
const { byTime } = require('../../ordering');
const { edgeOf } = require('../../connection');

function statementsOf(ctx, soaId, orderBy) {
  const sectionTitle = (statement) => ctx.store.get(statement.controlId)?.sectionTitle ?? null;
  return sortedList(ctx, {
    key: ['applicabilityStatements', soaId],
    load: () => ctx.store.where('ApplicabilityStatement', (statement) => statement.stateOfApplicabilityId === soaId),
    orders: { CREATED_AT: byTime('createdAt'), CONTROL_SECTION_TITLE: sectionTitle },
    orderBy,
  });
}

const resolvers = {
  StateOfApplicability: {
    applicabilityStatements: (soa, args, ctx) => page(ctx, statementsOf(ctx, soa.id, args.orderBy), args),
  },
  ApplicabilityStatement: {
    control: (statement, _, ctx) => ctx.store.get(statement.controlId),
    stateOfApplicability: (statement, _, ctx) => ctx.store.get(statement.stateOfApplicabilityId),
  },
  Mutation: {
    createApplicabilityStatement: (_, { input }, ctx) => {
      requireRecord(ctx, input.stateOfApplicabilityId, 'StateOfApplicability', 'statement of applicability');
      requireRecord(ctx, input.controlId, 'Control', 'control');
      const statement = ctx.store.insert('ApplicabilityStatement', {
        stateOfApplicabilityId: input.stateOfApplicabilityId,
        controlId: input.controlId,
        applicability: input.applicability,
        justification: optional(input.justification),
      });
      return { applicabilityStatementEdge: edgeOf(statementsOf(ctx, statement.stateOfApplicabilityId), statement) };
    },
    updateApplicabilityStatement: (_, { input }, ctx) => {
      const statement = requireRecord(ctx, input.applicabilityStatementId, 'ApplicabilityStatement', 'applicability statement');
      ctx.store.update(statement.id, changesFrom(input, { applicability: 'required', justification: 'nullable' }));
      return { applicabilityStatement: statement };
    },
    deleteApplicabilityStatement: (_, { input }, ctx) => {
      const statement = requireRecord(ctx, input.applicabilityStatementId, 'ApplicabilityStatement', 'applicability statement');
      ctx.store.remove(statement.id);
      return { deletedApplicabilityStatementId: statement.id };
    },
  },
};

module.exports = { resolvers };
