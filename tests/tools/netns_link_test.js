'use strict';
// The bad-network tool itself (tools/netns-link.sh): a link's loss and its
// cut act on what the client sends as well as on what the server sends, and
// a cut of one player's link leaves the others'. Each client reaches the
// server as the roads do, through a forwarded port of its own loopback, and
// the server side records what it receives.
//
//   node tests/tools/netns_link_test.js
//
// Exits 77 where `netns-link.sh check` says links cannot be made here.

const { spawn, spawnSync } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');

const tool = path.join(__dirname, '..', '..', 'tools', 'netns-link.sh');
const name = `vt${process.pid}`;
const port = 7070;
const children = [];

function netns(...args) {
  const run = spawnSync(tool, args, { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`netns-link.sh ${args.join(' ')}: status ${run.status}\n${run.stderr}`);
  return run.stdout;
}

// The far side's loopback: one line in, its echo out; every accepted
// connection and every line are printed.
const LISTENER = `
  require('node:net').createServer((s) => {
    console.log('accepted');
    require('node:readline').createInterface({ input: s }).on('line', (l) => {
      console.log('got ' + l);
      s.write('ack ' + l + '\\n');
    }).on('error', () => {});
    s.setNoDelay(true);
    s.on('error', () => {});
  }).listen(${port}, '127.0.0.1', () => console.log('listening'));`;

// The near side: "open ID" opens a connection, "send ID TEXT" writes a line
// on it (queued until it connects), "close ID" ends it; each echo is
// printed as "acked ID TEXT". "flood N SECONDS" keeps N connections
// trading lines for SECONDS, each waiting for its echo before its next,
// then drops them and prints "flooded": many small segments each way,
// however long the link's losses make one connection wait.
const CLIENT = `
  const net = require('node:net');
  const conns = {};
  require('node:readline').createInterface({ input: process.stdin }).on('line', (l) => {
    const [verb, id, ...rest] = l.split(' ');
    if (verb === 'open') {
      const s = net.connect(${port}, '127.0.0.1');
      s.on('error', (e) => console.log('error ' + id + ' ' + e.code));
      require('node:readline').createInterface({ input: s })
        .on('line', (a) => console.log('acked ' + id + ' ' + a.slice(4))).on('error', () => {});
      conns[id] = s;
    } else if (verb === 'send') {
      conns[id].write(rest.join(' ') + '\\n');
    } else if (verb === 'close') {
      conns[id].end();
    } else if (verb === 'flood') {
      const flood = [];
      for (let i = 0; i < Number(id); i += 1) {
        const s = net.connect(${port}, '127.0.0.1');
        s.setNoDelay(true);
        s.on('error', () => {});
        const next = () => { if (!s.destroyed) s.write('flood\\n'); };
        s.on('connect', next);
        require('node:readline').createInterface({ input: s }).on('line', next).on('error', () => {});
        flood.push(s);
      }
      // A connection in a long back-off is cut short with the rest.
      setTimeout(() => {
        for (const s of flood) s.destroy();
        console.log('flooded');
      }, Number(rest[0]) * 1000);
    }
  });`;

// A process on one side whose output lines are kept and can be waited for.
function peer(side, script, k = []) {
  const child = spawn(tool, [side, name, ...k, '--', 'node', '-e', script], { stdio: ['pipe', 'pipe', 'inherit'] });
  children.push(child);
  const lines = [];
  const waiters = [];
  readline.createInterface({ input: child.stdout }).on('line', (line) => {
    lines.push(line);
    for (const w of waiters.splice(0)) if (!w()) waiters.push(w);
  });
  return {
    lines,
    say: (line) => child.stdin.write(`${line}\n`),
    waitFor: (line, seconds) => new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${side} side: no "${line}" within ${seconds} s`)), seconds * 1000);
      const seen = () => {
        if (!lines.includes(line)) return false;
        clearTimeout(timer);
        resolve();
        return true;
      };
      if (!seen()) waiters.push(seen);
    }),
  };
}

const sleep = (seconds) => new Promise((resolve) => { setTimeout(resolve, seconds * 1000); });

// The TCP segments a side's stack sent (its counter leaves out the ones
// sent again) and took in, all connections.
function segments(side) {
  const rows = netns(side, name, '--', 'cat', '/proc/net/snmp').split('\n').filter((l) => l.startsWith('Tcp:'));
  const keys = rows[0].split(/\s+/);
  const values = rows[1].split(/\s+/).map(Number);
  const at = (key) => values[keys.indexOf(key)];
  return { out: at('OutSegs') + at('RetransSegs'), in: at('InSegs') };
}

const failures = [];
function expect(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

async function lossActsBothWays(client) {
  const share = 30;
  const before = { c: segments('client'), s: segments('server') };
  netns('loss', name, String(share));
  client.say('flood 32 3');
  await client.waitFor('flooded', 10);
  netns('loss', name, '0');
  // Only what the link holds (10 ms of it) has neither arrived nor been dropped.
  await sleep(0.5);
  const after = { c: segments('client'), s: segments('server') };
  const sent = { c: after.c.out - before.c.out, s: after.s.out - before.s.out };
  const up = 1 - (after.s.in - before.s.in) / sent.c;
  const down = 1 - (after.c.in - before.c.in) / sent.s;
  console.log(`at ${share} % loss: ${(up * 100).toFixed(1)} % of the client's ${sent.c} segments lost, `
    + `${(down * 100).toFixed(1)} % of the server's ${sent.s}`);
  // Some hundreds of segments each way: 15 and 45 % lie far outside chance.
  expect(up > 0.15, "the link's loss drops the client's packets");
  expect(down > 0.15, "the link's loss drops the server's packets");
  expect(up < 0.45 && down < 0.45, 'each packet meets the loss once');
}

async function cutStopsBothWays(client, server) {
  client.say('open held');
  client.say('send held before the cut');
  await client.waitFor('acked held before the cut', 10);
  const accepted = server.lines.filter((l) => l === 'accepted').length;
  netns('partition', name, 'on');
  // A request on a connection made before the cut, and one on a new one.
  client.say('send held during the cut');
  client.say('open fresh');
  client.say('send fresh opened during the cut');
  await sleep(3);
  expect(!server.lines.includes('got during the cut'), "a request sent during the cut never reaches the server");
  expect(server.lines.filter((l) => l === 'accepted').length === accepted, "no connection is made during the cut");
  expect(!client.lines.includes('acked held during the cut'), "no answer reaches the client during the cut");
  netns('partition', name, 'off');
  client.say('open after');
  client.say('send after after the cut');
  await server.waitFor('got after the cut', 10);
  await client.waitFor('acked after after the cut', 10);
  expect(true, 'a request after the cut reaches the server, and its answer the client');
}

async function oneLinkCut(client, other, server) {
  client.say('open mine');
  other.say('open theirs');
  client.say('send mine before the cut of the other');
  other.say('send theirs before its own cut');
  await client.waitFor('acked mine before the cut of the other', 10);
  await other.waitFor('acked theirs before its own cut', 10);
  netns('partition', name, 'on', '2');
  other.say('send theirs while its link is cut');
  client.say('send mine while the other is cut');
  await client.waitFor('acked mine while the other is cut', 10);
  await sleep(1);
  expect(!server.lines.includes('got while its link is cut'), "a cut of one client's link stops its requests");
  netns('partition', name, 'off', '2');
  other.say('open later');
  other.say('send later after its own cut');
  await server.waitFor('got after its own cut', 10);
  await other.waitFor('acked later after its own cut', 10);
  expect(true, 'and its link carries again once the cut ends');
}

async function main() {
  const check = spawnSync(tool, ['check'], { stdio: 'inherit' });
  if (check.status !== 0) process.exit(check.status === 77 ? 77 : 1);
  process.env.VELMORA_NETNS_OWNER = String(process.pid);
  netns('up', name, '--delay', '10', '--clients', '2');
  try {
    const server = peer('server', LISTENER);
    await server.waitFor('listening', 10);
    netns('forward', name, String(port));
    const client = peer('client', CLIENT);
    await lossActsBothWays(client);
    await cutStopsBothWays(client, server);
    await oneLinkCut(client, peer('client', CLIENT, ['2']), server);
  } finally {
    for (const child of children) child.kill('SIGKILL');
    netns('down', name);
  }
  if (failures.length) {
    console.log(`netns_link_test.js: ${failures.length} failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(`netns_link_test.js: ${error.message}`);
  try { netns('down', name); } catch (e) { /* already down */ }
  process.exit(1);
});
