// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark's foreign logs: N QSOs each as ADIF 3.1 (qso.adi),
// LOG200 (qso.l2) and Turbo HAMLOG (qso.dbs with qso.DBR), the same QSOs in
// each, about two thirds of them SSTV. Deterministic: the same N gives the
// same files.
'use strict';
const fs = require('fs');
const path = require('path');

const [outDir, countText] = process.argv.slice(2);
const N = Number(countText || 100000);

let seed = 12345;
function rand(n) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
}
const pick = (list) => list[rand(list.length)];

const bands = [
    ['80m', '3.525'], ['40m', '7.033'], ['20m', '14.230'], ['15m', '21.340'],
    ['10m', '28.680'], ['6m', '50.310'], ['2m', '145.500'], ['70cm', '433.500'], ['160m', '1.910'],
];
const modes = ['SSTV', 'SSTV', 'SSTV', 'SSTV', 'SSB', 'CW', 'FT8'];
const prefixes = ['JA1', 'JH2', 'JR3', 'JE4', '7K1', '7L2', 'W1', 'K6', 'VK2', 'DL1', 'G4', 'BV2'];
const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
const names = ['Taro', 'Hanako', 'John', 'Mike', 'Yuki', 'Ken'];
const qths = ['Tokyo', 'Osaka', 'Nagoya', 'Sapporo', 'Boston', 'Sydney', 'Berlin'];

function qso(i) {
    const [band, freq] = pick(bands);
    const day = 1 + rand(31);
    const hour = rand(24);
    const minute = rand(60);
    return {
        call: pick(prefixes) + letters[rand(26)] + letters[rand(26)] + letters[rand(26)],
        year: 2025, month: 8, day, hour, minute, second: rand(60),
        band, freq, mode: pick(modes),
        sent: '595', stx: String(1 + (i % 999)).padStart(3, '0'),
        rcvd: pick(['595', '575', '585']), srx: String(1 + rand(300)).padStart(3, '0'),
        name: pick(names), qth: pick(qths), power: pick(['10', '50', '100']),
        comment: pick(['nice picture', 'PD120 face', 'Robot36', 'tnx fb image']),
    };
}

function two(n) { return String(n).padStart(2, '0'); }

function adifField(name, value) { return `<${name}:${Buffer.byteLength(value)}>${value} `; }

function adif(qsos) {
    const out = ['Benchmark log, ADIF 3.1\r\n', adifField('ADIF_VER', '3.1.4'), adifField('PROGRAMID', 'velkora-bench'),
        '<EOH>\r\n'];
    for (const q of qsos) {
        out.push(adifField('CALL', q.call), adifField('QSO_DATE', `${q.year}${two(q.month)}${two(q.day)}`),
            adifField('TIME_ON', `${two(q.hour)}${two(q.minute)}${two(q.second)}`),
            adifField('BAND', q.band), adifField('FREQ', q.freq), adifField('MODE', q.mode),
            adifField('RST_SENT', q.sent), adifField('STX', q.stx), adifField('RST_RCVD', q.rcvd),
            adifField('SRX', q.srx), adifField('NAME', q.name), adifField('QTH', q.qth),
            adifField('TX_PWR', q.power), adifField('COMMENT', q.comment), adifField('QSL_SENT', 'N'),
            adifField('APP_BENCH_ID', String(q.stx)), '<EOR>\r\n');
    }
    return out.join('');
}

// LOG200 keeps Japan time; the benchmark does not care about the shift.
function log200(qsos) {
    const buf = Buffer.alloc(200 * qsos.length);
    qsos.forEach((q, i) => {
        const fields = [`${String(q.year % 100).padStart(2, '0')}${two(q.month)}${two(q.day)}`,
            `${two(q.hour)}${two(q.minute)}`, `${two(q.hour)}${two((q.minute + 5) % 60)}`, q.call, q.freq,
            q.mode, q.sent + q.stx, q.rcvd + q.srx, q.qth, q.name, 'IC-7300', 'KIRPA',
            `${q.comment} POW[${q.power}]`, 'Tokyo', 'FT-991', 'J', ''];
        buf.write(fields.join('\x1E').slice(0, 200), i * 200, 'latin1');
    });
    return buf;
}

// Packed frequency: the digits with a placeholder at the decimal point.
function packedFreq(freq) {
    const [whole, frac] = freq.split('.');
    const n = Number(whole + '0' + frac);
    return [n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, 0x80 | whole.length];
}

function hamlog(qsos) {
    const table = Buffer.alloc(449 + 58 * qsos.length, 0);
    table[0] = 0x1A;
    table.writeUInt16LE(449, 8);
    table.writeUInt16LE(58, 10);
    const texts = [Buffer.alloc(256, 0)];
    let textSize = 256;
    const abbrev = { SSTV: 'SST', SSB: 'SSB', CW: 'CW', FT8: 'FT8' };
    qsos.forEach((q, i) => {
        const r = Buffer.alloc(58, 0x20);
        r[0] = 0;
        r.write(q.call.padEnd(7).slice(0, 7), 1, 'latin1');
        Buffer.from(packedFreq(q.freq)).copy(r, 23);
        r.write(abbrev[q.mode].padEnd(3), 27, 'latin1');
        r.write(q.name.padEnd(12), 30, 'latin1');
        r.write('J  ', 42, 'latin1');
        r[45] = q.year % 100; r[46] = q.month; r[47] = q.day; r[48] = q.hour; r[49] = q.minute | 0x80;
        r[50] = 59; r[51] = 0x35; r[52] = Number(q.rcvd.slice(0, 2)); r[53] = q.rcvd.charCodeAt(2);
        const remark1 = `${q.stx} ${q.comment}`;
        const remark2 = q.srx;
        const block = Buffer.from([q.qth.length, remark1.length, remark2.length]);
        const body = Buffer.from(q.qth + remark1 + remark2, 'latin1');
        r.writeUInt32LE(textSize, 54);
        texts.push(block, body);
        textSize += block.length + body.length;
        r.copy(table, 449 + 58 * i);
    });
    return [table, Buffer.concat(texts)];
}

const qsos = Array.from({ length: N }, (_, i) => qso(i));
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'qso.adi'), adif(qsos), 'latin1');
fs.writeFileSync(path.join(outDir, 'qso.l2'), log200(qsos));
const [table, texts] = hamlog(qsos);
fs.writeFileSync(path.join(outDir, 'qso.dbs'), table);
fs.writeFileSync(path.join(outDir, 'qso.DBR'), texts);
console.log(`${N} QSOs written to ${outDir} (${qsos.filter((q) => q.mode === 'SSTV').length} SSTV)`);
