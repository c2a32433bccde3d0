'use strict';
// A second client for the guardian battle's roads (road_companion.js
// --guardian-battle-mate, guardian_battle_road.js): it waits for a host to
// enter a guardian battle matching room and joins it with the host's grade,
// so the room is matched; once the host's download has ended it fetches the
// battle by its room name and leaves, so the computer fills its slot.

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const { RealtimeClient, postApi } = require(path.join(__dirname, '..', '..', 'devserver', 'testing', 'harness'));

const JOINER = { own_id: '1003', avatar_id: '3003', user_agent: 'velmora-road-joiner/1.0' };
const WAIT_MS = 20000;
const POLL_MS = 20;

// The JSON answer of a GET, or of a POST of `body` as JSON.
function requestJson(url, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
    const headers = data ? { 'content-type': 'application/json', 'content-length': data.length } : {};
    // A connection of its own, as the road's control requests (road_host.js).
    const req = http.request(url, { method: data ? 'POST' : 'GET', headers, agent: false }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (d) => { text += d; });
      res.on('end', () => {
        try {
          resolve(JSON.parse(text));
        } catch (err) {
          reject(err);
        }
      });
    });
    req.on('error', reject);
    req.end(data || undefined);
  });
}
const getJson = (url) => requestJson(url);
const postJson = (url, body) => requestJson(url, body);

// The stand-in server of tools/with-devserver.sh as the harness takes it.
function serverOf() {
  const file = process.env.VELMORA_PORT_FILE;
  if (!file) throw new Error('VELMORA_PORT_FILE is not set (run under tools/with-devserver.sh)');
  const crypto = require('node:crypto');
  const info = JSON.parse(fs.readFileSync(file, 'utf8'));
  const publicKey = crypto.createPublicKey({ key: fs.readFileSync(info.public_key_der), format: 'der', type: 'spki' });
  return { info, publicKey };
}

// A client of the namespace past the handshake, its socket id kept.
async function connectClient(server, namespace, account) {
  const c = new RealtimeClient(server, namespace, { account });
  const init = await c.message('onSocketInitID', 0, WAIT_MS);
  c.socketId = init.payload.socket_id;
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID', 0, WAIT_MS);
  c.emit('finishedInitID');
  return c;
}

// The first "entry_matching_room" the server took, polled until stop() says
// so (null then). The server puts its sender into a room before it answers
// anything else, so the room stands once this is seen.
async function firstRoomEntry(server, stop = () => false) {
  let since = 0;
  while (!stop()) {
    const answer = await getJson(`${server.info.control_url}log?kind=socket&namespace=guardianBattleReady&since=${since}`);
    const entry = answer.entries.find((e) => e.direction === 'in' && e.event === 'entry_matching_room' && e.verified);
    if (entry) return entry;
    since = answer.last;
    await new Promise((resolve) => { setTimeout(resolve, POLL_MS); });
  }
  return null;
}

// Starts the mate as `account`. Its "line" says what it did ("... joined no
// room" until it left a battle); "stopped" set ends the wait for a host that
// never enters a room; "done" settles when it has left or stopped waiting.
function guardianBattleMate(server, account) {
  const mate = { line: '[companion] guardian battle mate joined no room\n', client: null, stopped: false, roomName: '' };
  mate.done = (async () => {
    // The host's countdown runs on its own: the mate must come before it ends.
    const entry = await firstRoomEntry(server, () => mate.stopped);
    if (!entry) return;
    const c = await connectClient(server, 'guardianBattleReady', account);
    mate.client = c;
    c.emit('entry_matching_room', { grade: entry.payload.grade, img_id: 101, tribe_id: 1, own_name: 'mate' });
    await c.message('roomMatch', 0, WAIT_MS);
    // The host reports its own download's end only after its preload steps.
    const start = await c.message('gestDownloadStart', 0, 4 * WAIT_MS);
    const roomName = start.payload.room_name;
    const res = await postApi(server, 'guardian/battle/download_ready_cache.php',
      { own_id: account.own_id, avatar_id: account.avatar_id, room_name: roomName }, { plain: true, userAgent: account.user_agent });
    const answer = res.opened ? res.opened.value : null;
    if (!answer || answer.code !== 1) throw new Error(`the guardian battle mate's download was refused: ${JSON.stringify(answer)}`);
    c.close();
    mate.roomName = roomName;
    mate.line = `[companion] guardian battle mate left ${roomName} after its download\n`;
  })();
  return mate;
}

module.exports = {
  JOINER, WAIT_MS, getJson, postJson, serverOf, connectClient, firstRoomEntry, guardianBattleMate,
};
