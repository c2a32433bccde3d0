'use strict';
// The chat rooms of the nine chat namespaces ("chatBattle" ... "chatInvite"),
// shared by their namespace modules. A room is one namespace and parent id
// (the lobby without a lobby id gets lobby 1); its members are the sessions
// that joined it. Messages get one increasing "u_id" per room and go to
// every member, the sender too. Read ids, counts and blocks are kept per
// avatar (the account of the session's handshake). Every handler checks its
// keys; a malformed request gets "onSocketError" and changes nothing.
//
// State (app.state.chat): rooms by key, each {room_id, room_name, kind,
// parent_id, log: [entries], next_u_id}; memberships per avatar; blocks per
// avatar.

const DECIMAL = /^\d+$/;
const FLAG = /^[01]$/;
const BATTLE_NAMESPACES = new Set(['chatBattle', 'chatGuardianBattle']);

function chatState(app) {
  if (!app.state.chat) app.state.chat = { rooms: new Map(), members: new Map(), blocks: new Map(), nextRoomId: 100 };
  return app.state.chat;
}

function avatarOf(session) {
  return session.account ? session.account.avatar_id : '0';
}

function isDecimal(v) {
  return typeof v === 'string' && DECIMAL.test(v);
}

function roomOf(session) {
  const st = chatState(session.app);
  return session.chatRoom ? st.rooms.get(session.chatRoom) : undefined;
}

// {kind: {parent: latest u_id}} of every room the avatar has joined.
function newIdsOf(st, avatarId) {
  const out = {};
  for (const key of st.members.get(avatarId) || []) {
    const room = st.rooms.get(key);
    if (!room || room.log.length === 0) continue;
    out[room.kind] = out[room.kind] || {};
    out[room.kind][room.parent_id] = room.log[room.log.length - 1].u_id;
  }
  return out;
}

// {kind: {parent: messages after the avatar's read id}}; a room without a
// read id counts nothing (the client starts it as read).
function unreadCountsOf(st, avatarId, readIds) {
  const out = {};
  for (const key of st.members.get(avatarId) || []) {
    const room = st.rooms.get(key);
    if (!room) continue;
    const read = readIds && readIds[room.kind] && readIds[room.kind][room.parent_id];
    if (read === undefined) continue;
    const readId = Number(read);
    if (!Number.isFinite(readId)) continue;
    out[room.kind] = out[room.kind] || {};
    out[room.kind][room.parent_id] = room.log.filter((e) => e.u_id > readId).length;
  }
  return out;
}

// The client escapes JSON specials in "message"; the log keeps the text itself.
function unescapeMessage(text) {
  try {
    return JSON.parse(`"${text}"`);
  } catch {
    return text;
  }
}

function blocksOf(st, avatarId) {
  if (!st.blocks.has(avatarId)) st.blocks.set(avatarId, {});
  return st.blocks.get(avatarId);
}

function refuse(session, reason) {
  session.note('chat_refused', { reason });
  session.send('onSocketError', { reason });
}

