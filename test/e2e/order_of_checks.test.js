'use strict';
// A command that cannot run says why by the first check that fails: the
// arguments and flags, then the sign-in and the organization, and last what
// the platform answers. Each case fails its check and every later one too,
// so a check moved ahead of another shows as the wrong message.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

const UNKNOWN = 'bm9wZTox';
const NOT_LOGGED_IN = "not logged in; run 'vrn auth login' first";
const ORG_REQUIRED = "organization is required; pass --org or set a default with 'vrn auth login'";
const signedOut = { signIn: false };

// Per command: the failing runs in the order of the checks, each as
// [arguments, message, run options], and how many of them reach the
// platform.
const commands = {
  'audit-log list': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['audit-log', 'list', 'extra'], 'unknown command "extra" for "vrn audit-log list"', signedOut],
      [['audit-log', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
      [['audit-log', 'list'], NOT_LOGGED_IN, signedOut],
      [['audit-log', 'list', '--order-by', 'ACTION'], ORG_REQUIRED],
      [['audit-log', 'list', '--org', fixtures.organizationId, '--order-by', 'ACTION'], 'invalid --order-by value "ACTION": valid values are CREATED_AT'],
      [['audit-log', 'list', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
      [['audit-log', 'list', '--org', fixtures.risks.gdpr], 'cannot parse response: expected Organization node, got Risk'],
    ],
  },
  'control list': {
    requests: 2,
    cases: ({ fixtures }) => {
      const framework = ['--framework', fixtures.frameworks.soc2];
      return [
        [['control', 'list', 'extra'], 'unknown command "extra" for "vrn control list"', signedOut],
        [['control', 'list', '-o', 'json'], 'required flag(s) "framework" not set', signedOut],
        [['control', 'list', ...framework, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
        [['control', 'list', ...framework], NOT_LOGGED_IN, signedOut],
        [['control', 'list', ...framework, '--order-by', 'NAME'], 'invalid --order-by value "NAME": valid values are CREATED_AT, SECTION_TITLE'],
        [['control', 'list', '--framework', UNKNOWN], `cannot parse response: framework ${UNKNOWN} not found`],
        [['control', 'list', '--framework', fixtures.organizationId], 'cannot parse response: expected Framework node, got Organization'],
      ];
    },
  },
  // The target is claimed before anything is fetched.
  'evidence export': {
    requests: 2,
    cases: ({ fixtures, home }) => {
      const out = ['--out', `${home.home}/evidence`];
      return [
        [['evidence', 'export', 'extra'], 'unknown command "extra" for "vrn evidence export"', signedOut],
        [['evidence', 'export', '--from', '2027-01-01'], 'required flag(s) "out" not set', signedOut],
        [['evidence', 'export', ...out, '--from', '2027-1-1'], 'invalid day for --from: "2027-1-1"; use 2027-03-31', signedOut],
        [['evidence', 'export', ...out], NOT_LOGGED_IN, signedOut],
        [['evidence', 'export', ...out], ORG_REQUIRED],
        [['evidence', 'export', '--org', UNKNOWN, '--out', home.home], `${home.home} already exists; pass --force to replace it`],
        [['evidence', 'export', '--org', UNKNOWN, ...out], `organization ${UNKNOWN} not found`],
        [['evidence', 'export', '--org', fixtures.risks.gdpr, ...out], `organization ${fixtures.risks.gdpr} not found`],
      ];
    },
  },
  // Nothing is sent before the request: the sign-in is checked before
  // standard input is read, and reading this directory would fail otherwise.
  'document-version update-content': {
    requests: 0,
    cases: ({ fixtures, home }, t) => {
      const id = fixtures.documentVersions.securityPolicy;
      const directory = fs.openSync(home.home, 'r');
      t.after(() => fs.closeSync(directory));
      return [
        [['document-version', 'update-content', '--content', 'x'], 'required flag(s) "id" not set'],
        [['document-version', 'update-content', '--id', id], NOT_LOGGED_IN, { ...signedOut, stdin: directory }],
        [['document-version', 'update-content', '--id', id], 'cannot read from stdin: is a directory', { stdin: directory }],
      ];
    },
  },
  // The flags first, then the sign-in and the organization, then what the
  // command reads and checks of its own (files, dates), and only then the
  // look-up of a person and the write.
  'finding create': {
    requests: 2,
    cases: ({ fixtures, home }) => {
      const org = ['--org', fixtures.organizationId];
      const base = ['finding', 'create', '--kind', 'OBSERVATION', '--status', 'OPEN', '--priority', 'LOW'];
      const later = ['--due-date', 'someday', '--owner-id', 'nobody@northwind.example'];
      const missing = `${home.home}/missing.md`;
      return [
        [[...base, 'extra'], 'unknown command "extra" for "vrn finding create"', signedOut],
        [['finding', 'create', '--status', 'OPEN', ...later], 'required flag(s) "kind", "priority" not set', signedOut],
        [['finding', 'create', '--kind', 'x', '--status', 'OPEN', '--priority', 'LOW', ...later],
          'invalid --kind value "x": valid values are MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION', signedOut],
        [[...base, ...later], NOT_LOGGED_IN, signedOut],
        [[...base, ...later], ORG_REQUIRED],
        [[...base, ...org, '--root-cause', 'R', '--root-cause-file', missing, ...later], '--root-cause and --root-cause-file cannot both be given'],
        [[...base, ...org, '--root-cause-file', missing, ...later], `cannot read ${missing}: No such file or directory`],
        [[...base, ...org, ...later], 'invalid date for --due-date: "someday"; use 2027-03-31 or 2027-03-31T09:00:00Z'],
        [[...base, ...org, '--owner-id', 'nobody@northwind.example'],
          `no one in organization ${fixtures.organizationId} has the e-mail address "nobody@northwind.example"`],
        [[...base, '--org', UNKNOWN, '--owner-id', '@me'], `cannot parse response: organization ${UNKNOWN} not found`],
      ];
    },
  },
  'finding list': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['finding', 'list', 'extra'], 'unknown command "extra" for "vrn finding list"', signedOut],
      [['finding', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
      [['finding', 'list', '--kind', 'x'], NOT_LOGGED_IN, signedOut],
      [['finding', 'list', '--order-by', 'NAME', '--kind', 'x'], ORG_REQUIRED],
      [['finding', 'list', '--organization', fixtures.organizationId, '--order-by', 'NAME', '--kind', 'x'],
        'invalid --order-by value "NAME": valid values are CREATED_AT, REFERENCE_ID, IDENTIFIED_ON, DUE_DATE, STATUS, PRIORITY, KIND'],
      [['finding', 'list', '--org', fixtures.organizationId, '--kind', 'x'],
        'invalid --kind value "x": valid values are MINOR_NONCONFORMITY, MAJOR_NONCONFORMITY, OBSERVATION, EXCEPTION'],
      [['finding', 'list', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
      [['finding', 'list', '--org', fixtures.risks.gdpr], 'cannot parse response: expected Organization node, got Risk'],
    ],
  },
  // The update's checks go by the order of its flags; a person is looked up
  // in the stored organization, of which this HOME has none.
  'finding update': {
    requests: 0,
    cases: ({ fixtures }) => {
      const id = fixtures.findings.accessReviews;
      return [
        [['finding', 'update'], 'accepts 1 arg(s), received 0', signedOut],
        [['finding', 'update', id, '--status', 'x', '--due-date', 'x', '--owner-id', '@me'], NOT_LOGGED_IN, signedOut],
        [['finding', 'update', id, '--description', 'D', '--description-file', 'x', '--status', 'x', '--due-date', 'x', '--owner-id', '@me'],
          '--description and --description-file cannot both be given'],
        [['finding', 'update', id, '--status', 'x', '--due-date', 'x', '--owner-id', '@me'],
          'invalid date for --due-date: "x"; use 2027-03-31 or 2027-03-31T09:00:00Z'],
        [['finding', 'update', id, '--status', 'x', '--owner-id', '@me'],
          'invalid --status value "x": valid values are OPEN, IN_PROGRESS, CLOSED, RISK_ACCEPTED, MITIGATED, FALSE_POSITIVE'],
        [['finding', 'update', id, '--owner-id', '@me'],
          `cannot look up "@me" without an organization; set a default with 'vrn auth login' or give a profile ID`],
      ];
    },
  },
  'framework list': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['framework', 'list', 'extra'], 'unknown command "extra" for "vrn framework list"', signedOut],
      [['framework', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
      [['framework', 'list'], NOT_LOGGED_IN, signedOut],
      [['framework', 'list', '--org', fixtures.organizationId, '--order-by', 'NAME'], 'invalid --order-by value "NAME": valid values are CREATED_AT'],
      [['framework', 'list', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
      [['framework', 'list', '--org', fixtures.frameworks.iso27001], 'cannot parse response: expected Organization node, got Framework'],
    ],
  },
  'soa list': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['soa', 'list', 'extra'], 'unknown command "extra" for "vrn soa list"', signedOut],
      [['soa', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
      [['soa', 'list'], NOT_LOGGED_IN, signedOut],
      [['soa', 'list'], ORG_REQUIRED],
      [['soa', 'list', '--org', fixtures.organizationId, '--order-by', 'name'], 'invalid --order-by value "name": valid values are NAME, CREATED_AT'],
      [['soa', 'list', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
      [['soa', 'list', '--org', fixtures.soas.iso], 'cannot parse response: expected Organization node, got StateOfApplicability'],
    ],
  },
  'user list': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['user', 'list', 'extra'], 'unknown command "extra" for "vrn user list"', signedOut],
      [['user', 'list', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
      [['user', 'list'], NOT_LOGGED_IN, signedOut],
      [['user', 'list', '--order-by', 'EMAIL'], ORG_REQUIRED],
      [['user', 'list', '--org', fixtures.organizationId, '--order-by', 'EMAIL'], 'invalid --order-by value "EMAIL": valid values are FULL_NAME, CREATED_AT, KIND'],
      [['user', 'list', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
      [['user', 'list', '--org', fixtures.profiles.dana], 'cannot parse response: expected Organization node, got Profile'],
    ],
  },
};

test('failures come in the order of the checks', async (t) => {
  for (const [command, { requests: reaching, cases }] of Object.entries(commands)) {
    await t.test(command, async (t) => {
      const ctx = context(t);
      for (const [args, message, options = {}] of cases(ctx, t)) {
        const r = await ctx.run(args, options);
        assert.equal(r.status, 1, args.join(' '));
        assert.equal(r.stdout, '', args.join(' '));
        assert.equal(r.stderr, `Error: ${message}\n`, args.join(' '));
      }
      assert.equal(ctx.requests().length, reaching, 'the cases that reached the platform');
    });
  }
});
