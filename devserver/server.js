#!/usr/bin/env node
'use strict';
// The stand-in game server: one process serving the API, download and
// real-time hosts on 127.0.0.1. See README.md.
//
//   node devserver/server.js --port-file /tmp/x/ports.json --state-dir /tmp/x/state --free-ports
//
// It prints one line "devserver ready {...}" with the port file's content
// once every host listens, writes the port file (atomically) at the same
// moment, and exits with status 0, removing the port file, on SIGTERM,
// SIGINT, POST /_control/shutdown or, when standard input is a pipe or a
// socket (--stdin auto), when standard input closes. It starts no lasting
// child process (openssl runs only during set-up, and is waited for).

const fs = require('node:fs');
const { parseArgs, usage, ArgError } = require('./lib/args');
const { startServer } = require('./lib/app');
const { writeAtomic } = require('./lib/keys');

function stdinIsPipe() {
  try {
    const stat = fs.fstatSync(0);
    return stat.isFIFO() || stat.isSocket();
  } catch {
    return false;
  }
}

async function main() {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (err) {
    if (err instanceof ArgError) {
      process.stderr.write(`devserver: ${err.message}\n${usage()}\n`);
      process.exit(2);
    }
    throw err;
  }
  if (options.help) {
    process.stdout.write(`${usage()}\n`);
    return;
  }

  let server;
  try {
    server = await startServer(options);
  } catch (err) {
    process.stderr.write(`devserver: cannot start: ${err && err.message ? err.message : err}\n`);
    process.exit(1);
  }
  const { app, info } = server;

  let stopping = false;
  const shutdown = async (why) => {
    if (stopping) return;
    stopping = true;
    const force = setTimeout(() => process.exit(0), 3000);
    force.unref();
    if (options['port-file']) {
      try {
        const current = JSON.parse(fs.readFileSync(options['port-file'], 'utf8'));
        if (current.pid === process.pid) fs.unlinkSync(options['port-file']);
      } catch {
        // gone already, or another server's
      }
    }
    process.stderr.write(`devserver: stopping (${why})\n`);
    await server.close().catch(() => {});
    process.exit(0);
  };
  app.shutdown = shutdown;
  process.on('SIGTERM', () => shutdown('SIGTERM'));
  process.on('SIGINT', () => shutdown('SIGINT'));
  process.on('SIGHUP', () => shutdown('SIGHUP'));
  process.on('uncaughtException', (err) => {
    process.stderr.write(`devserver: uncaught: ${err && err.stack ? err.stack : err}\n`);
  });
  process.on('unhandledRejection', (err) => {
    process.stderr.write(`devserver: unhandled rejection: ${err && err.stack ? err.stack : err}\n`);
  });

  const watchStdin = options.stdin === 'watch' || (options.stdin === 'auto' && stdinIsPipe());
  if (watchStdin) {
    process.stdin.on('end', () => shutdown('stdin closed'));
    process.stdin.on('close', () => shutdown('stdin closed'));
    process.stdin.on('error', () => shutdown('stdin error'));
    process.stdin.on('data', () => {}); // read and drop what is written to it
    process.stdin.resume();
  }

  if (options['port-file']) {
    fs.mkdirSync(require('node:path').dirname(options['port-file']), { recursive: true });
    writeAtomic(options['port-file'], `${JSON.stringify(info, null, 2)}\n`);
  }
  process.stdout.write(`devserver ready ${JSON.stringify(info)}\n`);
  process.stderr.write(`devserver: API ${info.api.base_url} (and ${info.api.http_base_url}), download ${info.download.base_url}`
    + ` (and ${info.download.http_base_url}), real-time ${info.realtime.url}, control ${info.control_url}\n`);
}

main();
