// What the tests check of OSCAL documents beyond JSON Schema: NIST's schemas
// validated with ajv (a validator nobody here wrote), and the rules the
// schemas cannot state: every UUID reference resolves within the documents
// written together, IDs are unique, and values with a fixed list in OSCAL
// are from that list.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const Ajv = require('ajv');
const addFormats = require('ajv-formats');

// NIST's release, beside the project (never copied into it).
const SCHEMAS = path.resolve(__dirname, '../../../../shared/oscal/1.2.1');

const MODELS = {
  catalog: 'oscal_catalog_schema.json',
  profile: 'oscal_profile_schema.json',
  'system-security-plan': 'oscal_ssp_schema.json',
  'plan-of-action-and-milestones': 'oscal_poam_schema.json',
};

const validators = {};
// The schema errors of a document, [] when it is valid; the model is its root member.
function schemaErrors(document) {
  const model = Object.keys(document)[0];
  if (!MODELS[model]) return [`unknown model ${model}`];
  if (!validators[model]) {
    // The schemas declare draft-07, ajv's default.
    const ajv = new Ajv({ allErrors: true });
    addFormats(ajv);
    validators[model] = ajv.compile(JSON.parse(fs.readFileSync(path.join(SCHEMAS, MODELS[model]), 'utf8')));
  }
  const validate = validators[model];
  return validate(document) ? [] : validate.errors.map((e) => `${e.instancePath} ${e.message}`);
}

// Every object in the value with the path of keys that leads to it.
function* objects(value, at = []) {
  if (Array.isArray(value)) {
    for (const [i, item] of value.entries()) yield* objects(item, [...at, i]);
  } else if (value && typeof value === 'object') {
    yield [value, at];
    for (const [key, item] of Object.entries(value)) yield* objects(item, [...at, key]);
  }
}

// The fixed lists of OSCAL values the documents use, by the key that holds
// them and, where a key is shared, the key above it.
const ALLOWED = [
  { key: 'state', under: 'implementation-status', values: ['implemented', 'partial', 'planned', 'alternative', 'not-applicable'] },
  { key: 'state', under: 'status', values: ['operational', 'under-development', 'under-major-modification', 'disposition', 'other'] },
  { key: 'status', under: 'risks', values: ['open', 'investigating', 'remediating', 'deviation-requested', 'deviation-approved', 'closed'] },
  { key: 'lifecycle', under: 'remediations', values: ['recommendation', 'planned', 'completed'] },
  { key: 'methods', under: 'observations', values: ['EXAMINE', 'INTERVIEW', 'TEST', 'UNKNOWN'] },
  { key: 'types', under: 'observations', values: ['ssp-statement-issue', 'control-objective', 'mitigation', 'finding', 'historic'] },
  { key: 'type', under: 'actors', values: ['tool', 'assessment-platform', 'party'] },
  { key: 'type', under: 'parties', values: ['person', 'organization'] },
  { key: 'type', under: 'components', values: ['this-system', 'system', 'interconnection', 'software', 'hardware', 'service', 'policy', 'physical', 'process-procedure', 'plan', 'guidance', 'standard', 'validation', 'network'] },
];

// The problems of one set of documents written together, by file name:
// [] when there are none.
function referenceProblems(files) {
  const problems = [];
  const documents = Object.fromEntries(Object.entries(files).map(([name, text]) => [name, JSON.parse(text)]));
  const controlIds = {};  // catalog file -> Set of control IDs
  for (const [name, document] of Object.entries(documents)) {
    const uuids = new Set();
    const ids = new Set();
    for (const [object, at] of objects(document)) {
      const parent = typeof at.at(-1) === 'number' ? at.at(-2) : at.at(-1);
      // A UUID or token ID is defined once in a document (a prop's
      // uuid and a statement's IDs are of other kinds and not used here).
      if (typeof object.uuid === 'string') {
        if (uuids.has(object.uuid)) problems.push(`${name}: uuid ${object.uuid} defined twice`);
        uuids.add(object.uuid);
      }
      if (typeof object.id === 'string' && parent !== 'system-ids') {
        if (ids.has(object.id)) problems.push(`${name}: id ${object.id} defined twice`);
        ids.add(object.id);
      }
      for (const rule of ALLOWED) {
        if (!(rule.key in object) || parent !== rule.under) continue;
        for (const value of [object[rule.key]].flat()) {
          if (!rule.values.includes(value)) problems.push(`${name}: ${at.join('.')}.${rule.key} ${value} is not one of OSCAL's`);
        }
      }
    }
    const model = Object.values(document)[0];
    if (document.catalog) controlIds[name] = new Set((model.controls ?? []).map((c) => c.id));
    const roles = new Set((model.metadata.roles ?? []).map((r) => r.id));
    const resources = new Map((model['back-matter']?.resources ?? []).map((r) => [r.uuid, r]));
    // Every reference by UUID, and every role, is to something the document defines.
    for (const [object, at] of objects(document)) {
      for (const [key, value] of Object.entries(object)) {
        if (!/-uuids?$/.test(key)) continue;
        for (const uuid of [value].flat()) {
          if (!uuids.has(uuid)) problems.push(`${name}: ${at.join('.')}.${key} ${uuid} resolves to nothing`);
        }
      }
      if ('role-id' in object && !roles.has(object['role-id'])) problems.push(`${name}: role ${object['role-id']} undefined`);
      // Props of the project that name a party.
      if (object.name === 'owner' && object.ns && !uuids.has(object.value)) problems.push(`${name}: owner ${object.value} resolves to nothing`);
    }
    // A reference to a resource ("#uuid") names one of its back matter, whose
    // link names a document written with it.
    const linked = (href) => {
      const resource = resources.get(href.replace(/^#/, ''));
      if (!href.startsWith('#') || !resource) {
        problems.push(`${name}: ${href} is no resource of the document`);
        return null;
      }
      const file = resource.rlinks[0].href;
      if (!documents[file]) problems.push(`${name}: ${href} links to ${file}, which was not written`);
      return file;
    };
    if (document.profile) {
      for (const imported of model.imports) {
        const file = linked(imported.href);
        for (const select of [...(imported['include-controls'] ?? []), ...(imported['exclude-controls'] ?? [])]) {
          for (const id of select['with-ids']) {
            if (file && !documents[file]?.catalog.controls.some((c) => c.id === id)) problems.push(`${name}: control ${id} is not in ${file}`);
          }
        }
      }
    }
    if (document['system-security-plan']) {
      const profile = linked(model['import-profile'].href);
      const profileDocument = documents[profile]?.profile;
      const catalogs = (profileDocument?.imports ?? []).map((i) =>
        profileDocument['back-matter'].resources.find((r) => `#${r.uuid}` === i.href).rlinks[0].href);
      for (const requirement of model['control-implementation']['implemented-requirements']) {
        if (!catalogs.some((file) => documents[file]?.catalog.controls.some((c) => c.id === requirement['control-id']))) {
          problems.push(`${name}: control ${requirement['control-id']} is in none of the profile's catalogs`);
        }
      }
    }
  }
  return problems;
}

module.exports = { schemaErrors, referenceProblems, objects };
