'use strict';
// Controls of a framework.

const { requireRecord, changesFrom, textMatches, optional } = require('../../rules');
const { sortedList, page } = require('../../lists');
const { byTime, byText } = require('../../ordering');
const { edgeOf } = require('../../connection');

const ORDERS = { CREATED_AT: byTime('createdAt'), SECTION_TITLE: byText('sectionTitle') };

function controlsOf(ctx, frameworkId, { orderBy, filter } = {}) {
  return sortedList(ctx, {
    key: ['controls', frameworkId, filter ?? null],
    load: () =>
      ctx.store.where(
        'Control',
        (control) =>
          control.frameworkId === frameworkId &&
          textMatches(filter?.query, control.sectionTitle, control.name, control.description),
      ),
    orders: ORDERS,
    orderBy,
  });
}

// A control goes with the applicability statements made about it.
function removeControl(ctx, control) {
  for (const statement of ctx.store.where('ApplicabilityStatement', (s) => s.controlId === control.id)) {
    ctx.store.remove(statement.id);
  }
  ctx.store.remove(control.id);
}

const resolvers = {
  Framework: {
    controls: (framework, args, ctx) => page(ctx, controlsOf(ctx, framework.id, args), args),
  },
  Control: {
    framework: (control, _, ctx) => ctx.store.get(control.frameworkId),
  },
  Mutation: {
    createControl: (_, { input }, ctx) => {
      requireRecord(ctx, input.frameworkId, 'Framework', 'framework');
      const control = ctx.store.insert('Control', {
        frameworkId: input.frameworkId,
        sectionTitle: input.sectionTitle,
        name: input.name,
        description: optional(input.description),
        bestPractice: input.bestPractice ?? false,
        implemented: input.implemented ?? 'IMPLEMENTED',
        notImplementedJustification: optional(input.notImplementedJustification),
      });
      return { controlEdge: edgeOf(controlsOf(ctx, control.frameworkId), control) };
    },
    updateControl: (_, { input }, ctx) => {
      const control = requireRecord(ctx, input.id, 'Control', 'control');
      const changes = changesFrom(input, {
        sectionTitle: 'required',
        name: 'required',
        description: 'nullable',
        bestPractice: 'required',
        implemented: 'required',
        notImplementedJustification: 'nullable',
      });
      ctx.store.update(control.id, changes);
      return { control };
    },
    deleteControl: (_, { input }, ctx) => {
      const control = requireRecord(ctx, input.controlId, 'Control', 'control');
      removeControl(ctx, control);
      return { deletedControlId: control.id };
    },
  },
};

module.exports = { resolvers, removeControl };
