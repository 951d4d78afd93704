// SPDX-License-Identifier: GPL-3.0-or-later
// How totalising grows with the log, for velkora-cli and for the page in
// headless Chromium, on the same made-up ADIF logs (unsorted, some
// duplicates and bad exchanges): the time from the command (or the file
// input) to the totals, medians of RUNS, and the page's ready time. Not a
// test: run by hand after scripts/build-web.sh and a build of velkora-cli.
//   node bench/web/page-bench.mjs [QSOS[,QSOS...]] [RUNS]
// The default sizes are 20,000, 80,000, 160,000 and 390,000 QSOs; the last
// lines compare the figures with what totalising should keep to.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(root, 'web/package.json'));
const puppeteer = require('puppeteer-core');
const { makeAdifLog } = await import(pathToFileURL(join(root, 'web/test/AdifLog.mjs')).href);

const sizes = (process.argv[2] ?? '20000,80000,160000,390000').split(',').map(Number);
const rounds = Number(process.argv[3] ?? 3);
const html = join(root, 'build-web/velkora.html');
const cli = process.env.VELKORA_CLI ?? join(root, 'build/bin/velkora-cli');
const out = join(root, 'bench/out/web');
mkdirSync(out, { recursive: true });
copyFileSync(join(root, 'data/ARRL.DX'), join(out, 'ARRL.DX'));

const today = new Date();
const year = today.getMonth() + 1 >= 8 ? today.getFullYear() : today.getFullYear() - 1;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// velkora-cli waits a second for the missing working log and another for
// the missing converted log (both included, as a user meets them); the
// page's in-memory folder has nothing to wait for.
function timeCli(log) {
  const times = [];
  for (let i = 0; i < rounds; i++) {
    rmSync(join(out, 'VELKORA.LGD'), { force: true });
    const t0 = process.hrtime.bigint();
    try {
      execFileSync(cli, ['totalize', '--folder', out, '--call', 'JA1ZZZ', '--year', String(year), log], { stdio: 'pipe' });
    } catch (e) {
      if (e.status !== 1) throw e; // warnings end it with 1
    }
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return times;
}

async function timePage(browser, log, ready) {
  const times = [];
  for (let i = 0; i < rounds; i++) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 860 });
    await page.goto(pathToFileURL(html).href);
    await page.waitForSelector('body[data-ready]', { timeout: 60000 });
    ready.push(Number(await page.$eval('body', (b) => b.dataset.readyMs)));
    // The contest year lasts for a visit: set with the call each time.
    const stored = await page.$eval('#iniExport', (a) => a.href);
    await page.click('#setup');
    await page.$eval('#setupForm [name=call]', (e) => (e.value = 'JA1ZZZ'));
    await page.$eval('#setupForm [name=year]', (e, y) => (e.value = y), String(year));
    await page.click('#setupOk');
    await page.waitForFunction((href) => document.querySelector('#iniExport').href !== href, {}, stored);
    const input = await page.$('input[type=file][accept*=".lgd"]');
    await input.uploadFile(log);
    await page.waitForSelector('body[data-runs="1"]', { timeout: 900000 });
    times.push(Number(await page.$eval('body', (b) => b.dataset.runMs)));
    await page.close();
  }
  return times;
}

const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
const ready = [];
const rows = [];
for (const qsos of sizes) {
  const log = join(out, `qso${qsos}.adi`);
  writeFileSync(log, makeAdifLog(qsos, year));
  const cliMs = median(timeCli(log));
  const pageMs = median(await timePage(browser, log, ready));
  rows.push({ qsos, bytes: statSync(log).size, cliMs, pageMs });
  rmSync(log);
}
await browser.close();

const s = (ms) => (ms / 1000).toFixed(2);
console.log(`page file: ${statSync(html).size} bytes; page ready, median: ${median(ready)} ms`);
console.log(`medians of ${rounds}, seconds`);
console.log('QSOs      ADIF bytes  velkora-cli  page   page/cli');
for (const r of rows)
  console.log(`${String(r.qsos).padEnd(9)} ${String(r.bytes).padStart(10)}  ${s(r.cliMs).padStart(11)}  ${s(r.pageMs).padStart(5)}   ${(r.pageMs / r.cliMs).toFixed(2)}`);
const at = (qsos) => rows.find((r) => r.qsos === qsos);
if (at(20000) && at(160000))
  console.log(`velkora-cli 160,000 / 20,000: ${(at(160000).cliMs / at(20000).cliMs).toFixed(2)}x (at most 3x)`);
if (at(390000)) console.log(`velkora-cli 390,000: ${s(at(390000).cliMs)} s (under 6 s)`);
if (at(80000)) console.log(`page / velkora-cli at 80,000: ${(at(80000).pageMs / at(80000).cliMs).toFixed(2)} (at most 1.5)`);
