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

export interface RunState {
  logPath: string;
  modified: number;
  qsos: number;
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

// The answer to every request that runs the core.
export interface CoreAnswer {
  ok: boolean; // the core's own result: 1 (or 2 for an unchanged correction)
  result: number;
  messages: CoreMessage[];
  settings: Settings;
  ini: Uint8Array; // VELKORA.ini as the core last wrote it
  // A setting the core refuses (`text`: why, in the page's language), or
  // characters of a correction that CP932 cannot hold (`bad`).
  refused?: { key: string; text: string; bad?: string };
  run?: RunState;
  rows?: string; // the grid: one line a row, tab between columns
  documents?: DocumentFile[]; // those the run opened, in order
  charts?: ChartFigures;
  board?: { en: string; ja: string }; // the multiplier board in both languages
  edit?: { line: string; multi: string; cont: string };
  correctedLog?: DocumentFile; // after a correction was written
  failure?: string; // the core stopped (it is started afresh)
}

export interface LogFileIn {
  name: string;
  bytes: Uint8Array;
}

export type CoreRequest =
  | { op: 'start'; date: number[]; japanese: boolean; ini: Uint8Array | null; year: number | null }
  | { op: 'settings'; values: Partial<Settings>; changed: boolean }
  | { op: 'importIni'; bytes: Uint8Array }
  | { op: 'load'; files: LogFileIn[]; encoding: string } // encoding: 'auto', 'cp932' or 'utf-8'
  | { op: 'retotalize' }
  | { op: 'edit'; record: number }
  | { op: 'correct'; record: number; multi: string; cont: string };

export interface Envelope<T> {
  id: number;
  body: T;
}

// Sent by the worker while it works.
export interface Progress {
  progress: string; // a key of the page's texts
}
