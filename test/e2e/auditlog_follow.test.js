'use strict';
// `vrn audit-log list --follow` against the local platform: the newest
// entries, then each new one once as it appears, through failures of the
// platform, until Ctrl+C. Every wait is for output, never for time.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { usePlatform } = require('./lib/platform');
const { VRN, baseEnv } = require('./lib/harness');
const { useTmux } = require('./lib/tmux');

const context = usePlatform(test);
const terminal = useTmux(test);

// vrn following the log; `until(predicate)` resolves once what it wrote
// satisfies the predicate, and fails if vrn ends first.
function startFollowing({ platform, home }, args) {
  const child = spawn(VRN, ['audit-log', 'list', '--follow', '--interval', '50ms', ...args], {
    env: { ...baseEnv(home.home), VARNU_HOST: platform.host, VARNU_TOKEN: platform.tokens.full, SSL_CERT_FILE: platform.caFile },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const seen = { stdout: '', stderr: '' };
  let waiters = [];
  const check = () => {
    waiters = waiters.filter((w) => (w.predicate(seen) ? (w.resolve(), false) : true));
  };
  child.stdout.on('data', (d) => { seen.stdout += d; check(); });
  child.stderr.on('data', (d) => { seen.stderr += d; check(); });
  const ended = new Promise((resolve) => child.on('close', (status, signal) => resolve({ status, signal })));
  ended.then(() => {
    for (const w of waiters) w.reject(new Error(`vrn ended first:\n${seen.stdout}\n${seen.stderr}`));
  });
  const until = (predicate) =>
    new Promise((resolve, reject) => {
      waiters.push({ predicate, resolve, reject });
      check();
    });
  const lines = () => seen.stdout.split('\n').filter(Boolean);
  return { child, seen, until, lines, ended };
}

const entry = (fixtures, createdAt, action) => ({
  organizationId: fixtures.organizationId, actorId: fixtures.profiles.priya, actorType: 'USER', action,
  resourceType: 'Risk', resourceId: fixtures.risks.dataBreach, createdAt,
});

test('JSON lines: the newest entries, then each new one once, through a failing platform; Ctrl+C ends with 0', { timeout: 30000 }, async (t) => {
  const ctx = context(t);
  const { platform, fixtures } = ctx;
  const org = fixtures.organizationId;
  const stored = platform.store.all('AuditLogEntry').filter((e) => e.organizationId === org);
  const follow = startFollowing(ctx, ['--org', org, '-L', '3', '-o', 'json']);
  t.after(() => follow.child.kill('SIGKILL'));
  const ids = () => follow.lines().map((line) => JSON.parse(line).id);

  // The three newest, oldest first.
  await follow.until(() => follow.lines().length === 3);
  assert.deepEqual(ids(), stored.slice(-3).map((e) => e.id));
  assert.deepEqual(JSON.parse(follow.lines()[2]), {
    id: stored.at(-1).id, actorId: stored.at(-1).actorId, actorType: stored.at(-1).actorType, action: stored.at(-1).action,
    resourceType: stored.at(-1).resourceType, resourceId: stored.at(-1).resourceId, createdAt: stored.at(-1).createdAt,
  });

  // Two entries at once come out oldest first.
  const later = platform.store.insert('AuditLogEntry', entry(fixtures, '2030-01-01T00:00:01Z', 'core:risk:delete')).id;
  const sooner = platform.store.insert('AuditLogEntry', entry(fixtures, '2030-01-01T00:00:00Z', 'core:risk:update')).id;
  await follow.until(() => follow.lines().length === 5);
  assert.deepEqual(ids().slice(3), [sooner, later]);

  // Two failed polls are told, each with a longer pause; then the next entry comes.
  platform.inject({ status: 503, body: 'maintenance', times: 2 });
  await follow.until((seen) => seen.stderr.split('\n').length > 2);
  assert.equal(follow.seen.stderr, [
    'cannot read the audit log: HTTP 503: maintenance; trying again in 100ms',
    'cannot read the audit log: HTTP 503: maintenance; trying again in 200ms',
    '',
  ].join('\n'));
  const last = platform.store.insert('AuditLogEntry', entry(fixtures, '2030-01-01T00:00:02Z', 'core:risk:create')).id;
  await follow.until(() => follow.lines().length === 6);
  assert.equal(ids()[5], last);

  // Polls that find nothing new print nothing: every entry once.
  const polls = ctx.requests().length;
  await new Promise((resolve) => {
    const wait = () => (ctx.requests().length >= polls + 3 ? resolve() : setImmediate(wait));
    wait();
  });
  assert.equal(follow.lines().length, 6);
  assert.equal(new Set(ids()).size, 6);

  follow.child.kill('SIGINT');
  assert.deepEqual(await follow.ended, { status: 0, signal: null });
  // Every poll asked for the newest page, with the filters of the list.
  for (const request of ctx.requests().slice(1)) {
    assert.deepEqual(request.body.variables, { id: org, first: 100, orderBy: { field: 'CREATED_AT', direction: 'DESC' } });
  }
});

test('table rows: one header, then a row a line; filters are sent on every poll', { timeout: 30000 }, async (t) => {
  const ctx = context(t);
  const { platform, fixtures } = ctx;
  const org = fixtures.organizationId;
  const follow = startFollowing(ctx, ['--org', org, '-L', '1', '--resource-type', 'Risk']);
  t.after(() => follow.child.kill('SIGKILL'));
  await follow.until(() => follow.lines().length === 2);
  const header = follow.lines()[0];
  assert.deepEqual(header.split(/ {2,}/), ['ID', 'ACTOR TYPE', 'ACTOR', 'ACTION', 'RESOURCE TYPE', 'RESOURCE', 'CREATED']);

  platform.store.insert('AuditLogEntry', { ...entry(fixtures, '2030-01-01T00:00:00Z', 'core:vendor:create'), resourceType: 'Vendor' });
  const risk = platform.store.insert('AuditLogEntry', entry(fixtures, '2030-01-01T00:00:01Z', 'core:risk:update')).id;
  await follow.until(() => follow.lines().length === 3);
  assert.deepEqual(follow.lines()[2].split(/ {2,}/),
    [risk, 'USER', fixtures.profiles.priya, 'core:risk:update', 'Risk', fixtures.risks.dataBreach, 'Jan 01, 2030 00:00 UTC']);
  // The columns line up under the header.
  assert.equal(follow.lines()[2].indexOf('core:risk:update'), header.indexOf('ACTION'));

  follow.child.kill('SIGINT');
  assert.deepEqual(await follow.ended, { status: 0, signal: null });
  assert.equal(follow.seen.stderr, '');
  for (const request of ctx.requests()) assert.deepEqual(request.body.variables.filter, { resourceType: 'Risk' });
});

test('at a terminal: rows under a bold header, no pager, and Ctrl+C ends with 0', { timeout: 30000 }, async (t) => {
  const { platform, fixtures, home } = context(t);
  const env = {
    TERM: 'screen', TZ: 'UTC', PAGER: 'false',
    VARNU_HOST: platform.host, VARNU_TOKEN: platform.tokens.full, SSL_CERT_FILE: platform.caFile,
  };
  // vrn as a job of an interactive shell, which says its status after it:
  // Ctrl+C reaches that job only.
  const pane = terminal.pane(home.home, { width: 160 });
  t.after(() => pane.close());
  const words = ['env', `HOME=${home.home}`, ...Object.entries(env).map(([k, v]) => `${k}=${v}`), VRN, 'audit-log', 'list',
    '--org', fixtures.organizationId, '--follow', '--interval', '50ms', '-L', '1'];
  pane.type(`${words.map((w) => `'${w}'`).join(' ')}; echo "status=$?"`);
  pane.keys('Enter');
  await pane.waitForScreen(fixtures.auditLogEntryIds.at(-1));
  assert.match(pane.screen({ escapes: true }), /\x1b\[1mID\x1b\[0m/);
  const id = platform.store.insert('AuditLogEntry', entry(fixtures, '2030-01-01T00:00:00Z', 'core:risk:update')).id;
  await pane.waitForScreen(id);
  pane.keys('C-c');
  await pane.waitForScreen('status=0');
  const rows = pane.screen().split('\n').filter((line) => line.includes(' USER ') || line.startsWith('ID '));
  assert.equal(rows.length, 3, pane.screen());
  assert.match(rows[0], /^ID {2,}ACTOR TYPE/);
});

test('what --follow cannot take is refused before any request', async (t) => {
  const { run, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  const cases = [
    [['--follow', '--interval', '0s'], 'invalid duration for --interval: "0s" is not more than zero'],
    [['--follow', '--interval', 'soon'], 'invalid duration for --interval: time: invalid duration "soon"'],
    [['--interval', '5s'], 'cannot use --interval without --follow'],
    [['--follow', '-o', 'csv'], 'cannot use --output csv with --follow'],
    [['--follow', '--jq', '.id'], 'cannot use --jq with --follow'],
    [['--follow', '--order-by', 'CREATED_AT'], 'cannot use --order-by with --follow'],
  ];
  for (const [flags, message] of cases) {
    const r = await run(['audit-log', 'list', '--org', org, ...flags]);
    assert.equal(r.status, 1, flags.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, 0);
});
