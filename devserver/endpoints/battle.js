'use strict';
// "battle/matching/": the cooperative rooms. A room made by one client is
// found by its name by the others; rooms live in state.matching for the run.
// Each room: {room_name, room_key, quest_kind, quest_id, difficulty, host_id,
// entry_num, max_entry_num, locked, start, ready: [avatar ids]}. The host
// only may lock the room or take back its start; an unknown room answers
// DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM.

const DECIMAL = /^\d+$/;

function rooms(req) {
  if (!req.state.matching) req.state.matching = { rooms: new Map(), next: 1 };
  return req.state.matching;
}

function roomOf(req) {
  const name = req.params.room_name;
  if (typeof name !== 'string' || name === '') return { error: req.fail(req.codes.BAD_REQUEST, { error: 'missing_room_name' }) };
  const room = rooms(req).rooms.get(name);
  if (!room) return { error: req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM) };
  return { room };
}

function hostOnly(req, room) {
  return room.host_id === String(req.avatarId) ? null : req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET);
}

// A revive item spent in a battle played alone. Every avatar starts with the
// stock of fixtures/battle/revive_items.json ({"items": {item_id: count}});
// an item it does not hold any more is refused and nothing is spent.
function reviveStock(req) {
  if (!req.state.reviveItems) req.state.reviveItems = new Map();
  const key = String(req.avatarId);
  if (!req.state.reviveItems.has(key)) req.state.reviveItems.set(key, req.fixtures.json('battle/revive_items.json').items);
  return req.state.reviveItems.get(key);
}

module.exports = {
  'battle/consume_revive.php': (req) => {
    const id = req.params.item_id;
    if (typeof id !== 'string' || !/^[1-9]\d*$/.test(id)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_item_id' });
    const stock = reviveStock(req);
    if (!(stock[id] > 0)) return req.fail(req.codes.BAD_REQUEST, { error: 'no_revive_item' });
    stock[id] -= 1;
    return req.ok({ item_id: Number(id), item_num: stock[id] });
  },

  'battle/matching/make_room.php': (req) => {
    const { quest_kind: kind, quest_id: questId, difficulty } = req.params;
    if (![kind, questId, difficulty].every((v) => typeof v === 'string' && DECIMAL.test(v))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_room_params' });
    }
    const st = rooms(req);
    const room = {
      room_name: `room${st.next}`, room_key: '', quest_kind: kind, quest_id: questId, difficulty,
      host_id: String(req.avatarId), entry_num: 1, max_entry_num: 4, locked: false, start: false, ready: [],
    };
    st.next += 1;
    st.rooms.set(room.room_name, room);
    const { locked, start, ready, ...roomData } = room;
    return req.ok({ room_data: roomData, resource_data: {} });
  },

  'battle/matching/lock_room.php': (req) => {
    const { room, error } = roomOf(req);
    if (error) return error;
    const refused = hostOnly(req, room);
    if (refused) return refused;
    if (!room.locked) {
      room.locked = true;
      room.room_key = String(10000 + ((Number(room.room_name.replace(/\D/g, '')) * 7919) % 90000));
    }
    return req.ok({ room_key: room.room_key });
  },

  'battle/matching/unset_start.php': (req) => {
    const { room, error } = roomOf(req);
    if (error) return error;
    const refused = hostOnly(req, room);
    if (refused) return refused;
    room.start = false;
    return req.ok();
  },

  // Asking marks the start in progress until it is taken back. The members
  // and their ready states come with the waiting room's socket; until then
  // the host alone is never short.
  'battle/matching/check_departure.php': (req) => {
    const { room, error } = roomOf(req);
    if (error) return error;
    room.start = true;
    const allReady = room.ready.length >= room.entry_num - 1;
    return req.ok({
      not_enough_member: 0,
      all_ready: allReady ? 1 : 0,
      ready: room.ready.map(String),
    });
  },
};
