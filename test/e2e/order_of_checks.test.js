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
const EVENTS = [
  'MEETING_CREATED', 'MEETING_UPDATED', 'MEETING_DELETED', 'VENDOR_CREATED', 'VENDOR_UPDATED', 'VENDOR_DELETED',
  'USER_CREATED', 'USER_UPDATED', 'USER_DELETED', 'OBLIGATION_CREATED', 'OBLIGATION_UPDATED', 'OBLIGATION_DELETED',
];
const invalidEvent = (value) => `invalid --event value ${JSON.stringify(value)}: valid values are ${EVENTS.join(', ')}`;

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
  'audit-log list --follow': {
    requests: 1,
    cases: () => [
      [['audit-log', 'list', '--follow', '-o', 'yaml', '--interval', '0s'], 'invalid --output value "yaml": valid values are json, csv, tsv, table', signedOut],
      [['audit-log', 'list', '--follow', '-o', 'csv', '--interval', '0s'], 'cannot use --output csv with --follow', signedOut],
      [['audit-log', 'list', '--follow', '--interval', '0s'], 'invalid duration for --interval: "0s" is not more than zero', signedOut],
      [['audit-log', 'list', '--follow'], NOT_LOGGED_IN, signedOut],
      [['audit-log', 'list', '--follow'], ORG_REQUIRED],
      [['audit-log', 'list', '--follow', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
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
  // The hash library is loaded before anything is sent; the records are
  // judged after they are read.
  'oscal catalog': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['oscal', 'catalog', 'extra'], 'unknown command "extra" for "vrn oscal catalog"', signedOut],
      [['oscal', 'catalog', '--out', '/nonexistent/catalog.json'], 'required flag(s) "framework" not set', signedOut],
      [['oscal', 'catalog', '--framework', UNKNOWN], NOT_LOGGED_IN, signedOut],
      [['oscal', 'catalog', '--framework', UNKNOWN], `framework ${UNKNOWN} not found`],
      [['oscal', 'catalog', '--framework', fixtures.organizationId], 'expected Framework node, got Organization'],
    ],
  },
  'oscal poam': {
    // The organization comes with the first page of its risks; then its findings.
    requests: 2 + 2,
    cases: ({ fixtures }) => [
      [['oscal', 'poam', 'extra'], 'unknown command "extra" for "vrn oscal poam"', signedOut],
      [['oscal', 'poam'], NOT_LOGGED_IN, signedOut],
      [['oscal', 'poam'], ORG_REQUIRED],
      [['oscal', 'poam', '--org', UNKNOWN], `organization ${UNKNOWN} not found`],
      [['oscal', 'poam', '--org', fixtures.risks.gdpr], 'expected Organization node, got Risk'],
      [['oscal', 'poam', '--org', fixtures.otherOrganizationId], `organization ${fixtures.otherOrganizationId} has no findings; a POA&M needs at least one`],
    ],
  },
  'oscal profile': {
    requests: 2 + 2,
    cases: ({ fixtures }) => [
      [['oscal', 'profile', 'extra'], 'unknown command "extra" for "vrn oscal profile"', signedOut],
      [['oscal', 'profile'], 'required flag(s) "soa" not set', signedOut],
      [['oscal', 'profile', '--soa', UNKNOWN], NOT_LOGGED_IN, signedOut],
      [['oscal', 'profile', '--soa', UNKNOWN], `statement of applicability ${UNKNOWN} not found`],
      [['oscal', 'profile', '--soa', fixtures.organizationId], 'expected StateOfApplicability node, got Organization'],
      [['oscal', 'profile', '--soa', fixtures.soas.soc2], `statement of applicability ${fixtures.soas.soc2} has no statements; add one with 'vrn soa statement add'`],
    ],
  },
  'report findings': {
    requests: 2,
    cases: ({ fixtures }) => {
      const badDay = { ...signedOut, env: { VARNU_TODAY: '2024-13-01' } };
      return [
        [['report', 'findings', 'extra'], 'unknown command "extra" for "vrn report findings"', signedOut],
        [['report', 'findings', '-o', 'yaml', '--by', 'team', '--overdue'], 'invalid --output value "yaml": valid values are json, csv, tsv, markdown, table', badDay],
        [['report', 'findings', '--by', 'team', '--overdue'], 'invalid --by value "team": valid values are owner, status, priority, kind', badDay],
        [['report', 'findings', '--overdue'], 'invalid VARNU_TODAY "2024-13-01": expected a day such as 2027-03-31', badDay],
        [['report', 'findings'], NOT_LOGGED_IN, signedOut],
        [['report', 'findings'], ORG_REQUIRED],
        [['report', 'findings', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
        [['report', 'findings', '--org', fixtures.risks.gdpr], 'cannot parse response: expected Organization node, got Risk'],
      ];
    },
  },
  'report risks': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['report', 'risks', 'extra'], 'unknown command "extra" for "vrn report risks"', signedOut],
      [['report', 'risks', '-o', 'yaml', '--by', 'score'], 'invalid --output value "yaml": valid values are json, csv, tsv, markdown, table', signedOut],
      [['report', 'risks', '--by', 'score'], 'invalid --by value "score": valid values are category, treatment, owner', signedOut],
      [['report', 'risks'], NOT_LOGGED_IN, signedOut],
      [['report', 'risks'], ORG_REQUIRED],
      [['report', 'risks', '--org', UNKNOWN], `cannot parse response: organization ${UNKNOWN} not found`],
      [['report', 'risks', '--org', fixtures.soas.iso], 'cannot parse response: expected Organization node, got StateOfApplicability'],
    ],
  },
  'report soa': {
    requests: 2,
    cases: ({ fixtures }) => [
      [['report', 'soa'], 'accepts 1 arg(s), received 0', signedOut],
      [['report', 'soa', UNKNOWN, '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, markdown, table', signedOut],
      [['report', 'soa', UNKNOWN], NOT_LOGGED_IN, signedOut],
      [['report', 'soa', UNKNOWN], `cannot parse response: statement of applicability ${UNKNOWN} not found`],
      [['report', 'soa', fixtures.organizationId], 'cannot parse response: expected StateOfApplicability node, got Organization'],
    ],
  },
  // Without a terminal: the required flags, the sign-in and the
  // organization, then each value that would be asked for, in turn.
  'risk create': {
    requests: 0,
    cases: ({ fixtures, home }) => {
      home.writeConfig('hosts: {}\n');
      const ratings = ['--inherent-likelihood', '3', '--inherent-impact', '4'];
      const org = ['--org', fixtures.organizationId];
      return [
        [['risk', 'create', '--name', 'N'], 'required flag(s) "inherent-impact", "inherent-likelihood" not set', signedOut],
        [['risk', 'create', '--inherent-impact', '4'], 'required flag(s) "inherent-likelihood" not set', signedOut],
        [['risk', 'create', ...ratings, ...org], NOT_LOGGED_IN, signedOut],
        [['risk', 'create', ...ratings], ORG_REQUIRED],
        [['risk', 'create', ...ratings, ...org], 'name is required; pass --name or run interactively'],
        [['risk', 'create', ...ratings, ...org, '--name', 'N', '--treatment', 'AVOIDED'], 'category is required; pass --category or run interactively'],
        [['risk', 'create', ...ratings, ...org, '--name', 'N', '--category', 'C'], 'treatment is required; pass --treatment or run interactively'],
      ];
    },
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
  // The events are checked before the configuration is read.
  'webhook create': {
    requests: 0,
    cases: () => [
      [['webhook', 'create'], 'required flag(s) "event", "url" not set', signedOut],
      [['webhook', 'create', '--event', 'MEETING_CREATED'], 'required flag(s) "url" not set', signedOut],
      [['webhook', 'create', '--url', 'x', '--event', 'meeting_created'], invalidEvent('meeting_created'), signedOut],
      [['webhook', 'create', '--url', 'x', '--event', 'MEETING_CREATED, VENDOR_CREATED'], invalidEvent(' VENDOR_CREATED'), signedOut],
      [['webhook', 'create', '--url', 'x', '--event', 'VENDOR_CREATED', '--event', 'NOPE', '--event', 'ALSO_NOPE'], invalidEvent('NOPE'), signedOut],
      [['webhook', 'create', '--url', 'x', '--event', 'MEETING_CREATED'], NOT_LOGGED_IN, signedOut],
      // Signed in through the environment: no stored organization to fall back on.
      [['webhook', 'create', '--url', 'x', '--event', 'MEETING_CREATED'], ORG_REQUIRED],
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
