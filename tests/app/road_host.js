'use strict';
// What the live road scripts share (tests/app/coop_road.js, tests/app/raid_peers_road.js,
// tests/app/guild_peers_road.js, tests/app/guardian_battle_road.js, tests/app/players_meet_road.js): desktop
// hosts run as their own processes, each with its output lines and its live
// script, the stand-in server's control requests and gathered log, and the
// conductor that runs a road's hosts on one game time. Run under
// tools/with-devserver.sh.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const { keepFailedRun } = require('./keep_failed_run');

const STEP_TIMEOUT_MS = 90000;

let failed = false;
const children = [];

// What the road prints goes to ctest's log, which its next run replaces:
// it is kept too, for a failed run's folder (at most PRINTED_MOST bytes).
const PRINTED_MOST = 64 * 1024 * 1024;
const printed = [];
let printedBytes = 0;
for (const stream of [process.stdout, process.stderr]) {
  const write = stream.write.bind(stream);
  stream.write = (chunk, ...rest) => {
    if (printedBytes < PRINTED_MOST) {
      const text = String(chunk);
      printed.push(text);
      printedBytes += text.length;
    }
    return write(chunk, ...rest);
  };
}

// The road's folder (its --work=DIR), which its next run lays anew.
function workFolder() {
  const arg = process.argv.find((a) => a.startsWith('--work='));
  return arg ? arg.slice('--work='.length) : null;
}

// Ends the run with status 1, the reason on standard error, every host
// killed and the road's folder moved aside with what it printed
// (tests/app/keep_failed_run.js).
function makeFail(scriptName) {
  return (message) => {
    if (failed) return;
    failed = true;
    process.stderr.write(`${scriptName}: ${message}\n`);
    for (const child of children) child.kill('SIGKILL');
    const work = workFolder();
    if (work) {
      try {
        const kept = keepFailedRun(work, { output: printed.join(''), reason: message });
        if (kept) process.stderr.write(`${scriptName}: this run's folder is kept in ${kept}\n`);
      } catch (err) {
        process.stderr.write(`${scriptName}: this run's folder ${work} could not be kept: ${err.message}\n`);
      }
    }
    process.exit(1);
  };
}

// A host outlives a road script that is killed (a test's time-out kills
// the script alone): left running, it loads the machine for every later
// road, and a later run of the same road shares its folder and live script.
// Where util-linux's setpriv is there, each host is killed with its script.
const SETPRIV = ['/usr/bin/setpriv', '/bin/setpriv'].find((file) => fs.existsSync(file));

// A sanitizer host keeps 256 MB of freed blocks in quarantine by default,
// and a live road runs several: measured on the co-op road, 16 MB took a
// host's own memory from 1.2 GB to 0.94 GB. Options given in ASAN_OPTIONS win.
const HOST_ASAN_OPTIONS = 'quarantine_size_mb=16:thread_local_quarantine_size_kb=256';

function hostEnvironment() {
  const given = process.env.ASAN_OPTIONS;
  return { ...process.env, ASAN_OPTIONS: given ? `${HOST_ASAN_OPTIONS}:${given}` : HOST_ASAN_OPTIONS };
}

function spawnHost(binary, args, stdio = ['ignore', 'pipe', 'pipe'], env = process.env) {
  if (!SETPRIV) return spawn(binary, args, { stdio, env });
  return spawn(SETPRIV, ['--pdeathsig', 'KILL', '--', binary, ...args], { stdio, env });
}

function realSleep(ms) {
  return new Promise((resolve) => { setTimeout(resolve, ms); });
}

// The conductor of this road, once conduct() made one.
let activeConductor = null;

// Waits the time on the road's game time when a conductor runs it, else on the clock.
function sleep(ms) {
  return activeConductor ? activeConductor.after(ms / 1000) : realSleep(ms);
}

