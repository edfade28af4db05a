'use strict';
// Webhook subscriptions and the delivery events recorded for them.

const { requireRecord, changesFrom } = require('../../rules');
const { sortedList, page } = require('../../lists');
const { byTime } = require('../../ordering');
const { edgeOf } = require('../../connection');

const ORDERS = { CREATED_AT: byTime('createdAt') };

function subscriptionsOf(ctx, organizationId, orderBy) {
  return sortedList(ctx, {
    key: ['webhookSubscriptions', organizationId],
    load: () => ctx.store.where('WebhookSubscription', (subscription) => subscription.organizationId === organizationId),
    orders: ORDERS,
    orderBy,
  });
}

function eventsOf(ctx, subscriptionId, orderBy) {
  return sortedList(ctx, {
    key: ['webhookEvents', subscriptionId],
    load: () => ctx.store.where('WebhookEvent', (event) => event.subscriptionId === subscriptionId),
    orders: ORDERS,
    orderBy,
  });
}

const resolvers = {
  Organization: {
    webhookSubscriptions: (organization, args, ctx) => page(ctx, subscriptionsOf(ctx, organization.id, args.orderBy), args),
  },
  WebhookSubscription: {
    events: (subscription, args, ctx) => page(ctx, eventsOf(ctx, subscription.id, args.orderBy), args),
    organization: (subscription, _, ctx) => ctx.store.get(subscription.organizationId),
  },
  WebhookEvent: {
    subscription: (event, _, ctx) => ctx.store.get(event.subscriptionId),
  },
  Mutation: {
    createWebhookSubscription: (_, { input }, ctx) => {
      requireRecord(ctx, input.organizationId, 'Organization', 'organization');
      const subscription = ctx.store.insert('WebhookSubscription', {
        organizationId: input.organizationId,
        endpointUrl: input.endpointUrl,
        selectedEvents: [...input.selectedEvents],
      });
      return { webhookSubscriptionEdge: edgeOf(subscriptionsOf(ctx, subscription.organizationId), subscription) };
    },
    updateWebhookSubscription: (_, { input }, ctx) => {
      const subscription = requireRecord(ctx, input.id, 'WebhookSubscription', 'webhook subscription');
      const changes = changesFrom(input, { endpointUrl: 'required', selectedEvents: 'required' });
      if (changes.selectedEvents) changes.selectedEvents = [...changes.selectedEvents];
      ctx.store.update(subscription.id, changes);
      return { webhookSubscription: subscription };
    },
    deleteWebhookSubscription: (_, { input }, ctx) => {
      const subscription = requireRecord(ctx, input.webhookSubscriptionId, 'WebhookSubscription', 'webhook subscription');
      for (const event of ctx.store.where('WebhookEvent', (e) => e.subscriptionId === subscription.id)) ctx.store.remove(event.id);
      ctx.store.remove(subscription.id);
      return { deletedWebhookSubscriptionId: subscription.id };
    },
  },
};

module.exports = { resolvers };
