'use strict';
// `vrn evidence export` and `verify` against the local platform, checked
// with tools nobody here wrote: sha256sum, tar, cmp and Python's csv and
// tarfile modules.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { usePlatform } = require('./lib/platform');
const { useTmux } = require('./lib/tmux');
const { schemaErrors, referenceProblems } = require('./lib/oscal');

const context = usePlatform(test);
const terminal = useTmux(test);

const TYPES = [
  'applicability-statements', 'audit-log-entries', 'controls', 'findings', 'frameworks', 'organization-context',
  'risks', 'statements-of-applicability', 'users', 'webhook-subscriptions',
];

function tempDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-evidence-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// Every file under the folder, by its path with "/" between steps.
function filesUnder(dir) {
  return fs.readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(dir, path.join(entry.parentPath ?? entry.path, entry.name)).split(path.sep).join('/'))
    .sort();
}

// The OSCAL documents of the seed's organization: a catalog of each
// framework, the profile and SSP of the statement of applicability with
// statements, the POA&M; with the `vrn oscal` command that writes each.
function oscalDocuments(fixtures) {
  return [
    ...Object.values(fixtures.frameworks).map((id) => [`catalog-${id}.json`, ['catalog', '--framework', id]]),
    [`profile-${fixtures.soas.iso}.json`, ['profile', '--soa', fixtures.soas.iso]],
    [`ssp-${fixtures.soas.iso}.json`, ['ssp', '--soa', fixtures.soas.iso]],
    ['poam.json', ['poam', '--org', fixtures.organizationId]],
  ];
}

// The package's oscal/ files, { name: text }.
function oscalFiles(dir) {
  return Object.fromEntries(filesUnder(dir).filter((f) => f.startsWith('oscal/'))
    .map((f) => [f.slice('oscal/'.length), fs.readFileSync(path.join(dir, f), 'utf8')]));
}

const readJSON = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const byBytes = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b));

async function exportTo(run, org, out, ...flags) {
  const r = await run(['evidence', 'export', '--org', org, '--out', out, ...flags]);
  assert.equal(r.status, 0, r.stderr);
  assert.equal(r.stdout, '');
  assert.equal(r.stderr, '', 'no progress in a pipe');
  return r;
}

// Reads every CSV file with Python's csv module and compares each row with
// the record of the JSON file beside it, field path by field path, as the
// CSV output writes a value: null empty, text as it is (with the formula
// guard), other values as compact JSON.
const CSV_CHECK = String.raw`
import csv, json, sys, glob, os
def flat(value, prefix, out):
    if isinstance(value, dict):
        for k, v in value.items(): flat(v, prefix + k + '.', out)
    else:
        out[prefix[:-1]] = value
def cell(value):
    if value is None: return ''
    if isinstance(value, str): return "'" + value if value[:1] in ('=', '+', '-', '@', '\t', '\r') else value
    return json.dumps(value, separators=(',', ':'), ensure_ascii=False)
for name in sorted(glob.glob(os.path.join(sys.argv[1], 'data', '*.csv'))):
    with open(name, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    records = json.load(open(name[:-4] + '.json', encoding='utf-8'))
    header, rows = rows[0], rows[1:]
    assert len(rows) == len(records), name
    for row, record in zip(rows, records):
        fields = {}
        flat(record, '', fields)
        expected = [cell(fields.get(column)) for column in header]
        assert row == expected, (name, row, expected)
    print(os.path.basename(name), len(rows))
`;

