'use strict';
// The cooperative rooms of one run, kept in state.matching: made by
// "battle/matching/make_room.php", found and joined by the others' searches,
// listed, locked, and asked about before the departure. The waiting room's
// namespace may read and change the same rooms (members, ready states)
// through these functions.
//
// A room: {room_name, room_key, quest_kind, quest_id, quest, difficulty,
// host_id, entrants: [avatar ids as texts, the host first], max_entry_num,
// locked, start, ready: [avatar ids], lesson (the co-op lesson's, never found)}.

// The quests of a quest list's map: its entries that are quests (an
// area-conquest list holds its areas and stages beside them).
function questsOf(list) {
  return Object.fromEntries(Object.entries(list || {}).filter(([, q]) => q && q.quest_id !== undefined && q.quest_kind !== undefined));
}

// The special events' quests the event screens list: the area-conquest
// event's of the login's event-quest download and the multi-difficulty
// event's, whichever runs.
function eventQuests(fixtures) {
  const login = fixtures.json('login/world.json').downloads['login/download_event_quest.php'] || {};
  const area = ((login.special_event_data || {}).area_aggression_data || {}).user_special_event_quest_data;
  const multi = fixtures.json('special_event/difficulty_multi_running.json').user_special_event_quest_data;
  return { ...questsOf(area), ...questsOf(multi) };
}

function world(state, fixtures) {
  // The battle flow's namespaces may have made the bare room map first.
  if (!state.matching) state.matching = { rooms: new Map(), next: 1 };
  if (!state.matching.quests) {
    const fixture = fixtures.json('battle/matching.json');
    // The main quests are the fixture world's own (fixtures/quest/main_quest.json),
    // the raid's those of fixtures/special_event/raid.json, the other events' as
    // their lists show them.
    state.matching.quests = { ...fixtures.json('quest/main_quest.json').quests, ...eventQuests(fixtures),
      ...fixtures.json('special_event/raid.json').user_special_event_quest_data, ...fixture.quests };
    state.matching.friends = fixture.friends;
    // The main-quest lesson's quests (fixtures/tutorial/main_quest.json):
    // rooms are made for them, but no quest list of the world holds them.
    state.matching.lessonQuests = fixtures.json('tutorial/main_quest.json').quests;
    state.matching.maxEntryNum = fixture.max_entry_num;
  }
  return state.matching;
}

// The world's quests of one kind (a number or its decimal text), keyed by quest id.
function questsOfKind(state, fixtures, kind) {
  const quests = {};
  for (const [id, quest] of Object.entries(world(state, fixtures).quests)) {
    if (String(quest.quest_kind) === String(kind)) quests[id] = quest;
  }
  return quests;
}

function makeRoom(state, fixtures, { hostId, questKind, questId, difficulty }) {
  const w = world(state, fixtures);
  const quest = w.quests[questId] || w.lessonQuests[questId];
  if (!quest || String(quest.quest_kind) !== questKind) return null;
  const room = {
    room_name: `room${w.next}`,
    room_key: '',
    quest_kind: questKind,
    quest_id: questId,
    quest,
    difficulty,
    host_id: hostId,
    entrants: [hostId],
    max_entry_num: w.maxEntryNum,
    locked: false,
    start: false,
    ready: [],
  };
  w.next += 1;
  w.rooms.set(room.room_name, room);
  return room;
}

// The co-op lesson's room of an avatar: its host the avatar, its partner the
// lesson's prepared one, already full. Its waiting room connects like any
// other, but no search, list or join ever finds it; a new lesson replaces it.
function makeLessonRoom(state, fixtures, { hostId, partnerId, quest }) {
  const w = world(state, fixtures);
  const room = {
    room_name: `lesson${hostId}`,
    room_key: '',
    quest_kind: String(quest.quest_kind),
    quest_id: String(quest.quest_id),
    quest,
    difficulty: '1',
    host_id: hostId,
    entrants: [hostId, partnerId],
    max_entry_num: 2,
    locked: false,
    start: false,
    ready: [hostId, partnerId],
    lesson: true,
  };
  w.rooms.set(room.room_name, room);
  return room;
}

function findRoom(state, fixtures, name) {
  return world(state, fixtures).rooms.get(name) || null;
}

// What the client reads of a room ("room_data").
function roomData(room) {
  return {
    room_name: room.room_name,
    room_key: room.room_key,
    quest_kind: room.quest_kind,
    quest_id: room.quest_id,
    quest_name: room.quest.name,
    quest_flg: room.quest.quest_flg,
    quest_lv: room.quest.quest_lv,
    bg_id: room.quest.bg_id,
    host_id: room.host_id,
    entry_num: room.entrants.length,
    difficulty: room.difficulty,
    max_entry_num: room.max_entry_num,
  };
}

function isOpen(room) {
  return !room.locked && !room.start && room.entrants.length < room.max_entry_num;
}

function isFriend(state, fixtures, avatarId, otherId) {
  const list = world(state, fixtures).friends[avatarId] || [];
  return list.includes(otherId);
}

// The rooms a free, friend or group search may join: open rooms of the kind
// that the avatar is not in, oldest first. A group search (a guild's or a
// pair's id) finds the kind's rooms, since only the group's members play its
// quests.
function openRooms(state, fixtures, { avatarId, questKind, friendOnly }) {
  const found = [];
  for (const room of world(state, fixtures).rooms.values()) {
    if (room.lesson || room.quest_kind !== questKind || !isOpen(room) || room.entrants.includes(avatarId)) continue;
    if (friendOnly && !isFriend(state, fixtures, avatarId, room.host_id)) continue;
    found.push(room);
  }
  return found;
}

// Why the avatar may not join the room; null when it may.
function refusal(room, codes, { byKey }) {
  if (room.start) return codes.DEF_RETURN_CODE_ERROR_MATCHING_STARTED;
  if (room.locked && !byKey) return codes.DEF_RETURN_CODE_ERROR_MATCHING_LOCKED;
  if (room.entrants.length >= room.max_entry_num) return codes.DEF_RETURN_CODE_ERROR_MATCHING_FULL;
  return null;
}

function join(room, avatarId) {
  if (!room.entrants.includes(avatarId)) room.entrants.push(avatarId);
}

module.exports = { world, questsOfKind, makeRoom, makeLessonRoom, findRoom, roomData, openRooms, refusal, join };
