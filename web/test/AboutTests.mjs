// SPDX-License-Identifier: GPL-3.0-or-later
// The licence notices the page carries: a comment at its very top naming
// each piece bundled in it and its licence, the full notices at its end, and
// the About / licences dialog showing the version, VELKORA's licence and
// those notices, by keyboard, in both languages, on any screen.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PAGE_PIECES } from '../notices.mjs';
import { definitions, readTexts } from '../texts.mjs';
import { check, sleep, switchLanguage } from './PageDriver.mjs';
import { axeViolations, overflow, SIZES } from './PageUseTests.mjs';

// What every reader of the page must find, wherever the notices are shown.
const NAMED = ['Emscripten', 'musl', 'LLVM', 'expat', 'ARRL.DX'];

function pageTexts() {
  const texts = Object.fromEntries(readTexts(readFileSync(definitions, 'utf8')).map(([id, en, ja]) => [id, { en: en || ja, ja }]));
  return (id, lang) => texts[id][lang];
}

const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// Opens the dialog from the keyboard: Enter on About / licences, through the
// folded menu on a narrow screen.
async function openByKeyboard(page) {
  const folded = await page.$eval('#menuButton', (b) => b.offsetParent !== null);
  if (folded) {
    await page.focus('#menuButton');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#about').offsetParent !== null);
  }
  await page.focus('#about');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#aboutDialog[open]', { timeout: 5000 });
}

export function aboutTests(name, env) {
  const text = pageTexts();
  const version = /project\(velkora VERSION ([0-9.]+)/.exec(readFileSync(join(env.root, 'CMakeLists.txt'), 'utf8'))[1];
  return [
    ["the page's top comment names each bundled piece and its licence, its end the full notices", async (ctx) => {
      const html = readFileSync(env.page, 'utf8');
      check(html.startsWith('<!--\n'), `the page begins with ${JSON.stringify(html.slice(0, 20))}`);
      const top = html.slice(0, html.indexOf('-->'));
      check(html.indexOf('<!DOCTYPE html>') > top.length, 'the top comment is not before the page');
      for (const word of [...NAMED, 'GPL-3.0-or-later', version]) check(top.includes(word), `the top comment does not name ${word}`);
      for (const [piece, licence] of PAGE_PIECES) {
        const line = top.split('\n').find((l) => l.trimStart().startsWith(piece));
        check(line?.endsWith(`: ${licence}`), `the top comment has ${JSON.stringify(line)} for ${piece}`);
      }
      const end = html.slice(html.lastIndexOf('<!--'));
      check(html.trimEnd().endsWith('-->') && end.includes('Permission is hereby granted') && end.includes('Apache License') && end.includes('LLVM Exceptions'), 'the page ends without the full notices');
      // A comment before the doctype leaves the page in standards mode.
      check((await ctx.page.evaluate(() => document.compatMode)) === 'CSS1Compat', 'the page renders in quirks mode');
    }],
    ['About / licences opens by keyboard in both languages, shows the version and the notices, and closes with Escape', async (ctx) => {
      const { page } = ctx;
      const faults = [];
      try {
        for (const lang of ['ja', 'en']) {
          await switchLanguage(page, lang);
          for (const [width, height] of [SIZES[0], SIZES[2]]) {
            await page.setViewport({ width, height });
            await sleep(100);
            await openByKeyboard(page);
            const shown = await page.$eval('#aboutDialog', (d) => ({ title: d.querySelector('h2').textContent, all: d.textContent }));
            check(shown.title === text('AboutLicences', lang), `the dialog's title is ${shown.title} in ${lang}`);
            check(shown.all.includes(text('AboutVersion', lang).replace('%s', version)), `the dialog does not show version ${version} in ${lang}`);
            for (const word of [...NAMED, 'GPL-3.0-or-later', 'Apache License']) check(shown.all.includes(word), `the dialog does not show ${word}`);
            faults.push(...(await axeViolations(page, `about ${lang} ${width}`)));
            faults.push(...(await overflow(page)).map((f) => `about ${lang} ${width}: ${f}`));
            await page.screenshot({ path: join(env.out, 'screenshots', `${name}-about-${width}-${lang}.png`) });
            await page.keyboard.press('Escape');
            await page.waitForFunction(() => !document.querySelector('dialog[open]'));
            const back = await focusedId(page);
            check(back === 'about' || back === 'menuButton', `after Escape focus is on ${back}`);
          }
        }
        check(faults.length === 0, faults.join('; '));
      } finally {
        await page.setViewport({ width: 1280, height: 860 });
        await switchLanguage(page, 'en');
      }
    }],
  ];
}
