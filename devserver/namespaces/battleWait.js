'use strict';
// battleWait: the waiting room of a cooperative room of "battle/matching/".
// "joinRoom" makes the caller a member of the room (lib/battleFlow.js keeps
// the members) and answers its order and the room's making time; ready
// marks, positions, motions, Nice, avatar data, the lock key, the quest rule,
// the departure and the dissolution are relayed to the room's members as the
// game reads them. Only the host may clear every mark, end the waiting,
// expel or dissolve. A request without a joined room, or with a malformed
// field, gets "onSocketError" {reason} and changes nothing.
//
// The walking room's own messages ("updatePos", "updateMotion", "sendNice")
// come with an empty "room_name": they name the room the session joined.
// A joiner and the members are asked for each other's avatar data, and the
// answer carries the avatar's record, its seat ("order_id") and its ready
// mark, so every member draws every other one.
//
// Room states sent by "onSocketCheckRoomState" (the stand-in's values of
// the DEF_BATTLE_ROOM_STATE_ constants): 1 recruitment, 2 start ready,
// 3 started. The quest rule it hands out is 1; a departure check answers 1
// (start).

const battleFlow = require('../lib/battleFlow');
const { avatarRecord } = require('../lib/room');

const DECIMAL = /^\d+$/;
const NUMBER = /^-?\d+(\.\d+)?$/;
const STATE_RECRUITMENT = 1;
const STATE_START_READY = 2;
const STATE_STARTED = 3;
const QUEST_RULE = 1;
const DEPARTURE_START = 1;
const FIELDS = ['own_id', 'avatar_id', 'npc_id', 'npc_flg'];

function refuse(session, reason) {
  session.note('battle_wait_refused', { reason });
  session.send('onSocketError', { reason });
  return null;
}

function channel(name) {
  return `wait:${name}`;
}

function avatarOf(session) {
  return String(session.account.avatar_id);
}

// The joined room the message names.
function joined(session, payload) {
  const name = payload.room_name;
  if (typeof name !== 'string' || session.waitRoom !== name) return refuse(session, 'not_joined');
  const room = battleFlow.rooms(session.app.state).get(name);
  if (!room) return refuse(session, 'no_room');
  return room;
}

// The room layer's messages name no room: the joined one is meant.
function joinedOrOwn(session, payload) {
  return joined(session, payload.room_name === '' ? { ...payload, room_name: session.waitRoom } : payload);
}

function hostOnly(session, room) {
  return room.host_id === avatarOf(session) ? room : refuse(session, 'not_host');
}

function sessionOfAvatar(session, room, avatarId) {
  for (const s of session.rt.sessionsOf(session.namespace)) {
    if (s.waitRoom === room.room_name && s.account && String(s.account.avatar_id) === String(avatarId)) return s;
  }
  return null;
}

function allReady(room) {
  const others = battleFlow.members(room).filter((id) => id !== room.host_id);
  return others.length > 0 && others.every((id) => room.ready.includes(id));
}

function decimalFields(session, payload, keys) {
  for (const k of keys) {
    if (typeof payload[k] !== 'string' || !DECIMAL.test(payload[k])) return refuse(session, `bad_${k}`);
  }
  return true;
}

