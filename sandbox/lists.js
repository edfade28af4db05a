'use strict';
// Lists as the resolvers serve them: the records of one parent, filtered and
// sorted by the requested order (CREATED_AT ascending by default, that is
// creation order), kept in the store's view cache, and cut into a page.

const { GraphQLError } = require('graphql');
const { sortRecords } = require('./ordering');
const { connectionFrom } = require('./connection');

const DEFAULT_ORDER = { field: 'CREATED_AT', direction: 'ASC' };

// An order whose key is the position of an enum field's value in the enum's
// declaration (so LOW < MEDIUM < HIGH), read from the schema that serves the
// request rather than repeated here.
function byEnum(field, enumName) {
  return { field, enumName };
}

const enumKeys = new WeakMap();

function sortKeyOf(orderKey, schema) {
  if (typeof orderKey === 'function') return orderKey;
  let keys = enumKeys.get(schema);
  if (!keys) enumKeys.set(schema, (keys = new Map()));
  const cacheKey = `${orderKey.enumName}.${orderKey.field}`;
  if (!keys.has(cacheKey)) {
    const rank = new Map(schema.getType(orderKey.enumName).getValues().map((value, index) => [value.name, index]));
    keys.set(cacheKey, (record) => rank.get(record[orderKey.field]) ?? null);
  }
  return keys.get(cacheKey);
}

// The sorted items of a list. `key` names the list and its filter (JSON-able
// values), `load` gives its records, `orders` maps order fields to sort keys.
function sortedList(ctx, { key, load, orders, orderBy }) {
  const order = orderBy ?? DEFAULT_ORDER;
  const orderKey = orders[order.field];
  if (!orderKey) throw new GraphQLError(`cannot order by ${order.field}`);
  const viewKey = JSON.stringify([ctx.schemaName, ...key, order.field, order.direction]);
  return ctx.store.view(viewKey, () => sortRecords(load(), sortKeyOf(orderKey, ctx.schema), order.direction));
}

function page(ctx, items, args) {
  return connectionFrom(items, args, { maxPageSize: ctx.maxPageSize, fault: ctx.fault });
}

module.exports = { sortedList, page, byEnum };
