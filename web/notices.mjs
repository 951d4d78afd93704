// SPDX-License-Identifier: GPL-3.0-or-later
// The licence notices the page carries, taken from the one file of the
// third-party notices (packaging/THIRD-PARTY-NOTICES.txt): a comment at the
// page's top names each piece bundled in it and its licence, and the full
// texts go at its end and into the About / licences dialog.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const noticesFile = join(here, '../packaging/THIRD-PARTY-NOTICES.txt');

// What velkora.html holds of other projects: the notices' section whose
// heading starts so, and the licence that section must name.
export const PAGE_PIECES = [
  ['Emscripten', 'MIT OR NCSA'],
  ['musl libc', 'MIT'],
  ['LLVM libc++', 'Apache-2.0 WITH LLVM-exception'],
  ['dlmalloc', 'CC0-1.0'],
  ['expat', 'MIT'],
  ['The DXCC list ARRL.DX', 'MIT'],
  ['The CP932 conversion pairs', 'LGPL-2.1-or-later'],
];
// Licence texts the pieces' sections refer to rather than quote.
const PAGE_LICENCE_TEXTS = ['Apache License, Version 2.0'];

const RULE = /^={20,}$/;

// The notices' sections as { heading, text }, text being the whole section
// with its ruled heading, as the file shows it.
export function readSections(source) {
  const lines = source.replace(/\r\n/g, '\n').split('\n');
  const sections = [];
  for (let i = 0; i + 2 < lines.length; i++) {
    if (!RULE.test(lines[i]) || !RULE.test(lines[i + 2])) continue;
    const heading = lines[i + 1];
    let end = i + 3;
    while (end + 2 < lines.length && !(RULE.test(lines[end]) && RULE.test(lines[end + 2]))) end++;
    if (end + 2 >= lines.length) end = lines.length;
    sections.push({ heading, text: lines.slice(i, end).join('\n').trimEnd() });
    i = end - 1;
  }
  return sections;
}

function sectionOf(sections, start) {
  const found = sections.find((s) => s.heading.startsWith(start));
  if (!found) throw new Error(`${noticesFile}: no section on ${start}, which the page bundles`);
  return found;
}

// { pieces: [[heading, licence]], text: the full notices } of the page.
export function pageNotices(source) {
  const sections = readSections(source);
  const pieces = PAGE_PIECES.map(([start, licence]) => {
    const section = sectionOf(sections, start);
    if (!section.text.includes(licence)) throw new Error(`${noticesFile}: the section on ${start} does not name ${licence}`);
    return { heading: section.heading, licence, text: section.text };
  });
  const texts = PAGE_LICENCE_TEXTS.map((start) => sectionOf(sections, start).text);
  return { pieces, text: [...pieces.map((p) => p.text), ...texts].join('\n\n') + '\n' };
}

// An HTML comment of `text`; refused when the text would end it early.
function comment(text) {
  if (/<!--|-->|--!>/.test(text)) throw new Error('a notice holds what would end the HTML comment it goes into');
  return `<!--\n${text}\n-->`;
}

// The comments at the page's top and end.
export function pageComments(notices, version) {
  const named = notices.pieces.map((p) => `  ${p.heading}: ${p.licence}`).join('\n');
  const top = comment(
    `VELKORA ${version}: the KIRPA SSTV activity contest totaliser in one page.\n` +
      'SPDX-License-Identifier: GPL-3.0-or-later\n' +
      'VELKORA is free software under the GNU General Public License, version 3 or\n' +
      '(at your option) any later version, with ABSOLUTELY NO WARRANTY.\n\n' +
      'Bundled in this page, each under its own licence (SPDX identifiers):\n' +
      `${named}\n\n` +
      "Their full notices are at the end of this file and in the page's\n" +
      'About / licences dialog.',
  );
  const end = comment(`The notices of the pieces bundled in this page:\n\n${notices.text}`);
  return { top, end };
}

export function readPageNotices() {
  return pageNotices(readFileSync(noticesFile, 'utf8'));
}