test('export writes a folder that sha256sum checks, with every record of every type sorted by ID', async (t) => {
  const { run, platform, fixtures } = context(t);
  const org = fixtures.organizationId;
  const out = path.join(tempDir(t), 'evidence');
  await exportTo(run, org, out);

  const oscal = oscalDocuments(fixtures).map(([name]) => `oscal/${name}`);
  assert.deepEqual(filesUnder(out), [
    'README.md', 'SHA256SUMS',
    ...TYPES.flatMap((type) => [`data/${type}.csv`, `data/${type}.json`]),
    ...oscal,
    'manifest.json',
  ].sort());
  const checked = execFileSync('sha256sum', ['-c', 'SHA256SUMS'], { cwd: out, encoding: 'utf8' });
  assert.equal(checked.split('\n').filter((line) => line.endsWith(': OK')).length, 2 * TYPES.length + oscal.length + 2);

  // Every record of the organization, the children of every parent included.
  const store = platform.store;
  const frameworks = store.all('Framework').filter((f) => f.organizationId === org).map((f) => f.id);
  const soas = store.all('StateOfApplicability').filter((s) => s.organizationId === org).map((s) => s.id);
  const expected = {
    frameworks,
    controls: store.all('Control').filter((c) => frameworks.includes(c.frameworkId)).map((c) => c.id),
    'statements-of-applicability': soas,
    'applicability-statements': store.all('ApplicabilityStatement').filter((s) => soas.includes(s.stateOfApplicabilityId)).map((s) => s.id),
    risks: store.all('Risk').filter((r) => r.organizationId === org).map((r) => r.id),
    findings: store.all('Finding').filter((f) => f.organizationId === org).map((f) => f.id),
    users: store.all('Profile').filter((p) => p.organizationId === org).map((p) => p.id),
    'webhook-subscriptions': store.all('WebhookSubscription').filter((w) => w.organizationId === org).map((w) => w.id),
    'audit-log-entries': store.all('AuditLogEntry').filter((e) => e.organizationId === org).map((e) => e.id),
  };
  for (const [type, ids] of Object.entries(expected)) {
    const records = readJSON(path.join(out, 'data', `${type}.json`));
    assert.ok(ids.length > 0, type);
    assert.deepEqual(records.map((r) => r.id), ids.slice().sort(byBytes), type);
  }
  const context_ = readJSON(path.join(out, 'data', 'organization-context.json'));
  assert.equal(context_.length, 1);
  assert.equal(context_[0].organizationId, org);

  // Every field of the record, as vrn writes JSON.
  const risks = readJSON(path.join(out, 'data', 'risks.json'));
  const risk = risks.find((r) => r.id === fixtures.risks.dataBreach);
  assert.deepEqual(Object.keys(risk), [
    'id', 'name', 'description', 'category', 'treatment', 'note', 'inherentLikelihood', 'inherentImpact',
    'inherentRiskScore', 'residualLikelihood', 'residualImpact', 'residualRiskScore', 'owner', 'organization',
    'createdAt', 'updatedAt',
  ]);
  assert.equal(fs.readFileSync(path.join(out, 'data', 'risks.json'), 'utf8'), `${JSON.stringify(risks, null, 2)}\n`);

  const manifest = readJSON(path.join(out, 'manifest.json'));
  const newest = Object.keys(expected).flatMap((type) => readJSON(path.join(out, 'data', `${type}.json`)))
    .flatMap((r) => [r.createdAt, r.updatedAt]).filter(Boolean).sort().at(-1);
  assert.deepEqual({ ...manifest, files: undefined, vrnVersion: undefined }, {
    formatVersion: 1,
    host: platform.host,
    organization: { id: org, name: 'Northwind Analytics' },
    period: { from: null, to: null },
    asOf: newest,
    redacted: false,
    // The statement of applicability without statements has no profile and no SSP.
    oscalLeftOut: [`profile and SSP of statement of applicability ${fixtures.soas.soc2}: it has no statements`],
    files: undefined,
    vrnVersion: undefined,
  });
  assert.deepEqual(manifest.files.map((f) => f.path), filesUnder(out).filter((f) => f !== 'SHA256SUMS' && f !== 'manifest.json'));
  for (const file of manifest.files) {
    const bytes = fs.readFileSync(path.join(out, file.path));
    assert.equal(file.size, bytes.length, file.path);
    if (file.path.startsWith('data/') && file.path.endsWith('.json')) assert.equal(file.records, JSON.parse(bytes).length, file.path);
    if (file.path.startsWith('oscal/')) assert.equal(file.records, null, file.path);
  }
  const readme = fs.readFileSync(path.join(out, 'README.md'), 'utf8');
  assert.match(readme, /Northwind Analytics/);
  assert.match(readme, /sha256sum -c SHA256SUMS/);
  assert.match(readme, /the whole audit log/);
  for (const file of oscal) assert.ok(readme.includes(`- ${file}\n`), file);
  assert.ok(readme.includes(`- profile and SSP of statement of applicability ${fixtures.soas.soc2}: it has no statements\n`), readme);

  const python = execFileSync('python3', ['-c', CSV_CHECK, out], { encoding: 'utf8' });
  assert.equal(python.trim().split('\n').length, TYPES.length, python);
});

