'use strict';
// `vrn oscal`: the platform's records as OSCAL 1.2.1 documents, valid by
// NIST's schemas and by the rules the schemas cannot state, and the same
// bytes for the same data.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { usePlatform } = require('./lib/platform');
const { schemaErrors, referenceProblems } = require('./lib/oscal');

const context = usePlatform(test);

// Every document of the seed's organization, written with --out under the
// names their links use; gives { file name: text }.
async function writeAll({ run, fixtures, home }) {
  const dir = fs.mkdtempSync(path.join(home.home, 'oscal-'));
  const commands = [
    ...Object.values(fixtures.frameworks).map((id) => [`catalog-${id}.json`, ['catalog', '--framework', id]]),
    [`profile-${fixtures.soas.iso}.json`, ['profile', '--soa', fixtures.soas.iso]],
    [`ssp-${fixtures.soas.iso}.json`, ['ssp', '--soa', fixtures.soas.iso]],
    ['poam.json', ['poam', '--org', fixtures.organizationId]],
  ];
  const files = {};
  for (const [name, args] of commands) {
    const r = await run(['oscal', ...args, '--out', path.join(dir, name)]);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout + r.stderr, '');
    files[name] = fs.readFileSync(path.join(dir, name), 'utf8');
  }
  return files;
}

test('every model passes NIST\'s schema, and its references, IDs and listed values hold', async (t) => {
  const ctx = context(t);
  // An applicable control that is not implemented, beside the seed's others.
  const r = await ctx.run(['control', 'update', ctx.fixtures.controls.backup, '--not-implemented', '--not-implemented-justification', 'Restore tests start next quarter']);
  assert.equal(r.status, 0, r.stderr);
  const files = await writeAll(ctx);
  const ssp = JSON.parse(files[`ssp-${ctx.fixtures.soas.iso}.json`])['system-security-plan'];
  const backup = ssp['control-implementation']['implemented-requirements'].find((q) => q['control-id'] === 'A.8.13');
  assert.deepEqual(backup['by-components'][0]['implementation-status'], {
    state: 'planned', remarks: 'Not implemented. Varnu records no implementation plan.\n\nRestore tests start next quarter',
  });
  for (const [name, text] of Object.entries(files)) {
    assert.deepEqual(schemaErrors(JSON.parse(text)), [], name);
  }
  assert.deepEqual(referenceProblems(files), []);
});

