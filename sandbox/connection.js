'use strict';
// Cursor connections over a sorted array: cursors are positions in that
// array, so a page is one slice whatever the list's length. The page faults
// of the current response (a page without edges that claims a next page, a
// page that ignores `first`) are applied here.

const { GraphQLError } = require('graphql');

function encodeCursor(index) {
  return Buffer.from(`cursor:${index}`, 'utf8').toString('base64url');
}

function decodeCursor(cursor) {
  if (typeof cursor !== 'string') return null;
  const match = /^cursor:(-1|[0-9]+)$/.exec(Buffer.from(cursor, 'base64url').toString('utf8'));
  return match ? Number(match[1]) : null;
}

// `args` holds `first` and `after`; `options.maxPageSize` caps a page;
// `options.fault` is the fault of this response, if any.
function connectionFrom(items, args, { maxPageSize, fault } = {}) {
  let start = 0;
  if (args.after !== undefined && args.after !== null) {
    const index = decodeCursor(args.after);
    if (index === null) throw new GraphQLError(`invalid cursor ${JSON.stringify(args.after)}`);
    start = index + 1;
  }
  if (Number.isInteger(args.first) && args.first < 0) {
    throw new GraphQLError(`first must not be negative, got ${args.first}`);
  }
  let size = args.first ?? maxPageSize;
  if (maxPageSize !== undefined) size = Math.min(size, maxPageSize);
  if (fault?.ignoreFirst) size = typeof fault.ignoreFirst === 'number' ? fault.ignoreFirst : maxPageSize;

  if (fault?.emptyPageWithNext) {
    return {
      totalCount: items.length,
      edges: [],
      pageInfo: { hasNextPage: true, hasPreviousPage: start > 0, startCursor: null, endCursor: encodeCursor(start - 1) },
    };
  }
  const end = Math.min(start + size, items.length);
  const edges = [];
  for (let i = start; i < end; i++) edges.push({ cursor: encodeCursor(i), node: items[i] });
  return {
    totalCount: items.length,
    edges,
    pageInfo: {
      hasNextPage: end < items.length,
      hasPreviousPage: start > 0,
      startCursor: edges.length ? edges[0].cursor : null,
      endCursor: edges.length ? edges[edges.length - 1].cursor : null,
    },
  };
}

// The edge of a record just created, with its position in its list.
function edgeOf(items, record) {
  return { cursor: encodeCursor(items.indexOf(record)), node: record };
}

module.exports = { connectionFrom, edgeOf, encodeCursor, decodeCursor };
