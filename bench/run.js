#!/usr/bin/env node
'use strict';
// The benchmark suite: every figure measured side by side with its anchors
// in the same run, printed as one table of medians (with minimum and
// maximum) and ratios, then the targets and whether they hold.
//
//   node bench/run.js [--build DIR] [--rows start-up,request,list,slow-link,markdown,memory,oscal] [--out FILE]
//
// `make bench` installs the tools, builds DIR (default build/) and runs this.
// The table is also written to FILE (default DIR/bench/results.md).

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const { interleaved, peakMemory, summary } = require('./lib/measure');
const { startPlatform } = require('./lib/platform');
const { formatSeconds, formatBytes, formatRate, formatRatio, markdownTable } = require('./lib/table');
const { sentDocuments } = require('../sandbox/documents');

const REPO = path.resolve(__dirname, '..');
const ROW_NAMES = ['start-up', 'request', 'list', 'slow-link', 'markdown', 'memory', 'oscal', 'evidence'];
// The long list at three sizes, each with its own number of rounds; gh and
// the curl loop run at LIST_LIMIT only (their page documents are made for
// it), and so does the slow link.
const LIST_SIZES = [
  { size: 1000, rounds: 10, runs: 2 },
  { size: 10000, rounds: 5, runs: 1 },
  { size: 100000, rounds: 3, runs: 1 },
];
const LIST_LIMIT = 10000;
const PAGE_SIZE = 100;
// The slow link: every answer 20 ms late, plus its size at 10 Mbit/s.
const SLOW_LINK = { linkDelayMs: 20, linkMbitPerSecond: 10 };
// Peak memory of the longest list may exceed its output by this much.
const MEMORY_OVER_OUTPUT = 16 * 1024 * 1024;
const LARGE_MARKDOWN = 5 * 1024 * 1024;
const SMALL_MARKDOWN = 5 * 1024;
const MiB = 1024 * 1024;

// The document vrn sends for each page of the audit log, as vrn itself lists
// it (`vrn __documents`), for the floor client and the curl loop; gh sends
// the same selection. Set in main.
let AUDIT_LOG_PAGE;

// gh pages with $endCursor only, from the start of the list on. Started
// after the newest entries of the DESC order, it reads the same 100 pages of
// 100 entries as vrn (the oldest 10 000), newest page first.
const GH_PAGE = `query($id: ID!, $endCursor: CursorKey) {
  node(id: $id) {
    __typename
    ... on Organization {
      auditLogEntries(first: ${PAGE_SIZE}, after: $endCursor, orderBy: {field: CREATED_AT, direction: DESC}) {
        totalCount
        edges { node { id actorId actorType action resourceType resourceId createdAt } }
        pageInfo { hasNextPage endCursor }
      }
    }
  }
}`;

const SMALL_QUERY = 'query { viewer { id } }';

function parseArguments(argv) {
  const options = { build: path.join(REPO, 'build'), rows: ROW_NAMES, out: null };
  for (let i = 0; i < argv.length; i += 2) {
    const value = argv[i + 1];
    if (value === undefined) throw new Error(`${argv[i]} needs a value`);
    if (argv[i] === '--build') options.build = path.resolve(value);
    else if (argv[i] === '--rows') options.rows = value.split(',');
    else if (argv[i] === '--out') options.out = path.resolve(value);
    else throw new Error(`unknown argument ${JSON.stringify(argv[i])}`);
  }
  for (const row of options.rows) {
    if (!ROW_NAMES.includes(row)) throw new Error(`unknown row ${JSON.stringify(row)}: expected ${ROW_NAMES.join(', ')}`);
  }
  options.out ??= path.join(options.build, 'bench', 'results.md');
  return options;
}

