// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the files a user gives make one log: one log file, or a Turbo
// HAMLOG .dbs together with its .DBR. Anything else is refused by name, so
// that no file is passed over without a word.

// The log types the core reads; a .DBR only comes with its .dbs.
export const LOG_TYPES = /\.(lgd|adi|adif|adx|l2|dbs)$/i;

export type LogChoice =
  | { kind: 'log'; files: File[] }
  | { kind: 'noLog' } // no file given is a log
  | { kind: 'tooMany'; names: string[] }; // more than one log at a time

function stem(name: string): string {
  return name.slice(0, name.lastIndexOf('.')).toLowerCase();
}

export function chooseLog(files: File[]): LogChoice {
  if (files.length === 1) return LOG_TYPES.test(files[0].name) ? { kind: 'log', files } : { kind: 'noLog' };
  if (files.length === 2) {
    const dbs = files.find((f) => /\.dbs$/i.test(f.name));
    const dbr = files.find((f) => /\.dbr$/i.test(f.name));
    if (dbs && dbr && stem(dbs.name) === stem(dbr.name)) return { kind: 'log', files: [dbs, dbr] };
  }
  if (!files.some((f) => LOG_TYPES.test(f.name))) return { kind: 'noLog' };
  return { kind: 'tooMany', names: files.map((f) => f.name) };
}
