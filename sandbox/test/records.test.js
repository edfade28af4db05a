'use strict';
// Records: node(id:) and its types, create with server-computed values,
// update semantics (absent keeps, null clears), the service's refusals, and
// deletes.

const test = require('node:test');
const assert = require('node:assert/strict');
const { startPlatform } = require('..');
const { graphql } = require('../client');

const NODE = 'query($id: ID!) { node(id: $id) { __typename id } }';

const RISK_FIELDS = 'id name description note inherentRiskScore residualLikelihood residualImpact residualRiskScore';
const CREATE_RISK = `mutation($input: CreateRiskInput!) { createRisk(input: $input) { riskEdge { cursor node { ${RISK_FIELDS} } } } }`;
const UPDATE_RISK = `mutation($input: UpdateRiskInput!) { updateRisk(input: $input) { risk { ${RISK_FIELDS} } } }`;

let platform;
test.before(async () => {
  platform = await startPlatform({ seed: 'demo' });
});
test.after(() => platform.stop());
test.beforeEach(() => platform.reset());

async function ok(query, variables, options) {
  const response = await graphql(platform, query, variables, options);
  assert.equal(response.status, 200);
  assert.equal(response.json.errors, undefined, JSON.stringify(response.json.errors));
  return response.json.data;
}

async function refused(query, variables) {
  const response = await graphql(platform, query, variables);
  assert.equal(response.status, 200);
  assert.ok(response.json.errors?.length, 'an errors entry');
  return response.json.errors.map((error) => error.message).join('; ');
}

test('node(id:) names the type of every record kind and is null for unknown IDs', async () => {
  const f = platform.fixtures;
  const cases = [
    [f.organizationId, 'Organization'],
    [f.frameworks.iso27001, 'Framework'],
    [f.controls.backup, 'Control'],
    [f.risks.dataBreach, 'Risk'],
    [f.findings.awareness, 'Finding'],
    [f.soas.iso, 'StateOfApplicability'],
    [f.webhooks.meetings, 'WebhookSubscription'],
    [f.profiles.kai, 'Profile'],
    [f.auditLogEntryIds[3], 'AuditLogEntry'],
  ];
  for (const [id, typename] of cases) assert.deepEqual((await ok(NODE, { id })).node, { __typename: typename, id });
  for (const id of ['', 'no-such-id', 'UmlzazoxMDAwMDA', f.viewerUserId]) assert.equal((await ok(NODE, { id })).node, null, id);
  // The connect schema serves only organizations and profiles.
  assert.equal((await ok(NODE, { id: f.risks.dataBreach }, { schema: 'connect' })).node, null);
  assert.equal((await ok(NODE, { id: f.organizationId }, { schema: 'connect' })).node.__typename, 'Organization');
});

test('create computes the scores, defaults the residual ratings and gives the new edge', async () => {
  const input = { organizationId: platform.fixtures.organizationId, name: 'Phishing', category: 'Security', treatment: 'MITIGATED', inherentLikelihood: 3, inherentImpact: 4 };
  const { riskEdge } = (await ok(CREATE_RISK, { input })).createRisk;
  assert.deepEqual(
    { ...riskEdge.node, id: undefined },
    { id: undefined, name: 'Phishing', description: null, note: '', inherentRiskScore: 12, residualLikelihood: 3, residualImpact: 4, residualRiskScore: 12 },
  );
  assert.equal(typeof riskEdge.cursor, 'string');
  assert.equal(platform.store.get(riskEdge.node.id).organizationId, input.organizationId);
});

test('an update changes only the members present; null clears a nullable field', async () => {
  const id = platform.fixtures.risks.dataBreach;
  const before = (await ok(`query($id: ID!) { node(id: $id) { ... on Risk { ${RISK_FIELDS} } } }`, { id })).node;
  assert.notEqual(before.description, null);

  const { risk } = (await ok(UPDATE_RISK, { input: { id, residualImpact: 3 } })).updateRisk;
  assert.deepEqual(risk, { ...before, residualImpact: 3, residualRiskScore: before.residualLikelihood * 3 });

  const cleared = (await ok(UPDATE_RISK, { input: { id, description: null, note: null } })).updateRisk.risk;
  assert.deepEqual([cleared.description, cleared.note, cleared.name], [null, '', before.name]);
  assert.ok(Date.parse(platform.store.get(id).updatedAt) > Date.parse(platform.store.get(id).createdAt));
});

test('update clearing works across the record kinds', async () => {
  const f = platform.fixtures;
  const cases = [
    ['updateFramework', 'UpdateFrameworkInput', 'framework', { id: f.frameworks.iso27001, description: null }, 'description', null],
    ['updateControl', 'UpdateControlInput', 'control', { id: f.controls.physicalMonitoring, notImplementedJustification: null }, 'notImplementedJustification', null],
    ['updateFinding', 'UpdateFindingInput', 'finding', { id: f.findings.accessReviews, riskId: null }, 'riskId', null],
    ['updateStateOfApplicability', 'UpdateStateOfApplicabilityInput', 'stateOfApplicability', { id: f.soas.iso, ownerId: null }, 'ownerId', null],
    ['updateApplicabilityStatement', 'UpdateApplicabilityStatementInput', 'applicabilityStatement', { applicabilityStatementId: f.statements.cloud, justification: '' }, 'justification', ''],
  ];
  for (const [mutation, inputType, field, input, member, value] of cases) {
    const before = { ...platform.store.get(input.id ?? input.applicabilityStatementId) };
    await ok(`mutation($input: ${inputType}!) { ${mutation}(input: $input) { ${field} { id } } }`, { input });
    const after = platform.store.get(input.id ?? input.applicabilityStatementId);
    assert.deepEqual({ ...after, updatedAt: undefined }, { ...before, [member]: value, updatedAt: undefined }, mutation);
  }
});

