// A scripted Socket.IO server for the Socket.IO client's tests.
//
//   node sio_server.js <path of the socket.io package> [--ping-interval=ms]
//        [--ping-timeout=ms] [--tls-cert=file --tls-key=file]
//
// Listens on 127.0.0.1 at a free port and prints the port as its first line
// on stdout, then one line per thing the tests look for:
//   connect <namespace> <user agent as JSON>
//   event <namespace> <name> <arguments as JSON>
//   disconnect <namespace> <reason>
//   acked <namespace> <arguments as JSON>
// It exits when its standard input ends (the test is gone).
//
// Namespaces: "/lobby", "/chat...", "/room<n>" and "/" are served; "/guarded"
// refuses every client with the CONNECT_ERROR "not allowed"; any other one
// gets the server's "Invalid namespace". On connecting, a client receives
// "welcome" with the argument "hello". Events it may send:
//   echo <text>      answered by "echo" with the same text
//   multi            answered by "multi" with "a", 1, {"k":"v"}, [true,null]
//   send <text>      answered by a plain message (socket.send) with the text
//   askAck           answered by "withAck" "x" asking for an acknowledgement
//   kick             the server disconnects the client
'use strict';

const fs = require('fs');

const [modulePath, ...rest] = process.argv.slice(2);
const options = {};
for (const arg of rest) {
  const match = /^--([\w-]+)=(.*)$/.exec(arg);
  if (match) options[match[1]] = match[2];
}

const { Server } = require(modulePath);

const httpServer = options['tls-cert']
  ? require('https').createServer({
      cert: fs.readFileSync(options['tls-cert']),
      key: fs.readFileSync(options['tls-key']),
    })
  : require('http').createServer();

const io = new Server(httpServer, {
  pingInterval: Number(options['ping-interval'] || 25000),
  pingTimeout: Number(options['ping-timeout'] || 20000),
});

function log(...parts) {
  process.stdout.write(parts.join(' ') + '\n');
}

function attach(socket) {
  const nsp = socket.nsp.name;
  log('connect', nsp, JSON.stringify(socket.handshake.headers['user-agent'] || ''));
  socket.onAny((event, ...args) => {
    const plain = args.filter((a) => typeof a !== 'function');
    log('event', nsp, event, JSON.stringify(plain));
  });
  socket.on('echo', (text) => socket.emit('echo', text));
  socket.on('multi', () => socket.emit('multi', 'a', 1, { k: 'v' }, [true, null]));
  socket.on('send', (text) => socket.send(text));
  socket.on('askAck', () => socket.emit('withAck', 'x', (...args) => log('acked', nsp, JSON.stringify(args))));
  socket.on('kick', () => socket.disconnect(true));
  socket.on('disconnect', (reason) => log('disconnect', nsp, reason));
  socket.emit('welcome', 'hello');
}

io.of(/^\/(lobby|chat\w*|room\d*)$/).on('connection', attach);
io.of('/').on('connection', attach);
io.of('/guarded').use((socket, next) => next(new Error('not allowed')));

httpServer.listen(0, '127.0.0.1', () => log(httpServer.address().port));

process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