// A function that is true once the time has passed (game time under a conductor).
function deadlineAfter(ms) {
  const conductor = activeConductor;
  if (conductor) {
    const frame = conductor.frame + Math.ceil((ms / 1000) * 60);
    return () => conductor.frame >= frame;
  }
  const end = Date.now() + ms;
  return () => Date.now() > end;
}

// How long a host may take over one frame before the road fails (a host
// that hangs would hold every other host's game time).
const STALL_MS = 120000;
const FRAME_MS = 1000 / 60;

// The hosts of one road on one game time (the hosts' end: app/ConductorChannel.h).
// Each host started with --conducted=3 steps only the frames granted to it
// on its descriptor 3 and reports when it has stepped them. Once every
// running host has reported, the next frame is granted to all together: at
// once, or a frame's interval after the one before while any host waits on
// the network (an HTTP answer, a download, a socket's answer, a picture
// load), so that no host sees more time pass than the clock does while it
// waits. The grant goes out after the reports' poll, so that the scene-log
// lines a host wrote before its report are taken, and the taps they gate
// sent, before the frame after them. Before any host runs (a host still
// launching does not hold the others), the frames pass on the clock.
// Waits of the road scripts (sleep, deadlineAfter, waitFor's time-out) are
// then counted in these frames: a host slowed by the machine's load slows
// the road's time with it instead of missing a tap.
class Conductor {
  constructor(fail) {
    this.fail = fail;
    this.frame = 0;
    this.hosts = new Set();
    this.timers = [];
    this.epoch = Date.now() / 1000;
    this.lastTick = 0;
    this.scheduled = false;
    this.stopped = false;
    this.clockFrames = 0;
    this.stallCheck = setInterval(() => this.checkStall(), 5000);
  }

  seconds() {
    return this.frame / 60;
  }

  time(frame) {
    return (this.epoch + frame / 60).toFixed(6);
  }

  // Takes over a host spawned with its channel on descriptor 3.
  attach(host, child) {
    const state = { name: host.name, channel: child.stdio[3], granted: 0, done: -1, onClock: false, joined: false,
      ended: false, asked: Date.now() };
    this.hosts.add(state);
    state.channel.on('error', () => {});
    let rest = '';
    state.channel.on('data', (chunk) => {
      rest += chunk.toString('utf8');
      const parts = rest.split('\n');
      rest = parts.pop();
      for (const line of parts) {
        const m = /^done (\d+) ([01])$/.exec(line);
        if (!m || Number(m[1]) !== state.granted) {
          this.fail(`host ${host.name} reported "${line}" to the conductor, having been granted ${state.granted} frames`);
          return;
        }
        state.done = Number(m[1]);
        state.onClock = m[2] === '1';
        state.joined = true;
      }
      this.schedule();
    });
    child.on('exit', () => {
      state.ended = true;
      this.hosts.delete(state);
      this.schedule();
    });
    state.channel.write(`grant 0 ${this.time(this.frame)}\n`);
    this.schedule();
  }

  running() {
    return [...this.hosts].filter((h) => h.joined && !h.ended);
  }

  schedule() {
    if (this.scheduled || this.stopped) return;
    const running = this.running();
    if (running.some((h) => h.done !== h.granted)) return;
    this.scheduled = true;
    const onClock = running.length === 0 || running.some((h) => h.onClock);
    if (!onClock) {
      setImmediate(() => this.tick());
      return;
    }
    this.clockFrames += 1;
    const wait = this.lastTick + FRAME_MS - performance.now();
    setTimeout(() => this.tick(), Math.max(0, wait));
  }

  tick() {
    this.scheduled = false;
    if (this.stopped) return;
    this.lastTick = performance.now();
    this.frame += 1;
    const now = Date.now();
    for (const h of this.running()) {
      h.granted += 1;
      h.asked = now;
      h.channel.write(`grant ${h.granted} ${this.time(this.frame)}\n`);
    }
    const due = this.timers.filter((t) => t.frame <= this.frame);
    this.timers = this.timers.filter((t) => t.frame > this.frame);
    for (const t of due) t.resolve();
    this.schedule();
  }

