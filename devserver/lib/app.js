'use strict';
// Builds and starts the whole stand-in server from parsed flags: state
// directory set-up, the API host (HTTPS and HTTP), the download host (HTTPS
// and HTTP) and the real-time host, all on 127.0.0.1.

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const path = require('node:path');

const { Fixtures } = require('./fixtures');
const { loadCodes } = require('./codes');
const { Faults } = require('./faults');
const { EventLog } = require('./log');
const { FileTree } = require('./files');
const { ensureEnvelopeKeys, ensureTls, seedKeys, withLock, writeAtomic } = require('./keys');
const { createApiHandler } = require('./api');
const { createDownloadHandler } = require('./download');
const { createControlHandler } = require('./control');
const { requestUrl, sendText } = require('./httputil');
const { Realtime } = require('./realtime');
const { loadEndpoints } = require('../endpoints');
const { NAMESPACES, loadNamespaces } = require('../namespaces');

const HOST = '127.0.0.1';

function listen(server, port, fallback) {
  return new Promise((resolve, reject) => {
    const attempt = (p, canFallBack) => {
      const onError = (err) => {
        server.removeListener('listening', onListening);
        if (err.code === 'EADDRINUSE' && canFallBack && p !== 0) {
          attempt(0, false);
          return;
        }
        reject(new Error(`cannot listen on ${HOST}:${p}: ${err.message}`));
      };
      const onListening = () => {
        server.removeListener('error', onError);
        resolve(server.address().port);
      };
      server.once('error', onError);
      server.once('listening', onListening);
      server.listen(p, HOST);
    };
    attempt(port, fallback);
  });
}

function tuneServer(server) {
  server.headersTimeout = 30000;
  server.requestTimeout = 120000;
  server.keepAliveTimeout = 5000;
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return server;
}

