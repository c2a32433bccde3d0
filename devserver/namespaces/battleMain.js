'use strict';
// The quest battle's message relay ("battleMain"). A battle room is the
// "room_name" a session entered with "enterRoom"; its members are the
// sessions that entered it. What the clients rely on:
//   "emitAll"        reaches every member, the sender too;
//   "emitBroadcast"  reaches every other member;
//   "emitIndividual" reaches the member whose account avatar is "bc5";
// each as the socket event named by the message's "bc4", with the payload as
// sent and the sender's "avatar_id" where it has none. An individual message
// always carries its true sender's avatar: the room's host checks that a
// guest acts only for what it owns, so a guest cannot pass as another.
// The room commands are answered under their on methods: "enterRoom" with
// "onSocketFinishedEnteringRoom" to the sender and
// "onSocketFinishedEnteringRoomOther" to the others, both with "join_user",
// the avatar ids of every member in entering order ({"0": id, ...}), from
// which each client lets the players' avatars appear; "candidacyHost",
// "confluenceNotice", "confluenceComplete" and "setHelpRequest" to every
// member, "confluenceNotice" with the joining member's battle record
// ("battle_avatar", as its room's battle download gives it); "setBossHp" and "consumeRevive" get no answer. A rescue request
// ("setHelpRequest", its "organizer_avatar_id" and "help_request_kind"
// decimal) is answered with "flg" "1", or "0" when the room already holds
// RAID_JOIN_MAX members and nobody more could join; a request that goes out
// is kept under the room (lib/raids.js), every kind asked so far in
// "help_request_kind", and the answer carries it as "user_help_request_data". A malformed message
// (no room name, no on method, an individual one without a decimal "bc5",
// a member's message to a room it has not entered) gets "onSocketError"
// {"reason", "event"} and goes nowhere. So does a battle message whose keys
// are not what its receivers read ("bad_key", with the "key"): the actions,
// bursts, burst warnings and defences, the sync parameters and the host
// candidacy carry their subjects and seeds as whole numbers (decimal texts);
// a host's notice ("bc7") and an acknowledgement ("bc8") carry none.

const battleFlow = require('../lib/battleFlow');
const raids = require('../lib/raids');

const DECIMAL = /^\d+$/;
const RAID_JOIN_MAX = 4;
const WHOLE = /^-?\d+$/;

// The keys each battle message's receivers read, by its on method.
const KEYS = {
  _9: ['action_avatar_id', 'action', 'target_ally', 'target_enemy', 'sp', 'en', 'seed'],
  _15: ['action_enemy_id', 'action', 'target_ally', 'target_enemy', 'seed'],
  _16: ['subject_id'],
  _17: ['subject_id'],
  _18: ['enemy_id', 'from_avatar_id', 'to_avatar_id'],
  _19: ['enemy_id', 'from_avatar_id', 'to_avatar_id', 'seed'],
  _22: ['host_id'],
  onSocketCandidacyHost: ['host_id'],
};

const ANSWERS = {
  candidacyHost: 'onSocketCandidacyHost',
  confluenceNotice: 'onSocketConfluenceNotice',
  confluenceComplete: 'onSocketConfluenceComplete',
  setHelpRequest: 'onSocketSetHelpRequest',
};

function avatarOf(session) {
  return session.account ? session.account.avatar_id : '0';
}

function membersOf(session, room) {
  return session.rt.sessionsOf(session.namespace).filter((s) => s.battleRoom === room);
}

function fail(session, event, reason, key) {
  session.send('onSocketError', key === undefined ? { reason, event } : { reason, event, key });
  return false;
}

function isWhole(value) {
  return (typeof value === 'string' && WHOLE.test(value)) || Number.isInteger(value);
}

// The first key of the message that its receivers could not read, or undefined.
function badKey(on, payload) {
  if (payload.bc7 !== undefined || payload.bc8 !== undefined) return undefined;
  const missing = (KEYS[on] || []).find((key) => !isWhole(payload[key]));
  if (missing !== undefined) return missing;
  if (on === '_22' && (typeof payload.scene !== 'object' || payload.scene === null)) return 'scene';
  return undefined;
}

// The room of a member's message, or undefined after answering the error.
function roomOf(session, event, payload) {
  const room = payload.room_name;
  if (typeof room !== 'string' || room === '') return fail(session, event, 'missing_room_name') || undefined;
  if (session.battleRoom !== room) return fail(session, event, 'not_in_room') || undefined;
  return room;
}

