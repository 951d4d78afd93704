// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the desktop program's main window in a browser. The core runs
// in a worker; this side shows what it answers and never reads a log text
// as markup.
import { drawCharts } from './Charts';
import { CoreClient } from './CoreClient';
import { CorrectionsDialog } from './CorrectionsDialog';
import { showDialog } from './Dialogs';
import { DocumentPane } from './DocumentPane';
import { chooseLog } from './LogChoice';
import { MessageDialog } from './MessageDialog';
import { ProgressBar } from './ProgressBar';
import {
  ENCODINGS,
  type AnswerTo,
  type ChartFigures,
  type CoreAnswer,
  type CoreRequest,
  type CoreState,
  type DocumentFile,
  type HandCorrection,
  type LogFileIn,
  type Outcomes,
  type RunState,
  type Settings,
} from './Protocol';
import { StatusPane } from './StatusPane';
import { applyTexts, columns, isEnglish, setEnglish, t } from './Texts';
import { Toolbar } from './Toolbar';
import { VirtualGrid } from './VirtualGrid';
import { WatchLog, type LoadAnswer, type WatchedFile } from './WatchLog';

declare const HELP_EN: string;
declare const HELP_JA: string;
declare const VERSION: string;
declare const NOTICES: string;

const INI_KEY = 'velkora.ini';
const COR_KEY = 'velkora.cor';

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

let settings: Settings;
let ini = new Uint8Array(0); // VELKORA.ini as the core last wrote it
let cor = new Uint8Array(0); // VELKORA.COR as the core last wrote it
let run: RunState | null = null; // what the last run shows
// The core's state as its last answer gave it.
let coreState: CoreState = { logPath: '', canRetotalize: false, foreign: false };
let charts: ChartFigures | null = null;
let board: { en: string; ja: string } | null = null;
let busy = false; // a load or a run is on its way: one at a time
let cancelLoad: (() => void) | null = null;
let correctedSaved = true; // the corrected log offered has been downloaded

const messages = new MessageDialog($<HTMLDialogElement>('messageDialog'));
const grid = new VirtualGrid(
  $('grid'),
  (record) => void editQso(record),
  async (first, count) => (await ask({ op: 'rows', first, count })).rows ?? '',
);
const status = new StatusPane($('status'), {
  select: (record) => grid.select(record, true),
  go: (record) => grid.focusRow(record),
  open: (record) => void editQso(record),
});
const corrections = new CorrectionsDialog($<HTMLDialogElement>('correctionsDialog'), removeCorrection);
const docs = new DocumentPane($('docTabs'), $('docLinks'), $('docText'));
const progress = new ProgressBar($('progress'), $<HTMLProgressElement>('progressBar'), $('progressText'), $('progressTime'), $<HTMLButtonElement>('cancelLoad'));
const watch = new WatchLog(
  (files, first) => loadFiles(files, first ? 'watchStart' : 'watch'),
  (name) => {
    updateCommands();
    void messages.show(t('boxTitleError'), t('watchStopped', name));
  },
);
let core = new CoreClient((report) => progress.report(report));
// A worker made ready for the next load, its core compiled (a load needs a
// fresh one; see loadFiles).
let spare: CoreClient | null = null;

// Every request goes through here: each answer brings the core's state,
// which the commands follow.
async function ask<R extends CoreRequest>(body: R, transfer: Transferable[] = [], client = core): Promise<AnswerTo<R>> {
  const answer = await client.request(body, transfer);
  if (client === core) {
    coreState = answer.state;
    keepCorrections(answer);
    updateCommands();
  }
  return answer;
}

// --- Storage: VELKORA.ini and VELKORA.COR as the core writes them ---

function toBase64(bytes: Uint8Array): string {
  let s = '';
  for (const b of bytes) s += String.fromCharCode(b);
  return btoa(s);
}

