'use strict';
// `vrn report` against the demo seed, whose answers are worked out by hand
// below: five findings (FND-001 Marcus, OPEN, HIGH, due 2024-04-30 17:00;
// FND-002 Priya, IN_PROGRESS, MEDIUM, due 2024-03-31; FND-003 Dana, OPEN,
// LOW, no due date; FND-004 Marcus, RISK_ACCEPTED, LOW, due 2024-12-31;
// FND-005 Dana, CLOSED, MEDIUM, no due date), seven risks and a statement
// of applicability covering its nine ISO controls once each.
const test = require('node:test');
const assert = require('node:assert/strict');
const { usePlatform } = require('./lib/platform');

const context = usePlatform(test);

const json = (r) => {
  assert.equal(r.status, 0, r.stderr);
  return JSON.parse(r.stdout);
};
const references = (findings) => findings.map((f) => f.referenceId);

// The lines of a bordered table of one-cell-wide characters, header first.
function box([header, ...rows]) {
  const widths = header.map((_, c) => Math.max(...[header, ...rows].map((row) => row[c].length)));
  const line = (l, m, r) => l + widths.map((w) => '─'.repeat(w + 2)).join(m) + r;
  const cells = (row) => `│ ${row.map((cell, c) => cell.padEnd(widths[c])).join(' │ ')} │`;
  return [line('┌', '┬', '┐'), cells(header), line('├', '┼', '┤'), ...rows.map(cells), line('└', '┴', '┘')];
}

test('findings by owner: counts and the findings behind them, no owner last', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  platform.store.insert('Finding', {
    organizationId: org, referenceId: 'FND-006', kind: 'OBSERVATION', status: 'OPEN', priority: 'HIGH',
    dueDate: null, ownerId: null, riskId: null,
  });
  let r = await run(['report', 'findings', '--org', org, '--open', '--by', 'owner']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    '┌─────────────────┬───────┬───────────┬────────────────────────┬─────────────┐',
    '│ OWNER           │ COUNT │ REFERENCE │ DUE DATE               │ STATUS      │',
    '├─────────────────┼───────┼───────────┼────────────────────────┼─────────────┤',
    '│ Dana Whitfield  │ 1     │ FND-003   │ -                      │ OPEN        │',
    '│ Marcus Oyelaran │ 1     │ FND-001   │ Apr 30, 2024 17:00 UTC │ OPEN        │',
    '│ Priya Raman     │ 1     │ FND-002   │ Mar 31, 2024 17:00 UTC │ IN_PROGRESS │',
    '│ -               │ 1     │ FND-006   │ -                      │ OPEN        │',
    '└─────────────────┴───────┴───────────┴────────────────────────┴─────────────┘',
    '',
  ].join('\n'));
  assert.equal(r.stderr, '');
  assert.deepEqual(requests().map((q) => q.body.variables), [
    { id: org, first: 100, orderBy: { field: 'DUE_DATE', direction: 'ASC' } },
  ]);

  // Without --open, every status; priorities go from the most urgent down.
  const report = json(await run(['report', 'findings', '--org', org, '--by', 'priority', '-o', 'json']));
  assert.equal(report.by, 'priority');
  assert.equal(report.total, 6);
  assert.deepEqual(report.groups.map((g) => [g.group, g.count, references(g.findings)]), [
    ['HIGH', 2, ['FND-001', 'FND-006']],
    ['MEDIUM', 2, ['FND-002', 'FND-005']],
    ['LOW', 2, ['FND-004', 'FND-003']],
  ]);
  assert.deepEqual(report.groups[0].findings[0], {
    id: fixtures.findings.accessReviews, referenceId: 'FND-001', kind: 'MAJOR_NONCONFORMITY', status: 'OPEN',
    priority: 'HIGH', dueDate: '2024-04-30T17:00:00Z', owner: { id: fixtures.profiles.marcus, fullName: 'Marcus Oyelaran' },
  });
  assert.equal(report.groups[0].findings[1].owner, null);

  const statuses = json(await run(['report', 'findings', '--org', org, '--by', 'status', '-o', 'json']));
  assert.deepEqual(statuses.groups.map((g) => [g.group, g.count]), [
    ['OPEN', 3], ['IN_PROGRESS', 1], ['CLOSED', 1], ['RISK_ACCEPTED', 1],
  ]);
});

