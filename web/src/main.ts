// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the desktop program's main window in a browser. The core runs
// in a worker; this side shows what it answers and never reads a log text
// as markup.
import { drawCharts } from './Charts';
import { CoreClient } from './CoreClient';
import { MessageDialog } from './MessageDialog';
import {
  ENCODINGS,
  type AnswerTo,
  type ChartFigures,
  type CoreAnswer,
  type CoreRequest,
  type CoreState,
  type DocumentFile,
  type LogFileIn,
  type Outcomes,
  type RunState,
  type Settings,
} from './Protocol';
import { applyTexts, columns, isEnglish, setEnglish, t, TextKey } from './Texts';
import { VirtualGrid } from './VirtualGrid';

declare const HELP_EN: string;
declare const HELP_JA: string;

const INI_KEY = 'velkora.ini';
const YEAR_KEY = 'velkora.year';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

let settings: Settings;
let run: RunState | null = null; // what the last run shows
// The core's state as its last answer gave it.
let coreState: CoreState = { logPath: '', canRetotalize: false };
let documents: DocumentFile[] = [];
let shownDocument = 0;
let charts: ChartFigures | null = null;
let board: { en: string; ja: string } | null = null;
let statusLine = -1; // the status line last clicked, when it names a QSO
const links: string[] = []; // object URLs of the current downloads

const messages = new MessageDialog($<HTMLDialogElement>('messageDialog'));
const grid = new VirtualGrid($('grid'), (record) => void editQso(record));
let progressShown: number | null = null;
let progressStart = 0;
const core = new CoreClient((key) => showProgress(key));

// Every request goes through here: each answer brings the core's state,
// which the commands follow.
async function ask<R extends CoreRequest>(body: R, transfer: Transferable[] = []): Promise<AnswerTo<R>> {
  const answer = await core.request(body, transfer);
  coreState = answer.state;
  updateCommands();
  return answer;
}

// --- Storage: VELKORA.ini as the core writes it, and the contest year ---

function toBase64(bytes: Uint8Array): string {
  let s = '';
  for (const b of bytes) s += String.fromCharCode(b);
  return btoa(s);
}

function fromBase64(text: string): Uint8Array {
  const s = atob(text);
  return Uint8Array.from(s, (c) => c.charCodeAt(0));
}

function storedIni(): Uint8Array | null {
  try {
    const text = localStorage.getItem(INI_KEY);
    return text ? fromBase64(text) : null;
  } catch {
    return null;
  }
}

function keep(answer: CoreAnswer): void {
  settings = answer.settings;
  try {
    if (answer.ini.length > 0) localStorage.setItem(INI_KEY, toBase64(answer.ini));
    localStorage.setItem(YEAR_KEY, String(settings.year));
  } catch {
    // Storage off (a private window): the details last for this visit.
  }
  const link = $<HTMLAnchorElement>('iniExport');
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([answer.ini], { type: 'application/octet-stream' }));
}

// --- Messages and progress ---

async function tell(answer: CoreAnswer): Promise<void> {
  if (answer.failure) console.error(answer.failure);
  if (answer.failure) await messages.show(t('boxTitleError'), t('coreFailure'));
  for (const m of answer.messages) {
    if (m.kind !== 'question') {
      await messages.show(m.title, m.text, ['ok']);
    } else if ((await messages.show(m.title, m.text, ['yes', 'no'])) === 'yes' && m.year) {
      await switchYear(m.year);
    }
  }
}

// The run counted nothing and the log's QSOs are of the contest `year`:
// that year for this visit, and the log totalised for it, as the window does.
async function switchYear(year: number): Promise<void> {
  keep(await ask({ op: 'settings', values: { year }, changed: true }));
  await retotalize();
}

function errorTitle(): string {
  return t('boxTitleError');
}