function fromBase64(text: string): Uint8Array {
  const s = atob(text);
  return Uint8Array.from(s, (c) => c.charCodeAt(0));
}

function stored(key: string): Uint8Array | null {
  try {
    const text = localStorage.getItem(key);
    return text ? fromBase64(text) : null;
  } catch {
    return null;
  }
}

function store(key: string, bytes: Uint8Array): void {
  try {
    if (bytes.length > 0) localStorage.setItem(key, toBase64(bytes));
  } catch {
    // Storage off (a private window): the files last for this visit.
  }
}

function offerExport(bytes: Uint8Array): void {
  const link = $<HTMLAnchorElement>('iniExport');
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
}

// A correction made or removed, or an import, changes VELKORA.COR: kept
// for the next visit and for the next load's core, and carried by the export.
function keepCorrections(answer: CoreAnswer): void {
  if (answer.cor.length === 0 || (answer.cor.length === cor.length && answer.cor.every((b, i) => b === cor[i]))) return;
  cor = answer.cor;
  store(COR_KEY, cor);
  offerExport(answer.exported);
}

function keep(answer: CoreAnswer): void {
  settings = answer.settings;
  // A settings change brings the score line and load report in the
  // language now chosen.
  if (run && answer.run) run = { ...run, scoreLine: answer.run.scoreLine, report: answer.run.report };
  if (answer.ini.length > 0) ini = answer.ini;
  store(INI_KEY, answer.ini);
  offerExport(answer.exported);
}

// A core's start: today's date, the browser's language, the settings; the
// contest year is the visit's (it is not stored).
function startRequest(year: number | null): Extract<CoreRequest, { op: 'start' }> {
  const now = new Date();
  return {
    op: 'start',
    date: [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getDay()],
    japanese: settings ? settings.english === 0 : (navigator.language || '').toLowerCase().startsWith('ja'),
    ini: settings ? ini : stored(INI_KEY),
    cor: settings ? cor : stored(COR_KEY),
    year,
  };
}

// --- Messages ---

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

// --- Showing a run ---

function showScore(): void {
  $('scoreLine').textContent = run ? run.scoreLine : t('noRun');
  $('report').textContent = run ? run.report : '';
}

// `kept`: the correction is kept in the browser too (a converted log's),
// so loading another log or leaving the page loses nothing.
function showCorrected(file: DocumentFile | null, kept = false): void {
  const box = $('corrected');
  const a = $<HTMLAnchorElement>('correctedLink');
  if (a.href.startsWith('blob:')) URL.revokeObjectURL(a.href);
  box.hidden = file === null;
  correctedSaved = file === null || kept;
  if (!file) {
    a.removeAttribute('href');
    a.removeAttribute('download');
    return;
  }
  a.href = URL.createObjectURL(new Blob([file.bytes], { type: 'application/octet-stream' }));
  a.download = file.name;
  a.textContent = `${t('download')} ${file.name}`;
}

function updateCommands(): void {
  $<HTMLButtonElement>('retotalize').disabled = busy || !coreState.canRetotalize;
  for (const id of ['loadLog', 'setup', 'langEn', 'langJa', 'corrections']) $<HTMLButtonElement>(id).disabled = busy;
  const watchButton = $('watch');
  watchButton.setAttribute('aria-pressed', String(watch.watching()));
  if (!WatchLog.supported()) {
    watchButton.setAttribute('aria-disabled', 'true');
    watchButton.title = t('watchUnsupported');
  }
}

