'use strict';
// Command-line flags of server.js. Each takes "--name value" or "--name=value".

const path = require('node:path');

const DEVSERVER_DIR = path.resolve(__dirname, '..');

const FLAGS = {
  'port-file': { kind: 'path', help: 'write the ports and paths as JSON to this file once every host listens' },
  'control-socket': { kind: 'path', help: 'serve the control surface (/_control/) on this Unix socket too, as "control_socket" in the port file: a test whose hosts reach the server over a slow link reaches it there without the link' },
  fixtures: { kind: 'path', def: path.join(DEVSERVER_DIR, 'fixtures'), help: 'fixture folder (default devserver/fixtures)' },
  package: { kind: 'path', def: path.join(DEVSERVER_DIR, '..', 'package'), help: 'application package: its Downloads/ and ApiFiles/ are served beside the fixtures (default package/)' },
  'state-dir': { kind: 'path', def: path.join(DEVSERVER_DIR, 'keys'), help: 'keys, certificates and built packs (default devserver/keys, git-ignored)' },
  'keys-from': { kind: 'path', help: 'take the key pair and the certificates from this folder, made there on its first use, where the state directory has none (tests: one key-making for many servers)' },
  'api-port': { kind: 'port', def: 8000, help: 'API host port, HTTPS (default 8000; a free port when 8000 is taken)' },
  'api-http-port': { kind: 'port', def: 0, help: 'API host port, plain HTTP (default a free port)' },
  'download-port': { kind: 'port', def: 8001, help: 'download host port, HTTPS (default 8001; a free port when taken)' },
  'download-http-port': { kind: 'port', def: 0, help: 'download host port, plain HTTP (default a free port)' },
  'realtime-port': { kind: 'port', def: 4001, help: 'real-time host port, Socket.IO over HTTP (default 4001; a free port when taken)' },
  'free-ports': { kind: 'bool', help: 'take free ports for every host (tests)' },
  'no-tls': { kind: 'bool', help: 'serve plain HTTP on the API and download ports instead of HTTPS' },
  openssl: { kind: 'string', def: 'openssl', help: 'the openssl command used to make the certificates' },
  'heartbeat-ms': { kind: 'int', def: 3000, min: 0, max: 3600000, help: 'interval sent in "onSetMyHeartbeat" (default 3000; 0 sends none)' },
  'piece-size': { kind: 'int', def: 1024, min: 1, max: 1 << 24, help: 'characters per piece of a server event (default 1024)' },
  'time-offset': { kind: 'int', def: 0, min: -(2 ** 31), max: 2 ** 31 - 1, help: 'seconds added to the clock of "time/server_time.php"' },
  'max-body': { kind: 'int', def: 8 * 1024 * 1024, min: 1024, max: 1 << 30, help: 'largest request body in bytes (default 8 MiB)' },
  'special-event': { kind: 'choice', def: 'area_aggression', choices: ['area_aggression', 'difficulty_multi', 'raid'], help: 'the running special event of the login and the event download (default area_aggression)' },
  'shop-banner': { kind: 'bool', help: 'the lobby download carries one notice banner leading to the shop (default off: no banners)' },
  'gacha-banner': { kind: 'bool', help: 'the lobby download carries one notice banner leading to the gacha top (default off; --shop-banner wins)' },
  'powerup-banner': { kind: 'bool', help: 'the lobby download carries one notice banner leading to the equipment power-up (default off; --shop-banner and --gacha-banner win)' },
  'recycle-points': { kind: 'int', def: -1, min: -1, max: 2 ** 31 - 1, help: 'recycle points each avatar starts with (default -1: the gacha fixture\'s 300)' },
  'gacha-period-over': { kind: 'bool', help: 'every gacha draw is refused as out of its period ("time_err" and "relode_err" both set), charging nothing (default off)' },
  'partner-open': { kind: 'bool', help: 'open the partner feature in the login\'s unlock record (default off: it stays locked, as the fixture has it)' },
  'chat-stamps': { kind: 'bool', help: 'every avatar owns the chat stamps 1 to 6, with the presets 1 to 3 on favourite page 1 (default off: no stamps)' },
  'card-open': { kind: 'bool', help: 'open the equipment card in the login\'s unlock record (default off: it stays locked, as the fixture has it)' },
  'guardian-locked': { kind: 'bool', help: 'the login\'s unlock record keeps the guardian feature locked (guardian_state 0), as below its rank (default off: open, as the fixture has it)' },
  'guild-open': { kind: 'bool', help: 'open the guild feature in the login\'s unlock record (default off: it stays locked, as the fixture has it)' },
  'guild-master': { kind: 'bool', help: 'the first known player\'s first avatar (2001) is the master of a guild of its own, "Ash", from the start (default off: in no guild)' },
  'guild-battle': { kind: 'bool', help: 'a guild battle runs, from a day before the server start for six days, in the guild download of every member (default off: no battle setting, so no battle period greys the guild\'s management)' },
  'guardian-tour-done': { kind: 'bool', help: 'the known avatars have finished the guardian battle tour, so the footer opens the guardian hub (default off: the fixture\'s progress)' },
  'begin-tutorial-at': { kind: 'int', def: 0, min: 0, max: 255, help: 'the known avatars, and the players registered this run with their new avatars, have finished the beginning tutorial up to this step id (DEF_TUTORIAL_BEGIN_*), so the login resumes the tutorial at the next step (default 0: as the fixture has it)' },
  'guardian-tour-open': { kind: 'bool', help: 'the known avatars have not taken the guardian battle lesson yet, so the footer opens the lesson (default off: the fixture\'s progress, which has it taken)' },
  'partner-tour-open': { kind: 'bool', help: 'the known avatars have not taken the partnered home\'s tour yet (DEF_TUTORIAL_EACH_PARTNER_ENTRY7), so the home and the scout screen run it (default off: the fixture\'s progress, which has it taken)' },
  'tours-done': { kind: 'int', def: 0, min: 0, max: 2 ** 32 - 1, help: 'feature tours (DEF_TUTORIAL_EACH_* bits) the login\'s tutorial download reports done (default 0: as the fixture has it)' },
  'guardian-care': { kind: 'bool', help: 'the known avatars also own a guardian at its level cap and the soul and food items to evolve and feed it (default off: the fixture\'s guardians and items)' },
  'status-points': { kind: 'int', def: -1, min: -1, max: 999999, help: 'the status points each avatar starts with, carried in the login\'s avatar data ("status_pt") so the lobby offers the distribution (default -1: the login\'s avatar data carries none, and the distribution starts from 10)' },
  'slot-notices': { kind: 'int', def: -1, min: -1, max: 2 ** 32 - 1, help: 'the notice word ("emphais_flg", a bit per DEF_EMPHAIS_* kind) each avatar starts with, carried in the login\'s avatar data until each notice is read (default -1: the fixture\'s, which has none)' },
  'raid-boss-hp': { kind: 'int', def: 0, min: 0, max: 999999, help: 'the hit points of the enemies of a raid battle\'s last wave (default 0: the battle fixture\'s)' },
  'lesson-battle-lost': { kind: 'bool', help: 'the enemies of the main-quest lesson\'s battle (tutorial/quest/download_host.php) fell its party at their first blows, so the battle ends in a game over (default off: the battle fixture\'s enemies)' },
  'raid-norap': { kind: 'int', def: -1, min: -1, max: 255, help: 'the Norap each avatar starts the raid with (default -1: the raid fixture\'s 5)' },
  'raid-own-battle': { kind: 'choice', def: 'none', choices: ['none', 'battle', 'wait', 'success', 'failure'], help: 'each avatar starts the raid with a battle of its own in this state, its room "raid-own-<avatar id>" (default none: an own battle starts with the battle of a raid room it hosts)' },
  'login-bonus': { kind: 'bool', help: 'grant the daily login bonus on the first login_bonus_check.php of each server day (default off: the check answers no bonus)' },
  'friend-request': { kind: 'bool', help: 'the known player\'s first other player (avatar 2002) has asked the known player (avatar 2001) to be his friend at the start (default off: nobody has asked)' },
  'no-stationery': { kind: 'bool', help: 'every avatar starts with no stationery, so the letter screens offer the exchange choice (default off: the letter world\'s sheets)' },
  friend: { kind: 'bool', help: 'the known player (avatar 2001) and his first other player (avatar 2002) are friends at the start (default off: nobody is a friend)' },
  'read-reward': { kind: 'bool', help: 'the first read of each story of fixtures/quest/adv_read.json "read_rewards" also answers its reward animation (default off: those reads answer none)' },
  faults: { kind: 'path', help: 'JSON file with a list of faults to start with' },
  stdin: { kind: 'choice', def: 'auto', choices: ['auto', 'watch', 'ignore'], help: 'exit when standard input closes: auto (when it is a pipe or socket), watch, ignore' },
  verbose: { kind: 'bool', help: 'log every request and socket message to standard error' },
  help: { kind: 'bool', help: 'print this help' },
};

