// SPDX-License-Identifier: GPL-3.0-or-later
// Bundles the page into one self-contained file: the core's module (with
// its WebAssembly inside) and the worker's script inside the page's
// script, the style, the page's help texts and the licence notices inside
// the page. The page's text table (texts.mjs) is made before, as
// scripts/build-web.sh does, since the type check needs it too.
//   node build.mjs CORE_JS OUT_HTML
import * as esbuild from 'esbuild';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pageComments, readPageNotices } from './notices.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [coreJs, outHtml] = process.argv.slice(2);
if (!coreJs || !outHtml) {
  console.error('usage: node build.mjs CORE_JS OUT_HTML');
  process.exit(2);
}

const worker = await esbuild.build({
  entryPoints: [join(here, 'src/worker.ts')],
  bundle: true,
  write: false,
  format: 'iife',
  platform: 'browser',
  target: 'es2020',
  minify: !process.env.VELKORA_WEB_DEBUG,
  alias: { 'velkora-core': coreJs },
  // Only the core's Node.js branch asks for these; a browser never runs it.
  external: ['fs', 'path', 'crypto'],
  logLevel: 'warning',
});

// The page's own help: its controls, not the desktop program's menus.
const help = (name) => readFileSync(join(here, 'help', name), 'utf8');
// The release number has one home, the project's CMakeLists.txt.
const version = /project\(velkora VERSION ([0-9.]+)/.exec(readFileSync(join(here, '../CMakeLists.txt'), 'utf8'))?.[1];
if (!version) throw new Error('CMakeLists.txt names no version of velkora');
const notices = readPageNotices();

const page = await esbuild.build({
  entryPoints: [join(here, 'src/main.ts')],
  bundle: true,
  write: false,
  format: 'iife',
  platform: 'browser',
  target: 'es2020',
  minify: !process.env.VELKORA_WEB_DEBUG,
  define: {
    WORKER_SOURCE: JSON.stringify(worker.outputFiles[0].text),
    HELP_EN: JSON.stringify(help('page-help.en.txt')),
    HELP_JA: JSON.stringify(help('page-help.ja.txt')),
    VERSION: JSON.stringify(version),
    NOTICES: JSON.stringify(notices.text),
  },
  logLevel: 'warning',
});

const script = page.outputFiles[0].text;
if (/<\/script/i.test(script)) throw new Error('the script holds "</script": it cannot go inside the page');
const style = readFileSync(join(here, 'src/page.css'), 'utf8');
const comments = pageComments(notices, version);
const html =
  `${comments.top}\n` +
  readFileSync(join(here, 'src/page.html'), 'utf8')
    .replace('/*STYLE*/', () => style)
    .replace('/*SCRIPT*/', () => script) +
  `${comments.end}\n`;
writeFileSync(outHtml, html);
console.log(`${outHtml}: ${html.length} bytes`);
