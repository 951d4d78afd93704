// SPDX-License-Identifier: GPL-3.0-or-later
// The page's speed in headless Chromium beside velkora-cli's on the same
// log: page ready (navigation to usable) and a 20,000-QSO ADIF log from
// the file input to the totals on the screen. Not a test: run by hand
// after scripts/build-web.sh and a build of velkora-cli.
//   node bench/web/page-bench.mjs [QSOS] [RUNS]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(join(root, 'web/package.json'));
const puppeteer = require('puppeteer-core');
const { makeAdifLog } = await import(pathToFileURL(join(root, 'web/test/AdifLog.mjs')).href);

const qsos = Number(process.argv[2] ?? 20000);
const rounds = Number(process.argv[3] ?? 3);
const html = join(root, 'build-web/velkora.html');
const cli = join(root, 'build/bin/velkora-cli');
const out = join(root, 'bench/out/web');
mkdirSync(out, { recursive: true });

const today = new Date();
const year = today.getMonth() + 1 >= 8 ? today.getFullYear() : today.getFullYear() - 1;
const log = join(out, `qso${qsos}.adi`);
writeFileSync(log, makeAdifLog(qsos, year));
copyFileSync(join(root, 'data/ARRL.DX'), join(out, 'ARRL.DX'));

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// velkora-cli waits a second for the missing working log and another for
// the missing converted log; the page's in-memory folder has nothing to
// wait for.
const cliTimes = [];
for (let i = 0; i < rounds; i++) {
  rmSync(join(out, 'VELKORA.LGD'), { force: true });
  const t0 = process.hrtime.bigint();
  try {
    execFileSync(cli, ['totalize', '--folder', out, '--call', 'JA1ZZZ', '--year', String(year), log], { stdio: 'pipe' });
  } catch (e) {
    if (e.status !== 1) throw e; // warnings end it with 1
  }
  cliTimes.push(Number(process.hrtime.bigint() - t0) / 1e6);
}

const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
const ready = [];
const runs = [];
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
  runs.push(Number(await page.$eval('body', (b) => b.dataset.runMs)));
  await page.close();
}
await browser.close();

console.log(`page file: ${statSync(html).size} bytes`);
console.log(`page ready (navigation to usable), median of ${rounds}: ${median(ready)} ms  [${ready.join(', ')}]`);
console.log(`${qsos}-QSO ADIF, file input to totals shown, median: ${median(runs)} ms  [${runs.join(', ')}]`);
console.log(`velkora-cli totalize, same log (no converted log left from before), median: ${median(cliTimes).toFixed(0)} ms  [${cliTimes.map((t) => t.toFixed(0)).join(', ')}]`);