module.exports = {
  joinRoom: (session, payload) => {
    const name = payload.room_name;
    if (typeof name !== 'string' || name === '') return refuse(session, 'missing_room_name');
    const room = battleFlow.addMember(session.app.state, name, avatarOf(session));
    if (!room) return refuse(session, 'no_room');
    if (!room.make_room_time) room.make_room_time = session.app.now();
    if (!room.ready) room.ready = [];
    room.entry_num = battleFlow.members(room).length;
    session.waitRoom = name;
    session.join(channel(name));
    const order = battleFlow.members(room).indexOf(avatarOf(session)) + 1;
    session.send('onSocketJoinRoom', { order_id: String(order), make_room_time: String(room.make_room_time) });
    for (const s of session.rt.sessionsOf(session.namespace)) {
      if (s === session || s.waitRoom !== name || s.closed) continue;
      s.send('onSocketRequestAvatarData', { send_socket_id: session.id });
      session.send('onSocketRequestAvatarData', { send_socket_id: s.id });
    }
    return null;
  },

  ready: (session, payload) => {
    const room = joined(session, payload);
    if (!room) return;
    if (payload.ready !== '0' && payload.ready !== '1') { refuse(session, 'bad_ready'); return; }
    if (payload.all_flg !== undefined && payload.all_flg !== '1') { refuse(session, 'bad_all_flg'); return; }
    if (payload.all_flg === '1') {
      if (!hostOnly(session, room)) return;
      const was = room.ready;
      room.ready = [];
      for (const id of was) session.broadcast('onSocketReady', { avatar_id: id, ready: '0' }, { room: channel(room.room_name), includeSelf: true });
    } else {
      const me = avatarOf(session);
      room.ready = room.ready.filter((id) => id !== me);
      if (payload.ready === '1') room.ready.push(me);
      session.broadcast('onSocketReady', { avatar_id: me, ready: payload.ready }, { room: channel(room.room_name), includeSelf: true });
    }
    session.broadcast('onSocketAllReady', { ready: allReady(room) ? '1' : '0' }, { room: channel(room.room_name), includeSelf: true });
  },

  updatePos: (session, payload) => {
    const room = joinedOrOwn(session, payload);
    if (!room) return;
    if (![payload.pos_x, payload.pos_y].every((v) => typeof v === 'string' && NUMBER.test(v))) { refuse(session, 'bad_pos'); return; }
    if (payload.flip_x !== undefined && payload.flip_x !== '0' && payload.flip_x !== '1') { refuse(session, 'bad_flip_x'); return; }
    const out = { avatar_id: avatarOf(session), pos_x: payload.pos_x, pos_y: payload.pos_y };
    if (payload.flip_x !== undefined) out.flip_x = payload.flip_x;
    session.broadcast('onSocketUpdateAvatarPos', out, { room: channel(room.room_name) });
  },

  updateMotion: (session, payload) => {
    const room = joinedOrOwn(session, payload);
    if (!room || !decimalFields(session, payload, ['motion'])) return;
    session.broadcast('onSocketUpdateAvatarMotion', { avatar_id: avatarOf(session), motion: payload.motion }, { room: channel(room.room_name) });
  },

  sendNice: (session, payload) => {
    const room = joinedOrOwn(session, payload);
    if (!room || !decimalFields(session, payload, ['send_own_id', 'send_avatar_id'])) return;
    const to = sessionOfAvatar(session, room, payload.send_avatar_id);
    if (!to) { refuse(session, 'unknown_avatar'); return; }
    to.send('onSocketSendNice', { avatar_id: avatarOf(session), get_friend_pt: '10' });
  },

  requestAvatarData: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !decimalFields(session, payload, ['request_avatar_id'])) return;
    const to = sessionOfAvatar(session, room, payload.request_avatar_id);
    if (!to) { refuse(session, 'unknown_avatar'); return; }
    to.send('onSocketRequestAvatarData', { send_socket_id: session.id });
  },

  sendAvatarData: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !decimalFields(session, payload, ['motion', 'get_own_id', 'get_avatar_id', 'battle_flg'])) return;
    if (![payload.pos_x, payload.pos_y].every((v) => typeof v === 'string' && NUMBER.test(v))) { refuse(session, 'bad_pos'); return; }
    const to = [...session.rt.sessionsOf(session.namespace)].find((s) => s.id === payload.send_socket_id && s.waitRoom === room.room_name);
    if (!to) { refuse(session, 'unknown_socket'); return; }
    if (payload.get_avatar_id !== avatarOf(session)) { refuse(session, 'not_own_avatar'); return; }
    const order = battleFlow.members(room).indexOf(avatarOf(session)) + 1;
    to.send('onSocketGetAvatarData', {
      ...avatarRecord(session),
      avatar_id: payload.get_avatar_id, own_id: payload.get_own_id, pos_x: payload.pos_x, pos_y: payload.pos_y,
      motion: payload.motion, battle_flg: payload.battle_flg, order_id: String(order),
      ready: room.ready.includes(avatarOf(session)) ? '1' : '0',
    });
  },

  sharePassword: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !hostOnly(session, room)) return;
    if (typeof payload.pass !== 'string') { refuse(session, 'bad_pass'); return; }
    session.broadcast('onSocketSharePassword', { pass: payload.pass }, { room: channel(room.room_name) });
  },

  getQuestRule: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !decimalFields(session, payload, ['quest_kind'])) return;
    room.quest_rule = String(QUEST_RULE);
    session.broadcast('onSocketGetQuestRule', { quest_rule: room.quest_rule }, { room: channel(room.room_name), includeSelf: true });
  },

  waitEnd: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !hostOnly(session, room) || !decimalFields(session, payload, ['npc_size'])) return;
    const size = Number(payload.npc_size);
    const out = { room_name: room.room_name, npc_size: payload.npc_size };
    for (let i = 0; i < size; i += 1) {
      for (const f of FIELDS) {
        const v = payload[`${f}${i}`];
        if (typeof v !== 'string' || !DECIMAL.test(v)) { refuse(session, `bad_${f}${i}`); return; }
        out[`${f}${i}`] = v;
      }
    }
    room.state = STATE_STARTED;
    session.broadcast('onSocketWaitEnd', out, { room: channel(room.room_name), includeSelf: true });
  },

  expelAvatar: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !decimalFields(session, payload, ['expel_avatar_id'])) return;
    // A guest may expel only itself (it leaves a room that ended).
    if (payload.expel_avatar_id !== avatarOf(session) && !hostOnly(session, room)) return;
    battleFlow.removeMember(session.app.state, room.room_name, payload.expel_avatar_id);
    room.ready = room.ready.filter((id) => id !== payload.expel_avatar_id);
    room.entry_num = battleFlow.members(room).length;
    const gone = sessionOfAvatar(session, room, payload.expel_avatar_id);
    if (gone) { gone.leave(channel(room.room_name)); gone.waitRoom = undefined; }
  },

  dissolutionRoom: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !hostOnly(session, room)) return;
    session.broadcast('onSocketDissolutionRoom', { room_name: room.room_name }, { room: channel(room.room_name) });
    battleFlow.rooms(session.app.state).delete(room.room_name);
  },

  checkRoomMember: (session, payload) => {
    const room = joined(session, payload);
    if (room) hostOnly(session, room);
  },

  wantedStart: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !hostOnly(session, room)) return;
    if (!room.state || room.state < STATE_START_READY) room.state = STATE_START_READY;
  },

  checkRoomState: (session, payload) => {
    const name = payload.room_name;
    const room = typeof name === 'string' && session.waitRoom === name ? battleFlow.rooms(session.app.state).get(name) : null;
    if (!room) { session.send('onSocketCheckRoomStateError', {}); return; }
    session.send('onSocketCheckRoomState', { state: String(room.state || STATE_RECRUITMENT) });
  },

  joinAvatar: (session, payload) => {
    const room = joined(session, payload);
    if (room) decimalFields(session, payload, ['join_id']);
  },

  leaveAvatar: (session, payload) => {
    const room = joined(session, payload);
    if (room) decimalFields(session, payload, ['leave_id']);
  },

  checkDeparture: (session, payload) => {
    const room = joined(session, payload);
    if (!room) return;
    if (payload.cpu_data === null || typeof payload.cpu_data !== 'object') { refuse(session, 'bad_cpu_data'); return; }
    session.send('onSocketCheckDeparture', { state: String(DEPARTURE_START) });
  },

  getRoomAvatarData: (session, payload) => {
    const room = joined(session, payload);
    if (!room || !decimalFields(session, payload, ['get_avatar_id'])) return;
    if (!battleFlow.members(room).includes(payload.get_avatar_id)) { session.send('onSocketGetRoomAvatarDataError', {}); return; }
    session.send('onSocketGetRoomAvatarData', { avatar_data: { avatar_id: payload.get_avatar_id } });
  },
};
