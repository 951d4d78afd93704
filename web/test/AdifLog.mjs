// SPDX-License-Identifier: GPL-3.0-or-later
// A made-up ADIF log for the page's tests and benchmark: `count` QSOs,
// mostly SSTV in August of `year`, over the contest's bands, JA and DX
// calls, with duplicates, a few other modes and a few bad exchanges.
// The same arguments give the same bytes.
export function makeAdifLog(count, year, extraRecords = []) {
  let seed = 20250801;
  const rand = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const pick = (list) => list[rand(list.length)];
  const bands = [['80m', '3.525'], ['40m', '7.033'], ['20m', '14.230'], ['17m', '18.160'], ['15m', '21.340'],
    ['12m', '24.975'], ['10m', '28.680'], ['6m', '50.310'], ['2m', '145.500'], ['70cm', '433.500'], ['23cm', '1295.000']];
  const prefixes = ['JA1', 'JH2', 'JR3', 'JE4', 'JA5', 'JA6', 'JA7', 'JA8', 'JA9', 'JA0', '7K1', 'W1', 'K6', 'VK2', 'DL1',
    'G4', 'BV2', 'HL1', 'ZL2', 'PY2', 'F5', 'I2', 'UA3', 'XX9'];
  const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
  const two = (n) => String(n).padStart(2, '0');
  const field = (name, value) => `<${name}:${Buffer.byteLength(value)}>${value} `;
  const out = ['Test log for the page\r\n', field('ADIF_VER', '3.1.4'), '<EOH>\r\n'];
  const calls = [];
  for (let i = 0; i < count; i++) {
    // About one QSO in eight is with a station worked before.
    const call = calls.length > 10 && rand(8) === 0
      ? pick(calls)
      : pick(prefixes) + letters[rand(26)] + letters[rand(26)] + letters[rand(26)];
    calls.push(call);
    const [band, freq] = pick(bands);
    const mode = rand(20) === 0 ? 'SSB' : 'SSTV';
    const srx = rand(50) === 0 ? 'X1' : String(1 + rand(400)).padStart(3, '0');
    out.push(field('CALL', call), field('QSO_DATE', `${year}08${two(1 + rand(31))}`),
      field('TIME_ON', `${two(rand(24))}${two(rand(60))}`), field('BAND', band), field('FREQ', freq),
      field('MODE', mode), field('RST_SENT', '595'), field('STX', String(1 + (i % 999)).padStart(3, '0')),
      field('RST_RCVD', pick(['595', '575', '585'])), field('SRX', srx), '<EOR>\r\n');
  }
  for (const r of extraRecords) out.push(Object.entries(r).map(([k, v]) => field(k, v)).join(''), '<EOR>\r\n');
  return Buffer.from(out.join(''), 'latin1');
}
