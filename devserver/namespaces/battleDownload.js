'use strict';
// battleDownload: the members of a room keep in step while they download
// their battle. A member joins its room's channel with "joinRoom"; progress
// questions, answers and the period end go to the other members of that
// room only. A request without a joined room, or with a malformed field,
// gets "onSocketError" {reason} and is not relayed.

const DECIMAL = /^\d+$/;

function refuse(session, reason) {
  session.note('battle_download_refused', { reason });
  session.send('onSocketError', { reason });
}

// The room the message names, when the session has joined it.
function joinedRoom(session, payload) {
  const name = payload.room_name;
  if (typeof name !== 'string' || name === '' || session.downloadRoom !== name) {
    refuse(session, 'not_joined');
    return null;
  }
  return name;
}

module.exports = {
  joinRoom: (session, payload) => {
    const name = payload.room_name;
    if (typeof name !== 'string' || name === '') return refuse(session, 'missing_room_name');
    if (session.downloadRoom && session.downloadRoom !== name) session.leave(`download:${session.downloadRoom}`);
    session.downloadRoom = name;
    session.join(`download:${name}`);
    session.send('onSocketJoinRoom', { room_name: name });
    return undefined;
  },

  requestProgress: (session, payload) => {
    const room = joinedRoom(session, payload);
    if (room) session.broadcast('onSocketRequestProgress', { room_name: room }, { room: `download:${room}` });
  },

  responseProgress: (session, payload) => {
    const room = joinedRoom(session, payload);
    if (!room) return;
    if (typeof payload.progress !== 'string' || !DECIMAL.test(payload.progress) || Number(payload.progress) > 255) {
      refuse(session, 'bad_progress');
      return;
    }
    session.broadcast('onSocketResponseProgress', { avatar_id: String(session.account.avatar_id), progress: payload.progress },
      { room: `download:${room}` });
  },

  responsePeriodEnd: (session, payload) => {
    const room = joinedRoom(session, payload);
    if (!room) return;
    if (typeof payload.code !== 'string' || !DECIMAL.test(payload.code) || Number(payload.code) > 255) {
      refuse(session, 'bad_code');
      return;
    }
    session.broadcast('onSocketResponsePeriodEnd', { code: payload.code }, { room: `download:${room}` });
  },
};
