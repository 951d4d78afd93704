// SPDX-License-Identifier: GPL-3.0-or-later
// The page in real browsers (the system's Chromium and Firefox through
// puppeteer-core): every document it writes must be the bytes velkora-cli
// writes for the same log, settings and date; every row of the table of
// scenarios (tests/data/scenarios) ends as velkora-cli's run of it does;
// nothing may leave the page.
//   node test/browser-test.mjs --page HTML --cli VELKORA_CLI --out DIR [--browsers chromium,firefox] [--only TEXT]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { definitions, readTexts } from '../texts.mjs';
import { makeAdifLog } from './AdifLog.mjs';
import { pageUseTests } from './PageUseTests.mjs';
import { correctionTests } from './CorrectionTests.mjs';
import { aboutTests } from './AboutTests.mjs';
import {
  open as openPage,
  check,
  runs,
  waitRun,
  upload,
  canRetotalize,
  loadLog,
  setup,
  readSetup,
  message,
  linkBytes,
  pageDocuments,
  messagesUntilSettled,
  typeInto,
  gridRow,
  refusedForm,
  sleep,
  switchLanguage,
  downloadCorrected,
} from './PageDriver.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const pagePath = resolve(args.page ?? join(root, 'build-web/velkora.html'));
const cli = resolve(args.cli ?? join(root, 'build/bin/velkora-cli'));
const out = resolve(args.out ?? join(root, 'build-web/test'));
const browsers = (args.browsers ?? 'chromium,firefox').split(',');
// QSOs of the generated ADIF log, compared in English and in Japanese (20000 by hand).
const generatedQsos = Number(args.qsos ?? 600);
const pageUrl = pathToFileURL(pagePath).href;

const today = new Date();
const two = (n) => String(n).padStart(2, '0');
const dateText = `${today.getFullYear()}-${two(today.getMonth() + 1)}-${two(today.getDate())}`;
const utcDateText = today.toISOString().slice(0, 10); // the board's day, as the page takes it
const year = today.getMonth() + 1 >= 8 ? today.getFullYear() : today.getFullYear() - 1; // the page's default

let passed = 0;
let failed = 0;

// The page from disk, its requests and errors kept.
const open = (browser, requests, errors) => openPage(browser, pageUrl, requests, errors);

// --- velkora-cli's side ---

// A program folder with the page's own VELKORA.ini (its export) and the
// DXCC list; velkora-cli totalises `log` there.
function cliFolder(name, ini) {
  const folder = join(out, name);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'VELKORA.ini'), ini);
  copyFileSync(join(root, 'data/ARRL.DX'), join(folder, 'ARRL.DX'));
  return folder;
}

function cliRun(folder, command, rest, contestYear = year) {
  try {
    execFileSync(cli, [command, '--folder', folder, '--year', String(contestYear), '--date', dateText, ...rest], { stdio: 'pipe' });
  } catch (e) {
    // Warnings end velkora-cli with status 1; the documents are what count.
    if (e.status !== 1) throw e;
  }
}

function compareDocuments(docs, folder, call) {
  for (const ext of ['txt', 'sum', 'ana']) {
    const name = `${call}.${ext}`;
    check(docs[name], `the page offers no ${name}`);
    const expected = readFileSync(join(folder, name));
    check(Buffer.compare(docs[name], expected) === 0, `${name} differs from velkora-cli's (${docs[name].length} bytes, expected ${expected.length})`);
  }
}

// --- The table of scenarios (tests/data/scenarios/scenarios.txt) ---

const scenarioFolder = join(root, 'tests/data/scenarios');

