// SPDX-License-Identifier: GPL-3.0-or-later
// What the page and the core's worker say to each other.

export interface Settings {
  call: string;
  name: string;
  zip: string;
  address: string;
  mail: string;
  license: string;
  power: string;
  year: number;
  english: number; // 1 English, 0 Japanese
  section: number; // 0 J, 1 S
  first: number; // 0 no, 1 yes
  sex: number; // 0 OM, 1 YL/XYL, -1 none
  tshirt: number; // 0 S .. 3 LL, -1 none
}

// One message of the core.
export interface CoreMessage {
  // A question asks whether to totalise for the contest year `year`.
  kind: 'info' | 'error' | 'warning' | 'question';
  year?: number;
  title: string;
  text: string;
}

export interface DocumentFile {
  name: string; // CALL.txt, CALL.sum, CALL.ana
  bytes: Uint8Array; // CP932, as written
}

export interface ChartFigures {
  bands: string[];
  perDay: number[]; // 31 days x bands
  perHour: number[]; // 24 hours x bands
  stepHours: number[];
  stepJa: number[];
  stepDx: number[];
  stepDays: number[];
  stepMulti: number[];
}

// What a run shows (the core's vk_run).
export interface RunState {
  qsos: number;
  scoreLine: string; // QSOs, points x multipliers = score, warnings, as the desktop's status bar
  status: string;
  lineRecords: number[];
  report: string;
  logSheet: string;
  summary: string;
  analysis: string;
  score: number;
  points: number;
  multiplier: number;
  unknown: number;
  writeFailures: number;
}

// What the page's commands depend on, as the core has it after each request
// (the page keeps no copy of its own).
export interface CoreState {
  logPath: string; // the loaded log; empty before the first load
  canRetotalize: boolean; // corrected, or the settings changed, since the last run
  foreign: boolean; // the loaded log is converted: its corrections are kept in VELKORA.COR
}

// The core's answers by name. Each list is checked against what the core
// returns, so a name the core adds or renames stops the worker at once.
export const RUN_OUTCOMES = ['ran', 'stopped'] as const;
export type RunOutcome = (typeof RUN_OUTCOMES)[number];
export const CORRECTION_OUTCOMES = ['written', 'unchanged', 'runDecided', 'failed', 'noSuchQso', 'unstorable'] as const;
export type CorrectionOutcome = (typeof CORRECTION_OUTCOMES)[number];
export const SETTINGS_FILE_OUTCOMES = ['written', 'failed'] as const;
export type SettingsFileOutcome = (typeof SETTINGS_FILE_OUTCOMES)[number];
export const SETTING_OUTCOMES = ['taken', 'refused'] as const;
export type SettingOutcome = (typeof SETTING_OUTCOMES)[number];
export const REMOVAL_OUTCOMES = ['removed', 'removedLoaded', 'notFound', 'failed'] as const;
export type RemovalOutcome = (typeof REMOVAL_OUTCOMES)[number];

export const ENCODINGS = ['auto', 'cp932', 'utf-8'] as const;
export type Encoding = (typeof ENCODINGS)[number];

// What each request comes to. A settings change is 'refused' before
// anything is written; a load is 'noLogChosen' when no file given is a log.
export interface Outcomes {
  start: 'started';
  settings: SettingsFileOutcome | 'refused';
  importIni: SettingOutcome;
  load: RunOutcome | 'noLogChosen';
  retotalize: RunOutcome;
  edit: 'form' | 'noSuchQso';
  correct: CorrectionOutcome;
  corrections: 'listed';
  rows: 'rows';
  // removedLoaded: the loaded log must be loaded again (reload) to drop it.
  removeCorrection: RemovalOutcome;
  reload: RunOutcome;
}
export type Outcome = Outcomes[keyof Outcomes];

// A hand correction of a foreign log, kept in VELKORA.COR.
export interface HandCorrection {
  path: string; // the log's path in the worker's folder: the key
  name: string; // the log's file name
  call: string;
  multi: string;
  cont: string;
  made: string; // "2026-08-17 20:51Z"
  loaded: boolean; // of the log loaded now
}

export interface EditForm {
  line: string;
  multi: string;
  cont: string;
}

// The answer to every request that runs the core. `coreFailed`: the core
// stopped (`failure` says how) and was started afresh.
export interface CoreAnswer<O extends Outcome = Outcome> {
  outcome: O | 'coreFailed';
  state: CoreState;
  messages: CoreMessage[];
  settings: Settings;
  ini: Uint8Array; // VELKORA.ini as the core last wrote it
  cor: Uint8Array; // VELKORA.COR as the core last wrote it; empty when there is none
  exported: Uint8Array; // the settings export: VELKORA.ini and the corrections
  // A setting the core refuses (`text`: why, in the page's language), or
  // characters of a correction that CP932 cannot hold (`bad`).
  refused?: { key: string; text: string; bad?: string };
  run?: RunState;
  rows?: string; // rows of the grid asked for: one line a row, tab between columns
  documents?: DocumentFile[]; // those the run opened, in order
  charts?: ChartFigures;
  board?: { en: string; ja: string }; // the multiplier board in both languages
  edit?: EditForm;
  correctedLog?: DocumentFile; // after a correction was written
  corrections?: HandCorrection[];
  failure?: string; // the core stopped (it is started afresh)
}

export interface LogFileIn {
  name: string;
  bytes: Uint8Array;
}

export type CoreRequest =
  | { op: 'start'; date: number[]; japanese: boolean; ini: Uint8Array | null; cor: Uint8Array | null; year: number | null }
  | { op: 'settings'; values: Partial<Settings>; changed: boolean }
  | { op: 'importIni'; name: string; bytes: Uint8Array }
  | { op: 'load'; files: LogFileIn[]; encoding: Encoding }
  | { op: 'retotalize' }
  | { op: 'edit'; record: number }
  | { op: 'correct'; record: number; multi: string; cont: string }
  | { op: 'corrections' }
  | { op: 'rows'; first: number; count: number }
  | { op: 'removeCorrection'; path: string; call: string }
  | { op: 'reload' };

export type AnswerTo<R extends CoreRequest> = CoreAnswer<Outcomes[R['op']]>;

export interface Envelope<T> {
  id: number;
  body: T;
}

// How far a load or run has come: `key` names the page's text for it;
// converting a foreign log and reading count the log's records and the QSOs taken, totalising the QSOs
// done of `total`.
export interface ProgressReport {
  key: 'progressLoad' | 'progressConverting' | 'progressReading' | 'progressTotalizing';
  records?: number;
  taken?: number;
  done?: number;
  total?: number;
}

// Sent by the worker while it works.
export interface Progress {
  progress: ProgressReport;
}