test('the oscal/ documents pass NIST\'s schemas and the reference checks, and are what vrn oscal writes', async (t) => {
  const { run, fixtures } = context(t);
  const dir = tempDir(t);
  const out = path.join(dir, 'evidence');
  await exportTo(run, fixtures.organizationId, out);
  const files = oscalFiles(out);
  for (const [name, text] of Object.entries(files)) assert.deepEqual(schemaErrors(JSON.parse(text)), [], name);
  assert.deepEqual(referenceProblems(files), []);
  for (const [name, args] of oscalDocuments(fixtures)) {
    const r = await run(['oscal', ...args]);
    assert.equal(r.status, 0, r.stderr);
    assert.equal(files[name], r.stdout, name);
  }

  // An organization without findings has no POA&M, and says so.
  const other = path.join(dir, 'other');
  await exportTo(run, fixtures.otherOrganizationId, other);
  assert.ok(!fs.existsSync(path.join(other, 'oscal', 'poam.json')));
  const line = `POA&M: organization ${fixtures.otherOrganizationId} has no findings`;
  assert.ok(readJSON(path.join(other, 'manifest.json')).oscalLeftOut.includes(line));
  assert.ok(fs.readFileSync(path.join(other, 'README.md'), 'utf8').includes(`- ${line}\n`));
  execFileSync('sha256sum', ['-c', '--quiet', 'SHA256SUMS'], { cwd: other });
});

// The command whose --json names each type's declared fields.
const DECLARING = {
  frameworks: ['framework', 'view', 'x'],
  controls: ['control', 'view', 'x'],
  'statements-of-applicability': ['soa', 'view', 'x'],
  'applicability-statements': ['soa', 'statement', 'list', 'x'],
  risks: ['risk', 'view', 'x'],
  findings: ['finding', 'view', 'x'],
  users: ['user', 'view', 'x'],
  'webhook-subscriptions': ['webhook', 'view', 'x'],
  'audit-log-entries': ['audit-log', 'view', 'x'],
};

// {"owner": {"id": {}, "fullName": {}}, ...}: the names --json lists, as keys
// nested as in the record.
function declaredKeys(names) {
  const keys = {};
  for (const name of names) {
    let level = keys;
    for (const step of name.split('.')) level = (level[step] ??= {});
  }
  return keys;
}

function assertKeys(record, keys, where) {
  assert.deepEqual(Object.keys(record), Object.keys(keys), where);
  for (const [key, inner] of Object.entries(keys)) {
    const value = record[key];
    if (Object.keys(inner).length === 0 || value === null) continue;
    for (const item of Array.isArray(value) ? value : [value]) assertKeys(item, inner, `${where}.${key}`);
  }
}

test('each data file holds exactly the fields its record type declares, in declared order', async (t) => {
  const { run, fixtures } = context(t);
  const out = path.join(tempDir(t), 'evidence');
  await exportTo(run, fixtures.organizationId, out);
  for (const [type, args] of Object.entries(DECLARING)) {
    const r = await run([...args, '--json', '']);
    assert.equal(r.status, 1, r.stderr);
    const names = r.stderr.trimEnd().split('\n').slice(2).map((line) => line.trim());
    const keys = declaredKeys(names);
    for (const record of readJSON(path.join(out, 'data', `${type}.json`))) assertKeys(record, keys, type);
  }
});