// Its rows as velkora-cli's runner reads them; X{n} in a setup text is n
// times X.
function readScenarios() {
  const rows = [];
  for (const line of readFileSync(join(scenarioFolder, 'scenarios.txt'), 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const columns = line.split(' | ').map((c) => c.trim());
    if (columns.length !== 6) continue;
    const [name, log, action, documents, said, exit] = columns;
    const space = action.indexOf(' ');
    const verb = space < 0 ? action : action.slice(0, space);
    const rest = space < 0 ? '' : action.slice(space + 1);
    rows.push({
      name,
      log: log === '-' ? '' : log,
      action: verb,
      args: verb === 'setup' ? [rest.replace(/(.)\{(\d+)\}/gu, (_, c, n) => c.repeat(Number(n)))] : rest.split(/\s+/).filter(Boolean),
      written: documents === 'written',
      message: said === '-' ? '' : said,
      exit: Number(exit),
    });
  }
  return rows;
}

const englishTexts = new Map(readTexts(readFileSync(definitions, 'utf8')).map(([id, english, japanese]) => [id, english || japanese]));

// The words of text `id` (English) that any rendering of it shows: its
// longest stretch without a placeholder (%s, %02u, %lu, %1 ...) or a line
// end, as velkora-cli's runner takes them.
function scenarioWords(id) {
  const text = englishTexts.get(id);
  if (text === undefined) return `(no text ${id})`;
  const pieces = text.split(/\r|\n|%[1-9]|%[-+ #0-9.lhz]*[^]/);
  return pieces.reduce((best, piece) => (Buffer.byteLength(piece) > Buffer.byteLength(best) ? piece : best), '');
}

function scenarioLog(row) {
  return row.log === 'SAMPLE.LGD' ? join(root, 'data/SAMPLE.LGD') : join(scenarioFolder, row.log);
}

// The contest year of the sample's QSOs, for which every row's page
// totalises it first.
const sampleYear = 2026;

// Loads `path` for the contest year `contestYear`, as the user does: the
// year in the setup, then the log. Whether the run was shown.
async function totalizeFor(page, contestYear, path) {
  await setup(page, { year: contestYear }, 'no');
  const before = await runs(page);
  await upload(page, 'input[type=file][accept*=".lgd"]', [path]);
  await page.waitForFunction((n) => Number(document.body.dataset.runs ?? '0') > n || document.querySelector('#messageDialog').open,
    { timeout: 60000 }, before);
  return (await runs(page)) > before;
}

// One row in a page of its own (a fresh storage), from the sample totalised
// for 2026 by JA1ZZZ in English. What the page showed and whether it took
// the action.
async function runScenario(ctx, row) {
  const context = await ctx.browser.createBrowserContext();
  try {
    const page = await open(context, ctx.requests, ctx.errors);
    await setup(page, { call: 'JA1ZZZ', english: 1, year: sampleYear });
    await loadLog(page, [join(root, 'data/SAMPLE.LGD')]);
    const before = await pageDocuments(page);
    check(Object.keys(before).length === 3, `the sample offers ${Object.keys(before).join(', ') || 'no document'}`);
    const ini = await linkBytes(page, '#iniExport');

    let took;
    const shown = [];
    if (row.action === 'totalize') {
      const ran = await totalizeFor(page, row.args[0], scenarioLog(row));
      shown.push(...(await messagesUntilSettled(page)));
      // A run is carried out when it offers documents or asks for the
      // unknown entities to be corrected first.
      const offered = (await page.$$eval('#docLinks a[download]', (a) => a.length)) > 0;
      took = ran && (offered || shown.some((m) => m.includes(scenarioWords('UnknownEntities'))));
    } else if (row.action === 'correct') {
      const [call, multi] = row.args;
      await totalizeFor(page, sampleYear, scenarioLog(row));
      shown.push(...(await messagesUntilSettled(page)));
      const n = await gridRow(page, call);
      check(n >= 0, `no grid row of ${call}`);
      await page.click(`#grid .body .r[data-row="${n}"]`, { count: 2 });
      await page.waitForSelector('#editDialog[open]');
      await typeInto(page, '#editDialog [name=multi]', multi);
      await page.click('#editOk');
      await page.waitForFunction(() => !document.querySelector('#editDialog').open || document.querySelector('#messageDialog').open,
        { timeout: 30000 });
      shown.push(...(await messagesUntilSettled(page)));
      const note = await refusedForm(page, '#editDialog');
      if (note !== null) shown.push(note);
      took = note === null && !(await page.$eval('#corrected', (c) => c.hidden));
      // velkora-cli totalises the corrected log at once; the page at
      // Re-totalize.
      if (took) {
        const runsBefore = await runs(page);
        await page.click('#retotalize');
        await waitRun(page, runsBefore);
        shown.push(...(await messagesUntilSettled(page)));
      }
    } else {
      const equals = row.args[0].indexOf('=');
      await page.click('#setup');
      await page.waitForSelector('#setupDialog[open]');
      await typeInto(page, `#setupForm [name=${row.args[0].slice(0, equals)}]`, row.args[0].slice(equals + 1));
      await page.click('#setupOk');
      shown.push(...(await messagesUntilSettled(page)));
      // Refused, the dialog comes back for the correction.
      const note = await refusedForm(page, '#setupDialog');
      if (note !== null) shown.push(note);
      took = note === null;
    }

    const after = await pageDocuments(page);
    const documentsChanged = Object.entries(after).some(([name, bytes]) => !before[name] || Buffer.compare(bytes, before[name]) !== 0);
    const iniChanged = Buffer.compare(await linkBytes(page, '#iniExport'), ini) !== 0;
    return { took, shown, offered: Object.keys(after), documentsChanged, iniChanged };
  } finally {
    await context.close();
  }
}

// The table's decision for `row`, asserted on what the page did.
function checkScenario(row, result) {
  const shown = result.shown.join(' | ') || 'nothing';
  if (row.message !== '') {
    const words = scenarioWords(row.message);
    check(result.shown.some((m) => m.includes(words)), `'${words}' not shown; shown: ${shown}`);
  }
  check(result.took === (row.exit === 0), `${result.took ? 'carried out' : 'refused'}, velkora-cli exits ${row.exit}; shown: ${shown}`);
  // The sample totalised for another year: the user is told which to use.
  if (row.message === 'NothingCounted' && row.log === 'SAMPLE.LGD' && row.args[0] !== String(sampleYear)) {
    check(result.shown.some((m) => m.includes(scenarioWords('NothingCounted')) && m.includes(String(sampleYear))),
      `the year ${sampleYear} not named; shown: ${shown}`);
  }
  if (row.written) {
    check(result.documentsChanged, `no new documents offered (${result.offered.join(', ') || 'none'})`);
  } else {
    check(!result.documentsChanged, `documents other than the sample's offered: ${result.offered.join(', ')}`);
    check(!result.iniChanged, 'the settings (VELKORA.ini) changed');
  }
}

// --- The tests, in order: each one starts from the state the last left ---

function tests(name) {
  const shots = join(out, 'screenshots');
  return [
    ['the setup fields are kept in the browser across a reload', async (ctx) => {
      await setup(ctx.page, { call: 'ja1zzz', name: '山田 太郎', address: 'Tokyo 1-2-3', mail: 'ja1zzz@example.org', year, english: 1, section: 0, first: 1, tshirt: 3, power: '100W' });
      await ctx.page.reload();
      await ctx.page.waitForSelector('body[data-ready]', { timeout: 60000 });
      const kept = await readSetup(ctx.page);
      check(kept.call === 'JA1ZZZ', `call kept as ${kept.call}`);
      check(kept.name === '山田 太郎', `name kept as ${kept.name}`);
      check(kept.tshirt === '3' && kept.power === '100W' && kept.year === String(year), `kept: ${JSON.stringify(kept)}`);
    }],
    ['a text Shift-JIS cannot hold is refused with the desktop message', async (ctx) => {
      await ctx.page.click('#setup');
      await ctx.page.waitForSelector('#setupDialog[open]');
      await ctx.page.$eval('#setupForm [name=name]', (el) => (el.value = 'Taro 😀'));
      await ctx.page.click('#setupOk');
      const text = await message(ctx.page);
      check(text.includes('cannot be stored in Shift-JIS (CP932): 😀 (U+1F600)'), `message: ${text}`);
      // The dialog comes back for the correction.
      await ctx.page.waitForSelector('#setupDialog[open]');
      await ctx.page.$eval('#setupDialog', (d) => d.close('cancel'));
      const kept = await readSetup(ctx.page);
      check(kept.name === '山田 太郎', `name became ${kept.name}`);
    }],
    ['the sample log gives velkora-cli\'s documents, byte for byte', async (ctx) => {
      await loadLog(ctx.page, [join(root, 'data/SAMPLE.LGD')]);
      const docs = await pageDocuments(ctx.page);
      ctx.ini = await linkBytes(ctx.page, '#iniExport');
      const folder = cliFolder(`${name}-sample`, ctx.ini);
      copyFileSync(join(root, 'data/SAMPLE.LGD'), join(folder, 'SAMPLE.LGD'));
      cliRun(folder, 'totalize', [join(folder, 'SAMPLE.LGD')]);
      compareDocuments(docs, folder, 'JA1ZZZ');
      const rows = await ctx.page.$$eval('#grid .body .r', (r) => r.length);
      check(rows > 0, 'the grid shows no QSO');
      await ctx.page.screenshot({ path: join(shots, `${name}-english.png`) });
    }],
    ['an imported VELKORA.ini fills the setup and exports as the same bytes', async (ctx) => {
      const folder = join(out, `${name}-ini`);
      rmSync(folder, { recursive: true, force: true });
      mkdirSync(folder, { recursive: true });
      execFileSync(cli, ['setup', '--folder', folder, '--call', 'ja2yyy', '--name', '鈴木 花子', '--lang', 'ja', '--section', 'S', '--tshirt', 'M'], { stdio: 'pipe' });
      const desktop = readFileSync(join(folder, 'VELKORA.ini'));
      await ctx.page.click('#setup');
      await ctx.page.waitForSelector('#setupDialog[open]');
      try {
        await upload(ctx.page, 'input[type=file][accept=".ini"]', [join(folder, 'VELKORA.ini')]);
        const said = await message(ctx.page);
        check(said.includes('VELKORA.ini') && said.includes('JA2YYY'), `the import says: ${said}`);
        await ctx.page.waitForFunction(() => document.querySelector('#setupForm [name=call]').value === 'JA2YYY');
        const shown = await ctx.page.$eval('#setupForm', (f) => ['name', 'tshirt', 'section', 'english'].map((n) => f.elements.namedItem(n).value).join('|'));
        check(shown === '鈴木 花子|1|1|0', `setup shows ${shown}`);
        const exported = await linkBytes(ctx.page, '#iniExport');
        check(Buffer.compare(exported, desktop) === 0, 'the exported VELKORA.ini differs from the imported one');
      } finally {
        // Back to the entrant the other tests expect.
        writeFileSync(join(folder, 'before.ini'), ctx.ini);
        await upload(ctx.page, 'input[type=file][accept=".ini"]', [join(folder, 'before.ini')]);
        await message(ctx.page);
        await ctx.page.waitForFunction(() => document.querySelector('#setupForm [name=call]').value === 'JA1ZZZ');
        await ctx.page.$eval('#setupDialog', (d) => d.close('cancel'));
        await ctx.page.waitForFunction(() => document.documentElement.lang === 'en');
      }
    }],
    ['texts go to and from CP932 as velkora-cli converts them', async (ctx) => {
      const folder = join(out, `${name}-cp932`);
      rmSync(folder, { recursive: true, force: true });
      mkdirSync(folder, { recursive: true });
      // Characters with more than one CP932 code (NEC and IBM rows), half-width
      // kana, and a wave dash: the code chosen must be velkora-cli's.
      const text = '≒≡∫∮√⊥∠∟⊿∵∩∪ⅰⅱ￢￤＇＂ｱｲ～あ漢';
      execFileSync(cli, ['setup', '--folder', folder, '--call', 'JA1ZZZ', '--name', text], { stdio: 'pipe' });
      const nameLine = (ini) => ini.subarray(ini.indexOf('Name='), ini.indexOf('\r\n', ini.indexOf('Name=')));
      const expected = nameLine(readFileSync(join(folder, 'VELKORA.ini')));
      // Bytes of every kind the other way: NEC row 13, NEC-selected IBM, IBM,
      // user-defined, a broken pair and a lead byte at the end.
      const raw = Buffer.from([0x82, 0xa0, 0x87, 0x40, 0xed, 0x40, 0xfa, 0x40, 0xf0, 0x40, 0xb1, 0x81, 0x20, 0x81]);
      writeFileSync(join(folder, 'raw.ini'), Buffer.concat([Buffer.from('[Define]\r\nCall=JA1ZZZ\r\nName='), raw, Buffer.from('\r\n')]));
      writeFileSync(join(folder, 'VELKORA.ini'), readFileSync(join(folder, 'raw.ini')));
      const shownByCli = execFileSync(cli, ['setup', '--folder', folder]).toString('utf8').split('\n').find((l) => l.trimStart().startsWith('name')).replace(/^\s*name\s+/, '');
      try {
        await setup(ctx.page, { name: text }, 'no');
        const exported = nameLine(await linkBytes(ctx.page, '#iniExport'));
        check(Buffer.compare(exported, expected) === 0, `Name bytes ${exported.toString('hex')}, velkora-cli ${expected.toString('hex')}`);
        await ctx.page.click('#setup');
        await ctx.page.waitForSelector('#setupDialog[open]');
        await upload(ctx.page, 'input[type=file][accept=".ini"]', [join(folder, 'raw.ini')]);
        await message(ctx.page);
        await ctx.page.waitForFunction(() => document.querySelector('#setupForm [name=name]').value.startsWith('あ'));
        const shown = await ctx.page.$eval('#setupForm [name=name]', (e) => e.value);
        check(shown === shownByCli, `page shows ${JSON.stringify(shown)}, velkora-cli ${JSON.stringify(shownByCli)}`);
      } finally {
        writeFileSync(join(folder, 'before.ini'), ctx.ini);
        if (!(await ctx.page.$('#setupDialog[open]'))) await ctx.page.click('#setup');
        await upload(ctx.page, 'input[type=file][accept=".ini"]', [join(folder, 'before.ini')]);
        await message(ctx.page);
        await ctx.page.waitForFunction(() => document.querySelector('#setupForm [name=name]').value === '山田 太郎');
        await ctx.page.$eval('#setupDialog', (d) => d.close('cancel'));
      }
    }],
    ['a click on a warning line selects its QSO, a double click opens Edit multi', async (ctx) => {
      const line = await ctx.page.$('#status div.warn');
      check(line, 'the sample gives no warning line');
      await line.click();
      const selected = await ctx.page.$$eval('#grid .r.sel', (r) => r.map((e) => e.dataset.row));
      check(selected.length === 1, 'no grid row selected');
      await line.click({ count: 2 });
      await ctx.page.waitForSelector('#editDialog[open]');
      const heading = await ctx.page.$eval('#editLine', (e) => e.textContent);
      check(heading.length > 0, 'the Edit multi form shows no QSO');
      await ctx.page.$eval('#editDialog', (d) => d.close('cancel'));
    }],
    ['a corrected QSO is re-totalised into velkora-cli\'s documents and corrected log', async (ctx) => {
      // The first grid row's QSO gets another multiplier and continent.
      await ctx.page.$eval('#grid', (g) => (g.scrollTop = 0));
      await sleep(100);
      const cells = await ctx.page.$$eval('#grid .body .r[data-row="0"] .c', (c) => c.map((e) => e.textContent));
      const call = cells[4].trim();
      await ctx.page.click('#grid .body .r[data-row="0"]', { count: 2 });
      await ctx.page.waitForSelector('#editDialog[open]');
      await ctx.page.$eval('#editDialog [name=multi]', (e) => (e.value = 'ja9'));
      await ctx.page.$eval('#editDialog [name=cont]', (e) => (e.value = 'as'));
      await ctx.page.click('#editOk');
      check((await message(ctx.page)).includes(`${call} is a Japanese call`), 'a Japanese call\'s correction is not said not to last');
      await ctx.page.waitForSelector('#corrected:not([hidden])');
      const note = await ctx.page.$eval('#corrected p', (p) => p.textContent);
      check(note.includes('cannot write into your own log file'), `note: ${note}`);
      const corrected = await downloadCorrected(ctx.page);
      check(await canRetotalize(ctx.page), 'Re-totalize not offered after a written correction');
      const before = await runs(ctx.page);
      await ctx.page.click('#retotalize');
      await waitRun(ctx.page, before);
      const docs = await pageDocuments(ctx.page);
      const folder = cliFolder(`${name}-correct`, ctx.ini);
      copyFileSync(join(root, 'data/SAMPLE.LGD'), join(folder, 'SAMPLE.LGD'));
      cliRun(folder, 'correct', [join(folder, 'SAMPLE.LGD'), call, 'ja9', 'as']);
      compareDocuments(docs, folder, 'JA1ZZZ');
      check(Buffer.compare(corrected, readFileSync(join(folder, 'SAMPLE.LGD'))) === 0, 'the corrected log differs from velkora-cli\'s');
    }],
    ['the chosen ADIF text encoding is the one the load takes', async (ctx) => {
      // The name ﾐｷ in CP932 (D0 B7) is also a well-formed UTF-8 letter: read
      // as CP932 unless UTF-8 is chosen.
      const path = join(out, `${name}-kana.adi`);
      writeFileSync(path, makeAdifLog(20, year, [{ CALL: 'JA1KNA', QSO_DATE: `${year}0802`, TIME_ON: '1200', BAND: '20m',
        MODE: 'SSTV', RST_SENT: '595', STX: '001', RST_RCVD: '595', SRX: '002', NAME: '\u00d0\u00b7' }]));
      try {
        for (const [choice, said] of [['auto', 'texts read as CP932'], ['utf-8', 'texts read as UTF-8 (as asked)']]) {
          await ctx.page.select('#encoding', choice);
          await loadLog(ctx.page, [path]);
          const report = await ctx.page.$eval('#report', (e) => e.textContent);
          check(report.includes(said), `${choice}: ${report}`);
        }
      } finally {
        await ctx.page.select('#encoding', 'auto');
      }
    }],
    ['a generated ADIF log gives velkora-cli\'s documents, and log text stays text', async (ctx) => {
      const log = makeAdifLog(generatedQsos, year, [
        { CALL: '<i>JA1X</i>', QSO_DATE: `${year}0810`, TIME_ON: '1200', BAND: '20m', MODE: 'SSTV', RST_SENT: '595', STX: '001', RST_RCVD: '595', SRX: '002' },
      ]);
      const file = join(out, `${name}-test.adi`);
      writeFileSync(file, log);
      await loadLog(ctx.page, [file]);
      const docs = await pageDocuments(ctx.page);
      const folder = cliFolder(`${name}-adif`, ctx.ini);
      cliRun(folder, 'totalize', [file]);
      compareDocuments(docs, folder, 'JA1ZZZ');
      const markup = await ctx.page.$$eval('#grid i, #status i, #docText i', (e) => e.length);
      check(markup === 0, 'a call from the log became markup');
      await ctx.page.click('#docTabs button:first-child'); // the log sheet
      const shown = await ctx.page.$eval('#docText', (e) => e.textContent.includes('<i>JA1X</i>') || e.textContent.includes('<I>JA1X</I>'));
      check(shown, 'the call with angle brackets is not shown as text');
    }],
    ['LOG200 and Turbo HAMLOG (.dbs with its .DBR) logs give velkora-cli\'s documents', async (ctx) => {
      // The import benchmark's logs: the same QSOs in each format, in 2025.
      const logs = join(out, `${name}-foreign`);
      mkdirSync(logs, { recursive: true });
      execFileSync(process.execPath, [join(root, 'bench/import/make-logs.js'), logs, '400']);
      await setup(ctx.page, { year: 2025 }, 'no');
      try {
        for (const files of [['qso.l2'], ['qso.dbs', 'qso.DBR']]) {
          await loadLog(ctx.page, files.map((f) => join(logs, f)));
          const docs = await pageDocuments(ctx.page);
          const folder = cliFolder(`${name}-${files[0]}`, ctx.ini);
          cliRun(folder, 'totalize', [join(logs, files[0])], 2025);
          compareDocuments(docs, folder, 'JA1ZZZ');
          const counted = await ctx.page.$eval('#status', (e) => e.textContent);
          check(!counted.includes('HF(0)+VU(0)+S(0)'), `${files[0]}: no QSO counted`);
        }
      } finally {
        await setup(ctx.page, { year }, 'no');
      }
    }],
    ['an ADIF XML log (.adx) gives the score and documents of the same QSOs in .adi, and velkora-cli\'s', async (ctx) => {
      // A page of its own, so that the test also runs alone (--only).
      const context = await ctx.browser.createBrowserContext();
      const same = join(root, 'tests/data/adx-same-qsos');
      try {
        const page = await open(context, ctx.requests, ctx.errors);
        await setup(page, { call: 'JA1ZZZ', english: 1, year: 2025 });
        const shown = [];
        for (const log of ['log.adi', 'log.adx']) {
          await loadLog(page, [join(same, log)]).catch(async (e) => {
            throw new Error(`${log}: ${e.message}; shown: ${await message(page)}`);
          });
          shown.push({ score: await page.$eval('#scoreLine', (e) => e.textContent), docs: await pageDocuments(page) });
        }
        const [adi, adx] = shown;
        check(adx.score === adi.score, `score line of the .adx: ${adx.score}; of the .adi: ${adi.score}`);
        check(Object.keys(adi.docs).length === 3, `the .adi offers ${Object.keys(adi.docs).join(', ') || 'no document'}`);
        for (const [doc, bytes] of Object.entries(adi.docs)) {
          check(adx.docs[doc] && Buffer.compare(adx.docs[doc], bytes) === 0, `${doc} of the .adx differs from that of the .adi`);
        }
        const folder = cliFolder(`${name}-adx`, await linkBytes(page, '#iniExport'));
        cliRun(folder, 'totalize', [join(same, 'log.adx')], 2025);
        compareDocuments(adx.docs, folder, 'JA1ZZZ');
      } finally {
        await context.close();
      }
    }],
    ['the language switches at run time, and the documents follow it', async (ctx) => {
      await loadLog(ctx.page, [join(out, `${name}-test.adi`)]);
      check(!(await canRetotalize(ctx.page)), 'Re-totalize offered right after a run');
      await ctx.page.click('#langJa');
      await ctx.page.waitForFunction(() => document.documentElement.lang === 'ja');
      const label = await ctx.page.$eval('#setup', (b) => b.textContent);
      check(label === 'セットアップ...', `setup button reads ${label}`);
      check(await canRetotalize(ctx.page), 'Re-totalize not offered after the language changed with a log loaded');
      // The documents are offered again in the new language.
      const before = await runs(ctx.page);
      const asked = await message(ctx.page, 'yes');
      check(asked.includes('書類を日本語にするため'), `asked: ${asked}`);
      await waitRun(ctx.page, before);
      check(!(await canRetotalize(ctx.page)), 'Re-totalize still offered after re-totalising');
      const docs = await pageDocuments(ctx.page);
      const ini = await linkBytes(ctx.page, '#iniExport');
      check(ini.includes(Buffer.from('English=0')), 'the exported settings do not say Japanese');
      const folder = cliFolder(`${name}-japanese`, ini);
      cliRun(folder, 'totalize', [join(out, `${name}-test.adi`)]);
      compareDocuments(docs, folder, 'JA1ZZZ');
      await ctx.page.reload();
      await ctx.page.waitForSelector('body[data-ready]', { timeout: 60000 });
      check((await ctx.page.$eval('html', (h) => h.lang)) === 'ja', 'the language was not kept');
      await loadLog(ctx.page, [join(root, 'data/SAMPLE.LGD')]);
      await ctx.page.screenshot({ path: join(shots, `${name}-japanese.png`) });
      await ctx.page.click('#help');
      await ctx.page.waitForSelector('#helpDialog[open]');
      const help = await ctx.page.$eval('#helpText', (e) => e.textContent);
      check(/[\u3040-\u30ff]/.test(help), 'the help text is not Japanese');
      await ctx.page.$eval('#helpDialog', (d) => d.close());
      await switchLanguage(ctx.page, 'en');
      await ctx.page.click('#help');
      await ctx.page.waitForSelector('#helpDialog[open]');
      check(!/[\u3040-\u30ff]/.test(await ctx.page.$eval('#helpText', (e) => e.textContent.slice(0, 2000))), 'the English help text holds Japanese');
      await ctx.page.$eval('#helpDialog', (d) => d.close());
    }],
    ['the charts show the analysis figures', async (ctx) => {
      await ctx.page.click('#charts');
      await ctx.page.waitForSelector('#chartDialog[open]');
      const charts = await ctx.page.$$eval('#chartArea svg', (s) => s.map((e) => e.querySelectorAll('rect, path').length));
      check(charts.length === 3 && charts.every((n) => n > 0), `charts: ${JSON.stringify(charts)}`);
      await ctx.page.screenshot({ path: join(shots, `${name}-charts.png`) });
      await ctx.page.$eval('#chartDialog', (d) => d.close());
    }],
    ['the multiplier board is velkora-cli\'s, in the page\'s language', async (ctx) => {
      // The sample's contest year, whatever today's default is.
      await setup(ctx.page, { year: 2026 }, 'no');
      try {
        await loadLog(ctx.page, [join(root, 'data/SAMPLE.LGD')]);
        const folder = cliFolder(`${name}-board`, await linkBytes(ctx.page, '#iniExport'));
        copyFileSync(join(root, 'data/SAMPLE.LGD'), join(folder, 'SAMPLE.LGD'));
        const printed = execFileSync(cli, ['board', '--folder', folder, '--year', '2026', '--date', utcDateText,
          join(folder, 'SAMPLE.LGD')], { stdio: 'pipe' }).toString('utf8');
        await ctx.page.click('#board');
        await ctx.page.waitForSelector('#boardDialog[open]');
        const shown = await ctx.page.$eval('#boardText', (e) => e.textContent);
        check(shown === printed, `page board:\n${shown}\nvelkora-cli board:\n${printed}`);
        await ctx.page.screenshot({ path: join(shots, `${name}-board.png`) });
        await ctx.page.$eval('#boardDialog', (d) => d.close());
      } finally {
        await setup(ctx.page, { year }, 'no');
      }
    }],
    ['a broken log gets the desktop message and the page goes on', async (ctx) => {
      await switchLanguage(ctx.page, 'en');
      const bad = join(out, `${name}-BAD.LGD`);
      const noise = Buffer.alloc(3000);
      for (let i = 0; i < noise.length; i++) noise[i] = (i * 7919 + 13) & 0xff;
      writeFileSync(bad, noise);
      await upload(ctx.page, 'input[type=file][accept*=".lgd"]', [bad]);
      const text = await message(ctx.page);
      check(text === `Error: '${name}-BAD.LGD' is not a correct format.`, `message: ${text}`);
      // A log dropped onto the page still loads.
      const before = await runs(ctx.page);
      const sample = readFileSync(join(root, 'data/SAMPLE.LGD')).toString('base64');
      await ctx.page.evaluate((b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const data = new DataTransfer();
        data.items.add(new File([bytes], 'SAMPLE.LGD'));
        document.querySelector('main').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      }, sample);
      await waitRun(ctx.page, before);
      check((await ctx.page.$$eval('#docLinks a[download]', (a) => a.length)) === 3, 'no documents after the drop');
    }],
    ...readScenarios().map((row) => [`the scenario ${row.name} ends as the table says`, async (ctx) => {
      checkScenario(row, await runScenario(ctx, row));
    }]),
    ...pageUseTests(name, { root, out, open, year }),
    ...correctionTests(name, { root, out, open }),
    ...aboutTests(name, { root, out, page: pagePath }),
    ['no request leaves the page', async (ctx) => {
      check(ctx.requests.length === 0, `requests: ${ctx.requests.join(', ')}`);
    }],
    ['the page reported no error', async (ctx) => {
      check(ctx.errors.length === 0, `errors: ${ctx.errors.join(' | ')}`);
    }],
  ];
}

async function launch(name) {
  if (name === 'chromium') {
    return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu', '--lang=en-US'] });
  }
  return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true, extraPrefsFirefox: { 'intl.accept_languages': 'en-US' } });
}

mkdirSync(join(out, 'screenshots'), { recursive: true });
for (const name of browsers) {
  let browser;
  const ctx = { requests: [], errors: [] };
  try {
    browser = await launch(name);
    ctx.browser = browser;
    ctx.page = await open(browser, ctx.requests, ctx.errors);
  } catch (e) {
    console.log(`FAIL ${name}: cannot start: ${e.message}`);
    failed++;
    await browser?.close();
    continue;
  }
  // --only TEXT[|TEXT...]: the tests whose title holds a TEXT, after the first (which
  // sets up the entrant the others expect).
  const chosen = tests(name).filter(([title], i) => !args.only || i === 0 || args.only.split('|').some((o) => title.includes(o)));
  for (const [title, test] of chosen) {
    try {
      await test(ctx);
      console.log(`ok   ${name}: ${title}`);
      passed++;
    } catch (e) {
      console.log(`FAIL ${name}: ${title}: ${e.message}`);
      failed++;
      // A dialog left open would stop every test after this one.
      await ctx.page.evaluate(() => document.querySelectorAll('dialog[open]').forEach((d) => d.close('cancel'))).catch(() => {});
    }
  }
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
