// SPDX-License-Identifier: GPL-3.0-or-later
// The page's notices come from packaging/THIRD-PARTY-NOTICES.txt: its build
// must find a section, naming the licence expected, for every piece the
// page bundles, and refuse to build otherwise rather than ship a page
// without one.
//   node test/notices-test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { PAGE_PIECES, noticesFile, pageComments, pageNotices, readSections } from '../notices.mjs';

const rule = '='.repeat(40);
const section = (heading, body) => `${rule}\n${heading}\n${rule}\n\n${body}\n`;
const sample = 'Intro text.\n\n' + section('One (here)', 'Licence: MIT\n\ntext one') + '\n' + section('Two', 'text two\n=== not a rule ===');
assert.deepEqual(
  readSections(sample).map((s) => [s.heading, s.text]),
  [
    ['One (here)', `${rule}\nOne (here)\n${rule}\n\nLicence: MIT\n\ntext one`],
    ['Two', `${rule}\nTwo\n${rule}\n\ntext two\n=== not a rule ===`],
  ],
  'sections split at their ruled headings, the intro left out',
);
assert.equal(readSections(sample.replace(/\n/g, '\r\n')).length, 2, 'CR LF read as LF');

// The real file: every piece, with its licence, in both comments.
const notices = pageNotices(readFileSync(noticesFile, 'utf8'));
assert.equal(notices.pieces.length, PAGE_PIECES.length);
const { top, end } = pageComments(notices, '9.9.9');
for (const [piece, licence] of PAGE_PIECES) {
  assert.match(top, new RegExp(`\\n  ${piece.replace(/[.+()]/g, '\\$&')}[^\\n]*: ${licence.replace(/[.+()]/g, '\\$&')}\\n`), piece);
}
assert.ok(top.startsWith('<!--\nVELKORA 9.9.9') && top.endsWith('\n-->'), 'the top comment');
assert.ok(end.includes('Apache License') && end.includes('LLVM Exceptions') && end.includes('Permission is hereby granted'), 'the full texts');
assert.ok(!/winpthreads|mingw-w64 runtime/.test(notices.text), 'only what the page bundles');

// What must stop the build.
const whole = readFileSync(noticesFile, 'utf8');
assert.throws(() => pageNotices(whole.replace(/^musl libc/m, 'Musl')), /musl libc/, 'a piece without its section');
assert.throws(() => pageNotices(whole.replace('MIT OR NCSA', 'MIT-or-NCSA')), /MIT OR NCSA/, 'a section without the licence expected');
assert.throws(() => pageComments({ pieces: [], text: 'a --> b' }, '1'), /comment/, 'a text that would end the comment');

console.log(`notices-test: ${notices.pieces.length} pieces of the page found with their licences`);
