'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { startDevserver, postApi, SERVER } = require('../testing/harness');

function childrenOf(pid) {
  const out = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(name));
    } catch {
      // gone
    }
  }
  return out;
}

const tmp = () => fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-life-'));

test('SIGTERM stops the server with status 0, removes the port file and leaves no child', async () => {
  const s = await startDevserver();
  assert.ok(fs.existsSync(s.portFile));
  if (fs.existsSync('/proc/self/stat')) assert.deepEqual(childrenOf(s.proc.pid), []);
  s.proc.kill('SIGTERM');
  assert.equal(await s.exited, 0);
  assert.ok(!fs.existsSync(s.portFile));
  await s.stop();
});

test('closing standard input stops the server', async () => {
  const s = await startDevserver();
  s.proc.stdin.end();
  assert.equal(await s.exited, 0);
  assert.ok(!fs.existsSync(s.portFile));
  await s.stop();
});

test('POST /_control/shutdown stops the server', async () => {
  const s = await startDevserver();
  const res = await fetch(`${s.info.control_url}shutdown`, { method: 'POST' });
  assert.equal(res.status, 200);
  assert.equal(await s.exited, 0);
  await s.stop();
});

test('a state directory is reused: same key, same CA; concurrent starts agree', async () => {
  const dir = tmp();
  try {
    const stateDir = path.join(dir, 'state');
    const [a, b] = await Promise.all([
      startDevserver({ stateDir, dir: path.join(dir, 'a') }),
      startDevserver({ stateDir, dir: path.join(dir, 'b') }),
    ]);
    const keyA = fs.readFileSync(a.info.public_key_der);
    assert.ok(keyA.equals(fs.readFileSync(b.info.public_key_der)));
    assert.ok(a.publicKey.export({ type: 'spki', format: 'der' }).equals(keyA));
    // Both servers answer with signatures that the one key verifies.
    assert.equal((await postApi(a, 'test/echo.php', {})).opened.ok, true);
    assert.equal((await postApi(b, 'test/echo.php', {})).opened.ok, true);
    const ca = fs.readFileSync(a.info.ca_file);
    await a.stop();
    await b.stop();
    const c = await startDevserver({ stateDir, dir: path.join(dir, 'a') });
    assert.ok(fs.readFileSync(c.info.public_key_der).equals(keyA));
    assert.ok(fs.readFileSync(c.info.ca_file).equals(ca));
    assert.equal((await postApi(c, 'time/server_time.php', {})).opened.value.code, 1);
    await c.stop();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a port given on the command line that is taken makes the start fail', async () => {
  const blocker = net.createServer();
  await new Promise((resolve) => blocker.listen(0, '127.0.0.1', resolve));
  const { port } = blocker.address();
  const dir = tmp();
  try {
    const r = spawnSync(process.execPath, [SERVER, '--free-ports', '--realtime-port', String(port),
      '--state-dir', path.join(dir, 'state'), '--stdin', 'ignore'], { encoding: 'utf8', timeout: 30000 });
    assert.equal(r.status, 1);
    assert.match(r.stderr, /cannot listen on 127\.0\.0\.1:\d+/);
  } finally {
    blocker.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('--no-tls serves plain HTTP on the API and download ports', async () => {
  const s = await startDevserver({ args: ['--no-tls'] });
  try {
    assert.equal(s.info.tls, false);
    assert.equal(s.info.ca_file, null);
    assert.equal(s.info.api.scheme, 'http');
    assert.ok(s.info.api.base_url.startsWith('http://'));
    const res = await postApi(s, 'time/server_time.php', {});
    assert.equal(res.opened.value.code, 1);
  } finally {
    await s.stop();
  }
});

test('without a working openssl the server falls back to plain HTTP and says so', async () => {
  const s = await startDevserver({ args: ['--openssl', '/nonexistent/openssl'] });
  try {
    assert.equal(s.info.tls, false);
    assert.match(s.stderr(), /no TLS/);
    assert.equal((await postApi(s, 'test/echo.php', {})).opened.ok, true);
  } finally {
    await s.stop();
  }
});

test('bad flags exit with status 2 and the usage; --help prints it', () => {
  const bad = spawnSync(process.execPath, [SERVER, '--bogus'], { encoding: 'utf8' });
  assert.equal(bad.status, 2);
  assert.match(bad.stderr, /unknown flag --bogus/);
  assert.match(bad.stderr, /--port-file/);
  for (const args of [['--api-port', 'x'], ['--api-port', '70000'], ['--stdin', 'maybe'], ['--port-file']]) {
    assert.equal(spawnSync(process.execPath, [SERVER, ...args], { encoding: 'utf8' }).status, 2, args.join(' '));
  }
  const help = spawnSync(process.execPath, [SERVER, '--help'], { encoding: 'utf8' });
  assert.equal(help.status, 0);
  assert.match(help.stdout, /--state-dir/);
});

test('with --stdin ignore the server outlives its standard input until SIGTERM', async () => {
  const dir = tmp();
  try {
    const portFile = path.join(dir, 'ports.json');
    const proc = spawn(process.execPath, [SERVER, '--free-ports', '--state-dir', path.join(dir, 'state'),
      '--port-file', portFile, '--stdin', 'ignore'], { stdio: ['pipe', 'ignore', 'ignore'] });
    const exited = new Promise((resolve) => proc.on('exit', (code) => resolve(code)));
    for (let i = 0; i < 300 && !fs.existsSync(portFile); i += 1) await new Promise((r) => setTimeout(r, 50));
    assert.ok(fs.existsSync(portFile));
    proc.stdin.end();
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(proc.exitCode, null);
    proc.kill('SIGTERM');
    assert.equal(await exited, 0);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('--control-socket serves the control surface on a Unix socket, and nothing else there', async () => {
  const dir = tmp();
  const file = path.join(dir, 'control.sock');
  // A socket file a killed server left is taken over.
  fs.writeFileSync(file, '');
  const s = await startDevserver({ args: ['--control-socket', file] });
  try {
    assert.equal(s.info.control_socket, file);
    assert.equal(JSON.parse(fs.readFileSync(s.portFile, 'utf8')).control_socket, file);
    const get = (p) => new Promise((resolve, reject) => {
      const req = http.request({ socketPath: file, path: p, agent: false }, (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => resolve({ status: res.statusCode, text: Buffer.concat(chunks).toString('utf8') }));
      });
      req.on('error', reject);
      req.end();
    });
    const health = await get('/_control/health');
    assert.equal(health.status, 200);
    assert.equal(JSON.parse(health.text).pid, s.info.pid);
    // What the socket answers is the server's own state, as over TCP.
    await postApi(s, 'time/server_time.php', {});
    const log = JSON.parse((await get('/_control/log?kind=http')).text);
    assert.ok(log.entries.some((e) => e.path === 'time/server_time.php'));
    assert.equal((await get('/app/time/server_time.php')).status, 404);
    assert.equal((await get('/_control/nothing')).status, 404);
  } finally {
    await s.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('without --control-socket the port file names no control socket', async () => {
  const s = await startDevserver();
  assert.equal(s.info.control_socket, null);
  await s.stop();
});
