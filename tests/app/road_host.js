'use strict';
// One desktop host of a road that a script drives (coop_road.js,
// guardian_battle_road.js): its output lines, a cursor for waiting on them in
// order, and its live script, through which the script taps once the screen
// it waits for is up.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

// The scene log's line of a scene that came in by a replacement or a push.
const SCENE = (name) => new RegExp(`with MyScene#\\d+ "${name}" \\(stack`);

// One host process: its output lines, a cursor for waiting on them in
// order, and its live script.
class RoadHost {
  constructor(name, options, extra, { fail, children, timeoutMs }) {
    this.fail = fail;
    this.timeoutMs = timeoutMs;
    this.name = name;
    this.lines = [];
    this.cursor = 0;
    this.waiters = [];
    this.ended = false;
    this.dir = path.join(options.work, name);
    this.live = path.join(options.work, `${name}.live.txt`);
    this.battleLog = path.join(options.work, `${name}.battle.log`);
    this.pictures = path.join(options.work, `pictures-${name}`);
    // What an earlier run left would be taken for this one's.
    fs.rmSync(this.battleLog, { force: true });
    fs.rmSync(this.pictures, { recursive: true, force: true });
    fs.writeFileSync(this.live, '');
    const args = [`--writable-dir=${this.dir}`, `--live-script=${this.live}`, `--battle-log-file=${this.battleLog}`,
      `--screen-pictures=${this.pictures}`, ...(options.window ? ['--window'] : []), ...extra];
    this.child = spawn(options.host, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(this.child);
    this.exited = new Promise((resolve) => {
      this.child.on('exit', (code, signal) => {
        this.ended = true;
        resolve({ code, signal });
        this.wake();
      });
    });
    let rest = '';
    this.child.stdout.on('data', (chunk) => {
      rest += chunk.toString('utf8');
      const parts = rest.split('\n');
      rest = parts.pop();
      for (const line of parts) this.take(line);
    });
    this.child.stderr.on('data', (chunk) => {
      if (this.expectKill) return;
      this.fail(`host ${name} wrote to standard error: ${chunk.toString('utf8')}`);
    });
  }

  take(line) {
    this.lines.push(line);
    process.stdout.write(`[${this.name}] ${line}\n`);
    const miss = /\[host\] missing resource: (.*)$/.exec(line);
    if (miss) this.fail(`host ${this.name} missed the resource ${miss[1]}`);
    this.wake();
  }

  wake() {
    const waiting = this.waiters;
    this.waiters = [];
    for (const w of waiting) w();
  }

  // The first line from the cursor on that matches; the cursor moves past it.
  async waitFor(pattern, what, timeoutMs = this.timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      for (let i = this.cursor; i < this.lines.length; i += 1) {
        if (pattern.test(this.lines[i])) {
          this.cursor = i + 1;
          return this.lines[i];
        }
      }
      if (this.ended) this.fail(`host ${this.name} ended before ${what}`);
      const left = deadline - Date.now();
      if (left <= 0) this.fail(`host ${this.name}: no ${what} within ${timeoutMs / 1000} s`);
      await new Promise((resolve) => {
        const timer = setTimeout(resolve, Math.min(left, 1000));
        this.waiters.push(() => { clearTimeout(timer); resolve(); });
      });
    }
  }

  // Whether a line matching the pattern came after the cursor (which stays).
  seen(pattern) {
    return this.lines.slice(this.cursor).some((line) => pattern.test(line));
  }

  send(command, delay = 0) {
    fs.appendFileSync(this.live, `${delay} ${command}\n`);
  }

  tap(point, delay = 0) {
    this.send(`tap ${point}`, delay);
  }

  stop() {
    if (!this.ended) this.child.kill('SIGTERM');
    return this.exited;
  }
}

// The lines of a host's battle log (none when it wrote no file).
function readLog(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '');
}

module.exports = { RoadHost, SCENE, readLog };
