// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own words, English and Japanese, from the program's one list
// of texts (src/util/Texts.def, made into ./generated/Texts by
// web/texts.mjs). The core's messages and documents come in the language
// the settings choose.
import { en, ja } from './generated/Texts';

// The grid's column heads, the same in both languages.
const kColumns = ['No', 'Date', 'UTC', 'Band', 'Call', 'Sent', 'Rcvd', 'Multi', 'Point'];

export type TextKey = keyof typeof en;

let english = true;

export function setEnglish(on: boolean): void {
  english = on;
}

export function isEnglish(): boolean {
  return english;
}

// The text of key, its %s placeholders filled with args in turn.
export function t(key: TextKey, ...args: string[]): string {
  const text = (english ? en : ja)[key];
  return args.reduce((s, a) => s.replace('%s', () => a), text);
}

export function columns(): string[] {
  return kColumns;
}

// Every element with data-t="key" shows that text; one with
// data-t-label="key" is named by it for assistive technology.
export function applyTexts(root: ParentNode): void {
  root.querySelectorAll<HTMLElement>('[data-t]').forEach((el) => {
    el.textContent = t(el.dataset.t as TextKey);
  });
  root.querySelectorAll<HTMLElement>('[data-t-label]').forEach((el) => {
    el.setAttribute('aria-label', t(el.dataset.tLabel as TextKey));
  });
  document.title = t('pageTitle');
  document.documentElement.lang = english ? 'en' : 'ja';
}
