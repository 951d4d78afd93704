// SPDX-License-Identifier: GPL-3.0-or-later
// Hand corrections of a converted (ADIF) log in the page: kept in the
// browser by the log's file name, written into every later load of a log of
// that name, listed with Remove, and carried by the settings export.
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeAdifLog } from './AdifLog.mjs';
import { check, gridRow, linkBytes, loadLog, message, messagesUntilSettled, pageDocuments, setup, sleep, switchLanguage, upload, waitRun, runs } from './PageDriver.mjs';
import { axeViolations, overflow } from './PageUseTests.mjs';

const CONTEST_YEAR = 2026;
const LOG_NAME = 'MYLOG.adi';

const qso = (call, day, time, serial) => ({
  CALL: call, QSO_DATE: `${CONTEST_YEAR}08${day}`, TIME_ON: time, BAND: '20m', FREQ: '14.230', MODE: 'SSTV',
  RST_SENT: '595', STX: serial, RST_RCVD: '595', SRX: serial,
});
const FIRST = [qso('W1AW', '05', '1200', '001'), qso('JA1ABC', '05', '1210', '002')];
const APPENDED = [...FIRST, qso('VK2XYZ', '06', '0300', '003')];

// The log of `records` under the one name, in a folder of its own for each
// version (the page is given a file of that name each time).
function writeLog(out, version, records) {
  const folder = join(out, version);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  const path = join(folder, LOG_NAME);
  writeFileSync(path, makeAdifLog(0, CONTEST_YEAR, records));
  return path;
}

// The grid's Multi of `call`'s first row.
async function gridMulti(page, call) {
  const row = await gridRow(page, call);
  check(row >= 0, `the grid has no ${call}`);
  return page.$eval(`#grid .body .r[data-row="${row}"]`, (r) => r.children[7].textContent.trim());
}

// The log sheet's line of `call`.
async function sheetLine(page, call) {
  const docs = await pageDocuments(page);
  const sheet = docs['JA1ZZZ.txt'];
  check(sheet, 'the page offers no log sheet');
  return sheet.toString('latin1').split('\r\n').find((l) => l.includes(call)) ?? '';
}

// Edit multi on `call`'s row, OK'd with `multi` and `cont`; the messages it brings.
async function correct(page, call, multi, cont) {
  const row = await gridRow(page, call);
  await page.click(`#grid .body .r[data-row="${row}"]`, { count: 2 });
  await page.waitForSelector('#editDialog[open]');
  await page.$eval('#editDialog [name=multi]', (e, v) => (e.value = v), multi);
  await page.$eval('#editDialog [name=cont]', (e, v) => (e.value = v), cont);
  await page.click('#editOk');
  return messagesUntilSettled(page);
}

async function reload(page) {
  await page.reload();
  await page.waitForSelector('body[data-ready]', { timeout: 60000 });
}

async function openList(page) {
  await page.click('#corrections');
  await page.waitForSelector('#correctionsDialog[open]');
  return page.$$eval('#correctionList li', (items) => items.map((i) => i.textContent));
}

// A page of its own storage with the entrant of the contest year, and
// W1AW of MYLOG.adi corrected to KH6 OC.
async function correctedPage(ctx, env, out) {
  const context = await ctx.browser.createBrowserContext();
  const page = await env.open(context, ctx.requests, ctx.errors);
  await setup(page, { call: 'JA1ZZZ', english: 1, year: CONTEST_YEAR });
  await loadLog(page, [writeLog(out, 'first', FIRST)]);
  check((await gridMulti(page, 'W1AW')) === 'K', `W1AW loads as ${await gridMulti(page, 'W1AW')}`);
  const said = await correct(page, 'W1AW', 'kh6', 'oc');
  check(said.some((m) => m.includes('W1AW') && m.includes("'VELKORA.COR'") && m.includes(`'${LOG_NAME}'`)), `the correction says: ${said.join(' | ')}`);
  return { context, page };
}

