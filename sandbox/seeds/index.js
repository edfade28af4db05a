'use strict';
// The named seeds. A seed fills an empty store and gives back its fixtures:
// the IDs of the records tests refer to (at least organizationId and
// viewerUserId, the person the default tokens belong to).

// A seed may also name queries to run once after filling (`warm`), so that
// the sorted views of its long lists exist before the first page is asked for.

const { seedBase } = require('./base');
const { seedDemo } = require('./demo');
const { seedBench, BENCH_WARM_QUERIES } = require('./bench');

const SEEDS = {
  empty: { fill: seedBase, warm: [] },
  demo: { fill: seedDemo, warm: [] },
  bench: { fill: seedBench, warm: BENCH_WARM_QUERIES },
};

// `seed` is a name of SEEDS or a function (store) => fixtures. Gives
// { fixtures, warm }: warm holds { schema, query, variables(fixtures) }.
function runSeed(store, seed) {
  const named = typeof seed === 'function' ? { fill: seed, warm: [] } : SEEDS[seed];
  if (!named) throw new Error(`unknown seed ${JSON.stringify(seed)}: expected ${Object.keys(SEEDS).join(', ')} or a function`);
  store.clear();
  return { fixtures: named.fill(store) ?? {}, warm: named.warm };
}

module.exports = { runSeed, SEED_NAMES: Object.keys(SEEDS) };