class ArgError extends Error {}

function usage() {
  const lines = ['usage: node devserver/server.js [flags]', ''];
  for (const [name, f] of Object.entries(FLAGS)) {
    const arg = f.kind === 'bool' ? '' : ` ${f.kind === 'choice' ? f.choices.join('|') : f.kind.toUpperCase()}`;
    lines.push(`  --${name}${arg}`.padEnd(34) + f.help);
  }
  return lines.join('\n');
}

function parseArgs(argv) {
  const out = {};
  const given = new Set();
  for (const [name, f] of Object.entries(FLAGS)) out[name] = f.kind === 'bool' ? false : f.def;
  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    if (!arg.startsWith('--')) throw new ArgError(`unexpected argument ${arg}`);
    let name = arg.slice(2);
    let value;
    const eq = name.indexOf('=');
    if (eq >= 0) {
      value = name.slice(eq + 1);
      name = name.slice(0, eq);
    }
    const f = FLAGS[name];
    if (!f) throw new ArgError(`unknown flag --${name}`);
    given.add(name);
    if (f.kind === 'bool') {
      if (value !== undefined && value !== 'true' && value !== 'false') throw new ArgError(`--${name} takes no value`);
      out[name] = value !== 'false';
      continue;
    }
    if (value === undefined) {
      i += 1;
      if (i >= argv.length) throw new ArgError(`--${name} needs a value`);
      value = argv[i];
    }
    switch (f.kind) {
      case 'path':
        if (value === '') throw new ArgError(`--${name} needs a path`);
        out[name] = path.resolve(value);
        break;
      case 'port':
      case 'int': {
        if (!/^-?\d+$/.test(value)) throw new ArgError(`--${name} needs an integer`);
        const n = Number(value);
        const [min, max] = f.kind === 'port' ? [0, 65535] : [f.min, f.max];
        if (n < min || n > max) throw new ArgError(`--${name} must be from ${min} to ${max}`);
        out[name] = n;
        break;
      }
      case 'choice':
        if (!f.choices.includes(value)) throw new ArgError(`--${name} must be one of ${f.choices.join(', ')}`);
        out[name] = value;
        break;
      default:
        out[name] = value;
    }
  }
  // A default port that is taken falls back to a free one; a port given on
  // the command line must be had.
  out.fallback = {};
  for (const name of ['api-port', 'download-port', 'realtime-port']) out.fallback[name] = !given.has(name);
  if (out['free-ports']) {
    for (const name of ['api-port', 'api-http-port', 'download-port', 'download-http-port', 'realtime-port']) {
      if (!given.has(name)) out[name] = 0;
    }
  }
  return out;
}

module.exports = { parseArgs, usage, ArgError, DEVSERVER_DIR };