function showProgress(key: string | null): void {
  const box = $('progress');
  if (key === null) {
    if (progressShown !== null) clearInterval(progressShown);
    progressShown = null;
    box.hidden = true;
    document.body.removeAttribute('aria-busy');
    return;
  }
  $('progressText').textContent = t(key as TextKey);
  if (progressShown === null) {
    progressStart = performance.now();
    progressShown = window.setInterval(() => {
      box.hidden = false;
      $('progressTime').textContent = `${((performance.now() - progressStart) / 1000).toFixed(1)} ${t('seconds')}`;
    }, 100);
    document.body.setAttribute('aria-busy', 'true');
  }
}

// --- Showing a run ---

function showStatus(): void {
  const box = $('status');
  box.replaceChildren();
  if (!run) return;
  const lines = run.status.split('\r\n');
  lines.forEach((line, i) => {
    const div = document.createElement('div');
    div.textContent = line;
    if (run!.lineRecords[i] >= 0) div.className = 'warn';
    if (i === statusLine) div.classList.add('sel');
    div.dataset.line = String(i);
    box.append(div);
  });
  $('report').textContent = run.report;
}

function decode(bytes: Uint8Array): string {
  return new TextDecoder('shift_jis').decode(bytes);
}

function showDocuments(): void {
  for (const url of links.splice(0)) URL.revokeObjectURL(url);
  const tabs = $('docTabs');
  const linkBox = $('docLinks');
  tabs.replaceChildren();
  linkBox.replaceChildren();
  if (documents.length === 0) {
    $('docText').textContent = t('noDocuments');
    return;
  }
  const names: Record<string, TextKey> = { txt: 'logSheet', sum: 'summary', ana: 'analysis' };
  documents.forEach((doc, i) => {
    const kind = names[doc.name.slice(doc.name.lastIndexOf('.') + 1)] ?? 'documents';
    const tab = document.createElement('button');
    tab.textContent = t(kind);
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-selected', String(i === shownDocument));
    tab.addEventListener('click', () => {
      shownDocument = i;
      showDocuments();
    });
    tabs.append(tab);
    const url = URL.createObjectURL(new Blob([doc.bytes], { type: 'application/octet-stream' }));
    links.push(url);
    const a = document.createElement('a');
    a.href = url;
    a.download = doc.name;
    a.textContent = `${t('download')} ${doc.name}`;
    linkBox.append(a);
  });
  $('docText').textContent = decode(documents[Math.min(shownDocument, documents.length - 1)].bytes);
}

function showCorrected(file: DocumentFile | null): void {
  const box = $('corrected');
  const a = $<HTMLAnchorElement>('correctedLink');
  if (a.href.startsWith('blob:')) URL.revokeObjectURL(a.href);
  box.hidden = file === null;
  if (!file) return;
  a.href = URL.createObjectURL(new Blob([file.bytes], { type: 'application/octet-stream' }));
  a.download = file.name;
  a.textContent = `${t('download')} ${file.name}`;
}

function updateCommands(): void {
  $<HTMLButtonElement>('retotalize').disabled = !coreState.canRetotalize;
}

// `started`: when the user gave the log, for the time the page shows.
async function showRun(answer: CoreAnswer<Outcomes['load']>, started = performance.now()): Promise<void> {
  if (answer.run && (answer.outcome === 'ran' || !run)) {
    run = answer.run;
    statusLine = -1;
    grid.setRows(answer.rows ?? '');
    showStatus();
    documents = answer.documents ?? [];
    // The summary sheet first, as the desktop program opens it last (on
    // top); it is also the short one, so a long log shows its totals at once.
    shownDocument = Math.max(0, documents.findIndex((d) => d.name.toLowerCase().endsWith('.sum')));
    showDocuments();
    charts = answer.charts ?? null;
    board = answer.board ?? null;
    showBoard();
    showCorrected(null);
    // Once the totals are on the screen: how long the run took, and a count
    // that scripts can wait for.
    await new Promise(requestAnimationFrame);
    document.body.dataset.runMs = String(Math.round(performance.now() - started));
    document.body.dataset.runs = String(Number(document.body.dataset.runs ?? 0) + 1);
  }
  await tell(answer);
}

// --- Commands ---

