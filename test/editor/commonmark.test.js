// Converts every example of the CommonMark test suite with md2pm and loads
// the result into the schema of the rich-text editor the platform uses
// (tiptap: StarterKit, Link, Image), as the editor does when it opens a
// document: Node.fromJSON, then check().
//
// Some outputs are what the converter is meant to write and the editor's
// default schema still rejects; they are listed below with the reason, and
// the test fails when the list and the rejections differ in either way.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { getSchema } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import Link from '@tiptap/extension-link';
import Image from '@tiptap/extension-image';
import { Node } from '@tiptap/pm/model';
import commonmark from 'commonmark-spec';

const md2pm = process.env.MD2PM_BIN;

// StarterKit brings its own Link; the separately configured one takes its place.
const schema = getSchema([StarterKit.configure({ link: false }), Link, Image]);

const reasons = {
  emptyBlock: {
    why: 'a doc, blockquote or list item with no blocks (an input of HTML blocks or reference ' +
      'definitions only, an empty quote or item): the editor wants at least one block in each',
    message: /^Invalid content for node (doc|blockquote|listItem): <>$/,
  },
  listItemStart: {
    why: 'a list item whose first block is not a paragraph (code block, rule, quote, list or ' +
      'heading): the editor\'s listItem content is "paragraph block*"',
    message: /^Invalid content for node listItem: <./,
  },
  blockImage: {
    why: 'an image inside a paragraph: the Image extension makes images block nodes unless ' +
      'configured with inline: true',
    message: /^Invalid content for node paragraph: .*image/,
  },
  codeWithMarks: {
    why: 'a code span inside emphasis or a link: the editor\'s code mark excludes every other mark',
    message: /^Invalid collection of marks for node text: .*code/,
  },
};

const rejected = {
  emptyBlock: [21, 31, 150, 151, 153, 154, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,
    173, 174, 175, 178, 181, 186, 189, 190, 207, 218, 239, 240, 280, 281, 282, 283, 284, 315],
  listItemStart: [7, 61, 273, 274, 278, 292, 293, 298, 299, 300, 318, 324],
  blockImage: [517, 520, 531, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581, 582, 583, 584,
    585, 586, 587, 588, 589, 591],
  codeWithMarks: [478, 479, 516, 530],
};

const reasonOf = new Map();
for (const [reason, numbers] of Object.entries(rejected)) {
  for (const number of numbers) reasonOf.set(number, reason);
}

// The examples write tabs as "→".
const examples = commonmark.tests.map((t) => ({ number: t.number, markdown: t.markdown.replace(/→/g, '\t') }));

const outputs = examples.map(({ number, markdown }) => {
  const run = spawnSync(md2pm, { input: markdown, encoding: 'utf8' });
  return { number, status: run.status, stdout: run.stdout, stderr: run.stderr };
});

test('md2pm is built', () => {
  assert.ok(md2pm, 'MD2PM_BIN names the md2pm program');
});

test('every example converts to one line of valid JSON', () => {
  for (const { number, status, stdout, stderr } of outputs) {
    assert.equal(status, 0, `example ${number} failed: ${stderr}`);
    assert.match(stdout, /^[^\n]*\n$/, `example ${number}: one line`);
    assert.doesNotThrow(() => JSON.parse(stdout), `example ${number}: valid JSON`);
  }
});

test('the editor loads every example but the listed ones, which fail for their reason', () => {
  const unexpected = [];
  for (const { number, stdout } of outputs) {
    let error = null;
    try {
      Node.fromJSON(schema, JSON.parse(stdout)).check();
    } catch (e) {
      error = e;
    }
    const reason = reasonOf.get(number);
    if (!reason && error) unexpected.push(`example ${number} rejected: ${error.message}`);
    if (reason && !error) unexpected.push(`example ${number} now loads: take it off the ${reason} list`);
    if (reason && error && !reasons[reason].message.test(error.message)) {
      unexpected.push(`example ${number} rejected for another reason than ${reason}: ${error.message}`);
    }
  }
  assert.deepEqual(unexpected, []);
});
