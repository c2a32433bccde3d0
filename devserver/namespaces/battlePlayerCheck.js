'use strict';
// "battlePlayerCheck": presence of the members of one battle room. The room
// is the client's "room_name" (the battle room's name plus "_pc"); a session
// is a member from its first valid event naming the room. A member's own
// avatar is the one of its verified payload.
//
//   "sendEvent" {event_key, room_name, ...}   "onSocketSendEvent" with the
//       payload and the sender's "socket_id" to the other members
//   "replyEvent" {..., send_socket_id}        "onSocketSendEvent" to that member alone
//   "getRoomMember" {room_name}               "onSocketGetRoomMember" {"members": {"0": id, ...}}
//   "kickAvatar" {room_name, kick_avatar_id}  "onSocketKick" to that avatar's
//       sessions, which leave the room; the others hear "leaveRoom" for it
//
// A member whose socket ends leaves, and the others hear "leaveRoom" with its
// avatar id. A relayed event carries the payload as sent (its "avatar_id" is
// the sender's word only) and the sender's "socket_id", nothing more: the
// member list is where a client checks who is still there. A malformed
// request gets "onSocketError" {"reason"} and changes nothing.

const ROOM = /^.+_pc$/;
const DECIMAL = /^[1-9]\d*$/;
const EVENT_KEYS = new Set(['joinRoom', 'leaveRoom', 'aliveCheckPlayer', 'alivePlayer', 'progressPlaceCheck', 'progressPlace']);

function refuse(session, reason) {
  session.send('onSocketError', { reason });
  return null;
}

function membersOf(session, room) {
  return session.rt.sessionsOf(session.namespace).filter((s) => s.socket.rooms.has(room) && !s.closed);
}

function tellLeave(session, room, avatarId) {
  session.broadcast('onSocketSendEvent', {
    event_key: 'leaveRoom', room_name: room, avatar_id: String(avatarId), socket_id: session.id,
  }, { room });
}

// The checked room of the payload; the session becomes a member.
function roomOf(session, payload) {
  const room = payload.room_name;
  if (typeof room !== 'string' || !ROOM.test(room)) return refuse(session, 'bad_room_name');
  if (!session.socket.rooms.has(room)) {
    session.join(room);
    if (!session.pcLeaveHooked) {
      session.pcLeaveHooked = true;
      session.socket.on('disconnect', () => {
        for (const r of session.pcRooms || []) tellLeave(session, r, session.account && session.account.avatar_id);
      });
    }
    session.pcRooms = [...(session.pcRooms || []), room];
  }
  return room;
}

function eventKeyOf(session, payload) {
  return EVENT_KEYS.has(payload.event_key) ? payload.event_key : refuse(session, 'bad_event_key');
}

module.exports = {
  sendEvent: (session, payload) => {
    const key = eventKeyOf(session, payload);
    if (!key) return;
    const room = roomOf(session, payload);
    if (!room) return;
    if (key === 'leaveRoom') {
      session.leave(room);
      session.pcRooms = session.pcRooms.filter((r) => r !== room);
    }
    session.broadcast('onSocketSendEvent', { ...payload, socket_id: session.id }, { room });
  },

  replyEvent: (session, payload) => {
    const key = eventKeyOf(session, payload);
    if (!key) return;
    if (typeof payload.send_socket_id !== 'string' || payload.send_socket_id === '') {
      refuse(session, 'missing_send_socket_id');
      return;
    }
    const room = roomOf(session, payload);
    if (!room) return;
    const to = membersOf(session, room).find((s) => s.id === payload.send_socket_id);
    if (!to) {
      refuse(session, 'unknown_send_socket_id');
      return;
    }
    const { send_socket_id: _, ...rest } = payload;
    to.send('onSocketSendEvent', { ...rest, socket_id: session.id });
  },

  getRoomMember: (session, payload) => {
    const room = roomOf(session, payload);
    if (!room) return;
    const members = {};
    membersOf(session, room).forEach((s, i) => { members[String(i)] = s.account ? s.account.avatar_id : ''; });
    session.send('onSocketGetRoomMember', { members });
  },

  kickAvatar: (session, payload) => {
    const id = payload.kick_avatar_id;
    if (typeof id !== 'string' || !DECIMAL.test(id)) {
      refuse(session, 'bad_kick_avatar_id');
      return;
    }
    const room = roomOf(session, payload);
    if (!room) return;
    for (const s of membersOf(session, room)) {
      if (!s.account || s.account.avatar_id !== id) continue;
      s.send('onSocketKick', {});
      s.leave(room);
      s.pcRooms = (s.pcRooms || []).filter((r) => r !== room);
      tellLeave(s, room, id);
    }
  },
};
