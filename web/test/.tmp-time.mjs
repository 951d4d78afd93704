import puppeteer from 'puppeteer-core';
import { pathToFileURL } from 'node:url';
const url = pathToFileURL('/work/main/build-web/velkora.html').href;
const b = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--disable-gpu'] });
const p = await b.newPage();
p.on('console', (m) => console.log('CONSOLE', m.text()));
await p.setViewport({ width: 1280, height: 860 });
await p.goto(url);
await p.waitForSelector('body[data-ready]');
console.log('ready', await p.$eval('body', (b) => b.dataset.readyMs));
await p.click('#setup'); await p.waitForSelector('#setupDialog[open]');
await p.$eval('#setupForm [name=call]', (e) => (e.value = 'JA1ZZZ'));
await p.click('#setupOk');
await new Promise((r) => setTimeout(r, 1000));
for (let i = 1; i <= 3; i++) {
  const input = await p.$('#logInput'); await input.uploadFile('/work/main/data/SAMPLE.LGD');
  await p.waitForFunction((n) => Number(document.body.dataset.runs ?? 0) >= n, { timeout: 30000 }, i);
  console.log('run', i, await p.$eval('body', (b) => b.dataset.runMs));
  await new Promise((r) => setTimeout(r, 1500));
}
await b.close();
