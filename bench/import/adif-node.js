// SPDX-License-Identifier: GPL-3.0-or-later
// Parses an ADIF file with one of the npm registry's ADIF parsers and prints
// how many QSOs it found and how long the parse took (file read included).
// Usage: node adif-node.js tcadif|adif-parser-ts FILE
'use strict';
const fs = require('fs');
const path = require('path');

const [parser, file] = process.argv.slice(2);
const modules = path.join(__dirname, '..', 'node_modules');

const start = process.hrtime.bigint();
const text = fs.readFileSync(file, 'latin1');
let count;
if (parser === 'tcadif') {
    const { ADIF } = require(path.join(modules, 'tcadif'));
    count = ADIF.parse(text).toObject().qsos.length;
} else if (parser === 'adif-parser-ts') {
    const { AdifParser } = require(path.join(modules, 'adif-parser-ts'));
    count = AdifParser.parseAdi(text).records.length;
} else {
    console.error(`unknown parser ${parser}`);
    process.exit(2);
}
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(`${parser}: ${count} QSOs parsed in ${seconds.toFixed(3)} s`);
