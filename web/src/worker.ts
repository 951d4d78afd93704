// SPDX-License-Identifier: GPL-3.0-or-later
// The core's worker: the page's requests become calls of the core, which
// works on files of an in-memory folder; the documents go back as bytes.
import createVelkoraCore, { CoreModule, MemFile } from 'velkora-core';
import { bindCore, type CoreCalls } from './CoreCalls';
import { LOG_TYPES } from './LogChoice';
import type {
  CoreAnswer,
  CoreRequest,
  DocumentFile,
  Encoding,
  Envelope,
  LogFileIn,
  Outcome,
  Outcomes,
  ProgressReport,
  RunOutcome,
  RunState,
  Settings,
} from './Protocol';

// The core's folder (its current folder): settings, logs, documents.
const FOLDER = '/velkora/';
const LOGS = '/velkora/log/';
const INI = FOLDER + 'VELKORA.ini';
const COR = FOLDER + 'VELKORA.COR';
const EXPORT = LOGS + 'export.ini';

let core: CoreModule | null = null;
let vk: CoreCalls;
let started: Extract<CoreRequest, { op: 'start' }> | null = null;

function progress(report: ProgressReport): void {
  (self as unknown as Worker).postMessage({ progress: report });
}

// The core's figures while it reads and totalises, at most ten a second
// (the page redraws no faster), but always a new phase's first and the
// totalising's last.
let reported = 0;
let reportedPhase = '';
function coreProgress(phase: string, records: number, taken: number, done: number, total: number): void {
  const now = performance.now();
  const last = phase === 'totalizing' && done === total;
  if (now - reported < 100 && !last && phase === reportedPhase) return;
  reported = now;
  reportedPhase = phase;
  if (phase === 'totalizing') progress({ key: 'progressTotalizing', done, total });
  else progress({ key: phase === 'converting' ? 'progressConverting' : 'progressReading', records, taken });
}

function readFile(path: string): Uint8Array {
  const fs = core!.FS;
  return fs.analyzePath(path).exists ? fs.readFile(path) : new Uint8Array(0);
}

// The settings export as the page offers it for download.
function exported(): Uint8Array {
  if (vk.writeExport(EXPORT) !== 'written') return readFile(INI);
  const bytes = readFile(EXPORT);
  core!.FS.unlink(EXPORT);
  return bytes;
}

// The core's state goes with every answer: any request may have changed it.
function answer<O extends Outcome>(outcome: O): CoreAnswer<O> {
  return {
    outcome,
    state: vk.state(),
    messages: vk.messages(),
    settings: vk.settings(),
    ini: readFile(INI),
    cor: readFile(COR),
    exported: exported(),
  };
}

function baseName(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}

// The in-memory files grow by an eighth past 1 MB, copying the whole file
// each time; the logs of a long contest grow to megabytes record by record,
// so they double instead.
function growByDoubling(file: MemFile, wanted: number): void {
  const had = file.contents ? file.contents.length : 0;
  if (had >= wanted) return;
  const old = file.contents;
  file.contents = new Uint8Array(Math.max(wanted, had * 2, 256));
  if (old && file.usedBytes > 0) file.contents.set(old.subarray(0, file.usedBytes), 0);
}

// The module is compiled as soon as the worker runs, so that a worker kept
// ready for the next load starts at once when it comes.
const makeCore = () => createVelkoraCore({ print: () => {}, printErr: () => {} });
let ready: Promise<CoreModule> | null = makeCore();

async function start(request: Extract<CoreRequest, { op: 'start' }>): Promise<CoreAnswer<Outcomes['start']>> {
  core = await (ready ?? makeCore());
  ready = null;
  vk = bindCore(core);
  loaded = null;
  core.onProgress = coreProgress;
  core.FS.filesystems.MEMFS.expandFileStorage = growByDoubling;
  core.FS.mkdir(LOGS);
  if (request.ini && request.ini.length > 0) core.FS.writeFile(INI, request.ini);
  if (request.cor && request.cor.length > 0) core.FS.writeFile(COR, request.cor);
  const [y, m, d, w] = request.date;
  vk.start(y, m, d, w, request.japanese);
  if (request.year !== null) vk.setSetting('year', String(request.year));
  started = request;
  return answer('started');
}

