'use strict';
// Anchor of the Markdown rows: ProseMirror's own Markdown parser
// (markdown-it underneath) with its default schema, which has no
// strikethrough. Reads Markdown from the file its argument names (standard
// input without one) and prints the document as ProseMirror JSON, one line.

const { defaultMarkdownParser } = require('prosemirror-markdown');
const { readFileSync } = require('node:fs');

const markdown = readFileSync(process.argv[2] ?? 0, 'utf8');
process.stdout.write(`${JSON.stringify(defaultMarkdownParser.parse(markdown).toJSON())}\n`);