// `started`: when the user gave the log, for the time the page shows.
// `newLog`: the run is of a log just loaded (not the same one again).
async function showRun(answer: CoreAnswer<Outcomes['load']>, started = performance.now(), newLog = false): Promise<void> {
  if (answer.run && (answer.outcome === 'ran' || !run)) {
    run = answer.run;
    grid.setRowCount(run.qsos, !newLog);
    status.show(run.status, run.lineRecords);
    showScore();
    // The summary sheet first, as the desktop program opens it last (on
    // top); it is also the short one, so a long log shows its totals at once.
    docs.set(answer.documents ?? [], '.sum');
    charts = answer.charts ?? null;
    board = answer.board ?? null;
    showBoard();
    // Once the totals and the rows in sight are on the screen: how long the
    // run took, and a count that scripts can wait for.
    await grid.loaded();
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
  docs.render();
  showScore();
  const corrected = $<HTMLAnchorElement>('correctedLink');
  if (corrected.download) corrected.textContent = `${t('download')} ${corrected.download}`;
  $('helpText').textContent = isEnglish() ? HELP_EN : HELP_JA;
  $('aboutVersion').textContent = t('aboutVersion', VERSION);
  if ($<HTMLDialogElement>('chartDialog').open) drawCharts($('chartArea'), charts);
  showBoard();
  corrections.redraw();
  updateCommands();
}

// The multiplier board of the last run, in the page's language.
function showBoard(): void {
  $('boardText').textContent = board ? (isEnglish() ? board.en : board.ja) : t('noBoard');
}

async function setLanguage(english: boolean): Promise<void> {
  if (busy || settings.english === (english ? 1 : 0)) return;
  const answer = await ask({ op: 'settings', values: { english: english ? 1 : 0 }, changed: true });
  keep(answer);
  await applyLanguage();
  await tell(answer);
  // The documents are written in the language of their run: offered again
  // in the new one rather than left in the old without a word.
  if (docs.count() > 0 && answer.state.canRetotalize && (await messages.show('VELKORA', t('languageAgain'), ['yes', 'no'])) === 'yes') {
    await retotalize();
  }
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
    if ((await showDialog(dialog)) !== 'ok') {
      await applyLanguage();
      return false;
    }
    // With a log loaded, the core makes re-totalising worth while.
    const answer = await ask({ op: 'settings', values: readSetup(form), changed: true });
    keep(answer);
    if (answer.outcome === 'refused' && answer.refused) {
      await messages.show(t('boxTitleError'), answer.refused.text);
      continue;
    }
    await applyLanguage();
    await tell(answer);
    if (answer.state.canRetotalize && (await messages.show('VELKORA', t('againQuestion'), ['yes', 'no'])) === 'yes') {
      await retotalize();
    }
    return true;
  }
}

async function importIni(file: File): Promise<void> {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = await ask({ op: 'importIni', name: file.name, bytes }, [bytes.buffer]);
  keep(answer);
  fillSetup($<HTMLFormElement>('setupForm'));
  await applyLanguage();
  await tell(answer);
}

// Loads the log of `list` in a core worker of its own, so that Cancel can
// stop it and leave the page and its loaded log as they were. `how`: a load
// the user asked for, Watch log's first, or its reading again of the log it
// watches.
async function loadFiles(list: FileList | File[], how: 'user' | 'watchStart' | 'watch' = 'user'): Promise<LoadAnswer> {
  const started = performance.now();
  const files = Array.from(list);
  if (files.length === 0) return 'refused';
  if (busy) return 'retry';
  // A watched log's change waits while the user is in a dialog or has a
  // correction not yet downloaded, which reading the log again would drop.
  if (how === 'watch' && (document.querySelector('dialog[open]') || !correctedSaved)) return 'retry';
  busy = true;
  updateCommands();
  let loaded: { result: LoadAnswer; answer?: CoreAnswer<Outcomes['load']> };
  try {
    loaded = await loadChosen(files, how);
  } finally {
    busy = false;
    updateCommands();
    progress.end();
  }
  if (loaded.answer) await showRun(loaded.answer, started, how !== 'watch');
  return loaded.result;
}