test('two exports of the same data are the same bytes, as a folder and as a tar.gz, whatever their names', async (t) => {
  const { run, fixtures } = context(t);
  const org = fixtures.organizationId;
  const dir = tempDir(t);
  await exportTo(run, org, path.join(dir, 'first'));
  await exportTo(run, org, `${path.join(dir, 'second')}/`);
  for (const file of filesUnder(path.join(dir, 'first'))) {
    execFileSync('cmp', [path.join(dir, 'first', file), path.join(dir, 'second', file)]);
  }
  await exportTo(run, org, path.join(dir, 'q1.tar.gz'));
  await exportTo(run, org, path.join(dir, 'other name.tar.gz'));
  execFileSync('cmp', [path.join(dir, 'q1.tar.gz'), path.join(dir, 'other name.tar.gz')]);

  // gzip without a name or a time.
  const gz = fs.readFileSync(path.join(dir, 'q1.tar.gz'));
  assert.deepEqual([...gz.subarray(0, 8)], [0x1f, 0x8b, 8, 0, 0, 0, 0, 0]);

  // Files only, sorted by their paths' bytes, owned by 0/0, mode 0644, dated "as of".
  const asOf = readJSON(path.join(dir, 'first', 'manifest.json')).asOf;
  const day = asOf.slice(0, 10);
  const minute = asOf.slice(11, 16);
  const listing = execFileSync('tar', ['-tvf', path.join(dir, 'q1.tar.gz')], { encoding: 'utf8', env: { TZ: 'UTC' } });
  const lines = listing.trimEnd().split('\n');
  const paths = [];
  for (const line of lines) {
    const [mode, owners, , date, time, name] = line.split(/\s+/);
    assert.equal(mode, '-rw-r--r--', line);
    assert.equal(owners, '0/0', line);
    assert.equal(`${date} ${time}`, `${day} ${minute}`, line);
    paths.push(name);
  }
  assert.deepEqual(paths, filesUnder(path.join(dir, 'first')).sort(byBytes));

  // The archive holds the folder's bytes.
  const unpacked = path.join(dir, 'unpacked');
  fs.mkdirSync(unpacked);
  execFileSync('tar', ['-xzf', path.join(dir, 'q1.tar.gz'), '-C', unpacked]);
  for (const file of paths) execFileSync('cmp', [path.join(dir, 'first', file), path.join(unpacked, file)]);
});

test('verify accepts an untouched package and names each file that differs, is missing or is extra', async (t) => {
  const { run, fixtures } = context(t);
  const dir = tempDir(t);
  const good = path.join(dir, 'good');
  await exportTo(run, fixtures.organizationId, good);
  await exportTo(run, fixtures.organizationId, path.join(dir, 'good.tar.gz'));
  for (const target of [good, path.join(dir, 'good.tar.gz')]) {
    const r = await run(['evidence', 'verify', target], { signIn: false });
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout, `All ${23 + oscalDocuments(fixtures).length} files match the manifest and SHA256SUMS.\n`);
    assert.equal(r.stderr, '');
  }

  const cases = [
    ['tampered', (p) => {
      const file = path.join(p, 'data/risks.csv');
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('Security', 'Sécurity'));
    }, 'differs: data/risks.csv (SHA-256, size)'],
    ['a row added', (p) => fs.appendFileSync(path.join(p, 'data/risks.csv'), 'x\r\n'), 'differs: data/risks.csv (SHA-256, size, records)'],
    ['a record added', (p) => {
      const file = path.join(p, 'data/users.json');
      const users = readJSON(file);
      fs.writeFileSync(file, `${JSON.stringify([...users, users[0]], null, 2)}\n`);
    }, 'differs: data/users.json (SHA-256, size, records)'],
    ['missing', (p) => fs.rmSync(path.join(p, 'data/findings.json')), 'missing: data/findings.json'],
    ['an OSCAL document tampered', (p) => {
      const file = path.join(p, 'oscal/poam.json');
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('"open"', '"closed"'));
    }, 'differs: oscal/poam.json (SHA-256, size)'],
    ['an OSCAL document missing', (p) => fs.rmSync(path.join(p, `oscal/ssp-${fixtures.soas.iso}.json`)), `missing: oscal/ssp-${fixtures.soas.iso}.json`],
    ['extra', (p) => fs.writeFileSync(path.join(p, 'data/notes.txt'), 'hi\n'), 'extra: data/notes.txt'],
    ['manifest missing', (p) => fs.rmSync(path.join(p, 'manifest.json')), 'missing: manifest.json'],
  ];
  for (const [name, change, line] of cases) {
    const copy = path.join(dir, name);
    fs.cpSync(good, copy, { recursive: true });
    change(copy);
    const r = await run(['evidence', 'verify', copy], { signIn: false });
    assert.equal(r.status, 1, name);
    assert.equal(r.stdout, `${line}\n`, name);
    assert.equal(r.stderr, 'Error: the package does not match its manifest: 1 file\n', name);
  }
});

