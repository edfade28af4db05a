'use strict';
// The programs carry their C++ runtime (libstdc++, libgcc) inside, so no
// process of theirs loads the shared one: not at start, and not through the
// libraries loaded while they run (libcurl, libjq, and what those bring).
// A second copy of the C++ runtime in one process would be trouble.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { VRN, VARNUCTL } = require('./lib/harness');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);
const SHARED_RUNTIME = /\blib(stdc\+\+\.so|gcc_s\.so)/;

test('the programs need no shared C++ runtime', () => {
  for (const program of [VRN, VARNUCTL]) {
    const needed = execFileSync('readelf', ['-d', program], { encoding: 'utf8' })
      .split('\n').filter((line) => line.includes('(NEEDED)'));
    assert.ok(needed.length > 0, program);
    assert.deepEqual(needed.filter((line) => SHARED_RUNTIME.test(line)), [], program);
  }
});

test('a request with a jq filter loads no shared C++ runtime', async (t) => {
  const { run } = context(t);
  // LD_DEBUG=files names every object the loader maps, at start and later.
  const r = await run(['api', '{ viewer { id } }', '--jq', '.data.viewer.id'], { env: { LD_DEBUG: 'files' } });
  assert.equal(r.status, 0, r.stderr);
  const loaded = r.stderr.split('\n').filter((line) => /file=\S+ \[0\];\s+generating link map/.test(line));
  for (const library of ['libcurl.so.4', 'libjq.so.1']) {
    assert.ok(loaded.some((line) => line.includes(library)), `${library} was loaded:\n${loaded.join('\n')}`);
  }
  assert.deepEqual(loaded.filter((line) => SHARED_RUNTIME.test(line)), []);
});