async function loadChosen(files: File[], how: 'user' | 'watchStart' | 'watch'): Promise<{ result: LoadAnswer; answer?: CoreAnswer<Outcomes['load']> }> {
  const choice = chooseLog(files);
  if (choice.kind === 'noLog') {
    await messages.show('VELKORA', t('chooseLog'));
    return { result: 'refused' };
  }
  if (choice.kind === 'tooMany') {
    await messages.show(t('boxTitleError'), t('oneLogAtATime', choice.names.join(', ')));
    return { result: 'refused' };
  }
  // As the desktop program: no log before a call sign, which names the
  // documents (the one a setup still on its way sets counts).
  await core.idle();
  if (settings.call === '') {
    await setup();
    if (settings.call === '') return { result: 'refused' };
  }
  const corrected = $<HTMLAnchorElement>('correctedLink').download;
  if (how !== 'watch' && !correctedSaved && (await messages.show('VELKORA', t('correctionNotSaved', corrected), ['yes', 'no'])) !== 'yes') {
    return { result: 'refused' };
  }
  let inputs: LogFileIn[];
  try {
    inputs = await Promise.all(choice.files.map(async (f) => ({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) })));
  } catch {
    return { result: 'retry' }; // the file changed while it was read
  }
  if (how === 'user') watch.stop();
  const chosen = $<HTMLSelectElement>('encoding').value;
  const encoding = ENCODINGS.find((e) => e === chosen) ?? 'auto';

  progress.begin(true);
  const fresh = spare ?? new CoreClient((report) => progress.report(report));
  const cancelled = new Promise<null>((resolve) => (cancelLoad = () => resolve(null)));
  const load = (async () => {
    await fresh.request(startRequest(settings.year));
    return fresh.request({ op: 'load', files: inputs, encoding }, inputs.map((f) => f.bytes.buffer));
  })();
  const answer = await Promise.race([load, cancelled]);
  cancelLoad = null;
  spare = new CoreClient((report) => progress.report(report));
  if (answer === null) {
    fresh.end();
    return { result: 'done' };
  }
  // The new core holds the log unless it refused it outright; a load that
  // fails changes nothing.
  if (answer.state.logPath !== '') {
    core.end();
    core = fresh;
    coreState = answer.state;
    if (how !== 'watch') showCorrected(null);
  } else {
    fresh.end();
  }
  return { result: 'done', answer };
}

// Re-totalize; or `reload`: the loaded log converted afresh, after one of
// its corrections went.
async function retotalize(reload = false): Promise<void> {
  if (busy) return;
  busy = true;
  updateCommands();
  progress.begin(false);
  let answer: CoreAnswer<Outcomes['retotalize']>;
  try {
    answer = await ask(reload ? { op: 'reload' } : { op: 'retotalize' });
  } finally {
    busy = false;
    updateCommands();
    progress.end();
  }
  // The corrected log offered held the correction that went.
  if (reload && answer.outcome === 'ran') showCorrected(null);
  await showRun(answer);
}

async function showCorrections(): Promise<void> {
  const answer = await ask({ op: 'corrections' });
  await tell(answer);
  await corrections.show(answer.corrections ?? []);
}

async function removeCorrection(c: HandCorrection): Promise<HandCorrection[] | null> {
  if (busy) return null;
  const answer = await ask({ op: 'removeCorrection', path: c.path, call: c.call });
  await tell(answer);
  // The grid and the documents drop it too.
  if (answer.outcome === 'removedLoaded') await retotalize(true);
  return answer.corrections ?? null;
}

