'use strict';
// The walking rooms of the "lobby" and "guild" namespaces, shared by their
// namespace modules. Each namespace has one open room (lobby 25, guild 1)
// that every session joins on "joinRoom". A joiner is announced to the
// members with its join position, and each member is asked for its own
// position on the joiner's behalf ("onSocketRequestAvatarData"), whose
// "sendAvatarData" answer goes to the joiner alone. Walks and motions go to
// the other members; a Nice earns the greeter friend points, told to every
// member; a session that closes leaves ("onSocketLeaveRoom"). Every handler
// checks its keys and a request that fails the check is noted and ignored:
// the room protocol has no error event.
//
// A Nice's friend points go to the greeter's friend coins (lib/profiles.js),
// and the event tells the greeter's whole count, as its downloads do.
//
// State (app.state.room): per namespace {room_id, room_name, members: Map
// socket id -> {avatar_id, own_id}}.

const equipWorld = require('./equipWorld');
const guardianCare = require('./guardianCare');
const players = require('./players');
const profiles = require('./profiles');

const DECIMAL = /^\d+$/;
const NUMBER = /^-?\d+(\.\d+)?$/;
const FIRST_ROOM = { lobby: 25, guild: 1 };
const NICE_POINTS = 10;

function roomState(app) {
  if (!app.state.room) app.state.room = { rooms: new Map() };
  return app.state.room;
}

function roomOf(session) {
  const st = roomState(session.app);
  if (!st.rooms.has(session.namespace)) {
    const id = FIRST_ROOM[session.namespace];
    st.rooms.set(session.namespace, { room_id: id, room_name: `${session.namespace}_${id}`, members: new Map() });
  }
  return st.rooms.get(session.namespace);
}

function refuse(session, reason, payload) {
  session.note('room_refused', { reason, payload });
}

function isDecimal(v) {
  return typeof v === 'string' && DECIMAL.test(v);
}

function isNumber(v) {
  return typeof v === 'string' && NUMBER.test(v);
}

// The world the API's worlds keep, as a request would see it.
function worldOf(session) {
  return { state: session.app.state, fixtures: session.app.fixtures, settings: session.app.settings };
}

// The avatar's data as its player's downloads give it now; null for an
// avatar no registered player holds.
function heldAvatar(session, avatarId) {
  const world = worldOf(session);
  const owner = players.ownerOf(world, avatarId);
  return owner ? profiles.avatarData(world, owner, String(avatarId)) : null;
}

// The avatar's main guardian as its guardian download gives it now; null
// when it has none or no registered player holds the avatar.
function heldGuardian(session, avatarId, ownId) {
  const world = worldOf(session);
  const owner = players.ownerOf(world, avatarId);
  if (!owner) return null;
  const as = { ...world, app: session.app, avatarId: String(avatarId), ownId: String(ownId) };
  for (const row of guardianCare.rowsNow(as, owner).values()) {
    if (Number(row.main_flg) === 1) return row;
  }
  return null;
}

// The record the members see of an avatar (fixtures/room/avatars.json, or a
// plain one of its own id). The rank, total power (worn equipment counted), look and guardian are
// those the avatar's login, battle results, outfit and guardian download
// give it, so that the room, the status screens and the friend lists agree.
function avatarRecord(session) {
  const { avatar_id: avatarId, own_id: ownId } = session.account;
  const known = session.app.fixtures.json('room/avatars.json', {})[avatarId] || {};
  const held = heldAvatar(session, avatarId);
  const totals = held && equipWorld.equippedTotals({ ...worldOf(session), app: session.app }, avatarId);
  return {
    avatar_data: {
      own_id: Number(ownId),
      avatar_id: Number(avatarId),
      avatar_name: known.avatar_name || `avatar${avatarId}`,
      rank: Number(held && held.rank) || known.rank || 1,
      total_point: (totals && totals.total) || known.total_point || 100,
      appear_data: held ? equipWorld.appearanceOf({ ...worldOf(session), app: session.app }, ownId, avatarId)
        : known.appear_data || {},
      equip_kind: known.equip_kind || 0,
      guild_data: known.guild_data || { unlock_flg: 0, entry_flg: 0, name: '' },
      partner_data: known.partner_data || { unlock_flg: 0, entry_flg: 0 },
    },
    guardian_data: heldGuardian(session, avatarId, ownId) || known.guardian_data || {},
  };
}

function sessionIn(session, room, socketId) {
  if (!room.members.has(socketId)) return undefined;
  return session.rt.sessions.get(socketId);
}

