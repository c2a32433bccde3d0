'use strict';
// "battle/": the battle download of a cooperative room (entrants, settings,
// the host's and the guests' downloads, joining a running battle, breaking
// off). The rooms are those of "battle/matching/" (state.matching); their
// members are the host and every avatar that joined the room's waiting
// namespace (room.members, kept by namespaces/battleWait.js). The host's
// download starts the battle: the guests' downloads and a join name the
// room by its host, and find it only then.

const matching = require('./matching');
const guilds = require('./guilds');
const raids = require('./raids');
const { world } = require('./players');
const profiles = require('./profiles');
const { resourceData } = require('./resourceList');

const DECIMAL = /^\d+$/;
const NPC_FIELDS = ['own_id', 'avatar_id', 'npc_id', 'npc_flg'];
// Enemies no party survives (--lesson-battle-lost): an attack no member
// survives, in packs that strike every half second (the cool time in frames).
const LETHAL_ATTACK = 999999;
const LETHAL_PACK = 4;
const LETHAL_COOL_TIME = 30;

function rooms(state) {
  if (!state.matching) state.matching = { rooms: new Map(), next: 1 };
  return state.matching.rooms;
}

// The host first, then the members in joining order.
function members(room) {
  const out = [String(room.host_id)];
  for (const id of room.members || []) if (!out.includes(String(id))) out.push(String(id));
  return out;
}

function addMember(state, roomName, avatarId) {
  const room = rooms(state).get(roomName);
  if (!room) return null;
  if (!room.members) room.members = [];
  if (String(avatarId) !== String(room.host_id) && !room.members.includes(String(avatarId))) room.members.push(String(avatarId));
  return room;
}

function removeMember(state, roomName, avatarId) {
  const room = rooms(state).get(roomName);
  if (room && room.members) room.members = room.members.filter((id) => id !== String(avatarId));
}

function decimals(params, keys) {
  return keys.every((k) => typeof params[k] === 'string' && DECIMAL.test(params[k]));
}

function startedRoomOf(req, organizer) {
  for (const room of rooms(req.state).values()) if (room.host_id === organizer && room.battle) return room;
  return null;
}

function roomData(room) {
  const entrant = {};
  members(room).forEach((id, i) => { entrant[String(i + 1)] = id; });
  return {
    room_name: room.room_name, room_key: room.room_key, quest_kind: room.quest_kind, quest_id: room.quest_id,
    difficulty: room.difficulty, host_id: room.host_id, entry_num: members(room).length,
    max_entry_num: room.max_entry_num, entrant,
    // A raid's room says so, or a helper joining it fights it alone.
    ...(room.quest && room.quest.quest_flg !== undefined ? { quest_flg: room.quest.quest_flg } : {}),
  };
}

// The player's own avatar data; a stand-in for an avatar that no registered
// player holds.
function avatarData(req) {
  const own = profiles.ownAvatarData(req);
  if (own) return own;
  return { own_id: String(req.ownId), avatar_id: String(req.avatarId), name: `avatar${req.avatarId}`, level: 12, rank: 3, money: 1200 };
}

// The own id of a registered avatar, "0" for one the world does not hold.
function ownIdOf(req, avatarId) {
  for (const player of world(req).players.values()) {
    if (Object.values(player.avatars).some((id) => String(id) === String(avatarId))) return String(player.own_id);
  }
  return '0';
}

// A member's battle record (fixtures/battle/entrant.json): two members to a
// line in the order given, the second of each pair in the rear.
function entrant(req, ids, position) {
  const record = req.fixtures.json('battle/entrant.json');
  delete record._;
  record.avatar_id = String(ids.avatar_id);
  record.own_id = String(ids.own_id);
  record.name = ids.name;
  record.sort_id = String(position + 1);
  record.order = String(position + 1);
  record.status.line = String(Math.floor(position / 2) + 1);
  record.status.guard = String(position % 2);
  if (ids.npc_id !== undefined) {
    // Every chosen companion fights under the host's computer control, an
    // NPC as much as a figure drawn from another player's avatar (NPC flag
    // 0): a member the battle took for a player would never arrive.
    record.npc_id = ids.npc_id;
    record.npc_flg = ids.npc_flg;
    record.status.npc_flg = '1';
  }
  return record;
}

// An NPC by its id; a figure drawn from a player's avatar by the name its
// guild knows it by.
function companionName(req, npc) {
  if (npc.npc_flg !== '0') return `npc${npc.npc_id}`;
  const guild = guilds.guildOf(req, Number(npc.avatar_id));
  const member = guild && guild.members.find((m) => String(m.avatar_id) === npc.avatar_id);
  return member ? member.user_name : profiles.shownAvatar(req, npc.avatar_id).name;
}

