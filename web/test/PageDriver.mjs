// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the page as a user does (puppeteer-core): the steps the browser
// tests share.
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// `browser`: the browser, or one of its contexts (a storage of its own).
export async function open(browser, pageUrl, requests, errors) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 860 });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    // The page itself, and the browser's own object and data URLs, which
    // never leave the machine; anything else is a fault, and is stopped.
    if (url === pageUrl || url.startsWith('blob:') || url.startsWith('data:')) {
      void request.continue();
    } else {
      requests.push(url);
      void request.abort();
    }
  });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready]', { timeout: 60000 });
  return page;
}

export async function runs(page) {
  return Number(await page.$eval('body', (b) => b.dataset.runs ?? '0'));
}

export async function waitRun(page, before) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs ?? '0') > n, { timeout: 60000 }, before);
}

export async function upload(page, selector, paths) {
  const input = await page.$(selector);
  await input.uploadFile(...paths);
}

// Whether the page offers Re-totalize: the core's answer, not the page's guess.
export async function canRetotalize(page) {
  return page.$eval('#retotalize', (b) => !b.disabled);
}

export async function loadLog(page, paths) {
  const before = await runs(page);
  await upload(page, 'input[type=file][accept*=".lgd"]', paths);
  await waitRun(page, before);
}

// The setup dialog, confirmed with `values`. With a log loaded the page
// then asks "Does totalize once again?": `again` answers it.
export async function setup(page, values, again = null) {
  await page.click('#setup');
  await page.waitForSelector('#setupDialog[open]');
  for (const [name, value] of Object.entries(values)) {
    await page.$eval(`#setupForm [name=${name}]`, (el, v) => {
      if (el.type === 'radio') document.querySelector(`#setupForm [name=${el.name}][value="${v}"]`).checked = true;
      else el.value = v;
    }, String(value));
  }
  // The settings are stored once the core has answered, which gives the
  // export link a new address.
  const stored = await page.$eval('#iniExport', (a) => a.href);
  await page.click('#setupOk');
  await page.waitForFunction(() => !document.querySelector('#setupDialog').open);
  await page.waitForFunction((href) => document.querySelector('#iniExport').href !== href, { timeout: 30000 }, stored);
  if (again !== null) {
    const question = await message(page, again);
    check(question.includes('Does totalize once again?') || question.includes('集計しなおしますか'), `asked: ${question}`);
  }
}

export async function readSetup(page) {
  await page.click('#setup');
  await page.waitForSelector('#setupDialog[open]');
  const values = await page.$$eval('#setupForm input:not([type=radio]):not([type=file]), #setupForm select', (els) =>
    Object.fromEntries(els.map((e) => [e.name, e.value])),
  );
  await page.$eval('#setupDialog', (d) => d.close('cancel'));
  return values;
}

// The text of the message box in front, closed with `button`.
export async function message(page, button = 'ok') {
  await page.waitForSelector('#messageDialog[open]', { timeout: 30000 });
  const text = await page.$eval('#messageDialog', (d) => `${d.querySelector('#messageTitle').textContent}: ${d.querySelector('#messageText').textContent}`);
  // The next box may open as soon as this one closes: wait for the close itself.
  await page.$eval('#messageDialog', (d) => {
    d.dataset.closed = 'no';
    d.addEventListener('close', () => (d.dataset.closed = 'yes'), { once: true });
  });
  await page.click(`#messageButtons button[value=${button}]`);
  await page.waitForFunction(() => document.querySelector('#messageDialog').dataset.closed === 'yes');
  return text;
}

// The bytes behind a download link of the page.
export async function linkBytes(page, selector) {
  const base64 = await page.$eval(selector, async (a) => {
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    let s = '';
    for (const b of bytes) s += String.fromCharCode(b);
    return btoa(s);
  });
  return Buffer.from(base64, 'base64');
}

export async function pageDocuments(page) {
  const names = await page.$$eval('#docLinks a[download]', (as) => as.map((a) => a.download));
  const docs = {};
  for (const name of names) docs[name] = await linkBytes(page, `#docLinks a[download="${name}"]`);
  return docs;
}

// The message boxes the page shows until it has nothing more to say, each
// read and closed; a question is answered No (the row asks for no more
// than its own action).
export async function messagesUntilSettled(page) {
  const texts = [];
  for (;;) {
    const shown = await page.waitForSelector('#messageDialog[open]', { timeout: 1500 }).then(() => true, () => false);
    if (!shown) return texts;
    const buttons = await page.$$eval('#messageButtons button', (bs) => bs.map((b) => b.value));
    texts.push(await message(page, buttons.includes('no') ? 'no' : 'ok'));
  }
}

// A text typed into a field as the user types it, over what it held: a
// field that takes fewer characters keeps fewer.
export async function typeInto(page, selector, text) {
  await page.$eval(selector, (el) => el.select());
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
}

// The rows in sight of the grid, with their texts (asked for from the
// worker as they come in sight).
export async function gridDrawn(page) {
  await page.evaluate(() => new Promise(requestAnimationFrame));
  await page.waitForFunction(() => !document.querySelector('#grid').hasAttribute('data-loading'));
}

// The first row of the grid whose call is `call`, left drawn; -1
// when the grid has none. The grid draws only the rows near the sight.
export async function gridRow(page, call) {
  const height = await page.$eval('#grid', (g) => ((g.scrollTop = 0), g.clientHeight));
  for (let top = 0; ; top += height) {
    await page.$eval('#grid', (g, y) => (g.scrollTop = y), top);
    await gridDrawn(page);
    const rows = await page.$$eval('#grid .body .r', (rs) => rs.map((r) => [Number(r.dataset.row), r.children[4]?.textContent.trim()]));
    const found = rows.filter(([, c]) => c === call).map(([n]) => n);
    if (found.length > 0) return Math.min(...found);
    if (top + height >= (await page.$eval('#grid', (g) => g.scrollHeight))) return -1;
  }
}

// A form left open after OK was refused: its notes (where a form may say
// why), and the form closed. Null when it is closed.
export async function refusedForm(page, selector) {
  if (!(await page.$eval(selector, (d) => d.open))) return null;
  const notes = await page.$$eval(`${selector} .note, ${selector} [role=alert]`, (ps) => ps.map((p) => p.textContent).join(' '));
  await page.$eval(selector, (d) => d.close('cancel'));
  return notes;
}

// The page's language by its buttons; with documents shown the page offers
// to write them again, answered `again` ('yes' or 'no').
export async function switchLanguage(page, lang, again = 'no') {
  if ((await page.$eval('html', (h) => h.lang)) === lang) return;
  await page.click(lang === 'ja' ? '#langJa' : '#langEn');
  await page.waitForFunction((l) => document.documentElement.lang === l, {}, lang);
  const asked = await page.waitForSelector('#messageDialog[open]', { timeout: 1500 }).then(() => true, () => false);
  if (asked) await message(page, again);
}

// The corrected log the page offers, downloaded as a user does (the click
// that tells the page it is saved; the bytes read from the link).
export async function downloadCorrected(page) {
  await page.evaluate(() => {
    const a = document.querySelector('#correctedLink');
    a.addEventListener('click', (e) => e.preventDefault(), { once: true });
    a.click();
  });
  return linkBytes(page, '#correctedLink');
}