// A message of a joined member: its "room_name" must name the room.
function joinedRoom(session, p) {
  const room = roomOf(session);
  if (!room.members.has(session.id) || p.room_name !== room.room_name) return undefined;
  return room;
}

function makeEvents() {
  return {
    getRoomId: (session) => {
      const room = roomOf(session);
      const version = session.app.fixtures.json('define/world.json', {}).compel_dl_ver_init || 1;
      session.send('onSocketGetRoomId', { room_id: room.room_id, compel_dl_ver: version });
    },

    joinRoom: (session, p) => {
      const room = roomOf(session);
      if (p.room_id !== String(room.room_id) || !isNumber(p.pos_x) || !isNumber(p.pos_y) || !isDecimal(p.motion)) {
        refuse(session, 'bad_join', p);
        return;
      }
      if (room.members.has(session.id)) {
        refuse(session, 'joined_twice', p);
        return;
      }
      room.members.set(session.id, { avatar_id: Number(session.account.avatar_id) });
      session.join(room.room_name);
      session.socket.on('disconnect', () => {
        room.members.delete(session.id);
        session.broadcast('onSocketLeaveRoom', { avatar_id: Number(session.account.avatar_id) },
          { room: room.room_name });
      });
      session.send('onSocketJoinRoom', { room_name: room.room_name });
      const joiner = { ...avatarRecord(session), pos_x: Number(p.pos_x), pos_y: Number(p.pos_y), motion: Number(p.motion) };
      for (const socketId of room.members.keys()) {
        const member = sessionIn(session, room, socketId);
        if (!member || member === session) continue;
        member.send('onSocketGetAvatarData', joiner);
        member.send('onSocketRequestAvatarData', { send_socket_id: session.id });
      }
    },

    sendAvatarData: (session, p) => {
      const room = joinedRoom(session, p);
      if (!room || typeof p.send_socket_id !== 'string' || !isNumber(p.pos_x) || !isNumber(p.pos_y)
        || !isDecimal(p.motion)) {
        refuse(session, 'bad_avatar_data', p);
        return;
      }
      const requester = sessionIn(session, room, p.send_socket_id);
      if (!requester) {
        refuse(session, 'unknown_requester', p);
        return;
      }
      requester.send('onSocketGetAvatarData', {
        ...avatarRecord(session), pos_x: Number(p.pos_x), pos_y: Number(p.pos_y), motion: Number(p.motion),
      });
    },

    updatePos: (session, p) => {
      const room = joinedRoom(session, p);
      if (!room || !isNumber(p.pos_x) || !isNumber(p.pos_y) || !/^[01]$/.test(p.flip_x || '')) {
        refuse(session, 'bad_pos', p);
        return;
      }
      session.broadcast('onSocketUpdateAvatarPos', {
        avatar_id: Number(session.account.avatar_id), pos_x: Number(p.pos_x), pos_y: Number(p.pos_y),
        flip_x: Number(p.flip_x),
      }, { room: room.room_name });
    },

    updateMotion: (session, p) => {
      const room = joinedRoom(session, p);
      if (!room || !isDecimal(p.motion)) {
        refuse(session, 'bad_motion', p);
        return;
      }
      session.broadcast('onSocketUpdateAvatarMotion', {
        avatar_id: Number(session.account.avatar_id), motion: Number(p.motion),
      }, { room: room.room_name });
    },

    sendNice: (session, p) => {
      const room = joinedRoom(session, p);
      const target = room && isDecimal(p.send_avatar_id) && isDecimal(p.send_own_id)
        && [...room.members.values()].some((m) => String(m.avatar_id) === p.send_avatar_id);
      if (!target || p.send_avatar_id === session.account.avatar_id) {
        refuse(session, 'bad_nice', p);
        return;
      }
      const greeter = session.account.avatar_id;
      const held = heldAvatar(session, greeter);
      const total = (Number(held && held.friend_pt) || 0) + NICE_POINTS;
      if (held) profiles.setAvatar(worldOf(session), greeter, { friend_pt: total });
      session.broadcast('onSocketSendNice', {
        avatar_id: Number(greeter), get_friend_pt: NICE_POINTS, mission_clear_cnt: 0,
        self_avatar_id: Number(greeter), friend_pt_self: total,
      }, { room: room.room_name, includeSelf: true });
    },
  };
}

module.exports = { makeEvents, roomState, avatarRecord };