  // Resolves once the seconds of game time have passed.
  after(seconds) {
    const frame = this.frame + Math.max(1, Math.round(seconds * 60));
    return new Promise((resolve) => { this.timers.push({ frame, resolve }); });
  }

  checkStall() {
    const now = Date.now();
    for (const h of this.running()) {
      if (h.done !== h.granted && now - h.asked > STALL_MS) {
        this.fail(`host ${h.name} stepped no frame in ${STALL_MS / 1000} s (frame ${h.granted} of the road's ${this.frame})`);
      }
    }
  }

  // The frames stepped on the clock, for the road's summary.
  summary() {
    return `${this.seconds().toFixed(1)} s of game time, ${this.clockFrames} frames on the clock`;
  }

  stop() {
    this.stopped = true;
    clearInterval(this.stallCheck);
    if (activeConductor === this) activeConductor = null;
  }
}

// Runs the road's hosts started from now on one game time.
function conduct(fail) {
  activeConductor = new Conductor(fail);
  return activeConductor;
}

function serverInfo(fail) {
  const file = process.env.VELMORA_PORT_FILE;
  if (!file) fail('VELMORA_PORT_FILE is not set (run under tools/with-devserver.sh)');
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function controlRequest(info, method, route, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
    // A connection of its own: a kept-alive one the server closes after its
    // idle time can be reused at that very moment and reset (ECONNRESET).
    // Behind a slow link the server's control socket (with-devserver.sh)
    // spares each look at its state the link's round trips, which the road
    // tests nothing of: the hosts' requests still cross it.
    const headers = data ? { 'content-type': 'application/json', 'content-length': data.length } : {};
    const where = info.control_socket
      ? [{ socketPath: info.control_socket, path: `/_control/${route}`, method, agent: false, headers }]
      : [`${info.control_url}${route}`, { method, agent: false, headers }];
    const req = http.request(...where, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        try {
          const answer = JSON.parse(Buffer.concat(chunks).toString('utf8'));
          if (!answer.ok) reject(new Error(`control ${route}: ${answer.error}`));
          else resolve(answer);
        } catch (err) {
          reject(err);
        }
      });
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

// A fresh writable folder holding the player's preferences from its seed
// (a folder beside this script).
function seed(dir, seedName) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(path.join(__dirname, seedName), dir, { recursive: true });
}