function program(file) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: run make bench (it builds the bench programs)`);
  return file;
}

function firstLine(argv) {
  try {
    return execFileSync(argv[0], argv.slice(1), { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).split('\n')[0].trim();
  } catch {
    return 'unknown';
  }
}

function machine() {
  const release = fs.readFileSync('/etc/os-release', 'utf8');
  const pretty = /^PRETTY_NAME="?([^"\n]*)"?/m.exec(release)?.[1] ?? os.type();
  const cpu = os.cpus()[0]?.model?.trim() ?? 'unknown CPU';
  return `${cpu}, ${os.cpus().length} cores, ${Math.round(os.totalmem() / 2 ** 30)} GiB, ${pretty}, Linux ${os.release()}`;
}

function packageVersion(name) {
  try {
    return JSON.parse(fs.readFileSync(path.join(__dirname, 'node_modules', name, 'package.json'), 'utf8')).version;
  } catch {
    return 'missing';
  }
}

class Report {
  constructor() {
    this.figures = [];
    this.targets = [];
    this.missed = [];
    this.notes = [];
  }

  // One line of the figures table; `ratios` are texts such as "1.3x hello".
  figure(row, name, { median, min, max, count }, format, ratios = [], extra = '') {
    this.figures.push([row, name, format(median), format(min), format(max), count, ratios.join(', '), extra]);
  }

  // `why`, for a target with a known reason to miss, is printed under the
  // table only when this run misses it, so the reasons never contradict the
  // figures beside them.
  target(text, measured, holds, why = '') {
    this.targets.push([text, measured, holds ? 'yes' : '**no**']);
    if (!holds) this.missed.push(`${text} (${measured}): ${why || 'no known reason; look at the figures above.'}`);
  }

  text(header) {
    const parts = [header, ''];
    parts.push(markdownTable(['row', 'command', 'median', 'min', 'max', 'n', 'ratio', 'notes'], this.figures));
    parts.push('', markdownTable(['target', 'measured', 'holds'], this.targets));
    if (this.missed.length) parts.push('', 'Where targets are missed in this run:', '', ...this.missed.map((line) => `- ${line}`));
    if (this.notes.length) parts.push('', ...this.notes.map((note) => `- ${note}`));
    return `${parts.join('\n')}\n`;
  }
}

// "1.30x hello-world": the command's median over the anchor's. Below one the
// command is faster, and the text says how many times (as "45x faster").
function ratioText(command, anchor, anchorName) {
  const ratio = command.median / anchor.median;
  return ratio >= 1 ? `${formatRatio(ratio)} ${anchorName}` : `${formatRatio(1 / ratio)} faster than ${anchorName}`;
}

// The floor is a C++ hello-world built with the project's flags and linked
// as C++ programs usually are, against the shared C++ runtime; the same
// program linked as vrn is (the runtime from its static archive) shows what
// is left of vrn's start-up once the runtime is no longer loaded.
function startUpRow(report, { vrn, hello, helloStatic, env }) {
  const staticName = 'hello-world (C++, static runtime as vrn)';
  const commands = [
    { name: 'hello-world (C++, same flags)', argv: [hello] },
    { name: staticName, argv: [helloStatic] },
    { name: 'vrn version', argv: [vrn, 'version'] },
    { name: 'vrn --help', argv: [vrn, '--help'] },
    { name: 'vrn config get editor', argv: [vrn, 'config', 'get', 'editor'] },
    { name: 'vrn __complete risk l', argv: [vrn, '__complete', 'risk', 'l'] },
    { name: 'gh --version', argv: ['gh', '--version'] },
  ];
  const times = interleaved(commands, { rounds: 10, runs: 10, warmup: 5, env });
  const floor = times.get(commands[0].name);
  const staticFloor = times.get(staticName);
  const gh = times.get('gh --version');
  for (const command of commands) {
    const figure = times.get(command.name);
    let ratios = [];
    if (command.name.startsWith('vrn')) {
      ratios = [ratioText(figure, floor, 'hello-world'), ratioText(figure, staticFloor, 'the static hello-world'), ratioText(figure, gh, 'gh')];
    } else if (command !== commands[0]) {
      ratios = [ratioText(figure, floor, 'hello-world')];
    }
    report.figure('start-up', command.name, figure, formatSeconds, ratios);
  }
  for (const [name, limit] of [['vrn version', 1.2], ['vrn --help', 2], ['vrn __complete risk l', 2]]) {
    const figure = times.get(name);
    report.target(`${name}: within ${limit}x of hello-world`, formatRatio(figure.median / floor.median), figure.median <= limit * floor.median);
    report.target(`${name}: at least 20x faster than gh --version`, formatRatio(gh.median / figure.median), gh.median >= 20 * figure.median);
  }
}

async function requestRow(report, { vrn, env, platform }) {
  // curl sends exactly what vrn sent: the body and the three headers,
  // taken from the platform's request log, and the same Accept-Encoding
  // (--compressed: every coding of the same libcurl).
  execFileSync(vrn, ['api', SMALL_QUERY], { env, stdio: 'ignore' });
  const sent = await platform.lastRequest();
  const curl = [
    'curl', '-q', '-sS', '--fail', '--cacert', platform.info.caFile,
    '-H', 'Content-Type: application/json', '-H', `Authorization: ${sent.headers.authorization}`,
    '-H', `User-Agent: ${sent.headers['user-agent']}`, '-H', 'Accept:', '--compressed',
    '--data-binary', sent.rawBody, `${platform.info.url}/api/console/v1/graphql`,
  ];
  const commands = [
    { name: `vrn api '${SMALL_QUERY}'`, argv: [vrn, 'api', SMALL_QUERY] },
    { name: 'curl, the same request', argv: curl },
  ];
  const times = interleaved(commands, { rounds: 10, runs: 5, warmup: 5, env });
  const [ours, anchor] = commands.map((command) => times.get(command.name));
  report.figure('one request', commands[0].name, ours, formatSeconds, [ratioText(ours, anchor, 'curl')]);
  report.figure('one request', commands[1].name, anchor, formatSeconds);
  report.target('one request: within 1.1x of curl', formatRatio(ours.median / anchor.median), ours.median <= 1.1 * anchor.median);
}

// The floor client's arguments for `size` entries: the page document and
// every variable but the cursor, which it sets itself page by page.
function floorArgv({ floor, platform, organizationId }, size, acceptEncoding) {
  const { info } = platform;
  const argv = [floor, `${info.url}/api/console/v1/graphql`, info.caFile, info.tokens.full, String(size / PAGE_SIZE), JSON.stringify(AUDIT_LOG_PAGE), JSON.stringify({ id: organizationId, first: PAGE_SIZE })];
  return acceptEncoding === undefined ? argv : [...argv, acceptEncoding];
}

// The commands of the long list at `size` entries, each writing its output
// to a file of its own (so that the table goes to a file, as piped output
// does, and the output's size can be read); gh, the curl loop and the
// other output forms at LIST_LIMIT only. `identity` adds the floor without
// compression.
function listCommands(context, size, { anchors = size === LIST_LIMIT, identity = false, formats = size === LIST_LIMIT } = {}) {
  const { vrn, platform, organizationId, total, work } = context;
  const { info } = platform;
  const token = info.tokens.full;
  const out = (name) => path.join(work, `${name}-${size}.out`);
  const list = [vrn, 'audit-log', 'list', '--org', organizationId, '--limit', String(size)];
  const commands = [
    { name: `vrn audit-log list --limit ${size} -o json`, argv: [...list, '-o', 'json'], stdout: out('json') },
    { name: `vrn audit-log list --limit ${size} > file (table)`, argv: list, stdout: out('table') },
    { name: 'floor: C on libcurl, one connection', argv: floorArgv(context, size), stdout: out('floor') },
  ];
  if (identity) {
    commands.push({ name: 'floor, uncompressed answers', argv: floorArgv(context, size, 'identity'), stdout: out('floor-identity') });
  }
  if (formats) {
    // The other forms scripts read: JSON of a few fields (a document of its
    // own), CSV and TSV of the table's columns.
    commands.push(
      { name: `vrn audit-log list --limit ${size} --json id,action,createdAt`, argv: [...list, '--json', 'id,action,createdAt'], stdout: out('json-fields') },
      { name: `vrn audit-log list --limit ${size} -o csv`, argv: [...list, '-o', 'csv'], stdout: out('csv') },
      { name: `vrn audit-log list --limit ${size} -o tsv`, argv: [...list, '-o', 'tsv'], stdout: out('tsv') },
    );
  }
  if (anchors) {
    // The DESC cursor just before the oldest LIST_LIMIT entries: cursors are
    // positions in the sorted list (sandbox/connection.js).
    const { encodeCursor } = require('../sandbox/connection');
    const ghStart = encodeCursor(total - LIST_LIMIT - 1);
    commands.push(
      {
        name: 'gh api graphql --paginate',
        argv: ['gh', 'api', 'graphql', '--paginate', '-H', `Authorization: Bearer ${token}`, '-f', `id=${organizationId}`, '-f', `endCursor=${ghStart}`, '-f', `query=${GH_PAGE}`],
        stdout: out('gh'),
      },
      {
        name: 'curl loop, a connection a page',
        argv: ['bash', path.join(__dirname, 'curl-pages.sh'), `${info.url}/api/console/v1/graphql`, info.caFile, token, organizationId, String(LIST_LIMIT / PAGE_SIZE), JSON.stringify(AUDIT_LOG_PAGE)],
        stdout: out('curl-loop'),
      },
    );
  }
  return commands;
}

// How many requests and connections each command used (one run each, which
// also warms the platform's caches), and whether vrn still sends the page
// document the floor and the curl loop send.
async function listUsage(report, { env, platform }, commands) {
  const usage = new Map();
  for (const command of commands) {
    const before = await platform.state();
    const output = fs.openSync(command.stdout, 'w');
    try {
      execFileSync(command.argv[0], command.argv.slice(1), { env, stdio: ['ignore', output, 'pipe'] });
    } finally {
      fs.closeSync(output);
    }
    const after = await platform.state();
    usage.set(command.name, { connections: after.connections - before.connections, requests: after.requests - before.requests });
  }
  return usage;
}

const perThousand = (figure, size) => `${formatSeconds(figure.median / (size / 1000))} per 1 000`;
// "100 000": a count of entries, grouped by thousands.
const entries = (count) => count.toLocaleString('en').replace(/,/g, ' ');

async function listRows(report, context) {
  let measured = null;
  for (const { size, rounds, runs } of LIST_SIZES) {
    const commands = listCommands(context, size, { identity: size === LIST_LIMIT });
    const usage = await listUsage(report, context, commands);
    const times = interleaved(commands, { rounds, runs, warmup: 1, env: context.env });
    const figure = (name) => times.get(name);
    const [json, table, floor] = commands.map((command) => figure(command.name));
    const gh = figure('gh api graphql --paginate');
    const loop = figure('curl loop, a connection a page');
    const identity = figure('floor, uncompressed answers');
    const row = `a long list, ${entries(size)}`;
    for (const command of commands) {
      const own = figure(command.name);
      let ratios = [];
      if (command === commands[0]) {
        ratios = [ratioText(own, floor, 'the floor')];
        if (gh) ratios.push(ratioText(own, gh, 'gh'), ratioText(own, loop, 'curl loop'));
      } else if (command === commands[1]) {
        ratios = [ratioText(own, json, 'JSON'), ratioText(own, floor, 'the floor')];
        if (gh) ratios.push(ratioText(own, gh, 'gh'));
      } else if (command === commands[2] && identity) {
        ratios = [ratioText(own, identity, 'uncompressed')];
      } else if (command.name.startsWith('vrn')) {
        ratios = [ratioText(own, floor, 'the floor'), ratioText(own, json, 'JSON')];
      }
      const { requests, connections } = usage.get(command.name);
      report.figure(row, command.name, own, formatSeconds, ratios, `${perThousand(own, size)}; ${requests} requests, ${connections} connection(s)`);
    }
    if (size === LIST_LIMIT) {
      measured = commands;
      report.target(`long list ${entries(size)}: JSON within 1.15x the floor`, formatRatio(json.median / floor.median), json.median <= 1.15 * floor.median);
      report.target(`long list ${entries(size)}: table within 1.15x JSON`, formatRatio(table.median / json.median), table.median <= 1.15 * json.median);
      for (const command of commands.slice(3).filter((c) => c.name.startsWith('vrn'))) {
        const own = figure(command.name);
        const form = command.name.slice(`vrn audit-log list --limit ${size} `.length);
        report.target(`long list ${entries(size)}: ${form} within 1.15x the floor`, formatRatio(own.median / floor.median), own.median <= 1.15 * floor.median);
      }
      report.target('long list: at least 3x faster than gh', formatRatio(gh.median / json.median), gh.median >= 3 * json.median,
        `the floor client, which decodes nothing, is itself ${formatRatio(gh.median / floor.median)} faster than gh here, since the platform and the link take most of the time; 3x needs a faster platform, not a faster client.`);
      report.target('long list: faster than the curl loop', formatRatio(loop.median / json.median), loop.median > json.median);
      const { connections, requests } = usage.get(commands[0].name);
      report.target('long list: one connection for all pages', `${connections} for ${requests} requests`, connections === 1);
    }
  }
  return measured;
}

// The bytes of one page of 100 entries as they cross the link, uncompressed
// and in the codings vrn (br) and gh (gzip) get.
async function pageBytes({ platform, organizationId }) {
  const https = require('node:https');
  const { info } = platform;
  const body = JSON.stringify({ query: AUDIT_LOG_PAGE, variables: { id: organizationId, first: PAGE_SIZE } });
  const ca = fs.readFileSync(info.caFile);
  const sizes = {};
  for (const coding of ['identity', 'br', 'gzip']) {
    sizes[coding] = await new Promise((resolve, reject) => {
      const headers = { 'content-type': 'application/json', authorization: `Bearer ${info.tokens.full}`, 'accept-encoding': coding };
      const req = https.request(`${info.url}/api/console/v1/graphql`, { method: 'POST', headers, ca, agent: false }, (res) => {
        let bytes = 0;
        res.on('data', (chunk) => { bytes += chunk.length; });
        res.on('end', () => resolve(bytes));
      });
      req.on('error', reject);
      req.end(body);
    });
  }
  return sizes;
}

// The 10 000 entries again over a slow link (SLOW_LINK), where each page's
// bytes count: vrn and gh (both get compressed pages), the floor, and the
// floor with uncompressed pages, which shows what compression buys.
async function slowLinkRow(report, context) {
  const { platform, env } = context;
  const all = listCommands(context, LIST_LIMIT, { identity: true });
  const pick = ['vrn audit-log list --limit 10000 -o json', 'gh api graphql --paginate', 'floor: C on libcurl, one connection', 'floor, uncompressed answers'];
  const commands = pick.map((name) => all.find((command) => command.name === name));
  const sizes = await pageBytes(context);
  await platform.configure(SLOW_LINK);
  try {
    const times = interleaved(commands, { rounds: 3, runs: 1, warmup: 0, env });
    const [ours, gh, floor, identity] = commands.map((command) => times.get(command.name));
    const row = 'long list, slow link';
    report.figure(row, commands[0].name, ours, formatSeconds, [ratioText(ours, gh, 'gh'), ratioText(ours, floor, 'the floor')], perThousand(ours, LIST_LIMIT));
    report.figure(row, commands[1].name, gh, formatSeconds, [], perThousand(gh, LIST_LIMIT));
    report.figure(row, commands[2].name, floor, formatSeconds, [ratioText(floor, identity, 'uncompressed')], perThousand(floor, LIST_LIMIT));
    report.figure(row, commands[3].name, identity, formatSeconds, [], perThousand(identity, LIST_LIMIT));
    report.target('long list, slow link: faster than gh', formatRatio(gh.median / ours.median), ours.median < gh.median);
    const kib = (count) => `${(count / 1024).toFixed(1)} KiB`;
    report.notes.push(`Slow link: every answer ${SLOW_LINK.linkDelayMs} ms late plus its size at ${SLOW_LINK.linkMbitPerSecond} Mbit/s (sandbox --link-delay-ms, --link-mbit). A page of ${PAGE_SIZE} entries is ${kib(sizes.identity)}, ${kib(sizes.br)} as br (vrn, the floor), ${kib(sizes.gzip)} as gzip (gh).`);
  } finally {
    await platform.configure({ linkDelayMs: 0, linkMbitPerSecond: 0 });
  }
}

// The large document goes to standard input, which needs a shell (for all
// the commands of the row alike; hyperfine subtracts its start). The small
// one is passed as an argument, so that no shell start, whose correction is
// as large as the figures, blurs them.
function markdownCommands({ varnuctl, file, inArguments = false }) {
  const node = process.execPath;
  const input = (argv) => (inArguments ? { argv: [...argv, file] } : { argv, stdin: file });
  const varnuctlArgv = [varnuctl, 'md-to-prosemirror'];
  return [
    inArguments
      ? { name: 'varnuctl md-to-prosemirror', argv: [...varnuctlArgv, '--content', fs.readFileSync(file, 'utf8')] }
      : { name: 'varnuctl md-to-prosemirror', argv: varnuctlArgv, stdin: file },
    { name: 'cmark-gfm -e strikethrough -t html', ...input(['cmark-gfm', '-e', 'strikethrough', '-t', 'html']) },
    { name: 'tiptap (@tiptap/markdown)', ...input([node, path.join(__dirname, 'markdown', 'tiptap.js')]) },
    { name: 'prosemirror-markdown', ...input([node, path.join(__dirname, 'markdown', 'prosemirror-markdown.js')]) },
  ];
}

function markdownRow(report, { varnuctl, file, bytes, label, rounds, runs, env, inArguments }) {
  const commands = markdownCommands({ varnuctl, file, inArguments });
  const times = interleaved(commands, { rounds, runs, warmup: 1, env });
  const [ours, cmark, tiptap, pm] = commands.map((command) => times.get(command.name));
  const rate = (figure) => formatRate(bytes / figure.median);
  const row = `Markdown, ${label}`;
  report.figure(row, commands[0].name, ours, formatSeconds, [`${formatRatio(cmark.median / ours.median)} the throughput of cmark-gfm`, `${formatRatio(tiptap.median / ours.median)} tiptap's`, `${formatRatio(pm.median / ours.median)} prosemirror-markdown's`], rate(ours));
  for (const [command, figure] of [[commands[1], cmark], [commands[2], tiptap], [commands[3], pm]]) {
    report.figure(row, command.name, figure, formatSeconds, [], rate(figure));
  }
  report.target(`Markdown ${label}: at least 0.9x the throughput of cmark-gfm -t html`, formatRatio(cmark.median / ours.median), cmark.median / ours.median >= 0.9,
    label === 'large'
      ? 'varnuctl tells which Markdown the document cannot hold (tables, task-list boxes, footnotes); text that holds one, as this corpus does, is parsed a second time as GitHub Markdown, and that parse alone costs about what cmark-gfm\'s whole run does (the profile is in bench/README.md).'
      : 'nothing here needs a second parse; the walk that writes the JSON costs about 2.5 times cmark-gfm\'s HTML renderer (the profile is in bench/README.md).');
  report.target(`Markdown ${label}: at least 20x the throughput of tiptap`, formatRatio(tiptap.median / ours.median), tiptap.median / ours.median >= 20);
  return commands;
}

// Google Benchmark inside one process: conversion against cmark-gfm's own
// HTML renderer, repetitions interleaved at random.
function inProcessRow(report, { markdownBench, file, bytes, env }) {
  const output = execFileSync(markdownBench, [file, '--benchmark_repetitions=7', '--benchmark_enable_random_interleaving=true', '--benchmark_format=json', '--benchmark_min_time=0.5'], { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 16 * MiB });
  const runs = new Map();
  for (const run of JSON.parse(output).benchmarks) {
    if (run.run_type !== 'iteration') continue;
    const scale = { ns: 1e-9, us: 1e-6, ms: 1e-3, s: 1 }[run.time_unit];
    if (!runs.has(run.run_name)) runs.set(run.run_name, []);
    runs.get(run.run_name).push(run.real_time * scale);
  }
  const ours = summary(runs.get('BM_MarkdownToJSON'));
  const cmark = summary(runs.get('BM_CmarkGfmToHTML'));
  const row = 'Markdown, in process';
  report.figure(row, 'MarkdownToJSON (Google Benchmark)', ours, formatSeconds, [`${formatRatio(cmark.median / ours.median)} the throughput of cmark-gfm`], formatRate(bytes / ours.median));
  report.figure(row, 'cmark-gfm parse + render_html', cmark, formatSeconds, [], formatRate(bytes / cmark.median));
  report.target('Markdown in process: at least 0.9x the throughput of cmark-gfm', formatRatio(cmark.median / ours.median), cmark.median / ours.median >= 0.9);
}

// The long list's peak memory at LIST_LIMIT beside its anchors, and at the
// longest size beside the size of what it printed.
function memoryRow(report, { list, longest, markdown, markdownBytes, env }) {
  const bytes = (value) => ({ median: value, min: value, max: value, count: 3 });
  if (list) {
    const commands = list.filter((command) => command.name !== 'floor, uncompressed answers');
    const peaks = new Map(commands.map((command) => [command.name, peakMemory(command, { env })]));
    const gh = bytes(peaks.get('gh api graphql --paginate'));
    for (const command of commands) {
      const ratios = command.name.startsWith('vrn') ? [ratioText(bytes(peaks.get(command.name)), gh, 'gh')] : [];
      report.figure('memory, long list', command.name, bytes(peaks.get(command.name)), formatBytes, ratios);
    }
    const ours = peaks.get(commands[0].name);
    report.target('long list: peak memory under 100 MiB', formatBytes(ours), ours < 100 * MiB);
  }
  if (longest) {
    for (const command of longest) {
      const peak = peakMemory(command, { env });
      const output = fs.statSync(command.stdout).size;
      const over = `output ${formatBytes(output)} + ${formatBytes(Math.max(0, peak - output))}`;
      report.figure(`memory, long list ${entries(LIST_SIZES.at(-1).size)}`, command.name, bytes(peak), formatBytes, [over]);
      if (command.name.startsWith('vrn')) {
        const why = command.name.includes('-o json') ? ''
          : 'nothing is printed before the list is whole, so a laid-out table is held until the end; its frame and padding make it larger than the cells alone.';
        report.target(`${command.name}: peak memory within the output + ${formatBytes(MEMORY_OVER_OUTPUT)}`, over, peak <= output + MEMORY_OVER_OUTPUT, why);
      }
    }
  }
  if (markdown) {
    // varnuctl holds its whole output, cmark-gfm writes as it renders: the
    // converter may take cmark-gfm's own peak plus the output.
    const peaks = markdown.map((command) => peakMemory(command, { env }));
    const output = fs.statSync(markdown[0].stdout).size;
    markdown.forEach((command, i) => report.figure('memory, Markdown large', command.name, bytes(peaks[i]), formatBytes, [`${(peaks[i] / markdownBytes).toFixed(1)}x the input`]));
    const within = `${formatBytes(peaks[0])}, cmark-gfm ${formatBytes(peaks[1])} + output ${formatBytes(output)}`;
    report.target("Markdown large: peak memory within cmark-gfm's + the output", within, peaks[0] <= peaks[1] + output);
  }
}

function generateMarkdown(size, out) {
  const output = execFileSync(process.execPath, [path.join(__dirname, 'markdown', 'generate.js'), '--size', String(size), '--out', out], { encoding: 'utf8' });
  return JSON.parse(output);
}

// The OSCAL documents of the bench seed's 1 000 controls and 10 000 findings
// against fetching their records: the floor client paging through the same
// list documents vrn sends, the framework's controls for the catalog, the
// (empty) risk register and then the findings for the POA&M. The framework
// and the organization come with their lists' first pages.
function oscalRow(report, context) {
  const { vrn, env, work, organizationId, frameworkId } = context;
  const documents = sentDocuments(vrn);
  const page = (command, connection) => documents.find((d) => d.command === command && d.query.includes(`${connection}(`)).query;
  // Each list as [query, id, pages]; the lists are fetched one after another.
  const floorOf = (...lists) => {
    const { info } = context.platform;
    const [first, ...more] = lists.map(([query, id, pages]) => [String(pages), JSON.stringify(query), JSON.stringify({ id, first: PAGE_SIZE })]);
    return [context.floor, `${info.url}/api/console/v1/graphql`, info.caFile, info.tokens.full, ...first, ...(more.length ? ['', ...more.flat()] : [])];
  };
  const rows = [
    { row: 'OSCAL catalog, 1 000 controls', rounds: 10, why: 'the ten pages take about 27 ms, so the margin is a few milliseconds: vrn\'s own start, the last page\'s controls and the 0.8 MB document written after the last page.', ours: [vrn, 'oscal', 'catalog', '--framework', frameworkId], floor: floorOf([page('vrn oscal catalog', 'controls'), frameworkId, 1000 / PAGE_SIZE]) },
    { row: 'OSCAL POA&M, 10 000 findings', rounds: 5, why: 'the metadata comes first and is known only after the last page; then the 30 MB of the document\'s body are copied out of their temporary file, about 15 ms, and freeing that file takes about 3 ms.', ours: [vrn, 'oscal', 'poam', '--org', organizationId], floor: floorOf([page('vrn oscal poam', 'risks'), organizationId, 1e6], [page('vrn oscal poam', 'findings'), organizationId, 10000 / PAGE_SIZE]) },
  ];
  for (const { row, rounds, why, ours, floor } of rows) {
    const commands = [
      { name: `vrn ${ours.slice(1, 3).join(' ')} > file`, argv: ours, stdout: path.join(work, 'oscal.out') },
      { name: 'floor: fetching the records (C on libcurl)', argv: floor, stdout: path.join(work, 'oscal-floor.out') },
    ];
    const times = interleaved(commands, { rounds, runs: 1, warmup: 1, env });
    const [own, anchor] = commands.map((command) => times.get(command.name));
    report.figure(row, commands[0].name, own, formatSeconds, [ratioText(own, anchor, 'fetching')]);
    report.figure(row, commands[1].name, anchor, formatSeconds);
    report.target(`${row}: within 1.2x of fetching the records`, formatRatio(own.median / anchor.median), own.median <= 1.2 * anchor.median, why);
  }
}

// An evidence package of the bench seed (100 000 audit-log entries beside
// 10 000 findings and 1 000 controls) against the floor client fetching the
// audit log's pages with the export's own document: the longest chain, which
// the other lists are fetched beside. Then the export's peak memory, and
// verify against sha256sum -c on the same folder.
// The same export and floor over the slow link, where every page waits on
// the link: the export's lists are fetched beside each other, so it should
// take no longer than its longest chain of pages, the audit log's.
async function evidenceSlowLinkRow(report, { platform, env, commands, row }) {
  await platform.configure(SLOW_LINK);
  try {
    const times = interleaved(commands, { rounds: 2, runs: 1, warmup: 0, env });
    const [own, anchor] = commands.map((command) => times.get(command.name));
    const slowRow = `${row}, slow link`;
    report.figure(slowRow, commands[0].name, own, formatSeconds, [ratioText(own, anchor, 'the audit log\'s pages')]);
    report.figure(slowRow, commands[1].name, anchor, formatSeconds);
    report.target(`${slowRow}: within 1.1x of fetching the audit log`, formatRatio(own.median / anchor.median), own.median <= 1.1 * anchor.median);
  } finally {
    await platform.configure({ linkDelayMs: 0, linkMbitPerSecond: 0 });
  }
}

// Every list the package holds, as the export's own documents fetch them,
// for the floor client to fetch one after another on one connection: each as
// [PAGES, QUERY, VARIABLES], the audit log first. The lists under a
// framework or a statement of applicability are fetched for each of them.
function packageLists({ vrn, env, organizationId }) {
  const documents = sentDocuments(vrn).filter((d) => d.command === 'vrn evidence export');
  // The export's own lists come first among its documents; the profiles'
  // and SSPs' reads follow them.
  const list = (connection) => documents.find((d) => d.query.includes(`${connection}(first: $first, after: $after`)).query;
  const ids = (group) => JSON.parse(execFileSync(vrn, [group, 'list', '--org', organizationId, '--limit', '100000', '--json', 'id'], { env })).map((record) => record.id);
  const of = (connection, id, more = {}) => [String(1e6), JSON.stringify(list(connection)), JSON.stringify({ id, first: PAGE_SIZE, ...more })];
  return [
    of('auditLogEntries', organizationId, { orderBy: { field: 'CREATED_AT', direction: 'DESC' } }),
    ...['frameworks', 'statesOfApplicability', 'risks', 'findings', 'profiles', 'webhookSubscriptions'].map((connection) => of(connection, organizationId)),
    ...ids('framework').map((id) => of('controls', id)),
    ...ids('soa').map((id) => of('applicabilityStatements', id)),
  ];
}

async function evidenceRow(report, context) {
  const { vrn, env, work, organizationId, total } = context;
  const { info } = context.platform;
  const floorOf = (lists) => [context.floor, `${info.url}/api/console/v1/graphql`, info.caFile, info.tokens.full, ...lists[0], '', ...lists.slice(1).flat()];
  const lists = packageLists(context);
  const archive = path.join(work, 'evidence.tar.gz');
  const folder = path.join(work, 'evidence');
  const row = `evidence export, ${entries(total)} audit-log entries`;
  const commands = [
    { name: 'vrn evidence export --out FILE.tar.gz', argv: [vrn, 'evidence', 'export', '--org', organizationId, '--force', '--out', archive] },
    { name: 'floor: the audit log\'s pages (C on libcurl)', argv: floorOf(lists.slice(0, 1)), stdout: path.join(work, 'evidence-floor.out') },
    { name: 'floor: every list of the package, one after another', argv: floorOf(lists), stdout: path.join(work, 'evidence-floor-all.out') },
  ];
  const times = interleaved(commands, { rounds: 5, runs: 1, warmup: 1, env });
  const [own, audit, all] = commands.map((command) => times.get(command.name));
  report.figure(row, commands[0].name, own, formatSeconds, [ratioText(own, all, 'fetching its lists'), ratioText(own, audit, 'the audit log\'s pages')]);
  report.figure(row, commands[1].name, audit, formatSeconds);
  report.figure(row, commands[2].name, all, formatSeconds, [ratioText(all, audit, 'the audit log\'s pages')]);
  report.target(`${row}: within 1.2x of fetching its lists`, formatRatio(own.median / all.median), own.median <= 1.2 * all.median,
    'the platform answers one request at a time, so the lists fetched beside the audit log wait in its queue as the floor\'s do one after another; after the last page the audit log\'s files (about 0.06 s) and the archive (about 0.09 s) are made.');
  const peak = peakMemory(commands[0], { env });
  report.figure(`memory, ${row}`, commands[0].name, { median: peak, min: peak, max: peak, count: 3 }, formatBytes);
  report.target(`${row}: peak memory under 64 MiB`, formatBytes(peak), peak < 64 * MiB);

  await evidenceSlowLinkRow(report, { ...context, commands: commands.slice(0, 2), row });

  execFileSync(vrn, ['evidence', 'export', '--org', organizationId, '--force', '--out', folder], { env, stdio: 'ignore' });
  const checks = [
    { name: 'vrn evidence verify DIR', argv: [vrn, 'evidence', 'verify', folder] , stdout: path.join(work, 'verify.out') },
    { name: 'sha256sum -c SHA256SUMS', argv: ['sh', '-c', `cd '${folder}' && sha256sum -c --quiet SHA256SUMS`], stdout: path.join(work, 'sha256sum.out') },
  ];
  const checked = interleaved(checks, { rounds: 10, runs: 1, warmup: 1, env });
  const [verify, sums] = checks.map((command) => checked.get(command.name));
  report.figure('evidence verify', checks[0].name, verify, formatSeconds, [ratioText(verify, sums, 'sha256sum -c')]);
  report.figure('evidence verify', checks[1].name, sums, formatSeconds);
  report.target('evidence verify: within 1.5x of sha256sum -c', formatRatio(verify.median / sums.median), verify.median <= 1.5 * sums.median);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const rows = new Set(options.rows);
  const vrn = program(path.join(options.build, 'vrn'));
  const varnuctl = program(path.join(options.build, 'varnuctl'));
  const hello = program(path.join(options.build, 'bench', 'bench_hello'));
  const helloStatic = program(path.join(options.build, 'bench', 'bench_hello_static'));
  const floor = program(path.join(options.build, 'bench', 'bench_list_floor'));
  const markdownBench = path.join(options.build, 'bench', 'markdown_bench');
  AUDIT_LOG_PAGE = sentDocuments(vrn).find((document) => document.command === 'vrn audit-log list')?.query;
  if (!AUDIT_LOG_PAGE) throw new Error(`${vrn} __documents lists no document for vrn audit-log list`);

  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-bench-'));
  const home = path.join(work, 'home');
  fs.mkdirSync(home);
  let platform = null;
  try {
    const report = new Report();
    let env = { PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), LANG: 'C.UTF-8' };
    execFileSync(vrn, ['config', 'set', 'editor', 'vim'], { env, stdio: 'ignore' });

    if (['request', 'list', 'slow-link', 'memory', 'oscal', 'evidence'].some((row) => rows.has(row))) {
      platform = await startPlatform({ seed: 'bench' });
      const { info } = platform;
      env = {
        ...env,
        VARNU_HOST: info.host,
        VARNU_TOKEN: info.tokens.full,
        SSL_CERT_FILE: info.caFile,
        GH_HOST: info.host,
        GH_ENTERPRISE_TOKEN: info.tokens.full,
        GH_CONFIG_DIR: path.join(home, 'gh'),
        GH_NO_UPDATE_NOTIFIER: '1',
        GH_PROMPT_DISABLED: '1',
      };
    }
    const state = platform ? await platform.state() : null;
    const context = { vrn, varnuctl, hello, helloStatic, floor, work, env, platform, organizationId: state?.fixtures.organizationId, total: state?.fixtures.auditLogEntries, frameworkId: state?.fixtures.benchFrameworkId };

    if (rows.has('start-up')) startUpRow(report, context);
    if (rows.has('request')) await requestRow(report, context);
    let listCommandsMeasured = null;
    if (rows.has('list')) listCommandsMeasured = await listRows(report, context);
    if (rows.has('slow-link')) await slowLinkRow(report, context);
    if (rows.has('oscal')) oscalRow(report, context);
    if (rows.has('evidence')) await evidenceRow(report, context);

    let large = null;
    if (rows.has('markdown') || rows.has('memory')) {
      large = generateMarkdown(LARGE_MARKDOWN, path.join(work, 'large.md'));
      report.notes.push(`Markdown, large: ${formatBytes(large.bytes)} made of ${large.sources} real Markdown files found on this machine (bench/markdown/generate.js; corpus ${large.corpusFiles} files, ${formatBytes(large.corpusBytes)}).`);
    }
    if (rows.has('markdown')) {
      const small = generateMarkdown(SMALL_MARKDOWN, path.join(work, 'small.md'));
      markdownRow(report, { varnuctl, file: large.file, bytes: large.bytes, label: 'large', rounds: 5, runs: 1, env });
      markdownRow(report, { varnuctl, file: small.file, bytes: small.bytes, label: 'small', rounds: 10, runs: 3, env, inArguments: true });
      if (fs.existsSync(markdownBench)) inProcessRow(report, { markdownBench, file: large.file, bytes: large.bytes, env });
      else report.notes.push('Markdown, in process: not measured (Google Benchmark was not found when the build was configured).');
    }
    if (rows.has('memory')) {
      memoryRow(report, {
        list: listCommandsMeasured ?? listCommands(context, LIST_LIMIT),
        longest: listCommands(context, LIST_SIZES.at(-1).size),
        markdown: markdownCommands({ varnuctl, file: large.file }).map((command, i) => (i === 0 ? { ...command, stdout: path.join(work, 'large.json') } : command)),
        markdownBytes: large.bytes,
        env,
      });
    }

    report.notes.push(
      'Times are wall-clock medians over all runs after a warm-up; the commands of a row take turns round by round (hyperfine; Google Benchmark for the in-process row). Memory is the median peak RSS of 3 runs (/usr/bin/time -v).',
      `Tools: ${firstLine(['hyperfine', '--version'])}; ${firstLine(['gh', '--version'])}; ${firstLine(['curl', '--version']).split(' ').slice(0, 2).join(' ')}; cmark-gfm ${firstLine(['cmark-gfm', '--version']).replace(/^cmark-gfm /, '')}; Node ${process.version}; @tiptap/markdown ${packageVersion('@tiptap/markdown')}; prosemirror-markdown ${packageVersion('prosemirror-markdown')}.`,
    );
    const date = new Date().toISOString().slice(0, 10);
    const text = report.text(`Benchmarks of ${date} on ${machine()}; ${firstLine([vrn, 'version'])}.`);
    fs.mkdirSync(path.dirname(options.out), { recursive: true });
    fs.writeFileSync(options.out, text);
    process.stdout.write(text);
  } finally {
    if (platform) await platform.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  process.stderr.write(`bench: ${error.message}\n`);
  process.exit(1);
});
