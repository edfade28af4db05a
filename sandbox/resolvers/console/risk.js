'use strict';
// The risk register. Scores are not stored: each is likelihood times impact,
// computed when read, so they can never disagree with the ratings.

const { requireRecord, changesFrom, checkRating, textMatches, optional } = require('../../rules');
const { sortedList, page, byEnum } = require('../../lists');
const { byTime, byText } = require('../../ordering');
const { edgeOf } = require('../../connection');

const inherentScore = (risk) => risk.inherentLikelihood * risk.inherentImpact;
const residualScore = (risk) => risk.residualLikelihood * risk.residualImpact;

const ORDERS = {
  CREATED_AT: byTime('createdAt'),
  NAME: byText('name'),
  CATEGORY: byText('category'),
  TREATMENT: byEnum('treatment', 'RiskTreatment'),
  INHERENT_RISK_SCORE: inherentScore,
  RESIDUAL_RISK_SCORE: residualScore,
};

const RATINGS = ['inherentLikelihood', 'inherentImpact', 'residualLikelihood', 'residualImpact'];

function risksOf(ctx, organizationId, { orderBy, filter } = {}) {
  return sortedList(ctx, {
    key: ['risks', organizationId, filter ?? null],
    load: () =>
      ctx.store.where(
        'Risk',
        (risk) =>
          risk.organizationId === organizationId && textMatches(filter?.query, risk.name, risk.category, risk.description),
      ),
    orders: ORDERS,
    orderBy,
  });
}

function checkRatings(values) {
  for (const name of RATINGS) if (values[name] !== undefined) checkRating(name, values[name]);
}

const resolvers = {
  Organization: {
    risks: (organization, args, ctx) => page(ctx, risksOf(ctx, organization.id, args), args),
  },
  Risk: {
    inherentRiskScore: inherentScore,
    residualRiskScore: residualScore,
    note: (risk) => risk.note ?? '',
    owner: (risk, _, ctx) => ctx.store.get(risk.ownerId, 'Profile') ?? null,
    organization: (risk, _, ctx) => ctx.store.get(risk.organizationId),
  },
  Mutation: {
    createRisk: (_, { input }, ctx) => {
      requireRecord(ctx, input.organizationId, 'Organization', 'organization');
      checkRatings(input);
      const risk = ctx.store.insert('Risk', {
        organizationId: input.organizationId,
        name: input.name,
        category: input.category,
        treatment: input.treatment,
        description: optional(input.description),
        note: input.note ?? '',
        inherentLikelihood: input.inherentLikelihood,
        inherentImpact: input.inherentImpact,
        // Before a treatment is rated the residual exposure is the inherent one.
        residualLikelihood: input.residualLikelihood ?? input.inherentLikelihood,
        residualImpact: input.residualImpact ?? input.inherentImpact,
        ownerId: optional(input.ownerId),
      });
      return { riskEdge: edgeOf(risksOf(ctx, risk.organizationId), risk) };
    },
    updateRisk: (_, { input }, ctx) => {
      const risk = requireRecord(ctx, input.id, 'Risk', 'risk');
      const changes = changesFrom(input, {
        name: 'required',
        category: 'required',
        treatment: 'required',
        inherentLikelihood: 'required',
        inherentImpact: 'required',
        residualLikelihood: 'required',
        residualImpact: 'required',
        description: 'nullable',
        note: '',
        ownerId: 'nullable',
      });
      checkRatings(changes);
      ctx.store.update(risk.id, changes);
      return { risk };
    },
    deleteRisk: (_, { input }, ctx) => {
      const risk = requireRecord(ctx, input.riskId, 'Risk', 'risk');
      for (const finding of ctx.store.where('Finding', (f) => f.riskId === risk.id)) {
        ctx.store.update(finding.id, { riskId: null });
      }
      ctx.store.remove(risk.id);
      return { deletedRiskId: risk.id };
    },
  },
};

module.exports = { resolvers };