// Archives written by Python's tarfile, from the folder of a good package.
const TARFILE = String.raw`
import tarfile, sys, os, io
folder, out, kind = sys.argv[1], sys.argv[2], sys.argv[3]
with tarfile.open(out, 'w:gz', format=tarfile.PAX_FORMAT if kind == 'pax' else tarfile.USTAR_FORMAT) as tar:
    for root, _, names in os.walk(folder):
        for name in sorted(names):
            full = os.path.join(root, name)
            tar.add(full, arcname=os.path.relpath(full, folder))
    def add(name, data=b'', type=tarfile.REGTYPE, link=''):
        info = tarfile.TarInfo(name)
        info.type, info.size, info.linkname = type, len(data), link
        tar.addfile(info, io.BytesIO(data))
    if kind == 'extra': add('data/extra.csv', b'a\r\n')
    if kind == 'absolute': add('/tmp/evil', b'x')
    if kind == 'parent': add('data/../../evil', b'x')
    if kind == 'symlink': add('data/link', type=tarfile.SYMTYPE, link='/etc/passwd')
    if kind == 'pax': add('data/caf\u00e9.csv', b'')
`;

test('verify reads an archive as outside input: extra files are named, unsafe entries refused', async (t) => {
  const { run, fixtures } = context(t);
  const dir = tempDir(t);
  const good = path.join(dir, 'good');
  await exportTo(run, fixtures.organizationId, good);
  const cases = [
    ['plain', 0, `All ${23 + oscalDocuments(fixtures).length} files match the manifest and SHA256SUMS.\n`, ''],
    ['extra', 1, 'extra: data/extra.csv\n', 'Error: the package does not match its manifest: 1 file\n'],
    ['absolute', 1, '', 'Error: cannot read {}: the archive holds an unsafe path /tmp/evil\n'],
    ['parent', 1, '', 'Error: cannot read {}: the archive holds an unsafe path data/../../evil\n'],
    ['symlink', 1, '', 'Error: cannot read {}: the archive entry data/link is a symbolic link\n'],
    ['pax', 1, '', 'Error: cannot read {}: the archive entry ././@PaxHeader is not a regular file\n'],
  ];
  for (const [kind, status, stdout, stderr] of cases) {
    const archive = path.join(dir, `${kind}.tar.gz`);
    execFileSync('python3', ['-c', TARFILE, good, archive, kind]);
    const r = await run(['evidence', 'verify', archive], { signIn: false });
    assert.equal(r.status, status, kind);
    assert.equal(r.stdout, stdout, kind);
    assert.equal(r.stderr, stderr.replace('{}', archive), kind);
  }
});

test('a failure mid-export leaves nothing behind and exits 1', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  for (const name of ['evidence', 'evidence.tar.gz']) {
    platform.reset();
    const dir = tempDir(t);
    platform.maxPageSize = 2;
    // Some pages are answered, then one fails.
    platform.inject([{ delayMs: 1, times: 6 }, { status: 500, body: 'boom' }]);
    const r = await run(['evidence', 'export', '--org', fixtures.organizationId, '--out', path.join(dir, name)]);
    assert.equal(r.status, 1, name);
    assert.match(r.stderr, /^Error: .*500/, name);
    assert.ok(requests().length > 7, name);
    assert.deepEqual(fs.readdirSync(dir), [], name);
  }
});

