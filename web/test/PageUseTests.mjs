// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a program of its own on any screen: layout at phone, tablet
// and desktop sizes in both languages, the keyboard alone, axe-core in
// every state, nothing of the entrant's lost, clear answers to wrong files,
// the score in sight, progress with Cancel, a long log's grid, and Watch
// log.
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { makeAdifLog } from './AdifLog.mjs';
import { check, downloadCorrected, gridDrawn, linkBytes, loadLog, message, pageDocuments, readSetup, runs, setup, sleep, switchLanguage, upload, waitRun } from './PageDriver.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let shots = '';

export const SIZES = [
  [390, 844],
  [768, 1024],
  [1280, 860],
];

// The rules named by a review of the page; any serious or critical
// violation fails too.
const NAMED_RULES = ['aria-required-children', 'scrollable-region-focusable', 'region'];

export async function axeViolations(page, state) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')).slice(0, 4) }));
  });
  return found
    .filter((v) => v.impact === 'serious' || v.impact === 'critical' || NAMED_RULES.includes(v.id))
    .map((v) => `${state}: ${v.id} (${v.impact}) at ${v.nodes.join(', ')}`);
}

// Where the page is wider than the screen, or a command lies off it.
export async function overflow(page) {
  return page.evaluate(() => {
    const faults = [];
    const width = window.innerWidth;
    if (document.documentElement.scrollWidth > width) faults.push(`page ${document.documentElement.scrollWidth} px wide`);
    const shown = (el) => el.offsetParent !== null || getComputedStyle(el).position === 'fixed';
    for (const el of document.querySelectorAll('header button, header select, dialog[open] button, dialog[open] input, dialog[open] svg')) {
      if (!shown(el)) continue;
      const r = el.getBoundingClientRect();
      if (r.right > width + 0.5 || r.left < -0.5) faults.push(`${el.id || el.name || el.tagName} at ${Math.round(r.left)}..${Math.round(r.right)}`);
      // A label broken one character a line (再/集/計).
      if (el.tagName === 'BUTTON' && r.height > 44) faults.push(`${el.id || el.textContent} ${Math.round(r.height)} px high`);
    }
    return faults;
  });
}

