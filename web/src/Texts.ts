// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own words, English and Japanese. The core's messages and
// documents come in the language the settings choose.

const en = {
  title: 'VELKORA - KIRPA SSTV activity contest totaliser',
  setup: 'Setup...',
  loadLog: 'Load log...',
  encoding: 'ADIF text encoding:',
  encodingAuto: 'Decide from the file',
  encodingCp932: 'CP932 (Shift-JIS)',
  retotalize: 'Re-totalize',
  charts: 'Charts',
  board: 'Multiplier board',
  help: 'Help',
  language: 'Language',
  importIni: 'Import VELKORA.ini',
  exportIni: 'Export VELKORA.ini',
  dropHint: 'Drop a log here (.lgd, .adi, .adif, .l2, or .dbs with its .DBR), or choose one with "Load log...".',
  privacy: 'Everything stays in this browser: the page sends nothing anywhere.',
  status: 'Status',
  documents: 'Documents',
  logSheet: 'Log sheet',
  summary: 'Summary sheet',
  analysis: 'Analysis',
  download: 'Download',
  noDocuments: 'The documents appear here once a log is totalised.',
  correctedNote:
    'The page cannot write into your own log file. Download the corrected log and keep it in place of the one you loaded.',
  editNote: 'The correction goes into a copy of your log in this page; download it afterwards.',
  ok: 'OK',
  cancel: 'Cancel',
  yes: 'Yes',
  no: 'No',
  close: 'Close',
  multi: 'Multi',
  continent: 'Continent',
  againQuestion: 'Does totalize once again?',
  chooseLog: 'Choose a log file: .lgd, .adi, .adif, .l2, or .dbs together with its .DBR file.',
  coreFailure: 'The totaliser stopped on this file and was started afresh. The file could not be read.',
  unstorable: 'These characters cannot be stored in Shift-JIS (CP932): {0}\r\nPlease change the text.',
  progressLoad: 'Loading and totalising...',
  progressGrid: 'Filling the grid...',
  seconds: 's',
  chartHour: 'QSOs per UTC hour',
  chartDay: 'QSOs per UTC day (August) by band',
  chartMulti: 'Multipliers',
  chartHours: 'hours since 1 August 00:00 UTC',
  jaAreas: 'JA areas',
  dxEntities: 'DXCC entities',
  days: 'Days',
  multiplier: 'Multiplier',
  noCharts: 'The charts appear once a log is totalised.',
  noBoard: 'The multiplier board appears once a log is totalised.',
  helpTitle: 'Help',
  // The setup dialog's fields, as the desktop program labels them.
  setupTitle: 'Setup',
  callsign: 'Callsign',
  year: 'Year',
  section: 'Entry Section',
  sectionJ: 'J (Japan)',
  sectionS: 'S',
  firstTime: 'First time entry',
  firstNo: 'No',
  firstYes: 'Yes',
  zip: 'ZIP',
  address: 'Address',
  mail: 'E-Mail',
  name: 'Name',
  license: 'License',
  power: 'Power',
  sex: 'OM / YL',
  tshirt: 'Size of T-shirts as an Activity Premium',
  langJa: 'Japanese',
  langEn: 'English',
  settingsKept: 'Your details are kept in this browser only.',
  columns: ['No', 'Date', 'UTC', 'Band', 'Call', 'Sent', 'Rcvd', 'Multi', 'Point'],
};

type Texts = typeof en;