async function applyLanguage(): Promise<void> {
  setEnglish(settings.english !== 0);
  applyTexts(document);
  $('langEn').setAttribute('aria-pressed', String(isEnglish()));
  $('langJa').setAttribute('aria-pressed', String(!isEnglish()));
  grid.setHeadings(columns());
  showDocuments();
  if (run) $('report').textContent = run.report;
  const corrected = $<HTMLAnchorElement>('correctedLink');
  if (corrected.download) corrected.textContent = `${t('download')} ${corrected.download}`;
  $('helpText').textContent = isEnglish() ? HELP_EN : HELP_JA;
  if ($<HTMLDialogElement>('chartDialog').open) drawCharts($('chartArea'), charts);
  showBoard();
}

// The multiplier board of the last run, in the page's language.
function showBoard(): void {
  $('boardText').textContent = board ? (isEnglish() ? board.en : board.ja) : t('noBoard');
}

async function setLanguage(english: boolean): Promise<void> {
  // The documents follow the language at the next run, as after the setup:
  // the core says whether there is a log to re-totalise.
  const answer = await ask({ op: 'settings', values: { english: english ? 1 : 0 }, changed: true });
  keep(answer);
  await applyLanguage();
  await tell(answer);
}

function fillSetup(form: HTMLFormElement): void {
  const s = settings as unknown as Record<string, string | number>;
  for (const el of Array.from(form.elements) as HTMLInputElement[]) {
    if (!el.name || !(el.name in s)) continue;
    if (el.type === 'radio') el.checked = String(s[el.name]) === el.value;
    else el.value = String(s[el.name]);
  }
}

function readSetup(form: HTMLFormElement): Partial<Settings> {
  const values: Record<string, string | number> = {};
  const data = new FormData(form);
  for (const [key, value] of data.entries()) values[key] = String(value);
  return values as Partial<Settings>;
}

// The setup dialog; true when confirmed and taken.
async function setup(): Promise<boolean> {
  const dialog = $<HTMLDialogElement>('setupDialog');
  const form = $<HTMLFormElement>('setupForm');
  fillSetup(form);
  for (;;) {
    dialog.returnValue = '';
    dialog.showModal();
    await new Promise((resolve) => dialog.addEventListener('close', resolve, { once: true }));
    if (dialog.returnValue !== 'ok') {
      await applyLanguage();
      return false;
    }
    // With a log loaded, the core makes re-totalising worth while.
    const answer = await ask({ op: 'settings', values: readSetup(form), changed: true });
    keep(answer);
    if (answer.outcome === 'refused' && answer.refused) {
      await messages.show(errorTitle(), answer.refused.text);
      continue;
    }
    await applyLanguage();
    await tell(answer);
    if (answer.state.canRetotalize && (await messages.show('VELKORA', t('againQuestion'), ['yes', 'no'])) === 'yes') {
      await showRun(await ask({ op: 'retotalize' }));
    }
    return true;
  }
}

async function importIni(file: File): Promise<void> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = await ask({ op: 'importIni', bytes }, [bytes.buffer]);
  keep(answer);
  // Stored at once, as the core writes the file.
  keep(await ask({ op: 'settings', values: {}, changed: false }));
  fillSetup($<HTMLFormElement>('setupForm'));
  await applyLanguage();
  await tell(answer);
}

async function loadFiles(list: FileList | File[]): Promise<void> {
  const started = performance.now();
  const files = Array.from(list);
  if (files.length === 0) return;
  // As the desktop program: no log before a call sign, which names the
  // documents (the one a setup still on its way sets counts).
  await core.idle();
  if (settings.call === '') {
    await setup();
    if (settings.call === '') return;
  }
  const inputs: LogFileIn[] = await Promise.all(files.map(async (f) => ({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) })));
  showProgress('progressLoad');
  const chosen = $<HTMLSelectElement>('encoding').value;
  const encoding = ENCODINGS.find((e) => e === chosen) ?? 'auto';
  const answer = await ask({ op: 'load', files: inputs, encoding }, inputs.map((f) => f.bytes.buffer));
  if (answer.outcome === 'noLogChosen') {
    await messages.show('VELKORA', t('chooseLog'));
    return;
  }
  await showRun(answer, started);
}

async function retotalize(): Promise<void> {
  showProgress('progressLoad');
  await showRun(await ask({ op: 'retotalize' }));
}