async function focusedId(page) {
  return page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

async function closeDialogs(page) {
  await page.evaluate(() => document.querySelectorAll('dialog[open]').forEach((d) => d.close('cancel')));
}

// A log file made in the page, as a file handle would give it.
async function setWatchedLog(page, text) {
  await page.evaluate((t) => {
    window.watchedLog = new File([t], 'WATCHED.adi', { lastModified: Date.now() });
  }, text);
}

// The page at `width` x `height`: what lies off the screen, with the menu
// and each dialog open; screenshots into `shots` named `shot`.
async function checkLayout(page, shot, width, height, dialogs) {
  const faults = [];
  const say = (what) => (f) => `${shot.slice(shot.indexOf('-') + 1)}${what}: ${f}`;
  await page.setViewport({ width, height });
  await sleep(150);
  faults.push(...(await overflow(page)).map(say('')));
  await page.screenshot({ path: join(shots, `${shot}.png`) });
  const folded = await page.$eval('#menuButton', (b) => b.offsetParent !== null);
  if (folded) {
    await page.click('#menuButton');
    faults.push(...(await overflow(page)).map(say(' menu')));
    const hidden = await page.$$eval('#commands button', (bs) => bs.filter((b) => b.offsetParent === null).map((b) => b.id));
    if (hidden.length) faults.push(say(' menu')(`not shown: ${hidden.join(', ')}`));
    await page.screenshot({ path: join(shots, `${shot}-menu.png`) });
    await page.keyboard.press('Escape');
    if ((await focusedId(page)) !== 'menuButton') faults.push(say(' menu')('Escape does not close it back to its button'));
  }
  for (const id of dialogs ? ['setup', 'corrections', 'charts', 'board', 'help'] : []) {
    if (folded) await page.click('#menuButton');
    await page.click(`#${id}`);
    await page.waitForSelector('dialog[open]');
    await sleep(50);
    faults.push(...(await overflow(page)).map(say(` ${id}`)));
    if (id === 'charts') {
      // Drawn at the width shown: 11 px labels stay 11 px.
      const scale = await page.$$eval('#chartArea svg', (s) => Math.min(...s.map((e) => e.getBoundingClientRect().width / e.viewBox.baseVal.width)));
      if (scale < 0.99) faults.push(say(' charts')(`drawn at ${scale.toFixed(2)} of their size`));
    }
    if (width === SIZES[0][0]) await page.screenshot({ path: join(shots, `${shot}-${id}.png`) });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog[open]'));
  }
  await page.setViewport({ width: 1280, height: 860 });
  return faults;
}

// Tab to Load log, the status pane and the grid by keys, Edit multi and back,
// the document tabs; every scrollable pane focusable.
async function keyboardAlone(page, sample) {
  await setup(page, { call: 'JA1ZZZ', english: 1, year: 2026 });
  await loadLog(page, [sample]);
  await page.evaluate(() => document.activeElement?.blur());
  let reached = false;
  // From wherever the browser's sequential focus starts, round the page.
  for (let i = 0; i < 60 && !reached; i++) {
    await press(page, 'Tab');
    reached = (await focusedId(page)) === 'loadLog';
  }
  check(reached, `Tab never reaches Load log (at ${await focusedId(page)})`);
  // A browser draws focus only in a window that has the system's focus,
  // which the tests' file uploads may have taken.
  const ring = await page.evaluate(() => [document.hasFocus(), getComputedStyle(document.activeElement).outlineStyle]);
  check(!ring[0] || ring[1] !== 'none', 'Load log shows no focus ring');
  // The setup opens and closes from the keyboard, focus back on its button.
  await page.focus('#setup');
  await press(page, 'Enter');
  await page.waitForSelector('#setupDialog[open]', { timeout: 5000 }).catch(async (e) => {
    throw new Error(`${e.message}: ${await page.evaluate(() => JSON.stringify([document.hasFocus(), document.activeElement.id, document.querySelector('#setup').disabled, document.body.getAttribute('aria-busy'), [...document.querySelectorAll('dialog[open]')].map((d) => d.id)]))}`);
  });
  await press(page, 'Escape');
  await sleep(50);
  check((await focusedId(page)) === 'setup', `after the setup focus is on ${await focusedId(page)}`);
  // The status pane: arrows reach a warning line, whose QSO the grid selects.
  await page.focus('#status');
  const lines = await page.$$eval('#status > div', (d) => d.length);
  let selected = [];
  for (let i = 0; i < lines && selected.length === 0; i++) {
    await press(page, 'ArrowDown');
    selected = await page.$$eval('#grid .r.sel', (r) => r.map((e) => e.dataset.row));
  }
  check(selected.length === 1, 'the arrows on the status pane select no QSO');
  check(!ring[0] || (await page.$eval('#status', (s) => getComputedStyle(s).outlineStyle)) !== 'none', 'the status pane shows no focus ring');
  // Enter goes to the QSO in the grid; F2 there opens Edit multi, Escape comes back.
  await press(page, 'Enter');
  check((await focusedId(page)) === 'grid', `Enter on a warning line leaves focus on ${await focusedId(page)}`);
  check((await page.$eval('#grid', (g) => g.getAttribute('aria-activedescendant'))) === `qso-${selected[0]}`, 'the grid does not name its selected row');
  await press(page, 'F2');
  await page.waitForSelector('#editDialog[open]');
  await press(page, 'Escape');
  await sleep(50);
  check((await focusedId(page)) === 'grid', `after Edit multi focus is on ${await focusedId(page)}`);
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  await page.waitForSelector('#editDialog[open]');
  await press(page, 'Escape');
  // The document tabs: Enter and the arrows keep focus on a tab.
  await page.focus('#docTabs [role=tab][aria-selected=true]');
  await press(page, 'Enter');
  check((await page.evaluate(() => document.activeElement.getAttribute('role'))) === 'tab', `after Enter on a tab focus is on ${await focusedId(page)}`);
  const before = await page.$eval('#docText', (d) => d.textContent.slice(0, 200));
  await press(page, 'ArrowRight');
  check((await page.evaluate(() => document.activeElement.getAttribute('role'))) === 'tab', 'the arrow key loses the tab');
  check((await page.$eval('#docText', (d) => d.textContent.slice(0, 200))) !== before, 'the arrow key shows no other document');
  // Every scrollable pane takes focus.
  const unfocusable = await page.$$eval('#grid, #status, #docText, #helpText, #boardText, #chartArea', (els) => els.filter((e) => e.tabIndex < 0).map((e) => e.id));
  check(unfocusable.length === 0, `not focusable: ${unfocusable.join(', ')}`);
}

export function pageUseTests(name, env) {
  shots = join(env.out, 'screenshots');
  const sample = join(env.root, 'data/SAMPLE.LGD');
  return [
    ['no sideways scrolling at phone, tablet and desktop size in both languages, before and after a load', async (ctx) => {
      const context = await ctx.browser.createBrowserContext();
      const faults = [];
      try {
        const page = await env.open(context, ctx.requests, ctx.errors);
        await setup(page, { call: 'JA1ZZZ', english: 1, year: 2026 });
        for (const state of ['first', 'loaded']) {
          if (state === 'loaded') await loadLog(page, [sample]);
          for (const lang of ['en', 'ja']) {
            await switchLanguage(page, lang);
            for (const [width, height] of SIZES) faults.push(...(await checkLayout(page, `${name}-${state}-${width}-${lang}`, width, height, state === 'loaded')));
          }
        }
      } finally {
        await context.close();
      }
      check(faults.length === 0, faults.join('; '));
    }],
    ['axe-core finds no serious or critical violation in any state', async (ctx) => {
      const context = await ctx.browser.createBrowserContext();
      const faults = [];
      try {
        const page = await env.open(context, ctx.requests, ctx.errors);
        faults.push(...(await axeViolations(page, 'first open')));
        await setup(page, { call: 'JA1ZZZ', english: 1, year: 2026 });
        await loadLog(page, [sample]);
        faults.push(...(await axeViolations(page, 'loaded')));
        for (const id of ['setup', 'corrections', 'charts', 'board', 'help']) {
          await page.click(`#${id}`);
          await page.waitForSelector('dialog[open]');
          faults.push(...(await axeViolations(page, `${id} dialog`)));
          await page.keyboard.press('Escape');
          await page.waitForFunction(() => !document.querySelector('dialog[open]'));
        }
        await page.click('#grid .body .r[data-row="0"]', { count: 2 });
        await page.waitForSelector('#editDialog[open]');
        faults.push(...(await axeViolations(page, 'Edit multi')));
        await page.keyboard.press('Escape');
        await upload(page, 'input[type=file][accept*=".lgd"]', [join(env.root, 'README.md')]);
        await page.waitForSelector('#messageDialog[open]');
        faults.push(...(await axeViolations(page, 'message box')));
        await message(page);
        await page.setViewport({ width: 390, height: 844 });
        await page.click('#menuButton');
        faults.push(...(await axeViolations(page, 'phone, menu open')));
        await page.setViewport({ width: 1280, height: 860 });
        await switchLanguage(page, 'ja');
        faults.push(...(await axeViolations(page, 'Japanese')));
      } finally {
        await context.close();
      }
      check(faults.length === 0, faults.join('; '));
    }],
    ['the keyboard alone reaches every command, the panes and Edit multi, and focus comes back', async (ctx) => {
      // A page of its own: keys go to the window that has the system's focus,
      // which the other tests' uploads and drops may have taken.
      const context = await ctx.browser.createBrowserContext();
      try {
        await keyboardAlone(await env.open(context, ctx.requests, ctx.errors), sample);
      } finally {
        await context.close();
      }
    }],
    ['a correction stays downloadable after Re-totalize, and neither leaving nor another log drops it unasked', async (ctx) => {
      const page = ctx.page;
      await loadLog(page, [sample]);
      check(await page.$eval('#corrected', (c) => c.hidden), 'a fresh load offers a corrected log');
      await page.click('#grid .body .r[data-row="1"]', { count: 2 });
      await page.waitForSelector('#editDialog[open]');
      await page.$eval('#editDialog [name=multi]', (e) => (e.value = 'JA7'));
      await page.click('#editOk');
      // A JA call's area comes from the call at every run: the page says so.
      check((await message(page)).includes('is a Japanese call'), 'a Japanese call\'s correction is not said not to last');
      await page.waitForSelector('#corrected:not([hidden])');
      const unload = () => page.evaluate(() => {
        const e = new Event('beforeunload', { cancelable: true });
        window.dispatchEvent(e);
        return e.defaultPrevented;
      });
      check(await unload(), 'leaving the page with a correction not downloaded warns of nothing');
      const before = await runs(page);
      await page.click('#retotalize');
      await waitRun(page, before);
      check(!(await page.$eval('#corrected', (c) => c.hidden)), 'Re-totalize hid the corrected log');
      // Another log asks first; No keeps everything.
      await upload(page, 'input[type=file][accept*=".lgd"]', [sample]);
      const asked = await message(page, 'no');
      check(asked.includes('SAMPLE.LGD'), `asked: ${asked}`);
      check(!(await page.$eval('#corrected', (c) => c.hidden)), 'No to the question dropped the corrected log');
      // Downloaded (the click marks it), it may go.
      await downloadCorrected(page);
      check(!(await unload()), 'leaving warns after the download');
      await loadLog(page, [sample]);
      check(await page.$eval('#corrected', (c) => c.hidden), 'another log keeps the old corrected log');
    }],
    ['the help describes the page, in both languages', async (ctx) => {
      const page = ctx.page;
      for (const [lang, words] of [['en', ['Load log', 'Watch log', 'velkora-cli']], ['ja', ['ログ読込', 'ログを監視']]]) {
        await switchLanguage(page, lang);
        const help = await page.$eval('#helpText', (e) => e.textContent);
        for (const w of words) check(help.includes(w), `the ${lang} help does not name ${w}`);
        check(!/File *> *Setup|ファイル *> *セットアップ|saved as PNG/.test(help), `the ${lang} help speaks of the desktop's menus`);
      }
      await switchLanguage(page, 'en');
    }],
    ['wrong files get clear answers and change nothing', async (ctx) => {
      const page = ctx.page;
      await loadLog(page, [sample]);
      const docs = await pageDocuments(page);
      const png = join(env.out, `${name}-picture.adi`);
      const pngBytes = Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), Buffer.alloc(600, 7)]);
      writeFileSync(png, pngBytes);
      const adif = join(env.out, `${name}-second.adi`);
      writeFileSync(adif, makeAdifLog(5, env.year));
      const cases = [
        [[sample, adif], 'Choose one log at a time'],
        [[png], `'${name}-picture.adi' is not an ADIF file`],
      ];
      for (const [files, said] of cases) {
        await upload(page, 'input[type=file][accept*=".lgd"]', files);
        const text = await message(page);
        check(text.includes(said), `${files.length} file(s): ${text}`);
      }
      const after = await pageDocuments(page);
      check(Object.keys(after).every((n) => Buffer.compare(after[n], docs[n]) === 0), 'a refused file changed the documents');
      // Settings: a picture, an empty file and a log named .ini are refused.
      const ini = await linkBytes(page, '#iniExport');
      for (const [file, bytes] of [['picture.ini', pngBytes], ['empty.ini', Buffer.alloc(0)], ['log.ini', readFileSync(adif)]]) {
        const path = join(env.out, `${name}-${file}`);
        writeFileSync(path, bytes);
        await page.click('#setup');
        await page.waitForSelector('#setupDialog[open]');
        await upload(page, 'input[type=file][accept=".ini"]', [path]);
        const text = await message(page);
        check(text.includes('is not a VELKORA settings file'), `${file}: ${text}`);
        await page.$eval('#setupDialog', (d) => d.close('cancel'));
        check(Buffer.compare(await linkBytes(page, '#iniExport'), ini) === 0, `${file} changed the settings`);
      }
      // The contest year lasts for the visit, as the README says.
      const year = (await readSetup(page)).year;
      await setup(page, { year: 2001 }, 'no');
      await page.reload();
      await page.waitForSelector('body[data-ready]', { timeout: 60000 });
      check((await readSetup(page)).year === year, 'the contest year survived a reload');
    }],
    ['the score line is in sight and no desktop path is shown', async (ctx) => {
      const page = ctx.page;
      await page.setViewport({ width: 390, height: 844 });
      try {
        await loadLog(page, [sample]);
        const line = await page.$eval('#scoreLine', (e) => ({ text: e.textContent, bottom: e.getBoundingClientRect().bottom }));
        check(/\d+ QSOs +Points \d+ x Multipliers \d+ = Score \d+ +Warnings \d+/.test(line.text), `score line: ${line.text}`);
        check(line.bottom < 844, 'the score line is below the screen');
        // The desktop's status pane ends in "Output" and the documents' paths.
        const status = await page.$eval('#status', (e) => e.textContent);
        const shown = await page.$eval('body', (b) => b.innerText);
        check(!/Output/.test(status) && !shown.includes('./JA1ZZZ'), 'the page shows the desktop\'s Output line');
      } finally {
        await page.setViewport({ width: 1280, height: 860 });
      }
    }],
    ['a long load shows its progress, and Cancel leaves the page as it was', async (ctx) => {
      const page = ctx.page;
      await loadLog(page, [sample]);
      const docs = await pageDocuments(page);
      const rows = await page.$eval('#grid', (g) => g.getAttribute('aria-rowcount'));
      const big = join(env.out, `${name}-big.adi`);
      writeFileSync(big, makeAdifLog(150000, env.year));
      const before = await runs(page);
      await upload(page, 'input[type=file][accept*=".lgd"]', [big]);
      await page.waitForSelector('#progress:not([hidden])', { timeout: 30000 });
      await page.waitForFunction(() => /records read/.test(document.querySelector('#progressText').textContent), { timeout: 30000 });
      await page.screenshot({ path: join(shots, `${name}-progress.png`) });
      await page.click('#cancelLoad');
      await page.waitForSelector('#progress[hidden]', { timeout: 5000 });
      check((await focusedId(page)) === 'loadLog', `after Cancel focus is on ${await focusedId(page)}`);
      await sleep(300);
      check((await runs(page)) === before, 'the cancelled load ran');
      check((await page.$eval('#grid', (g) => g.getAttribute('aria-rowcount'))) === rows, 'the grid changed');
      const after = await pageDocuments(page);
      check(Object.keys(after).length === 3 && Object.keys(after).every((n) => Buffer.compare(after[n], docs[n]) === 0), 'the documents changed');
      // The log loaded before is still the core's: totalised again, it
      // gives the same documents.
      const year = (await readSetup(page)).year;
      const again = await runs(page);
      await setup(page, { year }, 'yes');
      await waitRun(page, again);
      const rerun = await pageDocuments(page);
      check(Object.keys(rerun).every((n) => Buffer.compare(rerun[n], docs[n]) === 0), 'the core lost the log loaded before');
    }],
    ['a long log\'s grid gets the texts of the rows as they come in sight, down to the last QSO', async (ctx) => {
      const page = ctx.page;
      const long = join(env.out, `${name}-long.adi`);
      writeFileSync(long, makeAdifLog(3000, env.year));
      await loadLog(page, [long]);
      const count = Number(await page.$eval('#grid', (g) => g.getAttribute('aria-rowcount'))) - 1;
      check(count > 2000, `the grid has ${count} rows`);
      const textless = () => page.$$eval('#grid .body .r', (rs) => rs.filter((r) => r.children.length < 9).map((r) => r.dataset.row));
      check((await textless()).length === 0, 'the rows in sight after the run have no texts');
      await page.focus('#grid');
      await page.keyboard.press('End');
      await gridDrawn(page);
      const last = await page.$eval(`#grid .body .r[data-row="${count - 1}"]`, (r) => [...r.children].map((c) => c.textContent));
      check(last[0] === String(count) && /^\d\d\/\d\d\/\d\d$/.test(last[1]) && last[4] !== '', `the last row reads ${last.join('|')}`);
      await page.$eval('#grid', (g) => (g.scrollTop = g.scrollHeight / 2));
      await gridDrawn(page);
      const missing = await textless();
      check(missing.length === 0, `rows ${missing.join(', ')} are drawn without their texts`);
    }],
    ['Watch log totalises again within 3 s of a change, or says why it cannot', async (ctx) => {
      const page = ctx.page;
      const supported = await page.evaluate(() => typeof window.showOpenFilePicker === 'function');
      if (!supported) {
        const why = await page.$eval('#watch', (b) => [b.getAttribute('aria-disabled'), b.title]);
        check(why[0] === 'true' && why[1].includes('Chromium'), `the Watch log control says ${JSON.stringify(why)}`);
        await page.click('#watch');
        const text = await message(page);
        check(text.includes('cannot watch a log here'), `message: ${text}`);
        return;
      }
      await setWatchedLog(page, makeAdifLog(30, env.year).toString('latin1'));
      let before = await runs(page);
      // The picker needs a person: the page takes a handle as the picker gives it.
      await page.evaluate(() => window.dispatchEvent(new CustomEvent('velkora:watch', { detail: [{ name: 'WATCHED.adi', getFile: async () => window.watchedLog }] })));
      await waitRun(page, before);
      check((await page.$eval('#watch', (b) => b.getAttribute('aria-pressed'))) === 'true', 'Watch log is not shown on');
      const first = await page.$eval('#grid', (g) => g.getAttribute('aria-rowcount'));
      before = await runs(page);
      await setWatchedLog(page, makeAdifLog(45, env.year).toString('latin1'));
      const changed = Date.now();
      await waitRun(page, before);
      const took = Date.now() - changed;
      const runMs = await page.$eval('body', (b) => b.dataset.runMs);
      check(took < 3000, `totalised again ${took} ms after the change (the run itself ${runMs} ms)`);
      const second = await page.$eval('#grid', (g) => g.getAttribute('aria-rowcount'));
      check(second !== first, `the grid still shows ${second} rows`);
      await page.click('#watch');
      check((await page.$eval('#watch', (b) => b.getAttribute('aria-pressed'))) === 'false', 'Watch log does not turn off');
    }],
  ];
}