function withSender(session, payload, force = false) {
  const out = { ...payload };
  if (force || typeof out.avatar_id !== 'string' || out.avatar_id === '') out.avatar_id = avatarOf(session);
  return out;
}

function relay(session, event, payload, pick) {
  const room = roomOf(session, event, payload);
  if (room === undefined) return;
  const on = payload.bc4;
  if (typeof on !== 'string' || on === '') return fail(session, event, 'missing_on_method');
  const force = event === 'emitIndividual';
  if (force && (typeof payload.bc5 !== 'string' || !DECIMAL.test(payload.bc5))) {
    return fail(session, event, 'bad_receiver');
  }
  const key = badKey(on, payload);
  if (key !== undefined) return fail(session, event, 'bad_key', key);
  const message = withSender(session, payload, force);
  for (const member of membersOf(session, room)) if (pick(member)) member.send(on, message);
  return undefined;
}

function answerRoom(event) {
  return (session, payload) => {
    const room = roomOf(session, event, payload);
    if (room === undefined) return;
    const key = badKey(ANSWERS[event], payload);
    if (key !== undefined) return fail(session, event, 'bad_key', key);
    const message = withSender(session, { ...payload, bc4: ANSWERS[event] });
    for (const member of membersOf(session, room)) member.send(ANSWERS[event], message);
  };
}

module.exports = {
  enterRoom: (session, payload) => {
    const room = payload.room_name;
    if (typeof room !== 'string' || room === '') return fail(session, 'enterRoom', 'missing_room_name');
    session.battleRoom = room;
    const joinUser = {};
    membersOf(session, room).forEach((member, i) => { joinUser[String(i)] = String(avatarOf(member)); });
    const message = { ...withSender(session, payload), join_user: joinUser };
    session.send('onSocketFinishedEnteringRoom', { ...message, bc4: 'onSocketFinishedEnteringRoom' });
    for (const member of membersOf(session, room)) {
      if (member === session) continue;
      member.send('onSocketFinishedEnteringRoomOther', { ...message, bc4: 'onSocketFinishedEnteringRoomOther' });
    }
    return undefined;
  },
  emitAll: (session, payload) => relay(session, 'emitAll', payload, () => true),
  emitBroadcast: (session, payload) => relay(session, 'emitBroadcast', payload, (member) => member !== session),
  emitIndividual: (session, payload) => relay(session, 'emitIndividual', payload,
    (member) => avatarOf(member) === payload.bc5),
  candidacyHost: answerRoom('candidacyHost'),
  // The others build the joining player's avatar from its battle record.
  confluenceNotice: (session, payload) => {
    const record = session.battleRoom
      ? battleFlow.joiningRecord({ state: session.app.state, fixtures: session.app.fixtures }, session.battleRoom, avatarOf(session))
      : null;
    answerRoom('confluenceNotice')(session, record ? { ...payload, battle_avatar: record } : payload);
  },
  confluenceComplete: answerRoom('confluenceComplete'),
  setHelpRequest: (session, payload) => {
    const room = roomOf(session, 'setHelpRequest', payload);
    if (room === undefined) return undefined;
    for (const key of ['organizer_avatar_id', 'help_request_kind']) {
      if (typeof payload[key] !== 'string' || !DECIMAL.test(payload[key])) {
        return fail(session, 'setHelpRequest', 'bad_help_request');
      }
    }
    const members = membersOf(session, room).length;
    const flg = members < RAID_JOIN_MAX ? '1' : '0';
    const answer = { ...payload, flg, bc4: ANSWERS.setHelpRequest };
    if (flg === '1') {
      answer.user_help_request_data = raids.setHelpRequest(session.app.state, session.app.fixtures, {
        room, organizer: payload.organizer_avatar_id, kind: Number(payload.help_request_kind), members,
        now: session.app.now(),
      });
    }
    const message = withSender(session, answer);
    for (const member of membersOf(session, room)) member.send(ANSWERS.setHelpRequest, message);
    return undefined;
  },
  setBossHp: (session, payload) => { roomOf(session, 'setBossHp', payload); },
  consumeRevive: (session, payload) => { roomOf(session, 'consumeRevive', payload); },
};