test('the checks catch a dangling reference, a repeated ID and a value off OSCAL\'s list', async (t) => {
  const files = await writeAll(context(t));
  const poam = JSON.parse(files['poam.json']);
  const model = poam['plan-of-action-and-milestones'];
  model['poam-items'][0]['related-risks'][0]['risk-uuid'] = '00000000-0000-5000-8000-000000000000';
  model.risks[0].status = 'unknown';
  const catalogName = Object.keys(files).find((name) => name.startsWith('catalog-'));
  const catalog = JSON.parse(files[catalogName]);
  catalog.catalog.controls[1].id = catalog.catalog.controls[0].id;
  const problems = referenceProblems({ ...files, 'poam.json': JSON.stringify(poam), [catalogName]: JSON.stringify(catalog) });
  assert.equal(problems.filter((p) => /resolves to nothing/.test(p)).length, 1, problems.join('\n'));
  assert.equal(problems.filter((p) => /status unknown is not one of OSCAL's/.test(p)).length, 1, problems.join('\n'));
  assert.equal(problems.filter((p) => /defined twice/.test(p)).length, 1, problems.join('\n'));
  // And the schema refuses what OSCAL refuses: an empty array, a blank at the end of a short text.
  catalog.catalog.controls[0].props = [];
  catalog.catalog.controls[1].props[0].value += ' ';
  assert.equal(schemaErrors(catalog).length, 2, schemaErrors(catalog).join('\n'));
});

test('the documents show what the records hold, and say what the platform does not record', async (t) => {
  const { run, fixtures } = context(t);
  let r = await run(['oscal', 'catalog', '--framework', fixtures.frameworks.iso27001]);
  assert.equal(r.status, 0, r.stderr);
  const catalog = JSON.parse(r.stdout).catalog;
  assert.equal(catalog.metadata.title, 'ISO/IEC 27001:2022');
  assert.equal(catalog.metadata['oscal-version'], '1.2.1');
  // The newest record time, never the time of the run.
  assert.equal(catalog.metadata['last-modified'], '2024-01-09T09:09:00Z');
  const monitoring = catalog.controls.find((c) => c.id === 'A.7.4');
  assert.equal(monitoring.title, 'Physical security monitoring');
  assert.deepEqual(monitoring.props.map((p) => [p.name, p.value]), [
    ['label', 'A.7.4'], ['varnu-id', fixtures.controls.physicalMonitoring], ['best-practice', 'false'], ['implementation-state', 'NOT_IMPLEMENTED'],
  ]);
  assert.deepEqual(monitoring.parts, [{ name: 'not-implemented-justification', ns: 'https://varnu.com/ns/oscal', prose: 'No offices: all staff work remotely' }]);

  r = await run(['oscal', 'catalog', '--framework', fixtures.frameworks.gdpr]);
  assert.deepEqual(JSON.parse(r.stdout).catalog.controls.map((c) => c.id), ['Art._30', 'Art._32', 'Art._33']);

  r = await run(['oscal', 'ssp', '--soa', fixtures.soas.iso]);
  assert.equal(r.status, 0, r.stderr);
  const ssp = JSON.parse(r.stdout)['system-security-plan'];
  const system = ssp['system-characteristics'];
  assert.equal(system.description, 'Not recorded in Varnu.');
  assert.equal(system['authorization-boundary'].description, 'Not recorded in Varnu.');
  assert.deepEqual(system.status, { state: 'other', remarks: 'Not recorded in Varnu.' });
  assert.match(system.remarks, /Varnu records no system description/);
  const requirements = ssp['control-implementation']['implemented-requirements'];
  const byControl = Object.fromEntries(requirements.map((q) => [q['control-id'], q['by-components'][0]]));
  assert.deepEqual(Object.keys(byControl).sort(), ['A.5.1', 'A.5.15', 'A.5.2', 'A.5.23', 'A.6.3', 'A.7.4', 'A.8.13', 'A.8.24', 'A.8.5']);
  assert.equal(byControl['A.7.4'].description, 'No physical offices; all staff work remotely');
  assert.equal(byControl['A.7.4']['implementation-status'].state, 'not-applicable');
  assert.equal(byControl['A.5.1']['implementation-status'].state, 'implemented');
  assert.equal(byControl['A.8.13'].description, 'Not recorded in Varnu.');

  r = await run(['oscal', 'profile', '--soa', fixtures.soas.iso]);
  const profile = JSON.parse(r.stdout).profile;
  assert.equal(profile.imports.length, 1);
  assert.deepEqual(profile.imports[0]['exclude-controls'], [{ 'with-ids': ['A.7.4'] }]);
  assert.equal(profile.imports[0]['include-controls'][0]['with-ids'].length, 8);

  r = await run(['oscal', 'poam', '--org', fixtures.organizationId]);
  assert.equal(r.status, 0, r.stderr);
  const poam = JSON.parse(r.stdout)['plan-of-action-and-milestones'];
  assert.equal(poam['poam-items'].length, 5);
  assert.equal(poam.observations.length, 5);
  assert.equal(poam.risks.length, 7 + 5);
  const breach = poam.risks.find((k) => k.title === 'Customer data breach');
  assert.deepEqual(breach.characterizations.map((c) => c.facets.map((f) => `${f.name}=${f.value}`)), [
    ['likelihood=4', 'impact=5', 'score=20'], ['likelihood=2', 'impact=5', 'score=10'],
  ]);
  const item = poam['poam-items'].find((i) => i['related-risks'].length === 2);
  const findingRisk = poam.risks.find((k) => k.uuid === item['related-risks'][0]['risk-uuid']);
  assert.equal(findingRisk.deadline, '2024-04-30T17:00:00Z');
  assert.equal(findingRisk.remediations[0].description, 'Assign the review to the security team and automate reminders.');
  assert.equal(item['related-risks'][1]['risk-uuid'], breach.uuid);
});

test('the same records give the same bytes, and one changed risk changes only what depends on it', async (t) => {
  const ctx = context(t);
  const first = await writeAll(ctx);
  assert.deepEqual(await writeAll(ctx), first);

  const r = await ctx.run(['risk', 'update', ctx.fixtures.risks.cloudOutage, '--name', 'Cloud region outage']);
  assert.equal(r.status, 0, r.stderr);
  const second = await writeAll(ctx);
  for (const name of Object.keys(first)) {
    if (name !== 'poam.json') assert.equal(second[name], first[name], name);
  }
  const before = JSON.parse(first['poam.json'])['plan-of-action-and-milestones'];
  const after = JSON.parse(second['poam.json'])['plan-of-action-and-milestones'];
  const changed = after.risks.filter((risk, i) => JSON.stringify(risk) !== JSON.stringify(before.risks[i]));
  assert.deepEqual(changed.map((risk) => risk.title), ['Cloud region outage']);
  assert.equal(changed[0].uuid, before.risks[1].uuid, 'the risk keeps its UUID');
  assert.deepEqual(after.observations, before.observations);
  assert.deepEqual(after['poam-items'], before['poam-items']);
  // The metadata follows the newest record time.
  const { 'last-modified': modified, version, ...rest } = after.metadata;
  const { 'last-modified': wasModified, version: wasVersion, ...wasRest } = before.metadata;
  assert.deepEqual(rest, wasRest);
  assert.notEqual(modified, wasModified);
  assert.equal(after.uuid, before.uuid);
});

test('a statement of applicability without statements and an organization without findings are refused', async (t) => {
  const { run, fixtures, home, platform } = context(t);
  const out = path.join(home.home, 'profile.json');
  fs.writeFileSync(out, 'earlier\n');
  for (const verb of ['profile', 'ssp']) {
    const r = await run(['oscal', verb, '--soa', fixtures.soas.soc2, '--out', out]);
    assert.equal(r.status, 1);
    assert.equal(r.stdout, '');
    assert.equal(r.stderr, `Error: statement of applicability ${fixtures.soas.soc2} has no statements; add one with 'vrn soa statement add'\n`);
  }
  assert.equal(fs.readFileSync(out, 'utf8'), 'earlier\n', 'a refused document leaves the file as it was');

  const r = await run(['oscal', 'poam', '--org', fixtures.otherOrganizationId]);
  assert.equal(r.status, 1);
  assert.equal(r.stderr, `Error: organization ${fixtures.otherOrganizationId} has no findings; a POA&M needs at least one\n`);
  assert.equal(platform.validationErrors, 0);
});

test('--out is replaced only by a whole document', async (t) => {
  const { run, fixtures, home, platform } = context(t);
  const out = path.join(home.home, 'catalog.json');
  fs.writeFileSync(out, 'earlier\n');
  // The first page of controls is read; the second fails.
  platform.maxPageSize = 2;
  platform.inject({ delayMs: 1 });
  platform.inject({ status: 500, body: 'down' });
  let r = await run(['oscal', 'catalog', '--framework', fixtures.frameworks.iso27001, '--out', out]);
  assert.equal(r.status, 1);
  assert.equal(fs.readFileSync(out, 'utf8'), 'earlier\n');
  assert.deepEqual(fs.readdirSync(home.home).filter((name) => name.startsWith('catalog.json')), ['catalog.json']);

  r = await run(['oscal', 'catalog', '--framework', fixtures.frameworks.iso27001]);
  const printed = r.stdout;
  r = await run(['oscal', 'catalog', '--framework', fixtures.frameworks.iso27001, '--out', out]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(fs.readFileSync(out, 'utf8'), printed);
});
