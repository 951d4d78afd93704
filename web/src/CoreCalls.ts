// SPDX-License-Identifier: GPL-3.0-or-later
// The core's exported functions (web/core/CoreBinding.cpp), each once with
// its types: the only place that calls into the WebAssembly.
import type { CoreModule } from 'velkora-core';
import {
  CORRECTION_OUTCOMES,
  REMOVAL_OUTCOMES,
  RUN_OUTCOMES,
  SETTING_OUTCOMES,
  SETTINGS_FILE_OUTCOMES,
  type ChartFigures,
  type CoreMessage,
  type CoreState,
  type EditForm,
  type Encoding,
  type HandCorrection,
  type RunState,
  type Settings,
} from './Protocol';

type Arg = number | string;

export function bindCore(module: CoreModule) {
  // The argument types follow the values, which the signatures below fix.
  const call = (name: string, ret: 'string' | null, args: Arg[]): unknown =>
    module.ccall(name, ret, args.map((a) => (typeof a === 'number' ? 'number' : 'string')), args);
  const none = (name: string, ...args: Arg[]): void => void call(name, null, args);
  const textOf = (name: string, ...args: Arg[]): string => call(name, 'string', args) as string;
  const json = <T>(name: string, ...args: Arg[]): T => JSON.parse(textOf(name, ...args)) as T;
  // A name the list does not hold is a core and a page out of step: better
  // stopped than read as some other answer.
  const named = <T extends string>(names: readonly T[], name: string, ...args: Arg[]): T => {
    const answer = textOf(name, ...args);
    if (!(names as readonly string[]).includes(answer)) throw new Error(`${name} answered '${answer}'`);
    return answer as T;
  };

  return {
    // The page's date of today and the browser's language.
    start: (year: number, month: number, day: number, weekDay: number, japanese: boolean): void =>
      none('vk_start', year, month, day, weekDay, japanese ? 1 : 0),
    // A settings file the user chose (`name`, as the user knows it).
    importSettings: (path: string, name: string) => named(SETTING_OUTCOMES, 'vk_import_settings', path, name),
    writeSettings: () => named(SETTINGS_FILE_OUTCOMES, 'vk_write_settings'),
    // The settings export (VELKORA.ini and the kept corrections) into `path`.
    writeExport: (path: string) => named(SETTINGS_FILE_OUTCOMES, 'vk_write_export', path),
    settings: () => json<Settings>('vk_settings'),
    // Why the core cannot take `value` for `key`; empty when it can.
    checkSetting: (key: string, value: string): string => textOf('vk_check_setting', key, value),
    setSetting: (key: string, value: string) => named(SETTING_OUTCOMES, 'vk_set_setting', key, value),
    settingsChanged: (): void => none('vk_settings_changed'),
    load: (path: string, encoding: Encoding) => named(RUN_OUTCOMES, 'vk_load', path, encoding),
    retotalize: () => named(RUN_OUTCOMES, 'vk_retotalize'),
    state: () => json<CoreState>('vk_state'),
    run: () => json<RunState>('vk_run'),
    rows: (first: number, count: number): string => textOf('vk_rows', first, count),
    charts: () => json<ChartFigures>('vk_charts'),
    board: (english: boolean, year: number, month: number, day: number): string =>
      textOf('vk_board', english ? 1 : 0, year, month, day),
    // null when there is no such QSO.
    edit: (record: number): EditForm | null => {
      const form = textOf('vk_edit', record);
      return form === '' ? null : (JSON.parse(form) as EditForm);
    },
    correct: (record: number, multi: string, cont: string) => named(CORRECTION_OUTCOMES, 'vk_correct', record, multi, cont),
    corrections: () => json<HandCorrection[]>('vk_corrections'),
    // `path` and `call` as corrections() names them.
    removeCorrection: (path: string, call: string) => named(REMOVAL_OUTCOMES, 'vk_remove_correction', path, call),
    // The characters of `text` that CP932 cannot hold.
    unstorable: (text: string): string => textOf('vk_unstorable', text),
    messages: () => json<CoreMessage[]>('vk_messages'),
    opened: () => json<{ path: string }[]>('vk_opened'),
  };
}

export type CoreCalls = ReturnType<typeof bindCore>;
