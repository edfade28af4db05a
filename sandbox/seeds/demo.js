'use strict';
// The demo seed: one organization's compliance records as a small company
// would keep them, plus the viewer's profiles in three other organizations.
// It is what `make demo` shows and what most end-to-end tests start from;
// the returned fixtures name every record a test may want to address.

const { seedBase } = require('./base');
const { at, day } = require('./time');
const { encodeId } = require('../ids');
const { nextReference } = require('../resolvers/console/finding');

function addPeople(store, organizationId, viewerUserId, viewerProfileId) {
  const person = (minutes, fields) => {
    const user = store.insert('User', { email: fields.emailAddress, fullName: fields.fullName, createdAt: at(minutes) });
    return store.insert('Profile', {
      organizationId,
      userId: user.id,
      state: 'ACTIVE',
      kind: 'EMPLOYEE',
      position: null,
      additionalEmailAddresses: [],
      contractStartDate: null,
      contractEndDate: null,
      role: 'EMPLOYEE',
      createdAt: at(minutes),
      ...fields,
    });
  };
  return {
    dana: viewerProfileId,
    marcus: person(10, { fullName: 'Marcus Oyelaran', emailAddress: 'marcus.oyelaran@northwind.example', position: 'Chief Technology Officer', role: 'ADMIN', contractStartDate: '2019-09-01' }).id,
    priya: person(11, {
      fullName: 'Priya Raman',
      emailAddress: 'priya.raman@northwind.example',
      position: 'Security Engineer',
      additionalEmailAddresses: ['priya@northwind-analytics.example', 'security@northwind.example'],
      contractStartDate: '2022-02-14',
    }).id,
    tomas: person(12, {
      fullName: 'Tomás Ferreira',
      emailAddress: 'tomas.ferreira@pentest-partners.example',
      kind: 'CONTRACTOR',
      position: 'Penetration Tester',
      role: 'AUDITOR',
      contractStartDate: '2023-06-01',
      contractEndDate: '2023-12-31',
    }).id,
    lena: person(13, {
      fullName: 'Lena Vogt',
      emailAddress: 'lena.vogt@privacy-advisors.example',
      kind: 'CONTRACTOR',
      position: 'Data Protection Advisor',
      contractStartDate: '2024-01-01',
      contractEndDate: '2030-06-30',
    }).id,
    ciBot: person(14, { fullName: 'CI Service Account', emailAddress: 'ci@northwind.example', kind: 'SERVICE_ACCOUNT', role: 'VIEWER' }).id,
    kai: person(15, { fullName: 'Kai Nakamura', emailAddress: 'kai.nakamura@northwind.example', kind: null, role: 'EMPLOYEE' }).id,
  };
}

// The viewer's profiles elsewhere: one active with a role, one without a
// role, one inactive (left out of the organization list).
function addOtherOrganizations(store, viewerUserId) {
  const viewer = store.get(viewerUserId);
  const organization = (minutes, name, state, role) => {
    const org = store.insert('Organization', { name, context: null, createdAt: at(minutes) });
    store.insert('Profile', {
      organizationId: org.id,
      userId: viewerUserId,
      fullName: viewer.fullName,
      emailAddress: viewer.email,
      state,
      kind: 'EMPLOYEE',
      position: null,
      additionalEmailAddresses: [],
      contractStartDate: null,
      contractEndDate: null,
      role,
      createdAt: at(minutes + 1),
    });
    return org.id;
  };
  const globex = organization(20, 'Globex Labs', 'ACTIVE', 'ADMIN');
  const umbrella = organization(22, 'Umbrella Research', 'ACTIVE', null);
  const initech = organization(24, 'Initech', 'INACTIVE', 'VIEWER');
  store.insert('Framework', { organizationId: globex, name: 'NIST CSF 2.0', description: 'Cybersecurity Framework', createdAt: at(26) });
  return { globex, umbrella, initech };
}