test('an existing target is refused unless --force, which replaces it', async (t) => {
  const { run, fixtures, requests } = context(t);
  const dir = tempDir(t);
  for (const name of ['evidence', 'evidence.tar.gz']) {
    const target = path.join(dir, name);
    fs.mkdirSync(target);
    fs.writeFileSync(path.join(target, 'old.txt'), 'old\n');
    const before = requests().length;
    let r = await run(['evidence', 'export', '--org', fixtures.organizationId, '--out', target]);
    assert.equal(r.status, 1, name);
    assert.equal(r.stderr, `Error: ${target} already exists; pass --force to replace it\n`, name);
    assert.equal(requests().length, before, 'refused before anything is fetched');
    assert.ok(fs.existsSync(path.join(target, 'old.txt')));

    r = await run(['evidence', 'export', '--org', fixtures.organizationId, '--out', target, '--force']);
    assert.equal(r.status, 0, r.stderr);
    r = await run(['evidence', 'verify', target], { signIn: false });
    assert.equal(r.status, 0, r.stdout);
    assert.deepEqual(fs.readdirSync(dir).sort(), ['evidence', 'evidence.tar.gz'].filter((n) => n <= name), name);
  }
});

test('the audit log is read newest first and the walk stops before --from; both days are included', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  const org = fixtures.organizationId;
  const insert = (createdAt) => platform.store.insert('AuditLogEntry', {
    organizationId: org, actorId: fixtures.profiles.dana, actorType: 'USER', action: 'core:risk:update',
    resourceType: 'Risk', resourceId: fixtures.risks.dataBreach, createdAt,
  }).id;
  const inside = [insert('2024-03-01T00:00:00Z'), insert('2024-03-15T12:00:00Z'), insert('2024-03-31T23:59:59Z')];
  insert('2024-04-01T00:00:00Z');
  insert('2024-02-29T23:59:59Z');
  platform.maxPageSize = 2;
  const out = path.join(tempDir(t), 'q1');
  await exportTo(run, org, out, '--from', '2024-03-01', '--to', '2024-03-31');
  const entries = readJSON(path.join(out, 'data', 'audit-log-entries.json'));
  assert.deepEqual(entries.map((e) => e.id), inside.slice().sort(byBytes));
  const manifest = readJSON(path.join(out, 'manifest.json'));
  assert.deepEqual(manifest.period, { from: '2024-03-01', to: '2024-03-31' });

  const audit = requests().filter((r) => r.body.query.includes('auditLogEntries'));
  assert.ok(audit.every((r) => r.body.variables.orderBy.field === 'CREATED_AT' && r.body.variables.orderBy.direction === 'DESC'));
  // Five entries newest first, two a page: the page holding the entry before
  // --from is the last read, not the 18 older entries' pages. The page after
  // it was asked for while it was read, and is thrown away.
  assert.equal(audit.length, 4);
});

