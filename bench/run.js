#!/usr/bin/env node
'use strict';
// The benchmark suite: every figure measured side by side with its anchors
// in the same run, printed as one table of medians (with minimum and
// maximum) and ratios, then the targets and whether they hold.
//
//   node bench/run.js [--build DIR] [--rows start-up,request,list,markdown,memory] [--out FILE]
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

const REPO = path.resolve(__dirname, '..');
const ROW_NAMES = ['start-up', 'request', 'list', 'markdown', 'memory'];
const LIST_LIMIT = 10000;
const PAGE_SIZE = 100;
const LARGE_MARKDOWN = 5 * 1024 * 1024;
const SMALL_MARKDOWN = 5 * 1024;
const MiB = 1024 * 1024;

// The document vrn sends for each page of the audit log (its list command's
// own text), for the curl loop; gh sends the same selection.
const AUDIT_LOG_PAGE = `
query($id: ID!, $first: Int, $after: CursorKey, $orderBy: AuditLogEntryOrder, $filter: AuditLogEntryFilter) {
  node(id: $id) {
    __typename
    ... on Organization {
      auditLogEntries(first: $first, after: $after, orderBy: $orderBy, filter: $filter) {
        totalCount
        edges {
          node {
            id
            actorId
            actorType
            action
            resourceType
            resourceId
            createdAt
          }
        }
        pageInfo {
          hasNextPage
          endCursor
        }
      }
    }
  }
}
`;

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
    this.notes = [];
  }

  // One line of the figures table; `ratios` are texts such as "1.3x hello".
  figure(row, name, { median, min, max, count }, format, ratios = [], extra = '') {
    this.figures.push([row, name, format(median), format(min), format(max), count, ratios.join(', '), extra]);
  }

  target(text, measured, holds) {
    this.targets.push([text, measured, holds ? 'yes' : '**no**']);
  }

  text(header) {
    const parts = [header, ''];
    parts.push(markdownTable(['row', 'command', 'median', 'min', 'max', 'n', 'ratio', 'notes'], this.figures));
    parts.push('', markdownTable(['target', 'measured', 'holds'], this.targets));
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

function startUpRow(report, { vrn, hello, env }) {
  const commands = [
    { name: 'hello-world (C++, same flags)', argv: [hello] },
    { name: 'vrn version', argv: [vrn, 'version'] },
    { name: 'vrn --help', argv: [vrn, '--help'] },
    { name: 'vrn config get editor', argv: [vrn, 'config', 'get', 'editor'] },
    { name: 'vrn __complete risk l', argv: [vrn, '__complete', 'risk', 'l'] },
    { name: 'gh --version', argv: ['gh', '--version'] },
  ];
  const times = interleaved(commands, { rounds: 10, runs: 10, warmup: 5, env });
  const floor = times.get(commands[0].name);
  const gh = times.get('gh --version');
  for (const command of commands) {
    const figure = times.get(command.name);
    const ratios = command === commands[0] || command.name === 'gh --version' ? [] : [ratioText(figure, floor, 'hello-world'), ratioText(figure, gh, 'gh')];
    if (command.name === 'gh --version') ratios.push(ratioText(figure, floor, 'hello-world'));
    report.figure('start-up', command.name, figure, formatSeconds, ratios);
  }
  for (const name of ['vrn version', 'vrn --help', 'vrn __complete risk l']) {
    const figure = times.get(name);
    report.target(`${name}: within 2x of hello-world`, formatRatio(figure.median / floor.median), figure.median <= 2 * floor.median);
    report.target(`${name}: at least 20x faster than gh --version`, formatRatio(gh.median / figure.median), gh.median >= 20 * figure.median);
  }
}

async function requestRow(report, { vrn, env, platform }) {
  // curl sends exactly what vrn sent: the body and the three headers,
  // taken from the platform's request log.
  execFileSync(vrn, ['api', SMALL_QUERY], { env, stdio: 'ignore' });
  const sent = await platform.lastRequest();
  const curl = [
    'curl', '-q', '-sS', '--fail', '--cacert', platform.info.caFile,
    '-H', 'Content-Type: application/json', '-H', `Authorization: ${sent.headers.authorization}`,
    '-H', `User-Agent: ${sent.headers['user-agent']}`, '-H', 'Accept:',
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
  report.target('one request: within 1.2x of curl', formatRatio(ours.median / anchor.median), ours.median <= 1.2 * anchor.median);
}

function listCommands({ vrn, platform, organizationId, total }) {
  const { info } = platform;
  const token = info.tokens.full;
  // The DESC cursor just before the oldest LIST_LIMIT entries: cursors are
  // positions in the sorted list (sandbox/connection.js).
  const { encodeCursor } = require('../sandbox/connection');
  const ghStart = encodeCursor(total - LIST_LIMIT - 1);
  return [
    { name: `vrn audit-log list --limit ${LIST_LIMIT} -o json`, argv: [vrn, 'audit-log', 'list', '--org', organizationId, '--limit', String(LIST_LIMIT), '-o', 'json'] },
    {
      name: 'gh api graphql --paginate',
      argv: ['gh', 'api', 'graphql', '--paginate', '-H', `Authorization: Bearer ${token}`, '-f', `id=${organizationId}`, '-f', `endCursor=${ghStart}`, '-f', `query=${GH_PAGE}`],
    },
    {
      name: 'curl loop, a connection a page',
      argv: ['bash', path.join(__dirname, 'curl-pages.sh'), `${info.url}/api/console/v1/graphql`, info.caFile, token, organizationId, String(LIST_LIMIT / PAGE_SIZE), JSON.stringify(AUDIT_LOG_PAGE)],
    },
  ];
}

async function listRow(report, context) {
  const { env, platform } = context;
  const commands = listCommands(context);

  // How many connections and requests each program used for the 100 pages.
  const usage = new Map();
  for (const command of commands) {
    const before = await platform.state();
    execFileSync(command.argv[0], command.argv.slice(1), { env, stdio: 'ignore' });
    const after = await platform.state();
    usage.set(command.name, { connections: after.connections - before.connections, requests: after.requests - before.requests });
  }

  const times = interleaved(commands, { rounds: 5, runs: 1, warmup: 1, env });
  const [ours, gh, loop] = commands.map((command) => times.get(command.name));
  const note = (name) => `${usage.get(name).requests} requests, ${usage.get(name).connections} connection(s)`;
  report.figure('a long list', commands[0].name, ours, formatSeconds, [ratioText(ours, gh, 'gh'), ratioText(ours, loop, 'curl loop')], note(commands[0].name));
  report.figure('a long list', commands[1].name, gh, formatSeconds, [], note(commands[1].name));
  report.figure('a long list', commands[2].name, loop, formatSeconds, [], note(commands[2].name));
  report.target('long list: at least 3x faster than gh', formatRatio(gh.median / ours.median), gh.median >= 3 * ours.median);
  report.target('long list: faster than the curl loop', formatRatio(loop.median / ours.median), loop.median > ours.median);
  const connections = usage.get(commands[0].name).connections;
  report.target('long list: one connection for all pages', `${connections} for ${usage.get(commands[0].name).requests} requests`, connections === 1);
  return commands;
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
  report.target(`Markdown ${label}: at least 0.6x the throughput of cmark-gfm -t html`, formatRatio(cmark.median / ours.median), cmark.median / ours.median >= 0.6);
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
  report.target('Markdown in process: at least 0.6x the throughput of cmark-gfm', formatRatio(cmark.median / ours.median), cmark.median / ours.median >= 0.6);
}

function memoryRow(report, { list, markdown, markdownBytes, env }) {
  const bytes = (value) => ({ median: value, min: value, max: value, count: 3 });
  if (list) {
    const peaks = list.map((command) => peakMemory(command, { env }));
    list.forEach((command, i) => report.figure('memory, long list', command.name, bytes(peaks[i]), formatBytes, i === 0 ? [ratioText(bytes(peaks[0]), bytes(peaks[1]), 'gh')] : []));
    report.target('long list: peak memory under 100 MiB', formatBytes(peaks[0]), peaks[0] < 100 * MiB);
  }
  if (markdown) {
    const peaks = markdown.map((command) => peakMemory(command, { env }));
    markdown.forEach((command, i) => report.figure('memory, Markdown large', command.name, bytes(peaks[i]), formatBytes, [`${(peaks[i] / markdownBytes).toFixed(1)}x the input`]));
    report.target('Markdown large: peak memory under 10x the input', `${(peaks[0] / markdownBytes).toFixed(1)}x`, peaks[0] < 10 * markdownBytes);
  }
}

function generateMarkdown(size, out) {
  const output = execFileSync(process.execPath, [path.join(__dirname, 'markdown', 'generate.js'), '--size', String(size), '--out', out], { encoding: 'utf8' });
  return JSON.parse(output);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const rows = new Set(options.rows);
  const vrn = program(path.join(options.build, 'vrn'));
  const varnuctl = program(path.join(options.build, 'varnuctl'));
  const hello = program(path.join(options.build, 'bench', 'bench_hello'));
  const markdownBench = path.join(options.build, 'bench', 'markdown_bench');

  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vrn-bench-'));
  const home = path.join(work, 'home');
  fs.mkdirSync(home);
  let platform = null;
  try {
    const report = new Report();
    let env = { PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), LANG: 'C.UTF-8' };
    execFileSync(vrn, ['config', 'set', 'editor', 'vim'], { env, stdio: 'ignore' });

    if (rows.has('request') || rows.has('list') || rows.has('memory')) {
      platform = await startPlatform({ seed: 'bench' });
      const { info } = platform;
      platform.lastRequest = async () => {
        const { send } = require('../sandbox/client');
        const answer = await send(info.url, { method: 'GET', path: '/__control/requests', ca: fs.readFileSync(info.caFile) });
        return answer.json[answer.json.length - 1];
      };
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
    const context = { vrn, varnuctl, hello, env, platform, organizationId: state?.fixtures.organizationId, total: state?.fixtures.auditLogEntries };

    if (rows.has('start-up')) startUpRow(report, context);
    if (rows.has('request')) await requestRow(report, context);
    let listCommandsMeasured = null;
    if (rows.has('list')) listCommandsMeasured = await listRow(report, context);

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
        list: listCommandsMeasured ?? listCommands(context),
        markdown: markdownCommands({ varnuctl, file: large.file }),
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