const FRAMEWORKS = [
  {
    key: 'iso27001',
    name: 'ISO/IEC 27001:2022',
    description: 'Information security, cybersecurity and privacy protection',
    controls: [
      ['policies', 'A.5.1', 'Policies for information security', 'Management approves and publishes the information security policy.', true],
      ['roles', 'A.5.2', 'Information security roles and responsibilities', null, true],
      ['accessControl', 'A.5.15', 'Access control', 'Rules to control access to information are established and reviewed.', true],
      ['cloud', 'A.5.23', 'Information security for use of cloud services', null, false],
      ['awareness', 'A.6.3', 'Information security awareness, education and training', 'Staff receive yearly awareness training.', true],
      ['physicalMonitoring', 'A.7.4', 'Physical security monitoring', null, false, 'No offices: all staff work remotely'],
      ['authentication', 'A.8.5', 'Secure authentication', 'Single sign-on with hardware keys for all staff.', true],
      ['backup', 'A.8.13', 'Information backup', null, false],
      ['cryptography', 'A.8.24', 'Use of cryptography', 'Data is encrypted at rest and in transit.', true],
    ],
  },
  {
    key: 'soc2',
    name: 'SOC 2 Type II',
    description: null,
    controls: [
      ['logicalAccess', 'CC6.1', 'Logical access security', null, false],
      ['monitoring', 'CC7.2', 'System monitoring', 'Alerts on anomalous activity are triaged within one business day.', false],
      ['changeManagement', 'CC8.1', 'Change management', null, true],
    ],
  },
  {
    key: 'gdpr',
    name: 'GDPR',
    description: 'EU General Data Protection Regulation',
    controls: [
      ['records', 'Art. 30', 'Records of processing activities', null, false],
      ['security', 'Art. 32', 'Security of processing', null, true],
      ['breachNotification', 'Art. 33', 'Notification of a personal data breach', 'Breaches are reported to the authority within 72 hours.', false],
    ],
  },
];

function addFrameworks(store, organizationId) {
  const frameworks = {};
  const controls = {};
  let minutes = day(1);
  for (const framework of FRAMEWORKS) {
    const record = store.insert('Framework', { organizationId, name: framework.name, description: framework.description, createdAt: at(minutes++) });
    frameworks[framework.key] = record.id;
    for (const [key, sectionTitle, name, description, bestPractice, justification] of framework.controls) {
      controls[key] = store.insert('Control', {
        frameworkId: record.id,
        sectionTitle,
        name,
        description,
        bestPractice,
        implemented: justification ? 'NOT_IMPLEMENTED' : 'IMPLEMENTED',
        notImplementedJustification: justification ?? null,
        createdAt: at(minutes++),
      }).id;
    }
  }
  return { frameworks, controls };
}

function addRisks(store, organizationId, profiles) {
  const risks = {};
  const rows = [
    ['dataBreach', 'Customer data breach', 'Security', 'MITIGATED', [4, 5, 2, 5], 'Theft or leak of customer analytics data.', 'Reviewed quarterly with the CTO', profiles.priya],
    ['cloudOutage', 'Cloud provider outage', 'Operational', 'TRANSFERRED', [3, 4, 2, 3], null, '', profiles.marcus],
    ['ransomware', 'Ransomware on staff laptops', 'Security', 'MITIGATED', [3, 5, 2, 3], 'Encryption of laptops by malware through phishing.', '', profiles.priya],
    ['keyPerson', 'Key person dependency', 'Organizational', 'ACCEPTED', [3, 3, 3, 3], 'Only one engineer can operate the data pipeline.', 'Hiring planned for Q3', null],
    ['gdpr', 'Non-compliance with GDPR', 'Legal', 'MITIGATED', [2, 5, 1, 4], null, '', profiles.lena],
    ['legacyReporting', 'Legacy reporting service', 'Technical', 'AVOIDED', [4, 3, 1, 1], 'Unsupported runtime in the old reporting service.', 'Service decommissioned', profiles.marcus],
    ['vendorLockIn', 'Vendor lock-in', 'Strategic', 'ACCEPTED', [2, 2, 2, 2], null, '', null],
  ];
  rows.forEach(([key, name, category, treatment, [il, ii, rl, ri], description, note, ownerId], index) => {
    risks[key] = store.insert('Risk', {
      organizationId,
      name,
      category,
      treatment,
      description,
      note,
      inherentLikelihood: il,
      inherentImpact: ii,
      residualLikelihood: rl,
      residualImpact: ri,
      ownerId,
      createdAt: at(day(2) + index * 30),
    }).id;
  });
  return risks;
}