// One host process: its output lines, a cursor for waiting on them in
// order, and its live script. options: host (the binary), work (the
// folder), window, fail; extra: more host arguments. own, for a script that
// keeps its own: fail, children (the processes its fail kills), timeoutMs,
// battleLog (the host writes its battle log to this.battleLog).
class RoadHost {
  constructor(name, options, extra, own = {}) {
    this.name = name;
    this.fail = own.fail || options.fail;
    this.timeoutMs = own.timeoutMs || STEP_TIMEOUT_MS;
    this.lines = [];
    this.cursor = 0;
    this.waiters = [];
    this.ended = false;
    this.dir = path.join(options.work, name);
    this.live = path.join(options.work, `${name}.live.txt`);
    this.pictures = path.join(options.work, `pictures-${name}`);
    // What an earlier run left would be taken for this one's.
    fs.rmSync(this.pictures, { recursive: true, force: true });
    fs.writeFileSync(this.live, '');
    const logArgs = [];
    if (own.battleLog) {
      this.battleLog = path.join(options.work, `${name}.battle.log`);
      fs.rmSync(this.battleLog, { force: true });
      logArgs.push(`--battle-log-file=${this.battleLog}`);
    }
    // The road is named by its folder, as CTest names the road's test.
    this.road = path.basename(path.resolve(options.work));
    const args = [`--writable-dir=${this.dir}`, `--live-script=${this.live}`, ...logArgs,
      `--screen-pictures=${this.pictures}`, `--screenshot-dir=${this.pictures}`, `--screen-check=${this.road}`,
      `--screen-check-exceptions=${path.join(__dirname, 'screen_check_exceptions.txt')}`,
      `--screen-truths=${path.join(__dirname, 'screen_truths.txt')}`,
      ...(options.window ? ['--window'] : []),
      // The touch log, for rewriting a road's taps by node (tools/node-taps.py).
      ...(process.env.VELMORA_ROAD_LOG_TOUCHES === '1' ? ['--log-touches'] : []), ...extra];
    this.conductor = activeConductor;
    if (this.conductor) {
      this.child = spawnHost(options.host, [...args, '--conducted=3'], ['ignore', 'pipe', 'pipe', 'pipe'], hostEnvironment());
      this.conductor.attach(this, this.child);
    } else {
      this.child = spawnHost(options.host, args, undefined, hostEnvironment());
    }
    (own.children || children).push(this.child);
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
    const passed = deadlineAfter(timeoutMs);
    const unit = this.conductor ? ' of game time' : '';
    for (;;) {
      for (let i = this.cursor; i < this.lines.length; i += 1) {
        if (pattern.test(this.lines[i])) {
          this.cursor = i + 1;
          return this.lines[i];
        }
      }
      if (this.ended) this.fail(`host ${this.name} ended before ${what}`);
      if (passed()) this.fail(`host ${this.name}: no ${what} within ${timeoutMs / 1000} s${unit}`);
      await new Promise((resolve) => {
        const timer = setTimeout(resolve, 100);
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

  checkPictures(say) {
    checkPictures({ pictures: this.pictures, road: this.road, name: this.name, lines: this.lines, fail: this.fail, say });
  }

  stop() {
    if (!this.ended) this.child.kill('SIGTERM');
    return this.exited;
  }
}

const SCENE = (name) => new RegExp(`with MyScene#\\d+ "${name}" \\(stack`);
const PUSHED = (name) => new RegExp(`push MyScene#\\d+ "${name}" over`);
// A screen on top, brought by a replacement or a pop.
const TOP = (name) => new RegExp(`(with|back to) MyScene#\\d+ "${name}" \\(stack`);

// Once the host's line matching the gate came (none: at once), each of the
// taps ([seconds, '"CAPTION"'], [seconds, '@PATH'] or, where the spot is the
// input, [seconds, point]) or other script commands ([seconds, "store
// complete"]) after a pause of host time from the one before.
async function step(host, gate, what, taps) {
  if (gate) await host.waitFor(gate, what);
  let pause = 0;
  for (const [seconds, command] of taps) {
    pause += seconds;
    if (/^[\d@"]/.test(command)) host.tap(command, pause);
    else host.send(command, pause);
  }
}

// A road script's options: --window and the named --key=value flags; the
// required ones must be there unless one of the flags `unless` is given.
function parseOptions(argv, keys, fail, { required = ['host', 'work'], unless = [] } = {}) {
  const options = { window: false };
  for (const arg of argv) {
    if (arg === '--window') {
      options.window = true;
      continue;
    }
    const m = /^--([a-z]+)=(.*)$/.exec(arg);
    if (!m || !keys.includes(m[1])) fail(`bad argument ${arg}`);
    options[m[1]] = m[2];
  }
  if (unless.some((key) => options[key] !== undefined)) return options;
  for (const key of required) if (!options[key]) fail(`--${key} is missing`);
  return options;
}

// The lines of a host's battle log (none when it wrote no file).
function readLog(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '');
}

// The server's log is bounded and the sockets' heartbeats fill it, so its
// HTTP entries are gathered while the road runs; each is printed as
// "[server] http POST <path>" and kept whole in WORK/server-http.jsonl.
// Set `stopped` and await `done` to end the gathering.
function gatherRequests(info, work, fail) {
  const file = path.join(work, 'server-http.jsonl');
  fs.writeFileSync(file, '');
  const gathered = { entries: [], last: 0, stopped: false, cursor: 0 };
  // The avatar's next answered request of the path from the cursor on; the
  // cursor moves past it.
  gathered.waitFor = async (route, what, avatarId) => {
    const passed = deadlineAfter(STEP_TIMEOUT_MS);
    for (;;) {
      const at = gathered.entries.findIndex((e, i) => i >= gathered.cursor && e.path === route && e.answer
        && e.params && String(e.params.avatar_id) === String(avatarId));
      if (at >= 0) {
        gathered.cursor = at + 1;
        return gathered.entries[at];
      }
      if (passed()) fail(`the server got no ${what} within ${STEP_TIMEOUT_MS / 1000} s`);
      await realSleep(100);
    }
  };
  // The requests of the path that the server took from the avatar: answered
  // with success.
  gathered.taken = (route, avatarId) => gathered.entries.filter((e) => e.path === route && e.params
    && String(e.params.avatar_id) === String(avatarId) && e.status === 200 && e.answer && e.answer.code === info.codes.success);
  // Resolves once a look begun after the call has been taken in: what the
  // server logged before it (a stopped host's last requests) is then here.
  const behind = [];
  gathered.caughtUp = () => new Promise((resolve) => {
    if (gathered.stopped) resolve();
    else behind.push(resolve);
  });
  gathered.done = (async () => {
    while (!gathered.stopped) {
      const due = behind.splice(0);
      const answer = await controlRequest(info, 'GET', `log?kind=http&since=${gathered.last}`);
      for (const e of answer.entries) {
        gathered.entries.push(e);
        fs.appendFileSync(file, `${JSON.stringify(e)}\n`);
        process.stdout.write(`[server] http ${e.method} ${e.path}\n`);
      }
      gathered.last = answer.last;
      for (const resolve of due) resolve();
      await realSleep(200);
    }
    for (const resolve of behind.splice(0)) resolve();
  })();
  return gathered;
}

// The number of pictures of a host's run, failing unless there is at least
// one and no more than the screens shown (its output's lines); then the
// screen check's findings on them, failing unless the road is one of
// screen_check_pending.txt, whose findings are reported while its screens
// are mended (as ScreenCheckFindings.cmake judges the other roads).
function checkPictures({ pictures, road, name, lines, fail, say }) {
  const shots = fs.existsSync(pictures) ? fs.readdirSync(pictures).filter((f) => f.endsWith('.png')) : [];
  const screens = lines.filter((line) => /^\[host [0-9.]+s frame \d+\] (run|replace|push|pop) /.test(line)).length;
  if (shots.length === 0 || shots.length > screens) fail(`${shots.length} pictures of ${name}'s ${screens} screens`);
  say(`${shots.length} pictures of ${name}'s ${screens} screens in ${pictures}`);
  const file = path.join(pictures, 'findings.txt');
  if (!fs.existsSync(file)) fail(`the screen check wrote no ${file}`);
  const found = fs.readFileSync(file, 'utf8').split('\n').filter((line) => line.startsWith(`${road} `));
  if (found.length === 0) {
    say(`screen check: no findings on ${name}'s pictures`);
    return;
  }
  const pending = fs.readFileSync(path.join(__dirname, 'screen_check_pending.txt'), 'utf8').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));
  const shown = `${found.length} findings on ${name}'s pictures:\n${found.join('\n')}`;
  // A road's fault variants (ROAD.FAULT) share the road's entry.
  const listed = pending.includes(road) || pending.includes(road.split('.').slice(0, 2).join('.'));
  if (!listed) fail(`screen check: ${shown}`);
  say(`screen check: ${shown}\n(reported; ${road} is in screen_check_pending.txt)`);
}

module.exports = {
  PUSHED, RoadHost, SCENE, STEP_TIMEOUT_MS, TOP, checkPictures, conduct, controlRequest, deadlineAfter, gatherRequests, makeFail,
  parseOptions, readLog, realSleep, seed, serverInfo, sleep, spawnHost, step,
};