function setSettings(values: Partial<Settings>, changed: boolean): CoreAnswer<Outcomes['settings']> {
  // All or nothing, as the setup dialog: a text the core refuses (too
  // long, or a character CP932 cannot hold) keeps every setting as it was.
  for (const [key, value] of Object.entries(values)) {
    const why = vk.checkSetting(key, String(value));
    if (why !== '') {
      const refused = answer('refused');
      refused.refused = { key, text: why };
      return refused;
    }
  }
  for (const [key, value] of Object.entries(values)) vk.setSetting(key, String(value));
  const written = vk.writeSettings();
  if (changed) vk.settingsChanged();
  const reply = answer(written);
  // The score line and the load report in the language now chosen.
  if (reply.state.logPath !== '') reply.run = vk.run();
  return reply;
}

// A settings file the user chose: the core takes it only when it is one of
// VELKORA's, and says what it took; VELKORA.ini is written only then.
function importIni(name: string, bytes: Uint8Array): CoreAnswer<Outcomes['importIni']> {
  const path = LOGS + 'import.ini';
  core!.FS.writeFile(path, bytes);
  const taken = vk.importSettings(path, name);
  core!.FS.unlink(path);
  if (taken === 'taken') vk.writeSettings();
  return answer(taken);
}

// The documents the run wrote (log sheet, summary sheet, analysis).
function documents(run: RunState): DocumentFile[] {
  vk.opened(); // the page shows them all, whichever the run opened
  const fs = core!.FS;
  return [run.logSheet, run.summary, run.analysis]
    .filter((path) => path !== '' && fs.analyzePath(path).exists)
    .map((path) => ({ name: baseName(path), bytes: fs.readFile(path) }));
}

function runAnswer(outcome: RunOutcome): CoreAnswer<RunOutcome> {
  const reply = answer(outcome);
  const run = vk.run();
  reply.run = run;
  reply.documents = documents(run);
  if (run.analysis !== '') {
    reply.charts = vk.charts();
    // The board stands on today's UTC date, as velkora-cli's does.
    const now = new Date();
    const board = (english: boolean): string => vk.board(english, now.getUTCFullYear(), now.getUTCMonth() + 1, now.getUTCDate());
    reply.board = { en: board(true), ja: board(false) };
  }
  return reply;
}

// The user's files, by their own names in the core's folder, so that the
// core's messages name them as the user knows them. A name the program
// uses for its own files goes into a folder of its own instead.
const OWN_NAMES = /^(velkora\.ini|velkora\.cor|arrl\.dx|kirpa\.\$\$\$|velkora\.lgd)$|\.(txt|sum|ana)$/i;
let userFiles: string[] = [];
// The log loaded last, to load it again when one of its corrections goes.
let loaded: { path: string; encoding: Encoding } | null = null;

function userPath(name: string): string {
  const safe = name.replace(/[\/\\]/g, '_');
  return OWN_NAMES.test(safe) || safe.startsWith('.') ? LOGS + safe : safe;
}

function load(files: LogFileIn[], encoding: Encoding): CoreAnswer<Outcomes['load']> {
  const main = files.find((f) => LOG_TYPES.test(f.name));
  if (!main) return answer('noLogChosen'); // the page says what to choose
  const fs = core!.FS;
  for (const path of userFiles) if (fs.analyzePath(path).exists) fs.unlink(path);
  userFiles = files.map((f) => userPath(f.name));
  files.forEach((f, i) => fs.writeFile(userFiles[i], f.bytes));
  progress({ key: 'progressLoad' });
  const outcome = vk.load(userPath(main.name), encoding);
  if (outcome === 'ran') loaded = { path: userPath(main.name), encoding };
  return runAnswer(outcome);
}