function addFindings(store, organizationId, profiles, risks) {
  const findings = {};
  const rows = [
    ['accessReviews', 'MAJOR_NONCONFORMITY', 'OPEN', 'HIGH', {
      description: 'Quarterly access reviews were not performed in Q3.',
      source: 'Internal audit 2024',
      identifiedOn: '2024-02-12T10:00:00Z',
      dueDate: '2024-04-30T17:00:00Z',
      rootCause: 'The review owner left and the task was not reassigned.',
      correctiveAction: 'Assign the review to the security team and automate reminders.',
      ownerId: profiles.marcus,
      riskId: risks.dataBreach,
    }],
    ['backupTest', 'MINOR_NONCONFORMITY', 'IN_PROGRESS', 'MEDIUM', {
      description: 'The yearly backup restore test was not documented.',
      source: 'Surveillance audit',
      identifiedOn: '2024-02-20T09:30:00Z',
      dueDate: '2024-03-31T17:00:00Z',
      ownerId: profiles.priya,
    }],
    ['awareness', 'OBSERVATION', 'OPEN', 'LOW', {
      description: 'Awareness training completion is at 87%.',
      ownerId: profiles.dana,
    }],
    ['legacyTls', 'EXCEPTION', 'RISK_ACCEPTED', 'LOW', {
      description: 'One customer endpoint still accepts TLS 1.1.',
      source: 'Customer questionnaire',
      identifiedOn: '2024-01-29T14:00:00Z',
      dueDate: '2024-12-31T17:00:00Z',
      ownerId: profiles.marcus,
      riskId: risks.legacyReporting,
      effectivenessCheck: 'Traffic on the endpoint is reviewed monthly.',
    }],
    ['passwordPolicy', 'MINOR_NONCONFORMITY', 'CLOSED', 'MEDIUM', {
      description: 'The password policy allowed eight-character passwords.',
      identifiedOn: '2024-01-15T08:00:00Z',
      rootCause: 'Policy text predates the move to single sign-on.',
      correctiveAction: 'Policy updated to require hardware keys.',
      ownerId: profiles.dana,
      effectivenessCheck: 'Confirmed in the February policy review.',
    }],
  ];
  const texts = ['description', 'source', 'identifiedOn', 'dueDate', 'rootCause', 'correctiveAction', 'effectivenessCheck'];
  rows.forEach(([key, kind, status, priority, fields], index) => {
    findings[key] = store.insert('Finding', {
      organizationId,
      referenceId: nextReference(store, organizationId),
      kind,
      status,
      priority,
      ...Object.fromEntries(texts.map((name) => [name, fields[name] ?? null])),
      ownerId: fields.ownerId ?? null,
      riskId: fields.riskId ?? null,
      createdAt: at(day(3) + index * 45),
    }).id;
  });
  return findings;
}

function addStatementsOfApplicability(store, organizationId, profiles, controls) {
  const iso = store.insert('StateOfApplicability', { organizationId, name: 'ISO 27001 SoA 2024', ownerId: profiles.dana, createdAt: at(day(4)) });
  const soc2 = store.insert('StateOfApplicability', { organizationId, name: 'SOC 2 scope 2024', ownerId: null, createdAt: at(day(4) + 5) });
  const justifications = {
    physicalMonitoring: [false, 'No physical offices; all staff work remotely'],
    cloud: [true, 'All production workloads run on a public cloud'],
    backup: [true, null],
  };
  const statements = {};
  const isoControls = ['policies', 'roles', 'accessControl', 'cloud', 'awareness', 'physicalMonitoring', 'authentication', 'backup', 'cryptography'];
  isoControls.forEach((key, index) => {
    const [applicability, justification] = justifications[key] ?? [true, 'Required by the information security policy'];
    statements[key] = store.insert('ApplicabilityStatement', {
      stateOfApplicabilityId: iso.id,
      controlId: controls[key],
      applicability,
      justification,
      createdAt: at(day(4) + 10 + index),
    }).id;
  });
  return { soas: { iso: iso.id, soc2: soc2.id }, statements };
}

function addWebhooks(store, organizationId) {
  const meetings = store.insert('WebhookSubscription', {
    organizationId,
    endpointUrl: 'https://hooks.northwind.example/varnu/meetings',
    selectedEvents: ['MEETING_CREATED', 'MEETING_UPDATED', 'MEETING_DELETED'],
    createdAt: at(day(5)),
  });
  const vendors = store.insert('WebhookSubscription', {
    organizationId,
    endpointUrl: 'https://ops.northwind.example/webhooks/vendors',
    selectedEvents: ['VENDOR_CREATED'],
    createdAt: at(day(5) + 30),
  });
  const statuses = ['DELIVERED', 'DELIVERED', 'DELIVERED', 'FAILED', 'DELIVERED', 'PENDING'];
  const eventIds = [];
  for (let i = 0; i < 45; i++) {
    eventIds.push(
      store.insert('WebhookEvent', {
        subscriptionId: meetings.id,
        eventType: meetings.selectedEvents[i % 3],
        status: statuses[i % statuses.length],
        createdAt: at(day(6) + i * 90),
      }).id,
    );
  }
  return { webhooks: { meetings: meetings.id, vendors: vendors.id }, webhookEventIds: eventIds };
}

