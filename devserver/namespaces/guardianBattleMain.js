'use strict';
// guardianBattleMain: the relay of one guardian battle's messages between its
// players (the battles of lib/guardianBattles.js, by room name).
//
// "entry" {room_name} puts a player of that battle into its room and answers
// "roomEntried" {checkIn: {entry id: 1 when that player is in the room
// already, else 0}}. "send" (a batch: items under "0".."n-1") reaches the
// other players as "sendDataSum" with the same map; an item marked
// "sendHost" reaches the host alone. A batch names no sender, as the game's
// real-time host relays it: the receivers check what its items carry. A player
// whose connection closes is "leaveUser" {entryId} to the others; when it was
// the host, the first player left becomes host and hears "setHost".
//
// A message from a session that has not entered, or an entry of someone who
// is no player of the battle, gets "onSocketError" {reason, event}.

const { CLOSED_EVENT } = require('../lib/realtime');
const gb = require('../lib/guardianBattles');

const POSITION = /^\d+$/;

function refuse(session, event, reason) {
  session.note('guardian_battle_main_refused', { event, reason });
  session.send('onSocketError', { reason, event });
}

function playersOf(session, roomName) {
  return session.rt.sessionsOf(session.namespace).filter((s) => s.guardianBattleRoom === roomName);
}

function isHost(battle, session) {
  return battle.host_own_id === gb.ownIdOf(session);
}

module.exports = {
  entry: (session, payload) => {
    const battle = gb.battleOf(session.app.state, payload.room_name);
    if (!battle) return refuse(session, 'entry', 'unknown_battle');
    const entry = gb.entryOf(battle, gb.ownIdOf(session));
    if (entry === 0) return refuse(session, 'entry', 'not_a_player');
    const others = playersOf(session, battle.room_name).filter((s) => s !== session);
    session.guardianBattleRoom = battle.room_name;
    session.guardianBattleEntry = entry;
    const checkIn = {};
    battle.slots.forEach((slot, index) => {
      if (slot.own_id === '0') return;
      checkIn[String(index + 1)] = others.some((s) => s.guardianBattleEntry === index + 1) ? 1 : 0;
    });
    session.send('roomEntried', { checkIn });
    return undefined;
  },

  send: (session, payload) => {
    const battle = session.guardianBattleRoom ? gb.battleOf(session.app.state, session.guardianBattleRoom) : null;
    if (!battle) return refuse(session, 'send', 'not_entered');
    const items = [];
    for (const [key, item] of Object.entries(payload)) {
      if (POSITION.test(key) && item !== null && typeof item === 'object' && !Array.isArray(item)) items.push([key, item]);
    }
    for (const player of playersOf(session, battle.room_name)) {
      if (player === session) continue;
      const batch = { getFunc: 'sendDataSum' };
      const toHost = isHost(battle, player);
      for (const [key, item] of items) if (!item.sendHost || toHost) batch[key] = item;
      player.send('sendDataSum', batch);
    }
    return undefined;
  },

  [CLOSED_EVENT]: (session) => {
    const roomName = session.guardianBattleRoom;
    const battle = roomName ? gb.battleOf(session.app.state, roomName) : null;
    if (!battle) return;
    session.guardianBattleRoom = undefined;
    const left = playersOf(session, roomName).filter((s) => s !== session);
    for (const player of left) player.send('leaveUser', { entryId: session.guardianBattleEntry });
    if (!isHost(battle, session) || left.length === 0) return;
    const next = left.reduce((a, b) => (a.guardianBattleEntry <= b.guardianBattleEntry ? a : b));
    battle.host_own_id = gb.ownIdOf(next);
    next.send('setHost', {});
  },
};