async function editQso(record: number): Promise<void> {
  const form = await ask({ op: 'edit', record });
  if (form.outcome !== 'form' || !form.edit) return;
  const dialog = $<HTMLDialogElement>('editDialog');
  const f = dialog.querySelector('form')!;
  $('editLine').textContent = form.edit.line;
  (f.elements.namedItem('multi') as HTMLInputElement).value = form.edit.multi;
  (f.elements.namedItem('cont') as HTMLInputElement).value = form.edit.cont;
  for (;;) {
    dialog.returnValue = '';
    dialog.showModal();
    await new Promise((resolve) => dialog.addEventListener('close', resolve, { once: true }));
    if (dialog.returnValue !== 'ok') return;
    const multi = (f.elements.namedItem('multi') as HTMLInputElement).value;
    const cont = (f.elements.namedItem('cont') as HTMLInputElement).value;
    const answer = await ask({ op: 'correct', record, multi, cont });
    if (answer.outcome === 'unstorable') {
      await messages.show(errorTitle(), t('unstorable', answer.refused?.bad ?? ''));
      continue;
    }
    if (answer.rows !== undefined) {
      grid.setRows(answer.rows);
      grid.select(record, false);
    }
    if (answer.outcome === 'written') showCorrected(answer.correctedLog ?? null);
    await tell(answer);
    return;
  }
}

function statusClick(e: MouseEvent, open: boolean): void {
  const el = (e.target as HTMLElement).closest<HTMLElement>('#status div');
  if (!el || !run) return;
  const line = Number(el.dataset.line);
  const record = run.lineRecords[line] ?? -1;
  if (!open) {
    statusLine = record >= 0 ? line : -1;
    $('status').querySelectorAll('.sel').forEach((s) => s.classList.remove('sel'));
    if (record < 0) return;
    el.classList.add('sel');
    grid.select(record, true);
    return;
  }
  if (statusLine === line && record >= 0) void editQso(record);
}

// --- Start-up ---

function wire(): void {
  $('setup').addEventListener('click', () => void setup());
  $<HTMLInputElement>('logInput').addEventListener('change', (e) => {
    const input = e.target as HTMLInputElement;
    void loadFiles(input.files ?? []).finally(() => (input.value = ''));
  });
  $<HTMLInputElement>('iniInput').addEventListener('change', (e) => {
    const input = e.target as HTMLInputElement;
    const file = input.files?.[0];
    if (file) void importIni(file).finally(() => (input.value = ''));
  });
  $('retotalize').addEventListener('click', () => void retotalize());
  $('charts').addEventListener('click', () => {
    drawCharts($('chartArea'), charts);
    $<HTMLDialogElement>('chartDialog').showModal();
  });
  $('board').addEventListener('click', () => {
    showBoard();
    $<HTMLDialogElement>('boardDialog').showModal();
  });
  $('help').addEventListener('click', () => $<HTMLDialogElement>('helpDialog').showModal());
  $('langEn').addEventListener('click', () => void setLanguage(true));
  $('langJa').addEventListener('click', () => void setLanguage(false));
  $('status').addEventListener('click', (e) => statusClick(e, false));
  $('status').addEventListener('dblclick', (e) => statusClick(e, true));
  // A log dropped anywhere on the page is loaded.
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', (e) => {
    if (e.relatedTarget === null) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dragging');
    if (e.dataTransfer?.files.length) void loadFiles(e.dataTransfer.files);
  });
}

async function start(): Promise<void> {
  wire();
  const now = new Date();
  const storedYear = Number(localStorage.getItem(YEAR_KEY) ?? '');
  const answer = await ask({
    op: 'start',
    date: [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getDay()],
    japanese: (navigator.language || '').toLowerCase().startsWith('ja'),
    ini: storedIni(),
    year: storedYear > 0 ? storedYear : null,
  });
  keep(answer);
  await applyLanguage();
  showDocuments();
  document.body.dataset.readyMs = String(Math.round(performance.now()));
  document.body.dataset.ready = 'true';
  await tell(answer);
}

void start();