async function editQso(record: number): Promise<void> {
  if (busy) return;
  // A watched log read again meanwhile is another core: the record may be
  // another QSO there.
  const client = core;
  const form = await ask({ op: 'edit', record });
  if (form.outcome !== 'form' || !form.edit) return;
  const dialog = $<HTMLDialogElement>('editDialog');
  const f = dialog.querySelector('form')!;
  $('editLine').textContent = form.edit.line;
  const multi = f.elements.namedItem('multi') as HTMLInputElement;
  const cont = f.elements.namedItem('cont') as HTMLInputElement;
  multi.value = form.edit.multi;
  cont.value = form.edit.cont;
  for (;;) {
    if ((await showDialog(dialog, multi)) !== 'ok' || client !== core || busy) return;
    const answer = await ask({ op: 'correct', record, multi: multi.value, cont: cont.value });
    if (answer.outcome === 'unstorable') {
      await messages.show(t('boxTitleError'), t('unstorable', answer.refused?.bad ?? ''));
      continue;
    }
    if (answer.outcome === 'written') {
      grid.setRowCount(grid.rowCount());
      grid.select(record, false);
      await grid.loaded();
    }
    if (answer.outcome === 'written') showCorrected(answer.correctedLog ?? null, answer.state.foreign);
    await tell(answer);
    return;
  }
}

async function toggleWatch(): Promise<void> {
  if (!WatchLog.supported()) {
    await messages.show('VELKORA', t('watchUnsupported'));
    return;
  }
  if (watch.watching()) {
    watch.stop();
    updateCommands();
    return;
  }
  let handles: WatchedFile[];
  try {
    handles = await WatchLog.pick();
  } catch {
    return; // the picker was closed
  }
  await startWatch(handles);
}

async function startWatch(handles: WatchedFile[]): Promise<void> {
  await watch.start(handles);
  updateCommands();
}

async function openDialog(id: string): Promise<void> {
  await showDialog($<HTMLDialogElement>(id));
}

// --- Start-up ---

function wire(): void {
  new Toolbar(document.querySelector('header')!, $<HTMLButtonElement>('menuButton'), $('commands'));
  $('setup').addEventListener('click', () => void setup());
  $('loadLog').addEventListener('click', () => $('logInput').click());
  $<HTMLInputElement>('logInput').addEventListener('change', (e) => {
    const input = e.target as HTMLInputElement;
    void loadFiles(input.files ?? []).finally(() => (input.value = ''));
  });
  $('iniImport').addEventListener('click', () => $('iniInput').click());
  $<HTMLInputElement>('iniInput').addEventListener('change', (e) => {
    const input = e.target as HTMLInputElement;
    const file = input.files?.[0];
    if (file) void importIni(file).finally(() => (input.value = ''));
  });
  $('retotalize').addEventListener('click', () => void retotalize());
  $('watch').addEventListener('click', () => void toggleWatch());
  $('cancelLoad').addEventListener('click', () => cancelLoad?.());
  $('charts').addEventListener('click', () => {
    // Drawn once open, at the width the dialog has on this screen.
    void openDialog('chartDialog');
    drawCharts($('chartArea'), charts);
  });
  $('corrections').addEventListener('click', () => void showCorrections());
  $('board').addEventListener('click', () => {
    showBoard();
    void openDialog('boardDialog');
  });
  $('help').addEventListener('click', () => void openDialog('helpDialog'));
  $('about').addEventListener('click', () => void openDialog('aboutDialog'));
  $('langEn').addEventListener('click', () => void setLanguage(true));
  $('langJa').addEventListener('click', () => void setLanguage(false));
  $('correctedLink').addEventListener('click', () => (correctedSaved = true));
  // A correction not yet downloaded would go with the page.
  window.addEventListener('beforeunload', (e) => {
    if (correctedSaved) return;
    e.preventDefault();
    e.returnValue = '';
  });
  // Automation hands Watch log a file handle here, as the browser's picker
  // would (no picker can be driven from a script).
  window.addEventListener('velkora:watch', (e) => void startWatch((e as CustomEvent<WatchedFile[]>).detail));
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
  // The notices' own words, in English whatever the page's language.
  $('aboutText').textContent = NOTICES;
  wire();
  const answer = await ask(startRequest(null));
  keep(answer);
  spare = new CoreClient((report) => progress.report(report));
  await applyLanguage();
  document.body.dataset.readyMs = String(Math.round(performance.now()));
  document.body.dataset.ready = 'true';
  await tell(answer);
}

void start();