test('overdue means open and due before today in UTC; a finding due today is not', async (t) => {
  const { run, fixtures } = context(t);
  const org = fixtures.organizationId;
  const cases = [
    ['2024-03-31', []],                       // FND-002 is due at 17:00 that day
    ['2024-04-01', ['FND-002']],
    ['2024-04-30', ['FND-002']],              // FND-001 is due that day
    ['2024-05-01', ['FND-002', 'FND-001']],
    ['2025-06-01', ['FND-002', 'FND-001']],   // FND-004 is risk accepted, not open
  ];
  for (const [today, expected] of cases) {
    const report = json(await run(['report', 'findings', '--org', org, '--overdue', '-o', 'json'], { env: { VARNU_TODAY: today } }));
    assert.deepEqual(references(report.findings), expected, today);
    assert.equal(report.total, expected.length);
  }
  const r = await run(['report', 'findings', '--org', org, '--overdue'], { env: { VARNU_TODAY: '2024-04-31' } });
  assert.equal(r.status, 1);
  assert.equal(r.stderr, 'Error: invalid VARNU_TODAY "2024-04-31": expected a day such as 2027-03-31\n');
});

test('findings walk every page', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  platform.maxPageSize = 2;
  t.after(() => { platform.maxPageSize = 100; });
  const report = json(await run(['report', 'findings', '--org', fixtures.organizationId, '-o', 'json']));
  assert.deepEqual(references(report.findings), ['FND-002', 'FND-001', 'FND-004', 'FND-003', 'FND-005']);
  assert.equal(requests().length, 3);
});

test('risks above a score: asked for highest first, and no page past the threshold', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  platform.maxPageSize = 2;
  t.after(() => { platform.maxPageSize = 100; });
  // Residual scores, highest first: 10, 9, 6, 6 | 4, 4, 1.
  let report = json(await run(['report', 'risks', '--org', org, '--above', '5', '-o', 'json']));
  assert.deepEqual(report.risks.map((r) => [r.name, r.residualRiskScore]), [
    ['Customer data breach', 10], ['Key person dependency', 9], ['Cloud provider outage', 6], ['Ransomware on staff laptops', 6],
  ]);
  // Pages of two: the third holds the first score not above 5, and ends the walk.
  assert.deepEqual(requests().map((q) => [q.body.variables.orderBy, q.body.variables.after === undefined]), [
    [{ field: 'RESIDUAL_RISK_SCORE', direction: 'DESC' }, true],
    [{ field: 'RESIDUAL_RISK_SCORE', direction: 'DESC' }, false],
    [{ field: 'RESIDUAL_RISK_SCORE', direction: 'DESC' }, false],
  ]);

  // Inherent scores: 20, 15, 12, 12, 10, 9, 4.
  platform.reset();
  platform.maxPageSize = 2;
  report = json(await run(['report', 'risks', '--org', org, '--above', '12', '--inherent', '-o', 'json']));
  assert.deepEqual(report.risks.map((r) => r.inherentRiskScore), [20, 15]);
  assert.equal(requests().length, 2);
  assert.deepEqual(requests()[0].body.variables.orderBy, { field: 'INHERENT_RISK_SCORE', direction: 'DESC' });

  // Without a threshold, the whole register.
  platform.reset();
  report = json(await run(['report', 'risks', '--org', org, '-o', 'json']));
  assert.equal(report.total, 7);
  assert.deepEqual(report.risks.map((r) => r.residualRiskScore), [10, 9, 6, 6, 4, 4, 1]);
});

