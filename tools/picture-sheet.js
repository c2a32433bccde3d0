#!/usr/bin/env node
// One HTML page of a test run's road pictures: every road's pictures in
// order, each captioned with its scene, with the screen check's findings
// (findings.json beside them) drawn as boxes and listed below. No network:
// pictures are referenced relatively to the page, or embedded with --embed.
'use strict';
const fs = require('fs');
const path = require('path');

function usage() {
  return 'usage: tools/picture-sheet.sh [--tests=DIR] [--out=FILE] [--embed]\n'
    + '  --tests=DIR  the run\'s road folders (build/test/tests)\n'
    + '  --out=FILE   the page (DIR/picture-sheet.html)\n'
    + '  --embed      put the pictures into the page instead of referring to them\n';
}

const options = { tests: 'build/test/tests', out: '', embed: false };
for (const arg of process.argv.slice(2)) {
  const [name, value] = arg.split(/=(.*)/s);
  if (name === '--tests' && value) options.tests = value;
  else if (name === '--out' && value) options.out = value;
  else if (name === '--embed' && value === undefined) options.embed = true;
  else if (name === '--help') { process.stdout.write(usage()); process.exit(0); }
  else { process.stderr.write(`picture-sheet: bad argument ${arg}\n${usage()}`); process.exit(2); }
}
if (!fs.existsSync(options.tests)) {
  process.stderr.write(`picture-sheet: no folder ${options.tests}\n`);
  process.exit(2);
}
const out = options.out || path.join(options.tests, 'picture-sheet.html');

const escape = (text) => String(text).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

// A PNG's size from its header; nothing for a file that is not one.
function pngSize(file) {
  const head = Buffer.alloc(24);
  const fd = fs.openSync(file, 'r');
  try { fs.readSync(fd, head, 0, 24, 0); } finally { fs.closeSync(fd); }
  if (head.toString('latin1', 1, 4) !== 'PNG') return null;
  return { width: head.readUInt32BE(16), height: head.readUInt32BE(20) };
}

function findingsOf(dir) {
  const file = path.join(dir, 'findings.json');
  if (!fs.existsSync(file)) return null;
  try { return JSON.parse(fs.readFileSync(file, 'utf8')); } catch (e) { return null; }
}

const shown = 160; // the width each picture is drawn at
const roads = fs.readdirSync(options.tests).filter((name) => name.startsWith('host.')).sort();
let body = '';
let pictures = 0;
let total = 0;
for (const road of roads) {
  const roadDir = path.join(options.tests, road);
  if (!fs.statSync(roadDir).isDirectory()) continue;
  const folders = fs.readdirSync(roadDir).filter((name) => /^pictures(-.+)?$/.test(name)).sort();
  for (const folder of folders) {
    const dir = path.join(roadDir, folder);
    const files = fs.readdirSync(dir).filter((name) => name.endsWith('.png')).sort();
    if (files.length === 0) continue;
    const findings = findingsOf(dir);
    const open = findings ? findings.filter((f) => !f.excepted) : [];
    total += open.length;
    body += `<h2>${escape(road)}${folders.length > 1 ? ' ' + escape(folder) : ''}`
      + ` <small>${files.length} pictures, ${findings ? open.length + ' findings' : 'not checked'}</small></h2>\n<div class="road">\n`;
    for (const file of files) {
      const full = path.join(dir, file);
      const size = pngSize(full);
      if (!size) continue;
      ++pictures;
      const scale = shown / size.width;
      const src = options.embed ? `data:image/png;base64,${fs.readFileSync(full).toString('base64')}`
        : path.relative(path.dirname(out), full).split(path.sep).map(encodeURIComponent).join('/');
      const scene = file.replace(/\.png$/, '').replace(/^[0-9]+-/, '');
      const own = (findings || []).filter((f) => f.picture === file);
      let boxes = '';
      let list = '';
      for (const f of own) {
        const [x0, y0, x1, y1] = f.box;
        const kind = f.excepted ? 'excepted' : 'finding';
        boxes += `<div class="box ${kind}" title="${escape(f.rule + ': ' + f.path + ' ' + f.detail)}" style="left:${(x0 * scale).toFixed(1)}px;`
          + `top:${(y0 * scale).toFixed(1)}px;width:${Math.max(1, (x1 - x0) * scale).toFixed(1)}px;height:${Math.max(1, (y1 - y0) * scale).toFixed(1)}px"></div>`;
        list += `<li class="${kind}"><b>${escape(f.rule)}</b> ${escape(f.text ? '"' + f.text + '" ' : '')}${escape(f.detail)}`
          + `<br><span class="path">${escape(f.path)}</span>${f.excepted ? ' <i>(' + escape(f.excepted) + ')</i>' : ''}</li>`;
      }
      body += `<figure><div class="shot" style="width:${shown}px;height:${Math.round(size.height * scale)}px">`
        + `<img src="${src}" width="${shown}" alt="${escape(file)}">${boxes}</div>`
        + `<figcaption>${escape(file.replace(/-.*/, ''))} <b>${escape(scene)}</b></figcaption>`
        + (list ? `<ul>${list}</ul>` : '') + '</figure>\n';
    }
    body += '</div>\n';
  }
}

const page = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Road pictures</title>
<style>
body { font: 13px sans-serif; margin: 16px; background: #f4f4f4; }
h2 { font-size: 15px; margin: 20px 0 6px; } h2 small { font-weight: normal; color: #666; }
.road { display: flex; flex-wrap: wrap; gap: 10px; }
figure { margin: 0; width: ${shown}px; } figcaption { margin-top: 2px; }
.shot { position: relative; } .shot img { display: block; }
.box { position: absolute; box-sizing: border-box; border: 2px solid #f00; }
.box.excepted { border: 1px dashed #08f; }
ul { margin: 2px 0 0; padding-left: 14px; font-size: 11px; } li.excepted { color: #08f; }
.path { color: #777; word-break: break-all; }
</style></head><body>
<h1>Road pictures: ${pictures} pictures of ${roads.length} roads, ${total} screen check findings</h1>
${body}</body></html>
`;
fs.writeFileSync(out, page);
process.stdout.write(`picture-sheet: ${out} (${pictures} pictures, ${total} findings)\n`);