export function correctionTests(name, env) {
  const out = join(env.out, `${name}-corrections`);
  return [
    ['a correction of an ADIF log lasts through Re-totalize, a longer log of the same name and a reload', async (ctx) => {
      const { context, page } = await correctedPage(ctx, env, out);
      try {
        check((await gridMulti(page, 'W1AW')) === 'KH6', 'the grid does not show the correction');
        // A Japanese call's area comes from the call at every run: said so.
        const japanese = await correct(page, 'JA1ABC', 'JA9', '');
        check(japanese.some((m) => m.includes('JA1ABC is a Japanese call')), `a Japanese call's correction says: ${japanese.join(' | ')}`);
        const before = await runs(page);
        await page.click('#retotalize');
        await waitRun(page, before);
        check((await sheetLine(page, 'W1AW')).includes('KH6'), `after Re-totalize the log sheet has ${await sheetLine(page, 'W1AW')}`);
        // The logger saved one QSO more: no question, the correction is back
        // and the new QSO counts.
        const appended = writeLog(out, 'appended', APPENDED);
        await loadLog(page, [appended]);
        check((await page.$eval('#grid', (g) => g.getAttribute('aria-rowcount'))) === '4', 'the appended QSO is not in the grid');
        check((await gridMulti(page, 'W1AW')) === 'KH6', `loaded again W1AW is ${await gridMulti(page, 'W1AW')}`);
        check((await gridMulti(page, 'VK2XYZ')) === 'VK', 'the appended QSO has no multiplier');
        check((await sheetLine(page, 'W1AW')).includes('KH6'), 'the log sheet lost the correction');
        check((await sheetLine(page, 'VK2XYZ')) !== '', 'the log sheet lacks the appended QSO');
        const report = await page.$eval('#report', (r) => r.textContent);
        check(report.includes('1 hand correction applied'), `report: ${report}`);
        await reload(page);
        await loadLog(page, [appended]);
        check((await gridMulti(page, 'W1AW')) === 'KH6', 'a reload of the page lost the correction');
      } finally {
        await context.close();
      }
    }],
    ['the list of corrections shows them, and Remove by keyboard takes one away for good', async (ctx) => {
      const { context, page } = await correctedPage(ctx, env, out);
      try {
        // In both languages at phone and desktop size: on the screen, and axe-clean.
        const faults = [];
        for (const lang of ['ja', 'en']) {
          await switchLanguage(page, lang);
          await openList(page);
          faults.push(...(await axeViolations(page, `corrections ${lang}`)));
          for (const [width, height] of [[390, 844], [1280, 860]]) {
            await page.setViewport({ width, height });
            await sleep(100);
            faults.push(...(await overflow(page)).map((f) => `${lang} ${width}: ${f}`));
            await page.screenshot({ path: join(env.out, 'screenshots', `${name}-corrections-${width}-${lang}.png`) });
          }
          await page.keyboard.press('Escape');
          await page.waitForFunction(() => !document.querySelector('dialog[open]'));
        }
        check(faults.length === 0, faults.join('; '));
        const listed = await openList(page);
        check(listed.length === 1 && listed[0].includes('W1AW') && listed[0].includes('KH6') && listed[0].includes(LOG_NAME), `listed: ${JSON.stringify(listed)}`);
        // Opened on the first Remove, which names what it removes.
        const label = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
        check(label === `Remove the correction of W1AW in ${LOG_NAME}`, `focus on ${label}`);
        const before = await runs(page);
        await page.keyboard.press('Enter');
        // The loaded log is loaded again without it.
        await waitRun(page, before);
        check((await gridMulti(page, 'W1AW')) === 'K', `after Remove W1AW is ${await gridMulti(page, 'W1AW')}`);
        check(await page.$eval('#correctionsDialog', (d) => d.open), 'Remove closed the list');
        check(await page.$eval('#noCorrections', (p) => !p.hidden), 'the empty list says nothing');
        check(await page.evaluate(() => !!document.activeElement.closest('#correctionsDialog')), 'focus left the list');
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.querySelector('dialog[open]'));
        check((await page.evaluate(() => document.activeElement.id)) === 'corrections', 'focus is not back on the command');
        await reload(page);
        await loadLog(page, [writeLog(out, 'again', FIRST)]);
        check((await gridMulti(page, 'W1AW')) === 'K', 'the removed correction came back after a reload');
      } finally {
        await context.close();
      }
    }],
    ['the settings export carries the corrections, and an import in a fresh browser brings them back', async (ctx) => {
      const { context, page } = await correctedPage(ctx, env, out);
      let exported;
      try {
        exported = await linkBytes(page, '#iniExport');
      } finally {
        await context.close();
      }
      const text = exported.toString('latin1');
      check(/\r\n\[Corrections\]\r\n[^\r\n]*MYLOG\.adi\tW1AW\tKH6\tOC\t/.test(text), `the export holds: ${JSON.stringify(text.slice(text.indexOf('[Corrections]')))}`);
      const file = join(out, 'VELKORA.ini');
      writeFileSync(file, exported);
      const fresh = await ctx.browser.createBrowserContext();
      try {
        const page2 = await env.open(fresh, ctx.requests, ctx.errors);
        await page2.click('#setup');
        await page2.waitForSelector('#setupDialog[open]');
        await upload(page2, 'input[type=file][accept=".ini"]', [file]);
        const said = [await message(page2), await message(page2)];
        check(said[0].includes('JA1ZZZ') && said[1].includes("Hand corrections read from 'VELKORA.ini': 1."), `the import says: ${said.join(' | ')}`);
        await page2.$eval('#setupDialog', (d) => d.close('cancel'));
        check(Buffer.compare(await linkBytes(page2, '#iniExport'), exported) === 0, 'exported again, the settings file differs');
        await setup(page2, { year: CONTEST_YEAR });
        await loadLog(page2, [writeLog(out, 'imported', FIRST)]);
        check((await gridMulti(page2, 'W1AW')) === 'KH6', 'the imported correction is not applied');
      } finally {
        await fresh.close();
      }
    }],
  ];
}
