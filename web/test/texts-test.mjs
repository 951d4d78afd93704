// SPDX-License-Identifier: GPL-3.0-or-later
// The page's build reads the program's list of texts (src/util/Texts.def)
// with its own small reader (texts.mjs): it must read what the C++
// compiler reads, and refuse what it cannot read rather than drop a text.
//   node test/texts-test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { definitions, pageModule, readTexts } from '../texts.mjs';

const read = [
  ['one text', 'VELKORA_TEXT(A, "a", "あ")', [['A', 'a', 'あ']]],
  ['literals joined across lines', 'VELKORA_TEXT(A,\n  "a" "b",\n  "あ"\n  "い")', [['A', 'ab', 'あい']]],
  ['escapes', String.raw`VELKORA_TEXT(A, "\"%1\"\r\n", "\\")`, [['A', '"%1"\r\n', '\\']]],
  ['comments, with quotes in them', '// it\'s "x"\nVELKORA_TEXT(A, "a", "b") // "y', [['A', 'a', 'b']]],
  ['a comment mark inside a text', 'VELKORA_TEXT(A, "http://x", "b")', [['A', 'http://x', 'b']]],
];
for (const [name, source, texts] of read) assert.deepEqual(readTexts(source), texts, name);

const refused = [
  ['an escape the reader does not know', String.raw`VELKORA_TEXT(A, "\x41", "b")`],
  ['a text without its Japanese', 'VELKORA_TEXT(A, "a")'],
  ['a string running to the end', 'VELKORA_TEXT(A, "a, "b")'],
  ['something else than a text', 'int x;'],
];
for (const [name, source] of refused) assert.throws(() => readTexts(source), undefined, name);

// A Japanese-only text shows its Japanese in English too.
const module = pageModule([['JapaneseOnly', '', 'あ'], ['Both', 'b', 'い']]);
assert.match(module, /export const en = \{\n {2}japaneseOnly: "あ",\n {2}both: "b",\n\};/);
assert.match(module, /export const ja: typeof en = \{\n {2}japaneseOnly: "あ",\n {2}both: "い",\n\};/);

// The list itself: every entry read, each key once.
const source = readFileSync(definitions, 'utf8');
const texts = readTexts(source);
assert.equal(texts.length, source.match(/^VELKORA_TEXT\(/gm).length, 'every VELKORA_TEXT line is one text');
const keys = texts.map(([id]) => id[0].toLowerCase() + id.slice(1));
assert.equal(new Set(keys).size, keys.length, 'each page key names one text');

console.log(`texts-test: ${read.length + refused.length + 2} checks of the reader, ${texts.length} texts read`);
