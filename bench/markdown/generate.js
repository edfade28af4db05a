#!/usr/bin/env node
'use strict';
// Writes a Markdown document of about the given size made of real Markdown:
// the README, CHANGELOG and other .md files that the machine already holds
// under the project's node_modules folders, npm's own and /usr/share/doc
// (gzipped ones too), whole files one after another, in a fixed order.
//
//   node bench/markdown/generate.js --size BYTES --out FILE
//
// A file whose code fences do not pair up is left out: its open fence would
// turn everything after it into one code block. When the corpus is smaller
// than the size asked for, it is used again from its start. The document is
// cut at a blank line outside any code block, just below the size. It prints
// one JSON line: { file, bytes, sources, corpusFiles, corpusBytes }.

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const REPO = path.resolve(__dirname, '..', '..');

// Searched in this order; within one folder, files in name order.
const ROOTS = [
  '/usr/share/doc',
  path.join(REPO, 'bench', 'node_modules'),
  path.join(REPO, 'sandbox', 'node_modules'),
  path.join(REPO, 'test', 'e2e', 'node_modules'),
  path.join(REPO, 'test', 'editor', 'node_modules'),
  '/usr/share/nodejs',
  '/usr/lib/node_modules',
];

const FENCE = /^ {0,3}(`{3,}|~{3,})/;

function fail(message) {
  process.stderr.write(`generate: ${message}\nusage: node bench/markdown/generate.js --size BYTES --out FILE\n`);
  process.exit(2);
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    const value = argv[i + 1];
    if (value === undefined) fail(`${argv[i]} needs a value`);
    if (argv[i] === '--size') options.size = Number(value);
    else if (argv[i] === '--out') options.out = value;
    else fail(`unknown argument ${JSON.stringify(argv[i])}`);
  }
  if (!Number.isInteger(options.size) || options.size <= 0) fail('--size needs a positive number of bytes');
  if (!options.out) fail('--out needs a file');
  return options;
}

function markdownFiles(root) {
  const found = [];
  const visit = (dir) => {
    let entries;
    try {
      entries = fs.readdirSync(dir, { withFileTypes: true });
    } catch {
      return;
    }
    entries.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    for (const entry of entries) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) visit(full);
      else if (entry.isFile() && /\.(md|markdown)(\.gz)?$/i.test(entry.name)) found.push(full);
    }
  };
  visit(root);
  return found;
}

function readText(file) {
  try {
    const bytes = fs.readFileSync(file);
    return (file.endsWith('.gz') ? zlib.gunzipSync(bytes) : bytes).toString('utf8');
  } catch {
    return null;
  }
}

// Fences pair up when every opening fence has its closing one: a closing
// fence uses the opening character at least as many times.
function fencesPairUp(text) {
  let open = null;
  for (const line of text.split('\n')) {
    const match = FENCE.exec(line);
    if (!match) continue;
    const fence = match[1];
    if (open === null) open = fence;
    else if (fence[0] === open[0] && fence.length >= open.length && line.trim() === fence) open = null;
  }
  return open === null;
}

function corpus() {
  const texts = [];
  const seen = new Set();
  for (const root of ROOTS) {
    for (const file of markdownFiles(root)) {
      const text = readText(file);
      if (!text || text.includes('\u0000') || !fencesPairUp(text)) continue;
      // The same README often sits in several node_modules folders.
      if (seen.has(text)) continue;
      seen.add(text);
      texts.push(text.endsWith('\n') ? text : `${text}\n`);
    }
  }
  return texts;
}

// The longest prefix of at most `size` bytes that ends after a blank line
// outside a code block.
function cutAtBlankLine(text, size) {
  let best = 0;
  let offset = 0;
  let fence = null;
  for (const line of text.split('\n')) {
    const lineBytes = Buffer.byteLength(line, 'utf8') + 1;
    if (offset + lineBytes > size) break;
    offset += lineBytes;
    const match = FENCE.exec(line);
    if (match) {
      if (fence === null) fence = match[1];
      else if (match[1][0] === fence[0] && match[1].length >= fence.length && line.trim() === match[1]) fence = null;
    } else if (fence === null && line.trim() === '') {
      best = offset;
    }
  }
  return Buffer.from(text, 'utf8').subarray(0, best);
}

function main() {
  const { size, out } = parseArguments(process.argv.slice(2));
  const texts = corpus();
  if (texts.length === 0) fail('found no Markdown files on this machine');
  const corpusBytes = texts.reduce((sum, text) => sum + Buffer.byteLength(text, 'utf8') + 1, 0);

  const parts = [];
  let bytes = 0;
  for (let i = 0; bytes <= size; i++) {
    const text = texts[i % texts.length];
    parts.push(text, '\n');
    bytes += Buffer.byteLength(text, 'utf8') + 1;
  }
  const document = cutAtBlankLine(parts.join(''), size);
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, document);
  process.stdout.write(
    `${JSON.stringify({ file: out, bytes: document.length, sources: parts.length / 2, corpusFiles: texts.length, corpusBytes })}\n`,
  );
}

main();