// The loaded log converted afresh, with the corrections now kept.
function reload(): CoreAnswer<Outcomes['reload']> {
  progress({ key: 'progressLoad' });
  return runAnswer(loaded ? vk.load(loaded.path, loaded.encoding) : 'stopped');
}

function corrections<O extends Outcome>(outcome: O): CoreAnswer<O> {
  const reply = answer(outcome);
  reply.corrections = vk.corrections();
  return reply;
}

// Re-totalize, and the setup's "Does totalize once again?" answered Yes
// (the settings change has made re-totalising worthwhile).
function retotalize(): CoreAnswer<Outcomes['retotalize']> {
  progress({ key: 'progressLoad' });
  return runAnswer(vk.retotalize());
}

function edit(record: number): CoreAnswer<Outcomes['edit']> {
  const form = vk.edit(record);
  const reply = answer(form ? 'form' : 'noSuchQso');
  if (form) reply.edit = form;
  return reply;
}

function correct(record: number, multi: string, cont: string): CoreAnswer<Outcomes['correct']> {
  const reply = answer(vk.correct(record, multi, cont));
  if (reply.outcome === 'unstorable') reply.refused = { key: 'multi', text: '', bad: vk.unstorable(multi + cont) };
  if (reply.outcome === 'written') {
    const path = reply.state.logPath;
    reply.correctedLog = { name: baseName(path), bytes: core!.FS.readFile(path) };
  }
  return reply;
}

async function handle(request: CoreRequest): Promise<CoreAnswer> {
  if (request.op === 'start') return start(request);
  switch (request.op) {
    case 'settings':
      return setSettings(request.values, request.changed);
    case 'importIni':
      return importIni(request.name, request.bytes);
    case 'load':
      return load(request.files, request.encoding);
    case 'retotalize':
      return retotalize();
    case 'edit':
      return edit(request.record);
    case 'correct':
      return correct(request.record, request.multi, request.cont);
    case 'corrections':
      return corrections('listed');
    case 'rows': {
      const reply = answer('rows');
      reply.rows = vk.rows(request.first, request.count);
      return reply;
    }
    case 'removeCorrection':
      return corrections(vk.removeCorrection(request.path, request.call));
    case 'reload':
      return reload();
  }
}

self.onmessage = async (event: MessageEvent<Envelope<CoreRequest>>) => {
  const { id, body } = event.data;
  let reply: CoreAnswer;
  try {
    reply = await handle(body);
  } catch (error) {
    // The core stopped (a fault it could not survive): start it afresh
    // with the same settings, so the page stays usable.
    const failure = error instanceof Error ? `${error.name}: ${error.message}\n${error.stack ?? ""}` : String(error);
    let ini: Uint8Array | null = null;
    let cor: Uint8Array | null = null;
    let settings = {} as Settings;
    // The fresh core has no log loaded.
    let state = { logPath: '', canRetotalize: false, foreign: false };
    try {
      ini = core ? readFile(INI) : null;
      cor = core ? readFile(COR) : null;
      core = null;
      if (started) ({ settings, state } = await start({ ...started, ini, cor }));
    } catch {
      core = null;
    }
    const none = new Uint8Array(0);
    reply = { outcome: 'coreFailed', state, messages: [], settings, ini: ini ?? none, cor: cor ?? none, exported: ini ?? none, failure };
  }
  // The documents and the corrected log are read afresh for each answer:
  // handed over, not copied.
  const handed = [...(reply.documents ?? []).map((d) => d.bytes.buffer), ...(reply.correctedLog ? [reply.correctedLog.bytes.buffer] : [])];
  (self as unknown as Worker).postMessage({ id, body: reply }, handed as Transferable[]);
};