// What the battle's figures load from the writable folder: each enemy's rig
// and each member's voice set, at the places the path constants name.
function battleResources(req, answer) {
  const paths = req.fixtures.json('define/path.json');
  const prefixes = new Set();
  for (const wave of Object.values(answer.enemy_data)) {
    for (const enemy of Object.values(wave.data)) {
      const rig = `Enemy${enemy.size_id}_${enemy.kind}_${enemy.motion_id}`;
      prefixes.add(`${paths.DEF_PATH_REFERENCE_ENEMY_MOTION}${rig}/`);
    }
  }
  for (const member of Object.values(answer.user_battle_data)) {
    prefixes.add(`${paths.DEF_PATH_REFERENCE_SOUND_BATTLE_VOICE}${member.voice_id}/`);
  }
  return resourceData(req, [...prefixes]);
}

function isRaidRoom(req, room) {
  const raidFlag = req.fixtures.json('define/general.json').DEF_QUEST_FLG_RAID;
  return Boolean(room.quest) && Number(room.quest.quest_flg) === raidFlag;
}

// A player's battle record in the room, at its place among the members.
// Each player of a raid fights on a clock of its own; without one it falls
// at once.
function memberRecord(req, room, avatarId, position) {
  const name = profiles.shownAvatar(req, avatarId).name;
  const record = entrant(req, { avatar_id: avatarId, own_id: ownIdOf(req, avatarId), name }, position);
  if (isRaidRoom(req, room)) {
    record.status.time_limit = String(req.fixtures.json('define/general.json').DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT);
  }
  return record;
}

// The battle record of a member who joins the running battle of the room
// (the relay's notice of the joining hands it to the others), or null.
function joiningRecord(req, roomName, avatarId) {
  const room = rooms(req.state).get(roomName);
  if (!room) return null;
  const position = members(room).indexOf(String(avatarId));
  return position < 0 ? null : memberRecord(req, room, String(avatarId), position);
}

// The client rewrites the played kind's quest table with the download's
// "user_quest_data": a guild or partner quest gets its kind's quests as the
// guild and partner downloads give them, or the battle would empty that
// list. Null for the other kinds, whose lists come from downloads of their
// own.
function playedKindQuests(req, room) {
  const define = req.fixtures.json('define/general.json');
  const kinds = [define.DEF_QUEST_KIND_GUILD, define.DEF_QUEST_KIND_GUILD_BATTLE,
    define.DEF_QUEST_KIND_PARTNER, define.DEF_QUEST_KIND_PARTNER_BATTLE];
  if (!kinds.includes(Number(room.quest_kind))) return null;
  return matching.questsOfKind(req.state, req.fixtures, room.quest_kind);
}

function download(req, room, extra, { lethalEnemies = false } = {}) {
  const answer = req.fixtures.json('battle/download.json');
  answer.quest_data.quest_id = room.quest_id;
  answer.quest_data.quest_kind = room.quest_kind;
  answer.quest_data.difficulty = room.difficulty;
  // A raid's battle knows itself for one (its help requests, its boss).
  if (room.quest && room.quest.quest_flg !== undefined) answer.quest_data.quest_flg = String(room.quest.quest_flg);
  const user = {};
  members(room).forEach((id, i) => { user[String(i)] = memberRecord(req, room, id, i); });
  for (const npc of room.battle.npcs) {
    const position = Object.keys(user).length;
    user[String(position)] = entrant(req, { ...npc, name: companionName(req, npc) }, position);
  }
  answer.user_battle_data = user;
  const played = playedKindQuests(req, room);
  if (played) answer.user_quest_data = played;
  // --raid-boss-hp: a boss that a lone player does not fell before a helper comes.
  const bossHp = req.app.options['raid-boss-hp'];
  if (bossHp && isRaidRoom(req, room)) {
    const waves = Object.keys(answer.enemy_data).sort((x, y) => Number(x) - Number(y));
    const last = answer.enemy_data[waves[waves.length - 1]];
    for (const enemy of Object.values(last.data)) Object.assign(enemy, { hp: String(bossHp), hp_max: String(bossHp) });
  }
  if (lethalEnemies) {
    // Four of each enemy, quick and lethal, so the whole party falls at once.
    for (const wave of Object.values(answer.enemy_data)) {
      const kinds = Object.values(wave.data);
      wave.data = {};
      kinds.forEach((enemy, i) => {
        for (let n = 0; n < LETHAL_PACK; n += 1) {
          wave.data[String(i * LETHAL_PACK + n)] = { ...enemy, atk: String(LETHAL_ATTACK), cool_time: String(LETHAL_COOL_TIME) };
        }
      });
    }
  }
  answer.resource_data = battleResources(req, answer);
  answer.avatar_data = avatarData(req);
  return req.ok({ ...answer, ...extra });
}

