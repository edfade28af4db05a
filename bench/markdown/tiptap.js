'use strict';
// Anchor of the Markdown rows: the editor's own converter. Reads Markdown
// from the file its argument names (standard input without one) and prints
// the document as ProseMirror JSON, one line, as `varnuctl md-to-prosemirror`
// does. The extensions are the editor's starter kit plus images: the node
// and mark types our converter produces.

const { MarkdownManager } = require('@tiptap/markdown');
const { StarterKit } = require('@tiptap/starter-kit');
const { Image } = require('@tiptap/extension-image');
const { readFileSync } = require('node:fs');

const markdown = readFileSync(process.argv[2] ?? 0, 'utf8');
const manager = new MarkdownManager({ extensions: [StarterKit, Image] });
process.stdout.write(`${JSON.stringify(manager.parse(markdown))}\n`);