const ja: Texts = {
  title: 'VELKORA - KIRPA SSTV アクティビティ・コンテスト集計',
  setup: 'セットアップ...',
  loadLog: 'ログ読込...',
  encoding: 'ADIF の文字コード:',
  encodingAuto: 'ファイルから判定',
  encodingCp932: 'CP932 (シフト JIS)',
  retotalize: '再集計',
  charts: 'グラフ',
  board: 'マルチ表',
  help: 'ヘルプ',
  language: '言語 (Language)',
  importIni: 'VELKORA.ini の読込',
  exportIni: 'VELKORA.ini の書出し',
  dropHint: 'ログ (.lgd, .adi, .adif, .l2, または .dbs と .DBR) をここへドロップするか,「ログ読込...」で選んで下さい.',
  privacy: 'データはすべてこのブラウザの中にとどまります. このページはどこへも何も送りません.',
  status: '状態',
  documents: '書類',
  logSheet: 'ログシート',
  summary: 'サマリーシート',
  analysis: '分析',
  download: 'ダウンロード',
  noDocuments: 'ログを集計すると書類がここに表示されます.',
  correctedNote:
    'このページはお使いのログファイルに書き込めません. 修正したログをダウンロードし, 読み込んだログの代わりに保存して下さい.',
  editNote: '修正はこのページの中のログの写しに書き込まれます. あとでダウンロードして下さい.',
  ok: 'OK',
  cancel: 'ｷｬﾝｾﾙ',
  yes: 'はい',
  no: 'いいえ',
  close: '閉じる',
  multi: 'Multi',
  continent: '大陸',
  againQuestion: '集計しなおしますか ?',
  chooseLog: 'ログファイル (.lgd, .adi, .adif, .l2, または .dbs と その .DBR ファイル) を選んで下さい.',
  coreFailure: 'このファイルで集計が止まったため, 集計を始めからやり直しました. ファイルは読めませんでした.',
  unstorable: '次の文字は Shift-JIS (CP932) で保存できません: {0}\r\n入力を修正して下さい.',
  progressLoad: '読込と集計中...',
  progressGrid: '一覧を作成中...',
  seconds: '秒',
  chartHour: 'UTC 時間帯別 QSO 数',
  chartDay: 'UTC 日別・バンド別 QSO 数 (8月)',
  chartMulti: 'マルチプライヤー',
  chartHours: '8月1日 00:00 UTC からの時間',
  jaAreas: 'JA エリア',
  dxEntities: 'DXCC エンティティ',
  days: '日数',
  multiplier: 'マルチ',
  noCharts: 'ログを集計するとグラフが表示されます.',
  noBoard: 'ログを集計するとマルチ表が表示されます.',
  helpTitle: 'ヘルプ',
  setupTitle: 'セットアップ',
  callsign: 'ｺｰﾙｻｲﾝ',
  year: '集計年度',
  section: '参加部門',
  sectionJ: 'J (日本国内)',
  sectionS: 'S (海外)',
  firstTime: '初参加',
  firstNo: '過去にも参加した',
  firstYes: '初参加',
  zip: '郵便番号',
  address: '住所',
  mail: 'E-Mail',
  name: '氏名',
  license: '資格',
  power: 'Power',
  sex: 'OM / YL',
  tshirt: 'ｱｸﾃｨﾌﾞ賞のＴ－ｼｬﾂ当選時の希望ｻｲｽﾞ',
  langJa: '日本語(Japanese)',
  langEn: '英語(English)',
  settingsKept: '入力した内容はこのブラウザの中にだけ保存されます.',
  columns: ['No', 'Date', 'UTC', 'Band', 'Call', 'Sent', 'Rcvd', 'Multi', 'Point'],
};

export type TextKey = Exclude<keyof Texts, 'columns'>;

let english = true;

export function setEnglish(on: boolean): void {
  english = on;
}

export function isEnglish(): boolean {
  return english;
}

export function t(key: TextKey, ...args: string[]): string {
  const text = (english ? en : ja)[key];
  return args.reduce((s, a, i) => s.replace(`{${i}}`, a), text);
}

export function columns(): string[] {
  return (english ? en : ja).columns;
}

// Every element with data-t="key" shows that text.
export function applyTexts(root: ParentNode): void {
  root.querySelectorAll<HTMLElement>('[data-t]').forEach((el) => {
    el.textContent = t(el.dataset.t as TextKey);
  });
  document.title = t('title');
  document.documentElement.lang = english ? 'en' : 'ja';
}