test('the context update keeps sections left out and clears sections sent as null', async () => {
  const organizationId = platform.fixtures.organizationId;
  const query = 'mutation($input: UpdateOrganizationContextInput!) { updateOrganizationContext(input: $input) { context { organizationId product architecture team processes customers } } }';
  const { context } = (await ok(query, { input: { organizationId, team: 'Twelve engineers', customers: null } })).updateOrganizationContext;
  assert.deepEqual(context, {
    organizationId,
    product: 'Northwind builds a self-service **analytics platform** for mid-sized retailers.',
    architecture: null,
    team: 'Twelve engineers',
    processes: 'Changes ship through reviewed pull requests and a staged rollout.',
    customers: null,
  });
});

test('the service refuses bad ratings, enum values, dates, nulls and unknown parents', async () => {
  const f = platform.fixtures;
  const risk = { organizationId: f.organizationId, name: 'R', category: 'C', treatment: 'ACCEPTED', inherentLikelihood: 3, inherentImpact: 3 };
  const finding = 'mutation($input: CreateFindingInput!) { createFinding(input: $input) { findingEdge { node { id } } } }';
  const cases = [
    [CREATE_RISK, { input: { ...risk, inherentLikelihood: 0 } }, /inherentLikelihood must be between 1 and 5, got 0/],
    [CREATE_RISK, { input: { ...risk, residualImpact: 6 } }, /residualImpact must be between 1 and 5, got 6/],
    [UPDATE_RISK, { input: { id: f.risks.gdpr, inherentImpact: 9 } }, /inherentImpact must be between 1 and 5/],
    [CREATE_RISK, { input: { ...risk, treatment: 'mitigated' } }, /"mitigated".*RiskTreatment/],
    [UPDATE_RISK, { input: { id: f.risks.gdpr, name: null } }, /name cannot be null/],
    [CREATE_RISK, { input: { ...risk, organizationId: f.risks.gdpr } }, new RegExp(`organization ${f.risks.gdpr} not found`)],
    [UPDATE_RISK, { input: { id: f.organizationId, name: 'x' } }, new RegExp(`risk ${f.organizationId} not found`)],
    [finding, { input: { organizationId: f.organizationId, kind: 'OBSERVATION', status: 'OPEN', priority: 'LOW', dueDate: 'tomorrow' } }, /invalid RFC 3339 timestamp "tomorrow"/],
    [finding, { input: { organizationId: f.organizationId, kind: 'NOTE', status: 'OPEN', priority: 'LOW' } }, /"NOTE".*FindingKind/],
  ];
  const risksBefore = platform.store.count('Risk');
  for (const [query, variables, message] of cases) assert.match(await refused(query, variables), message);
  assert.equal(platform.store.count('Risk'), risksBefore);
  assert.equal(platform.validationErrors, 0);
});

test('finding references are assigned by the service, in order per organization', async () => {
  const f = platform.fixtures;
  const query = 'mutation($input: CreateFindingInput!) { createFinding(input: $input) { findingEdge { node { referenceId kind } } } }';
  const input = (organizationId) => ({ input: { organizationId, kind: 'OBSERVATION', status: 'OPEN', priority: 'LOW' } });
  const references = [];
  for (const organizationId of [f.organizationId, f.organizationId, f.otherOrganizationId]) {
    references.push((await ok(query, input(organizationId))).createFinding.findingEdge.node.referenceId);
  }
  assert.deepEqual(references, ['FND-006', 'FND-007', 'FND-001']);
});

test('deletes remove the record and what belongs to it', async () => {
  const f = platform.fixtures;
  const { deletedFrameworkId } = (await ok('mutation($input: DeleteFrameworkInput!) { deleteFramework(input: $input) { deletedFrameworkId } }', { input: { frameworkId: f.frameworks.iso27001 } })).deleteFramework;
  assert.equal(deletedFrameworkId, f.frameworks.iso27001);
  for (const id of [f.frameworks.iso27001, f.controls.accessControl]) assert.equal((await ok(NODE, { id })).node, null);
  assert.equal(platform.store.get(f.statements.cloud), undefined);
  const again = await refused('mutation($input: DeleteFrameworkInput!) { deleteFramework(input: $input) { deletedFrameworkId } }', { input: { frameworkId: f.frameworks.iso27001 } });
  assert.match(again, /framework .* not found/);
});

test('viewer gives the person and, on the console, the organization the token acts in', async () => {
  const data = await ok('{ viewer { id email fullName organization { id name } } }');
  assert.deepEqual(data.viewer, {
    id: platform.fixtures.viewerUserId,
    email: 'dana.whitfield@northwind.example',
    fullName: 'Dana Whitfield',
    organization: { id: platform.fixtures.organizationId, name: 'Northwind Analytics' },
  });
  platform.addToken('lonely', { token: 'lonely-token', organizationId: null });
  const lonely = await ok('{ viewer { organization { id } } }', undefined, { token: 'lonely-token' });
  assert.equal(lonely.viewer.organization, null);
});