test('risks by owner and by treatment', async (t) => {
  const { run, fixtures } = context(t);
  const org = fixtures.organizationId;
  const byOwner = json(await run(['report', 'risks', '--org', org, '--by', 'owner', '-o', 'json']));
  assert.deepEqual(byOwner.groups.map((g) => [g.group, g.count, g.risks.map((r) => r.residualRiskScore)]), [
    ['Lena Vogt', 1, [4]],
    ['Marcus Oyelaran', 2, [6, 1]],
    ['Priya Raman', 2, [10, 6]],
    [null, 2, [9, 4]],
  ]);
  const r = await run(['report', 'risks', '--org', org, '--by', 'treatment', '--above', '5']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    '┌─────────────┬───────┬────────────┬─────────────────────────────┬────────────────┬─────────────────┬──────────┬──────────┐',
    '│ TREATMENT   │ COUNT │ ID         │ NAME                        │ CATEGORY       │ OWNER           │ INHERENT │ RESIDUAL │',
    '├─────────────┼───────┼────────────┼─────────────────────────────┼────────────────┼─────────────────┼──────────┼──────────┤',
    `│ MITIGATED   │ 2     │ ${fixtures.risks.dataBreach} │ Customer data breach        │ Security       │ Priya Raman     │ 20       │ 10       │`,
    `│             │       │ ${fixtures.risks.ransomware} │ Ransomware on staff laptops │ Security       │ Priya Raman     │ 15       │ 6        │`,
    `│ ACCEPTED    │ 1     │ ${fixtures.risks.keyPerson} │ Key person dependency       │ Organizational │ -               │ 9        │ 9        │`,
    `│ TRANSFERRED │ 1     │ ${fixtures.risks.cloudOutage} │ Cloud provider outage       │ Operational    │ Marcus Oyelaran │ 12       │ 6        │`,
    '└─────────────┴───────┴────────────┴─────────────────────────────┴────────────────┴─────────────────┴──────────┴──────────┘',
    '',
  ].join('\n'));
});

test('markdown, CSV and TSV of a grouped report', async (t) => {
  const { run, platform, fixtures } = context(t);
  const org = fixtures.organizationId;
  platform.store.update(fixtures.profiles.priya, { fullName: 'Priya | Raman\nQA' });
  let r = await run(['report', 'findings', '--org', org, '--open', '--by', 'status', '-o', 'markdown']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    '| STATUS | COUNT | REFERENCE | OWNER | DUE DATE |',
    '| --- | --- | --- | --- | --- |',
    '| OPEN | 2 | FND-001 | Marcus Oyelaran | Apr 30, 2024 17:00 UTC |',
    '|  |  | FND-003 | Dana Whitfield | - |',
    '| IN_PROGRESS | 1 | FND-002 | Priya \\| Raman<br>QA | Mar 31, 2024 17:00 UTC |',
    '',
  ].join('\n'));

  // Rows for a spreadsheet: every row carries its group and count.
  r = await run(['report', 'findings', '--org', org, '--open', '--by', 'status', '-o', 'csv']);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    'status,count,referenceId,owner.fullName,dueDate',
    'OPEN,2,FND-001,Marcus Oyelaran,2024-04-30T17:00:00Z',
    'OPEN,2,FND-003,Dana Whitfield,',
    'IN_PROGRESS,1,FND-002,"Priya | Raman\nQA",2024-03-31T17:00:00Z',
    '',
  ].join('\r\n'));
  r = await run(['report', 'risks', '--org', org, '--above', '9', '-o', 'tsv']);
  assert.equal(r.stdout, [
    'id\tname\tcategory\ttreatment\towner.fullName\tinherentRiskScore\tresidualRiskScore',
    `${fixtures.risks.dataBreach}\tCustomer data breach\tSecurity\tMITIGATED\tPriya | Raman\\nQA\t20\t10`,
    '',
  ].join('\n'));
});