async function startServer(options) {
  const stateDir = options['state-dir'];
  fs.mkdirSync(stateDir, { recursive: true });
  const fixtures = new Fixtures(options.fixtures);
  if (!fs.existsSync(fixtures.root)) throw new Error(`no fixture folder ${fixtures.root}`);

  const setup = withLock(stateDir, () => {
    if (options['keys-from']) seedKeys(stateDir, path.resolve(options['keys-from']), options.openssl);
    const keys = ensureEnvelopeKeys(stateDir);
    let tls = null;
    let tlsError = null;
    if (!options['no-tls']) {
      try {
        tls = ensureTls(stateDir, options.openssl);
      } catch (err) {
        tlsError = err.message.split('\n')[0];
      }
    }
    // A downloaded file is made like a shipped one: the package holds both.
    const packageDir = path.resolve(options.package);
    const downloadFiles = new FileTree([path.join(fixtures.root, 'download'), path.join(packageDir, 'Downloads')],
      path.join(stateDir, 'packs', 'download')).build();
    const apiFiles = new FileTree([path.join(fixtures.root, 'api_files'), path.join(packageDir, 'ApiFiles')],
      path.join(stateDir, 'packs', 'api_files')).build();
    return { keys, tls, tlsError, downloadFiles, apiFiles };
  });
  if (setup.tlsError) {
    process.stderr.write(`devserver: no TLS (${setup.tlsError}); the API and download ports serve plain HTTP\n`);
  }
  const downloadIndex = path.join(stateDir, 'download_index.json');
  writeAtomic(downloadIndex, `${JSON.stringify({
    download: setup.downloadFiles.describe(),
    api_files: setup.apiFiles.describe(),
  }, null, 2)}\n`);

  const settings = {
    heartbeat_ms: options['heartbeat-ms'],
    piece_size: options['piece-size'],
    time_offset: options['time-offset'],
  };
  const app = {
    options,
    fixtures,
    codes: loadCodes(fixtures),
    privateKey: setup.keys.privateKey,
    publicKey: setup.keys.publicKey,
    faults: new Faults(NAMESPACES),
    log: new EventLog(2000, options.verbose),
    settings,
    initialSettings: { ...settings },
    state: {}, // shared in-memory state that endpoints and namespaces may keep
    namespaces: NAMESPACES,
    endpoints: loadEndpoints(),
    downloadFiles: setup.downloadFiles,
    apiFiles: setup.apiFiles,
    now: () => Math.floor(Date.now() / 1000) + app.settings.time_offset,
    shutdown: () => {},
  };
  if (options.faults) {
    const list = JSON.parse(fs.readFileSync(options.faults, 'utf8'));
    for (const desc of Array.isArray(list) ? list : [list]) app.faults.add(desc);
  }

  const control = createControlHandler(app);
  const apiHandler = createApiHandler(app, control);
  const downloadHandler = createDownloadHandler(app);
  const tlsOptions = setup.tls ? {
    key: fs.readFileSync(setup.tls.keyFile),
    cert: fs.readFileSync(setup.tls.certFile),
  } : null;
  const secure = (handler) => tuneServer(tlsOptions ? https.createServer(tlsOptions, handler) : http.createServer(handler));
  const plain = (handler) => tuneServer(http.createServer(handler));

  // The control surface alone, for --control-socket.
  const controlOnly = (handle) => tuneServer(http.createServer(async (req, res) => {
    const url = requestUrl(req);
    if (!url || !(url.pathname === '/_control' || url.pathname.startsWith('/_control/'))) {
      sendText(res, 404, 'not found: this socket serves /_control/ alone\n');
      return;
    }
    try {
      await control(req, res, url);
    } catch (err) {
      if (!res.headersSent) sendText(res, 500, `control: ${err && err.message ? err.message : err}\n`);
      else res.destroy();
    }
  }));
  const listenOnSocket = (server, file) => new Promise((resolve, reject) => {
    // A socket file an earlier server left would refuse the listen.
    fs.rmSync(file, { force: true });
    server.once('error', (err) => reject(new Error(`cannot listen on ${file}: ${err.message}`)));
    server.listen(file, () => {
      opened.push(server);
      resolve();
    });
  });

  const servers = {
    api: secure(apiHandler),
    apiHttp: plain(apiHandler),
    download: secure(downloadHandler),
    downloadHttp: plain(downloadHandler),
    realtime: tuneServer(http.createServer((req, res) => {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('not found: the real-time host speaks Socket.IO under /socket.io/\n');
    })),
  };
  app.realtime = new Realtime(app, loadNamespaces()).attach(servers.realtime);

  const opened = [];
  const closeAll = async () => {
    await app.realtime.close().catch(() => {});
    await Promise.all(opened.map((s) => new Promise((resolve) => {
      s.close(() => resolve());
      if (s.closeAllConnections) s.closeAllConnections();
    })));
  };
  const ports = {};
  try {
    for (const [name, flag] of [['api', 'api-port'], ['apiHttp', 'api-http-port'], ['download', 'download-port'],
      ['downloadHttp', 'download-http-port'], ['realtime', 'realtime-port']]) {
      ports[name] = await listen(servers[name], options[flag], Boolean(options.fallback && options.fallback[flag]));
      opened.push(servers[name]);
    }
    if (options['control-socket']) {
      await listenOnSocket(controlOnly(control), options['control-socket']);
    }
  } catch (err) {
    await closeAll();
    throw err;
  }

  const scheme = setup.tls ? 'https' : 'http';
  const info = {
    pid: process.pid,
    host: HOST,
    tls: Boolean(setup.tls),
    api: {
      host: `${HOST}:${ports.api}`,
      port: ports.api,
      scheme,
      https_port: setup.tls ? ports.api : null,
      http_port: ports.apiHttp,
      base_url: `${scheme}://${HOST}:${ports.api}/app/`,
      http_base_url: `http://${HOST}:${ports.apiHttp}/app/`,
    },
    download: {
      host: `${HOST}:${ports.download}`,
      port: ports.download,
      scheme,
      https_port: setup.tls ? ports.download : null,
      http_port: ports.downloadHttp,
      base_url: `${scheme}://${HOST}:${ports.download}/`,
      http_base_url: `http://${HOST}:${ports.downloadHttp}/`,
    },
    realtime: {
      host: HOST,
      port: ports.realtime,
      url: `http://${HOST}:${ports.realtime}`,
    },
    control_url: `http://${HOST}:${ports.apiHttp}/_control/`,
    control_socket: options['control-socket'] ? path.resolve(options['control-socket']) : null,
    ca_file: setup.tls ? setup.tls.caFile : null,
    cert_file: setup.tls ? setup.tls.certFile : null,
    public_key_dir: setup.keys.publicKeyDir,
    public_key_der: setup.keys.publicKeyDer,
    public_key_pem: setup.keys.publicKeyPem,
    state_dir: stateDir,
    fixtures_dir: fixtures.root,
    package_dir: path.resolve(options.package),
    download_index: downloadIndex,
    codes: {
      success: app.codes.SUCCESS,
      bad_request: app.codes.BAD_REQUEST,
      unknown_endpoint: app.codes.UNKNOWN_ENDPOINT,
      server_error: app.codes.SERVER_ERROR,
    },
    namespaces: [...NAMESPACES],
  };
  return { app, info, close: closeAll };
}

module.exports = { startServer, HOST };
