'use strict';
// guardianBattleReady: the guardian battle's matching room, then the start
// download of its members, on the same connection (lib/guardianBattles.js
// keeps the rooms).
//
// Matching: "entry_matching_room" {grade, img_id, tribe_id, own_name} puts the
// member into the waiting room of its grade (a new one when none has room);
// every member then hears "roomInfo" {host, gest1..gest3, count}. The room's
// host (slot 0) counts down with "count_process" {count}; the others hear
// "countSet" {count_time}. At 0, or when a fourth member comes, the room is
// matched ("roomMatch" to every member); at 0 alone, "roomNotFind".
//
// Download: the host's "host_download_end" {room_name} (the battle it asked
// for) sends "gestDownloadStart" {room_name} to the others; "gest_download_end"
// is answered to the sender under its "get_func"; "send_data" {entry_id, num,
// get_func} reaches every member, the sender too, under its "get_func"; the
// host's "all_download_end" reaches the others. A member whose connection
// closes is "disconnect_any_player" {own_id} to the rest; when it was the host,
// the first member left hears "change_host". Once the host has ended the
// download the battle's own relay (guardianBattleMain) has the players: the
// room's connections then close as each battle screen opens, and a close
// tells nobody and moves no host (the battle's host would otherwise go to a
// guest while the host plays on).
//
// Senders are checked: only the room's host counts down, reports its battle
// and ends the download; a member reports only its own slot's progress. A
// malformed or refused message gets "onSocketError" {reason, event}.

const { CLOSED_EVENT } = require('../lib/realtime');
const gb = require('../lib/guardianBattles');

const NAME = /^[A-Za-z_][A-Za-z0-9_]*$/;

function refuse(session, event, reason) {
  session.note('guardian_battle_ready_refused', { event, reason });
  session.send('onSocketError', { reason, event });
}

function sendRoomInfo(room) {
  const info = gb.roomInfo(room);
  for (const member of gb.liveMembers(room)) member.session.send('roomInfo', info);
}

function match(room) {
  room.matched = true;
  for (const member of gb.liveMembers(room)) member.session.send('roomMatch', {});
}

// The matched room whose member sent the message, or null after refusing.
function matchedRoom(session, event) {
  const room = gb.roomOf(session.app.state, session);
  if (!room || !room.matched) {
    refuse(session, event, 'not_matched');
    return null;
  }
  return room;
}

function isHost(room, session) {
  const host = gb.hostOf(room);
  return Boolean(host && host.session === session);
}

module.exports = {
  entry_matching_room: (session, payload) => {
    const grade = gb.integer(payload.grade);
    const imgId = gb.integer(payload.img_id);
    const tribeId = gb.integer(payload.tribe_id);
    if (grade === null || grade < 0 || grade > 127 || imgId === null || tribeId === null || typeof payload.own_name !== 'string') {
      return refuse(session, 'entry_matching_room', 'bad_entry');
    }
    const state = session.app.state;
    if (gb.roomOf(state, session)) return refuse(session, 'entry_matching_room', 'already_in_room');
    const room = gb.join(state, session, {
      own_id: gb.ownIdOf(session), avatar_id: String(session.account.avatar_id), grade, img_id: imgId, tribe_id: tribeId,
      own_name: payload.own_name,
    }, gb.fixture(session.app).count_init);
    sendRoomInfo(room);
    if (gb.liveMembers(room).length === gb.MAX_MEMBERS) match(room);
    return undefined;
  },

  count_process: (session, payload) => {
    const room = gb.roomOf(session.app.state, session);
    const count = gb.integer(payload.count);
    if (!room || room.matched) return refuse(session, 'count_process', 'not_waiting');
    if (!isHost(room, session)) return refuse(session, 'count_process', 'not_host');
    if (count === null || count < 0 || count > room.count) return refuse(session, 'count_process', 'bad_count');
    room.count = count;
    for (const member of gb.liveMembers(room)) {
      if (member.session !== session) member.session.send('countSet', { count_time: count });
    }
    if (count > 0) return undefined;
    if (gb.liveMembers(room).length >= 2) {
      match(room);
    } else {
      gb.removeRoom(session.app.state, room);
      session.send('roomNotFind', {});
    }
    return undefined;
  },

  host_download_end: (session, payload) => {
    const room = matchedRoom(session, 'host_download_end');
    if (!room) return undefined;
    if (!isHost(room, session)) return refuse(session, 'host_download_end', 'not_host');
    if (room.battle === '' || payload.room_name !== room.battle) return refuse(session, 'host_download_end', 'unknown_battle');
    for (const member of gb.liveMembers(room)) {
      if (member.session !== session) member.session.send('gestDownloadStart', { room_name: room.battle });
    }
    return undefined;
  },

  gest_download_end: (session, payload) => {
    const room = matchedRoom(session, 'gest_download_end');
    if (!room) return undefined;
    if (typeof payload.get_func !== 'string' || !NAME.test(payload.get_func)) return refuse(session, 'gest_download_end', 'bad_get_func');
    session.send(payload.get_func, { room_name: room.battle });
    return undefined;
  },

  send_data: (session, payload) => {
    const room = matchedRoom(session, 'send_data');
    if (!room) return undefined;
    const slot = gb.integer(payload.entry_id);
    const num = gb.integer(payload.num);
    if (typeof payload.get_func !== 'string' || !NAME.test(payload.get_func)) return refuse(session, 'send_data', 'bad_get_func');
    if (num === null || num < 0 || num > 100) return refuse(session, 'send_data', 'bad_num');
    // A member tells its own progress only: a wrong slot would mark another member finished.
    if (slot !== gb.slotOf(room, session)) return refuse(session, 'send_data', 'not_own_slot');
    for (const member of gb.liveMembers(room)) member.session.send(payload.get_func, { entry_id: slot, num });
    return undefined;
  },

  all_download_end: (session) => {
    const room = matchedRoom(session, 'all_download_end');
    if (!room) return undefined;
    if (!isHost(room, session)) return refuse(session, 'all_download_end', 'not_host');
    room.downloadEnded = true;
    for (const member of gb.liveMembers(room)) {
      if (member.session !== session) member.session.send('all_download_end', {});
    }
    return undefined;
  },

  [CLOSED_EVENT]: (session) => {
    const left = gb.leave(session.app.state, session);
    if (!left || left.room.downloadEnded) return;
    if (!left.matched) {
      if (gb.liveMembers(left.room).length > 0) sendRoomInfo(left.room);
      return;
    }
    for (const member of gb.liveMembers(left.room)) {
      member.session.send('disconnect_any_player', { own_id: Number(left.member.own_id) });
    }
    if (left.newHost) left.newHost.session.send('change_host', {});
  },
};