function addAuditLog(store, organizationId, profiles, ids) {
  const apiKey = encodeId('ApiKey', 1);
  const vendor = (n) => encodeId('Vendor', n);
  const rows = [
    [profiles.dana, 'USER', 'core:framework:create', 'Framework', ids.frameworks.iso27001],
    [profiles.dana, 'USER', 'core:framework:create', 'Framework', ids.frameworks.soc2],
    [profiles.priya, 'USER', 'core:control:update', 'Control', ids.controls.accessControl],
    [profiles.priya, 'USER', 'core:risk:create', 'Risk', ids.risks.dataBreach],
    [profiles.marcus, 'USER', 'core:risk:create', 'Risk', ids.risks.cloudOutage],
    [profiles.priya, 'USER', 'core:risk:update', 'Risk', ids.risks.dataBreach],
    [apiKey, 'API_KEY', 'core:vendor:create', 'Vendor', vendor(1)],
    [apiKey, 'API_KEY', 'core:vendor:create', 'Vendor', vendor(2)],
    [profiles.marcus, 'USER', 'core:vendor:update', 'Vendor', vendor(1)],
    [profiles.dana, 'USER', 'core:finding:create', 'Finding', ids.findings.accessReviews],
    [profiles.dana, 'USER', 'core:finding:create', 'Finding', ids.findings.backupTest],
    [profiles.marcus, 'USER', 'core:finding:update', 'Finding', ids.findings.accessReviews],
    [profiles.dana, 'USER', 'core:state-of-applicability:create', 'StateOfApplicability', ids.soas.iso],
    [profiles.marcus, 'USER', 'core:webhook-subscription:create', 'WebhookSubscription', ids.webhooks.meetings],
    ['system', 'SYSTEM', 'core:user:deactivate', 'Profile', profiles.tomas],
    [apiKey, 'API_KEY', 'core:vendor:create', 'Vendor', vendor(3)],
    [profiles.lena, 'USER', 'core:risk:update', 'Risk', ids.risks.gdpr],
    [profiles.dana, 'USER', 'core:document:publish', 'Document', ids.documentVersions.securityPolicy],
  ];
  return rows.map(([actorId, actorType, action, resourceType, resourceId], index) =>
    store.insert('AuditLogEntry', { organizationId, actorId, actorType, action, resourceType, resourceId, createdAt: at(day(7) + index * 17) }).id,
  );
}

function addDocumentVersions(store, organizationId) {
  const doc = (text) =>
    JSON.stringify({ type: 'doc', content: [{ type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text }] }] });
  return {
    securityPolicy: store.insert('DocumentVersion', { organizationId, title: 'Information Security Policy', version: 3, content: doc('Information Security Policy'), createdAt: at(day(6)) }).id,
    acceptableUse: store.insert('DocumentVersion', { organizationId, title: 'Acceptable Use Policy', version: 1, content: doc('Acceptable Use Policy'), createdAt: at(day(6) + 1) }).id,
  };
}

function seedDemo(store) {
  const base = seedBase(store);
  const { organizationId } = base;
  store.update(organizationId, {
    context: {
      product: 'Northwind builds a self-service **analytics platform** for mid-sized retailers.',
      architecture: null,
      team: '',
      processes: 'Changes ship through reviewed pull requests and a staged rollout.',
      customers: 'About 400 retailers in Europe, mostly in Germany and the Netherlands.',
    },
    updatedAt: store.get(organizationId).createdAt,
  });
  const profiles = addPeople(store, organizationId, base.viewerUserId, base.viewerProfileId);
  const others = addOtherOrganizations(store, base.viewerUserId);
  const { frameworks, controls } = addFrameworks(store, organizationId);
  const risks = addRisks(store, organizationId, profiles);
  const findings = addFindings(store, organizationId, profiles, risks);
  const { soas, statements } = addStatementsOfApplicability(store, organizationId, profiles, controls);
  const { webhooks, webhookEventIds } = addWebhooks(store, organizationId);
  const documentVersions = addDocumentVersions(store, organizationId);
  const ids = { frameworks, controls, risks, findings, soas, webhooks, documentVersions };
  const auditLogEntryIds = addAuditLog(store, organizationId, profiles, ids);
  return {
    ...base,
    otherOrganizationId: others.globex,
    organizations: { northwind: organizationId, ...others },
    profiles,
    ...ids,
    statements,
    webhookEventIds,
    auditLogEntryIds,
  };
}

module.exports = { seedDemo };