// The host's download of its room's battle: the room's quest and the chosen
// computer companions ("select_npc": positions "0", "1", ... to four
// decimal texts) become the battle's members after the room's.
function hostDownload(req, options = {}) {
  const p = req.params;
  if (typeof p.room_name !== 'string' || p.room_name === ''
    || !decimals(p, ['quest_id', 'quest_kind', 'random_boost', 'quest_rule', 'difficulty'])) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_download_params' });
  }
  const select = p.select_npc;
  if (select === null || typeof select !== 'object' || Array.isArray(select)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_select_npc' });
  }
  const npcs = [];
  for (const [position, npc] of Object.entries(select)) {
    if (!DECIMAL.test(position) || npc === null || typeof npc !== 'object' || !decimals(npc, NPC_FIELDS)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_select_npc' });
    }
    npcs.push(Object.fromEntries(NPC_FIELDS.map((k) => [k, npc[k]])));
  }
  const room = rooms(req.state).get(p.room_name);
  if (!room) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
  if (room.host_id !== String(req.avatarId)) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET);
  if (room.quest_id !== p.quest_id || room.quest_kind !== p.quest_kind) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'not_the_rooms_quest' });
  }
  // A raid room's battle is the host's own raid battle, for its quest's Norap.
  if (isRaidRoom(req, room) && raids.startOwnBattle(req.state, req.fixtures, {
    avatarId: req.avatarId, room: room.room_name, now: req.now(), fee: Number(room.quest.need_norap) || 0,
  }) === 'not_enough_norap') {
    return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_norap' });
  }
  room.battle = { random_boost: p.random_boost, quest_rule: p.quest_rule, npcs };
  return download(req, room, {}, options);
}

const endpoints = {
  'battle/get_entrant.php': (req) => {
    const name = req.params.room_name;
    if (typeof name !== 'string' || name === '') return req.fail(req.codes.BAD_REQUEST, { error: 'missing_room_name' });
    const room = rooms(req.state).get(name);
    if (!room) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
    const entrant = {};
    members(room).forEach((id, i) => { entrant[String(i)] = id; });
    return req.ok({ entrant });
  },

  'battle/get_setting.php': (req) => req.ok({ setting: req.fixtures.json('battle/setting.json') }),

  'battle/download_host.php': hostDownload,

  'battle/download_guest.php': (req) => {
    const p = req.params;
    if (!decimals(p, ['organizer_avatar_id', 'random_boost', 'quest_flg'])) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_download_params' });
    }
    const room = startedRoomOf(req, p.organizer_avatar_id);
    if (!room) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_FOUND_ROOM);
    if (!members(room).includes(String(req.avatarId))) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET);
    return download(req, room, {});
  },

  // A join of a running battle: the caller becomes a member of its room.
  // The caller's own id fights its own raid battle again (lib/raids.js).
  // Without one the caller gets a new room of the raid boss
  // (fixtures/battle/raid.json) as its host, started at once: no waiting
  // room lists it.
  'battle/set_confluence.php': (req) => {
    if (!decimals(req.params, ['organizer_avatar_id'])) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_organizer_avatar_id' });
    // The own avatar's: the own raid battle fought again, for its fee.
    if (req.params.organizer_avatar_id === String(req.avatarId)
      && raids.fightAgain(req.state, req.fixtures, req.avatarId) === 'not_enough_norap') {
      return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough_norap' });
    }
    const room = startedRoomOf(req, req.params.organizer_avatar_id);
    if (!room) {
      const { quest } = req.fixtures.json('battle/raid.json');
      const w = matching.world(req.state, req.fixtures);
      w.quests[String(quest.quest_id)] = quest;
      const own = matching.makeRoom(req.state, req.fixtures, {
        hostId: String(req.avatarId), questKind: String(quest.quest_kind), questId: String(quest.quest_id), difficulty: String(quest.difficulty),
      });
      own.start = true;
      return req.ok({ confluence: 0, room_data: roomData(own) });
    }
    addMember(req.state, room.room_name, req.avatarId);
    return req.ok({ confluence: 1, room_data: roomData(room) });
  },

  'battle/download_break.php': (req) => req.ok({ user_item: {}, avatar_data: avatarData(req) }),
};

module.exports = {
  endpoints, hostDownload, isRaidRoom, rooms, members, addMember, removeMember, entrant, joiningRecord, battleResources, avatarData, ownIdOf,
};