function makeEvents(namespace) {
  return {
    joinRoom: (session, p) => {
      if (!isDecimal(p.room_kind) || !isDecimal(p.parent_id) || typeof p.unique_key !== 'string') {
        refuse(session, 'bad_join');
        return;
      }
      // A battle's chat is keyed by its battle room's name: without one every
      // battle of the host would share a room.
      if (BATTLE_NAMESPACES.has(namespace) && p.unique_key === '') {
        refuse(session, 'bad_unique_key');
        return;
      }
      if (p.browse_only !== undefined && !FLAG.test(p.browse_only)) {
        refuse(session, 'bad_browse_only');
        return;
      }
      const st = chatState(session.app);
      const parent = namespace === 'chatLobby' && p.parent_id === '0' ? '1' : p.parent_id;
      const key = `${namespace}:${parent}:${p.unique_key}`;
      if (!st.rooms.has(key)) {
        st.rooms.set(key, {
          room_id: st.nextRoomId, room_name: `${namespace}_${parent}_${st.nextRoomId}`, kind: p.room_kind,
          parent_id: parent, log: [], next_u_id: 1,
        });
        st.nextRoomId += 1;
      }
      const room = st.rooms.get(key);
      session.chatRoom = key;
      session.join(room.room_name);
      const avatarId = avatarOf(session);
      if (!st.members.has(avatarId)) st.members.set(avatarId, new Set());
      st.members.get(avatarId).add(key);
      const answer = { room_id: room.room_id, room_name: room.room_name };
      if (p.browse_only !== '1') {
        const readIds = p.final_read_u_id_data && typeof p.final_read_u_id_data === 'object' ? p.final_read_u_id_data : {};
        answer.final_read_u_id_data = newIdsOf(st, avatarId);
        answer.unread_counts = unreadCountsOf(st, avatarId, readIds);
      }
      session.send('onSocketJoinRoom', answer);
    },

    leaveRoom: (session, p) => {
      const room = roomOf(session);
      if (typeof p.room_name !== 'string' || !room || room.room_name !== p.room_name) {
        refuse(session, 'bad_leave');
        return;
      }
      session.leave(room.room_name);
      session.chatRoom = undefined;
    },

    loadLog: (session, p) => {
      const room = roomOf(session);
      if (!isDecimal(p.room_id) || !isDecimal(p.chat_kind) || !isDecimal(p.get_log_date) || !room) {
        refuse(session, 'bad_load_log');
        return;
      }
      const logData = {};
      room.log.forEach((entry, i) => { logData[String(i)] = entry; });
      session.send('onSocketLoadLog', { log_data: logData });
    },

    sendMessage: (session, p) => {
      const room = roomOf(session);
      const keys = ['room_id', 'chat_kind', 'stamp_id', 'fixedword_id'];
      if (keys.some((k) => !isDecimal(p[k])) || typeof p.message !== 'string' || !FLAG.test(String(p.system_flg))
          || !FLAG.test(String(p.bonus))) {
        refuse(session, 'bad_message');
        return;
      }
      if (!room || p.room_name !== room.room_name) {
        session.send('onSocketFailureSendMessage', {});
        return;
      }
      const entry = {
        u_id: room.next_u_id,
        own_id: Number(session.account.own_id),
        avatar_id: Number(session.account.avatar_id),
        message: unescapeMessage(p.message),
        stamp_id: Number(p.stamp_id),
        stamp_img_id: Number(p.stamp_id),
        system_flg: Number(p.system_flg),
        delete_flg: 0,
        write_date: new Date(session.app.now() * 1000).toISOString().replace('T', ' ').slice(0, 19),
        img_post_data: p.img_post_data && typeof p.img_post_data === 'object' ? p.img_post_data : {},
        bonus: Number(p.bonus),
      };
      room.next_u_id += 1;
      room.log.push(entry);
      session.broadcast('onSocketReceiveMessage', { msg_data: entry, mission_clear_cnt: 0 },
        { room: room.room_name, includeSelf: true });
    },

    getKindLogUnread: (session, p) => {
      if (!p.final_read_u_id_data || typeof p.final_read_u_id_data !== 'object' || !FLAG.test(String(p.my_message_flg))) {
        refuse(session, 'bad_unread');
        return;
      }
      const st = chatState(session.app);
      const avatarId = avatarOf(session);
      session.send('onSocketGetKindLogUnread', {
        final_read_u_id_data: newIdsOf(st, avatarId),
        unread_counts: unreadCountsOf(st, avatarId, p.final_read_u_id_data),
        my_message_flg: Number(p.my_message_flg),
      });
    },

    blockSetting: (session, p) => {
      const room = roomOf(session);
      if (!isDecimal(p.room_id) || !FLAG.test(String(p.flg)) || !room) {
        refuse(session, 'bad_block');
        return;
      }
      const blocks = blocksOf(chatState(session.app), avatarOf(session));
      blocks[room.kind] = blocks[room.kind] || {};
      if (p.flg === '1') blocks[room.kind][p.room_id] = { parent_id: Number(room.parent_id), room_id: Number(p.room_id) };
      else delete blocks[room.kind][p.room_id];
      session.send('onSocketBlockSetting', { block: blocks });
    },

    loadAvatar: (session, p) => {
      if (!isDecimal(p.get_own_id) || !isDecimal(p.get_avatar_id) || typeof p.send_socket_id !== 'string') {
        refuse(session, 'bad_load_avatar');
        return;
      }
      const known = session.app.fixtures.json('chat/avatars.json', {})[p.get_avatar_id];
      session.send('onSocketLoadAvatar', {
        avatar_id: Number(p.get_avatar_id),
        avatar_name: known ? known.avatar_name : '',
        appear_data: known ? known.appear_data : {},
      });
    },
  };
}

module.exports = { makeEvents };