// The platform answers one request at a time: a page read twice (once for
// the data files, once for the OSCAL documents) holds up every other list.
// The catalogs and the POA&M are made from the data files' pages; the
// profiles and SSPs read their statements and controls themselves.
test('the export reads the frameworks, risks and findings once', async (t) => {
  const { run, platform, fixtures, requests } = context(t);
  platform.maxPageSize = 2;
  await exportTo(run, fixtures.organizationId, path.join(tempDir(t), 'once'));
  const pages = requests().flatMap((r) => {
    const connection = r.body.query.match(/(frameworks|risks|findings)\(first: \$first/);
    return connection ? [JSON.stringify([connection[1], r.body.variables.id, r.body.variables.after ?? null])] : [];
  });
  assert.deepEqual(pages.filter((page, i) => pages.indexOf(page) !== i), []);
  assert.ok(pages.filter((page) => page.startsWith('["findings"')).length > 2);
});

test('--from and --to must be days, in order', async (t) => {
  const { run, fixtures, requests } = context(t);
  const out = path.join(tempDir(t), 'x');
  const cases = [
    [['--from', '2024-3-01'], 'Error: invalid day for --from: "2024-3-01"; use 2027-03-31\n'],
    [['--to', '2024-02-30'], 'Error: invalid day for --to: "2024-02-30"; use 2027-03-31\n'],
    [['--from', '2024-03-02', '--to', '2024-03-01'], 'Error: --from is after --to\n'],
  ];
  for (const [flags, stderr] of cases) {
    const r = await run(['evidence', 'export', '--org', fixtures.organizationId, '--out', out, ...flags]);
    assert.equal(r.status, 1, flags.join(' '));
    assert.equal(r.stderr, stderr);
  }
  assert.equal(requests().length, 0);
  assert.equal(fs.existsSync(out), false);
});

test('--redact gives every address one pseudonym, numbered in the order of the sorted addresses', async (t) => {
  const { run, fixtures } = context(t);
  const dir = tempDir(t);
  const plain = path.join(dir, 'plain');
  const redacted = path.join(dir, 'redacted');
  // Addresses in a text the POA&M holds: one of a user, one that only the finding names.
  const action = 'Retest with auditor@external-audit.example; results to priya.raman@northwind.example.';
  const updated = await run(['finding', 'update', fixtures.findings.backupTest, '--corrective-action', action]);
  assert.equal(updated.status, 0, updated.stderr);
  await exportTo(run, fixtures.organizationId, plain);
  await exportTo(run, fixtures.organizationId, redacted, '--redact');

  const ADDRESS = /[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}/g;
  const addresses = new Set();
  const recordFiles = filesUnder(plain).filter((f) => f.startsWith('data/') || f.startsWith('oscal/'));
  assert.ok(fs.readFileSync(path.join(plain, 'oscal', 'poam.json'), 'utf8').includes('auditor@external-audit.example'));
  for (const file of recordFiles) {
    for (const match of fs.readFileSync(path.join(plain, file), 'utf8').matchAll(ADDRESS)) addresses.add(match[0].toLowerCase());
  }
  const sorted = [...addresses].sort();
  assert.ok(sorted.length >= 5);
  const pseudonym = (address) => `person-${String(sorted.indexOf(address.toLowerCase()) + 1).padStart(3, '0')}@redacted.invalid`;
  for (const file of recordFiles) {
    const expected = fs.readFileSync(path.join(plain, file), 'utf8').replace(ADDRESS, pseudonym);
    assert.equal(fs.readFileSync(path.join(redacted, file), 'utf8'), expected, file);
  }
  const users = readJSON(path.join(redacted, 'data', 'users.json'));
  assert.ok(users.every((u) => /^person-\d{3}@redacted\.invalid$/.test(u.emailAddress)));
  assert.equal(readJSON(path.join(redacted, 'manifest.json')).redacted, true);
  // The redacted OSCAL is still valid.
  const oscal = oscalFiles(redacted);
  for (const [name, text] of Object.entries(oscal)) assert.deepEqual(schemaErrors(JSON.parse(text)), [], name);
  assert.deepEqual(referenceProblems(oscal), []);
  execFileSync('sha256sum', ['-c', 'SHA256SUMS'], { cwd: redacted });
  const r = await run(['evidence', 'verify', redacted], { signIn: false });
  assert.equal(r.status, 0, r.stdout);
});

test('at a terminal the progress line tells of the lists under way with their counts, and leaves no trace', async (t) => {
  const { platform, fixtures, home } = context(t);
  platform.maxPageSize = 5;
  platform.inject({ delayMs: 800, times: 40 });
  const out = path.join(home.home, 'evidence');
  const pane = terminal.pane(home.home);
  t.after(() => pane.close());
  pane.vrnWith({ VARNU_HOST: platform.host, VARNU_TOKEN: platform.tokens.full, SSL_CERT_FILE: platform.caFile },
    'evidence', 'export', '--org', fixtures.organizationId, '--out', out);
  // The audit log's 18 entries come 5 a page, beside the other lists.
  await pane.waitFor('the progress line', () => /Fetching [a-z ]+… \d+, \d other lists?/.test(pane.screen()));
  await pane.waitForScreen('Fetching audit log entries… 15');
  const { status } = await pane.result();
  assert.equal(status, 0, pane.screen());
  assert.ok(!pane.screen().includes('Fetching'), pane.screen());
  execFileSync('sha256sum', ['-c', '--quiet', 'SHA256SUMS'], { cwd: out });
  assert.ok(!fs.readFileSync(path.join(out, 'README.md'), 'utf8').includes('Fetching'));
});