test('soa coverage: controls without a statement, unjustified exclusions, controls stated twice', async (t) => {
  const { run, platform, fixtures } = context(t);
  const soa = fixtures.soas.iso;
  const add = (controlId, applicability, justification) =>
    platform.store.insert('ApplicabilityStatement', { stateOfApplicabilityId: soa, controlId, applicability, justification }).id;
  // A SOC 2 control brings in its framework, whose two other controls have no statement.
  const logical = add(fixtures.controls.logicalAccess, false, '  ');
  const twice = add(fixtures.controls.policies, true, 'Stated again');

  let r = await run(['report', 'soa', soa]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, [
    '┌────────────────────┬──────────┬────────────────┬───────────────────┐',
    '│ FRAMEWORK          │ CONTROLS │ WITH STATEMENT │ WITHOUT STATEMENT │',
    '├────────────────────┼──────────┼────────────────┼───────────────────┤',
    '│ ISO/IEC 27001:2022 │ 9        │ 9              │ 0                 │',
    '│ SOC 2 Type II      │ 3        │ 1              │ 2                 │',
    '└────────────────────┴──────────┴────────────────┴───────────────────┘',
    '',
    ...box([
      ['GAP', 'FRAMEWORK', 'SECTION', 'CONTROL', 'STATEMENTS'],
      ['no statement', 'SOC 2 Type II', 'CC7.2', 'System monitoring', '-'],
      ['no statement', 'SOC 2 Type II', 'CC8.1', 'Change management', '-'],
      ['not applicable without justification', 'SOC 2 Type II', 'CC6.1', 'Logical access security', logical],
      ['more than one statement', 'ISO/IEC 27001:2022', 'A.5.1', 'Policies for information security', `${fixtures.statements.policies}, ${twice}`],
    ]),
    '',
  ].join('\n'));

  const report = json(await run(['report', 'soa', soa, '-o', 'json']));
  assert.deepEqual(report.frameworks.map((f) => [f.name, f.controls, f.withStatement, f.withoutStatement]), [
    ['ISO/IEC 27001:2022', 9, 9, 0], ['SOC 2 Type II', 3, 1, 2],
  ]);
  assert.deepEqual(report.controlsWithoutStatement.map((g) => g.control.sectionTitle), ['CC7.2', 'CC8.1']);
  assert.deepEqual(report.notApplicableWithoutJustification, [{
    control: { id: fixtures.controls.logicalAccess, sectionTitle: 'CC6.1', name: 'Logical access security',
      framework: { id: fixtures.frameworks.soc2, name: 'SOC 2 Type II' } },
    statements: [logical],
  }]);
  assert.deepEqual(report.controlsWithSeveralStatements.map((g) => [g.control.id, g.statements]), [
    [fixtures.controls.policies, [fixtures.statements.policies, twice]],
  ]);

  // The seed as it is has no gap.
  platform.reset();
  r = await run(['report', 'soa', soa, '-o', 'markdown']);
  assert.equal(r.stdout, [
    '| FRAMEWORK | CONTROLS | WITH STATEMENT | WITHOUT STATEMENT |',
    '| --- | --- | --- | --- |',
    '| ISO/IEC 27001:2022 | 9 | 9 | 0 |',
    '',
    'No gaps found.',
    '',
  ].join('\n'));
});

test('refusals come before any request', async (t) => {
  const { run, fixtures, requests } = context(t);
  const cases = [
    [['report', 'findings', '--by', 'team'], 'invalid --by value "team": valid values are owner, status, priority, kind'],
    [['report', 'risks', '--by', 'score'], 'invalid --by value "score": valid values are category, treatment, owner'],
    [['report', 'risks', '-o', 'yaml'], 'invalid --output value "yaml": valid values are json, csv, tsv, markdown, table'],
    [['report', 'soa', fixtures.soas.iso, '-o', 'markdown', '--jq', '.'], 'cannot use --jq with --output markdown'],
  ];
  for (const [args, message] of cases) {
    const r = await run(args);
    assert.equal(r.status, 1, args.join(' '));
    assert.equal(r.stderr, `Error: ${message}\n`);
  }
  assert.equal(requests().length, 0);
  const r = await run(['report', 'soa', fixtures.frameworks.iso27001]);
  assert.equal(r.stderr, 'Error: cannot parse response: expected StateOfApplicability node, got Framework\n');
});
