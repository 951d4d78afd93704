// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the page's text table from the program's one list of texts,
// src/util/Texts.def, so that the page, the windows and the core say the
// same things:
//   node texts.mjs            writes src/generated/Texts.ts
// Each VELKORA_TEXT(Id, "English", "Japanese") becomes the key id (the Id
// with a small first letter) in both languages; an empty English text is a
// Japanese-only one, which the page shows in both.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const definitions = join(here, '../src/util/Texts.def');
export const generated = join(here, 'src/generated/Texts.ts');

const escapes = { r: '\r', n: '\n', '"': '"', '\\': '\\' };

// The file's tokens: names, string literals (unescaped) and single marks;
// comments and blanks are dropped.
function tokens(source) {
  const out = [];
  let i = 0;
  while (i < source.length) {
    const c = source[i];
    if (/\s/.test(c)) {
      i++;
    } else if (source.startsWith('//', i)) {
      i = source.indexOf('\n', i);
      if (i < 0) break;
    } else if (c === '"') {
      let text = '';
      for (i++; source[i] !== '"'; i++) {
        if (i >= source.length) throw new Error('Texts.def: a string runs to the end of the file');
        if (source[i] === '\\') {
          const escaped = escapes[source[++i]];
          if (escaped === undefined) throw new Error(`Texts.def: unknown escape \\${source[i]}`);
          text += escaped;
        } else {
          text += source[i];
        }
      }
      i++;
      out.push({ string: text });
    } else if (/\w/.test(c)) {
      const name = /^\w+/.exec(source.slice(i))[0];
      out.push({ name });
      i += name.length;
    } else {
      out.push({ mark: c });
      i++;
    }
  }
  return out;
}

// The texts as [id, english, japanese], in the file's order.
export function readTexts(source) {
  const list = tokens(source);
  const texts = [];
  let i = 0;
  const expect = (mark) => {
    if (list[i]?.mark !== mark) throw new Error(`Texts.def: "${mark}" expected in text ${texts.length + 1}`);
    i++;
  };
  // Adjacent literals are one text, as in C++.
  const string = () => {
    if (list[i]?.string === undefined) throw new Error(`Texts.def: a string expected in text ${texts.length + 1}`);
    let text = '';
    while (list[i]?.string !== undefined) text += list[i++].string;
    return text;
  };
  while (i < list.length) {
    if (list[i].name !== 'VELKORA_TEXT') throw new Error(`Texts.def: VELKORA_TEXT expected in text ${texts.length + 1}`);
    i++;
    expect('(');
    const id = list[i++]?.name;
    if (!id) throw new Error(`Texts.def: a name expected in text ${texts.length + 1}`);
    expect(',');
    const english = string();
    expect(',');
    const japanese = string();
    expect(')');
    texts.push([id, english, japanese]);
  }
  return texts;
}

export function pageModule(texts) {
  const key = (id) => id[0].toLowerCase() + id.slice(1);
  const table = (pick) =>
    texts.map(([id, english, japanese]) => `  ${key(id)}: ${JSON.stringify(pick(english, japanese))},`).join('\n');
  return (
    '// SPDX-License-Identifier: GPL-3.0-or-later\n' +
    '// Made by web/texts.mjs from src/util/Texts.def: edit that file, not this one.\n' +
    `export const en = {\n${table((english, japanese) => english || japanese)}\n};\n\n` +
    `export const ja: typeof en = {\n${table((_, japanese) => japanese)}\n};\n`
  );
}

export function writePageTexts() {
  const text = pageModule(readTexts(readFileSync(definitions, 'utf8')));
  mkdirSync(dirname(generated), { recursive: true });
  writeFileSync(generated, text);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) writePageTexts();
