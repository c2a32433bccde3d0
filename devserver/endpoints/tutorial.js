'use strict';
// "tutorial/": the avatar's tutorial progress. The server keeps it per
// avatar in state.tutorialProgress (avatar id text -> the map
// "user_avatar_tutorial": "tutorial_begin_flg", "tutorial_each_flg",
// "tutorial_begin_shortcut"), seeded on first use from
// fixtures/tutorial/progress.json ("avatars" by id, else "new_avatar"), so
// the login's tutorial download can answer the same map. The feature tours
// are bits of one 32-bit word, sent unsigned.
//
// "tutorial_begin_update_common.php": "begin_id" (an integer 0..65535)
// becomes the last finished step. "tutorial_each_update_common.php":
// "each_id" (a 32-bit word, signed or unsigned, not 0) is or-ed into the
// tours. Both answer the avatar's map; a request without "avatar_id", or
// with a missing or malformed id, answers BAD_REQUEST and changes nothing.
//
// "text/tutorial_text_download.php": "tutorial_kind" ("0" the beginning
// tutorial, "1" the feature tours) and "tutorial_flg" (an unsigned decimal
// text) required; answers the texts of fixtures/tutorial/texts.json for the
// flag as "tutorial_text" (an empty map when it has none): "begin_texts" by
// step id for kind 0, "texts" by tour flag for kind 1.
//
// "init_download.php": the first download of a tutorial run, for a
// registered player's own avatar (else the login's error codes). The
// avatar's equipment, worn equipment, guardians, avatar record, preset chat
// stamps and official characters come from the login downloads of
// fixtures/login/world.json, with the player's ids filled in; its
// "resource_data" lists the official characters' voices the host serves.
//
// "get_resource.php": "resource_path" required, a map of "0", "1", ... to
// relative paths (no "..", not absolute; an empty map is allowed); answers
// as "resource_data" the host's files under those paths.
//
// "make_avatar_download.php": the avatar-making step's choice lists of
// fixtures/tutorial/make_avatar.json, for a registered player's own avatar.
//
// "quest/download_quest.php": the main-quest battle's data, for a
// registered player's own avatar: the first world of
// fixtures/quest/main_quest.json (a player in the beginning tutorial has
// gone no further) with its areas, stages and quests, and the tutorial's
// story and battle quests of stage 1 as they stand in the run (read,
// cleared) with the companions of fixtures/tutorial/main_quest.json, the
// avatar's appearance,
// outfit, worn equipment, record and equipment from the login downloads,
// and the quest pictures as "resource_data".
//
// "quest/download_host.php": the main-quest battle's download, in the room
// its host made by "battle/matching/make_room.php", with the same keys and
// checks and the same answer as "battle/download_host.php"; "select_npc"
// names the chosen computer companions. Under --lesson-battle-lost its
// enemies fell the party.
//
// "battle/download.php": the battle maps of a tutorial battle fought on the
// device, for a registered player's own avatar; "tutorial_kind" ("0", the
// beginning tutorial's first battle, fixtures/tutorial/first_battle.json) is
// required. The own avatar and its companions are members as in a room's
// battle download, and "resource_data" lists their rigs and voices. Other
// kinds (the feature tours' battles) are not served yet: BAD_REQUEST.
//
// "tutorial_skip_debug.php": the debug jump to the final login, for an
// account whose record carries "debug_flg" 1 only; every other account gets
// BAD_REQUEST and keeps its progress.
//
// "make_avatar_update.php": the avatar made in the tutorial, for a registered
// player's own avatar. "avatar_data" (part names to positive ids, "weapon"
// and "clothes" required, "shoes" equal to "clothes"), "voice_id", "sex_type"
// (DEF_SEX_MALE or DEF_SEX_FEMALE), "speciality" (1 to DEF_SPECIALTY_MAX),
// the escaped "avatar_name" and "update_tutorial_id" (the step, which becomes
// the last finished one) are checked, else BAD_REQUEST and nothing kept. The
// appearance is kept in state.tutorialAvatars (avatar id text -> the post),
// the name, sex, speciality and voice go into the avatar's profile; answers
// the progress and "avatar_data".
//
// "setting/birth_day_setting.php": "birth_view_flg" (0 or 1) and, together
// or not at all, "year", "month" and "day" (four, two and two digits, a real
// date from 1900 up to today); the birthday goes into the player's
// "user_data" (state.tutorialBirthdays, player id text -> "YYYY-MM-DD") and
// the visibility into the avatar's profile; answers "user_data" and
// "avatar_data".
//
// "gacha/tutorial_download_gacha_start.php", "gacha/tutorial_gacha_run.php":
// the gacha lesson (lib/tutorialGacha.js).
//
// "equip/equip_powerup_start.php", "equip/equip_powerup.php": the equipment
// lesson (lib/tutorialEquipLesson.js).
//
// "end_update.php", "end_update_skip.php": the end of the beginning tutorial
// (full chain, skip path), for a registered player's own avatar: the last
// finished step becomes DEF_TUTORIAL_BEGIN_END, so the next login goes to
// the lobby; answers the progress.

const players = require('../lib/players');
const resourceList = require('../lib/resourceList');
const battleFlow = require('../lib/battleFlow');
const matching = require('../lib/matching');
const profiles = require('../lib/profiles');
const tutorialGacha = require('../lib/tutorialGacha');
const tutorialEquipLesson = require('../lib/tutorialEquipLesson');
const { progressOf } = require('../lib/tutorialProgress');

// The main quest of a player in the beginning tutorial: the world of the
// lesson's stage, its areas, stages and quests, and the lesson's quests.
function lessonWorld(req, lesson) {
  const main = req.fixtures.json('quest/main_quest.json');
  const worldId = (main.area_data[String(lesson.stage_data['1'].area_id)] || {}).world_id;
  const pick = (map, keep) => Object.fromEntries(Object.entries(map).filter(([, row]) => keep(row)));
  const areas = pick(main.area_data, (area) => area.world_id === worldId);
  const stages = pick(main.stage_data, (stage) => Boolean(areas[String(stage.area_id)]));
  return {
    ...pick(main.quests, (quest) => quest.world_id === worldId),
    ...matching.world(req.state, req.fixtures).lessonQuests,
    world_data: pick(main.world_data, (world) => world.world_id === worldId),
    area_data: areas,
    stage_data: { ...lesson.stage_data, ...stages },
  };
}

const INT32_MIN = -(2 ** 31);
const UINT32_MAX = 2 ** 32 - 1;

function answer(req, progress) {
  return req.ok({ user_avatar_tutorial: { ...progress } });
}

const FLAG = /^\d{1,20}$/;

// The login download's member, for the player and avatar.
function worldMember(req, player, path, key) {
  if (path === 'login/download_user.php' && key === 'avatar_data') {
    // The avatar's record as this run left it (a lesson's result raises its
    // rank and money), with the transfer password as the user download's.
    const value = profiles.avatarData(req, player, req.avatarId);
    return player.pass ? { ...value, pass: player.pass } : value;
  }
  const members = players.world(req).downloads[path] || {};
  return players.fill(members[key] === undefined ? {} : members[key], player, req.avatarId);
}

const OFFICIAL_VOICES = ['Sound/Other/Voice/'];

function isRelativePath(p) {
  return typeof p === 'string' && p !== '' && !p.startsWith('/') && !p.split(/[\\/]/).includes('..');
}

// The registered player whose own avatar asks, or the refusal.
function ownAvatar(req) {
  const { player, error } = players.lookup(req);
  if (error) return { error };
  if (!players.avatarOf(player, req.avatarId)) {
    return { error: req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_avatar_id' }) };
  }
  return { player };
}

const QUEST_PICTURES = ['img/map/', 'img/world/banner/'];

const PART_NAMES = ['hair_front', 'hair_back', 'hair_color', 'eyebrow', 'eye', 'mouth', 'skin', 'weapon', 'clothes',
  'shoes', 'body_acc', 'body_acc_second', 'skin_acc', 'skin_acc_second', 'face_acc', 'face_acc_second', 'head_acc',
  'head_acc_second', 'head_acc_off'];

function isId(value) {
  return Number.isInteger(value) && value > 0 && value <= UINT32_MAX;
}

// The made avatar's post checked: the fields to keep, or null.
function madeAvatar(req) {
  const g = req.fixtures.json('define/general.json');
  const p = req.params;
  const parts = p.avatar_data;
  if (parts === null || typeof parts !== 'object' || Array.isArray(parts)) return null;
  if (!Object.entries(parts).every(([name, id]) => PART_NAMES.includes(name) && isId(id))) return null;
  if (!isId(parts.weapon) || !isId(parts.clothes) || parts.shoes !== parts.clothes) return null;
  if (p.sex_type !== g.DEF_SEX_MALE && p.sex_type !== g.DEF_SEX_FEMALE) return null;
  if (!Number.isInteger(p.speciality) || p.speciality < 1 || p.speciality > g.DEF_SPECIALTY_MAX) return null;
  if (!Number.isInteger(p.voice_id) || p.voice_id < 0 || p.voice_id > 65535) return null;
  if (!Number.isInteger(p.update_tutorial_id) || p.update_tutorial_id < 0 || p.update_tutorial_id > 255) return null;
  const name = profiles.unescape(p.avatar_name);
  if (name === null) return null;
  return { avatar_data: { ...parts }, name, sex_type: p.sex_type, speciality: p.speciality, voice_id: p.voice_id,
    update_tutorial_id: p.update_tutorial_id };
}

// "YYYY-MM-DD" of the posted birth date, '' when none was posted, or null.
function birthDate(req) {
  const { year, month, day } = req.params;
  if (year === undefined && month === undefined && day === undefined) return '';
  if (typeof year !== 'string' || typeof month !== 'string' || typeof day !== 'string'
    || !/^\d{4}$/.test(year) || !/^\d{2}$/.test(month) || !/^\d{2}$/.test(day)) return null;
  const date = new Date(Date.UTC(Number(year), Number(month) - 1, Number(day)));
  if (date.getUTCFullYear() !== Number(year) || date.getUTCMonth() !== Number(month) - 1
    || date.getUTCDate() !== Number(day)) return null;
  if (Number(year) < 1900 || date.getTime() > (req.now() + 86400) * 1000) return null;
  return `${year}-${month}-${day}`;
}

function endTutorial(req) {
  const { error } = ownAvatar(req);
  if (error) return error;
  const progress = progressOf(req);
  progress.tutorial_begin_flg = req.fixtures.json('define/general.json').DEF_TUTORIAL_BEGIN_END;
  return answer(req, progress);
}

// The co-op lesson's battle: the own avatar in front and the lesson's
// partner (the prepared partner of tutorial/coop_battle.json, played by the
// device) behind it on line 1, each with a guardian to summon together.
function coopLessonBattle(req) {
  const fixture = req.fixtures.json('tutorial/coop_lesson_battle.json');
  const partner = req.fixtures.json('tutorial/coop_battle.json').pair_data.avatar_data;
  const { own_guardian: ownGuardian, partner_guardian: partnerGuardian, clothes_skill: clothesSkill } = fixture;
  for (const key of ['_', 'own_guardian', 'partner_guardian', 'clothes_skill']) delete fixture[key];
  const user = {
    0: battleFlow.entrant(req, { avatar_id: req.avatarId, own_id: battleFlow.ownIdOf(req, req.avatarId), name: `avatar${req.avatarId}` }, 0),
    1: battleFlow.entrant(req, {
      avatar_id: partner.avatar_id, own_id: partner.own_id, name: partner.avatar_name, npc_id: '1', npc_flg: '1',
    }, 1),
  };
  user[0].guardian = { ...ownGuardian };
  user[1].guardian = { ...partnerGuardian };
  for (const member of Object.values(user)) member.equip['2']['0'].skill_data = { ...clothesSkill };
  const answer = { ...fixture, user_battle_data: user, avatar_data: battleFlow.avatarData(req) };
  answer.resource_data = battleFlow.battleResources(req, answer);
  return req.ok(answer);
}

module.exports = {
  'tutorial/init_download.php': (req) => {
    const { player, error } = ownAvatar(req);
    if (error) return error;
    const member = (path, key) => worldMember(req, player, path, key);
    return req.ok({
      user_equipment: member('login/download_equip.php', 'user_equipment'),
      avatar_equip_data: member('login/download_equip.php', 'avatar_equip_data'),
      guardian_data: member('login/download_guardian.php', 'guardian_data'),
      user_avatar: member('login/download_user.php', 'avatar_data'),
      chat_init_stamp: member('login/download_chat.php', 'chat_init_stamp'),
      official_chara_data: member('login/download_other.php', 'official_chara_data'),
      resource_data: resourceList.resourceData(req, OFFICIAL_VOICES),
    });
  },
  'tutorial/make_avatar_download.php': (req) => {
    const { error } = ownAvatar(req);
    if (error) return error;
    return req.ok({ ...req.fixtures.json('tutorial/make_avatar.json') });
  },
  'tutorial/quest/download_quest.php': (req) => {
    const { player, error } = ownAvatar(req);
    if (error) return error;
    const member = (path, key) => worldMember(req, player, path, key);
    const companions = req.fixtures.json('tutorial/main_quest.json');
    return req.ok({
      quest_data: lessonWorld(req, companions),
      cpu_select_data: companions.cpu_select_data,
      npc_select_data: companions.npc_select_data,
      resource_data: resourceList.resourceData(req, QUEST_PICTURES),
      avatar_appearance: member('login/download_user.php', 'avatar_appearance'),
      avatar_appearance_foppery: member('login/download_user.php', 'avatar_appearance_foppery'),
      avatar_equip_data: member('login/download_equip.php', 'avatar_equip_data'),
      avatar_data: member('login/download_user.php', 'avatar_data'),
      user_equipment: member('login/download_equip.php', 'user_equipment'),
    });
  },
  'tutorial/tutorial_skip_debug.php': (req) => {
    const { player, error } = ownAvatar(req);
    if (error) return error;
    if (player.debug_flg !== 1) return req.fail(req.codes.BAD_REQUEST, { error: 'not_a_debug_account' });
    const progress = progressOf(req);
    progress.tutorial_begin_flg = req.fixtures.json('define/general.json').DEF_TUTORIAL_BEGIN_END_LOGIN;
    return answer(req, progress);
  },
  'tutorial/text/tutorial_text_download.php': (req) => {
    const { tutorial_kind: kind, tutorial_flg: flag } = req.params;
    if ((kind !== '0' && kind !== '1') || typeof flag !== 'string' || !FLAG.test(flag)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'tutorial_kind and tutorial_flg expected' });
    }
    const fixture = req.fixtures.json('tutorial/texts.json');
    const texts = kind === '0' ? fixture.begin_texts : fixture.texts;
    const key = BigInt(flag).toString();
    return req.ok({ tutorial_text: Object.hasOwn(texts, key) ? texts[key] : {} });
  },
  // The battle of the cooperative lesson's free join: the lesson's own
  // battle data (fixtures/tutorial/coop_battle.json) and no resources.
  'tutorial/get_resource.php': (req) => {
    const paths = req.params.resource_path;
    const valid = paths !== null && typeof paths === 'object' && !Array.isArray(paths)
      && Object.entries(paths).every(([key, p], i) => key === String(i) && isRelativePath(p));
    if (req.avatarId === null || !valid) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id and resource_path expected' });
    }
    const wanted = Object.values(paths);
    return req.ok({ resource_data: wanted.length === 0 ? {} : resourceList.resourceData(req, wanted) });
  },
  'tutorial/battle/download.php': (req) => {
    if (req.avatarId !== null && req.params.tutorial_kind === '1') return coopLessonBattle(req);
    if (req.avatarId === null || req.params.tutorial_kind !== '0') {
      return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id and tutorial_kind 0 or 1 expected' });
    }
    const fixture = req.fixtures.json('tutorial/first_battle.json');
    const { npcs, clothes_skill: clothesSkill, own_guardian: ownGuardian } = fixture;
    delete fixture._;
    delete fixture.npcs;
    delete fixture.clothes_skill;
    delete fixture.own_guardian;
    const user = {
      0: battleFlow.entrant(req, { avatar_id: req.avatarId, own_id: battleFlow.ownIdOf(req, req.avatarId), name: `avatar${req.avatarId}` }, 0),
    };
    user[0].guardian = { ...ownGuardian };
    npcs.forEach((npc, i) => { user[String(i + 1)] = battleFlow.entrant(req, { ...npc, name: `npc${npc.npc_id}` }, i + 1); });
    for (const member of Object.values(user)) member.equip['2']['0'].skill_data = { ...clothesSkill };
    const answer = { ...fixture, user_battle_data: user, avatar_data: battleFlow.avatarData(req) };
    answer.resource_data = battleFlow.battleResources(req, answer);
    return req.ok(answer);
  },
  // The main-quest lesson's battle in its room: the room's download as host.
  'tutorial/quest/download_host.php': (req) => battleFlow.hostDownload(req, { lethalEnemies: Boolean(req.app.options['lesson-battle-lost']) }),
  'tutorial/battle/matching.php': (req) => {
    if (req.avatarId === null) return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id expected' });
    const lesson = req.fixtures.json('tutorial/coop_battle.json');
    const partnerId = String(lesson.pair_data.avatar_data.avatar_id);
    const room = matching.makeLessonRoom(req.state, req.fixtures,
      { hostId: String(req.avatarId), partnerId, quest: lesson.quest_data });
    return req.ok({ tutorial_data: { ...lesson, room_data: matching.roomData(room) }, resource_data: {} });
  },
  'tutorial/make_avatar_update.php': (req) => {
    const { player, error } = ownAvatar(req);
    if (error) return error;
    const made = madeAvatar(req);
    if (!made) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_avatar' });
    if (!req.state.tutorialAvatars) req.state.tutorialAvatars = new Map();
    req.state.tutorialAvatars.set(req.avatarId, made);
    profiles.setAvatar(req, req.avatarId,
      { name: made.name, sex_type: made.sex_type, speciality: made.speciality, voice_id: made.voice_id });
    const progress = progressOf(req);
    progress.tutorial_begin_flg = made.update_tutorial_id;
    return req.ok({ user_avatar_tutorial: { ...progress }, avatar_data: profiles.avatarData(req, player, req.avatarId) });
  },
  'tutorial/setting/birth_day_setting.php': (req) => {
    const { player, error } = ownAvatar(req);
    if (error) return error;
    const flag = req.params.birth_view_flg;
    const birthday = birthDate(req);
    if ((flag !== 0 && flag !== 1) || birthday === null) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_birth_day_setting' });
    }
    if (!req.state.tutorialBirthdays) req.state.tutorialBirthdays = new Map();
    const key = String(player.own_id);
    if (birthday !== '') req.state.tutorialBirthdays.set(key, birthday);
    profiles.setAvatar(req, req.avatarId, { birth_view_flg: flag });
    const user = { ...worldMember(req, player, 'login/download_user.php', 'user_data') };
    if (req.state.tutorialBirthdays.has(key)) user.birthday = req.state.tutorialBirthdays.get(key);
    // The whole avatar record, the transfer password included, as the login's.
    const avatar = profiles.avatarData(req, player, req.avatarId);
    if (player.pass) avatar.pass = player.pass;
    return req.ok({ user_data: user, avatar_data: avatar });
  },
  'tutorial/end_update.php': endTutorial,
  'tutorial/gacha/tutorial_download_gacha_start.php': tutorialGacha.start,
  'tutorial/gacha/tutorial_gacha_run.php': (req) => tutorialGacha.run(req, progressOf),
  'tutorial/end_update_skip.php': endTutorial,
  'tutorial/equip/equip_powerup_start.php': tutorialEquipLesson.start,
  'tutorial/equip/equip_powerup.php': tutorialEquipLesson.powerup,
  'tutorial/tutorial_begin_update_common.php': (req) => {
    const beginId = req.params.begin_id;
    if (req.avatarId === null || !Number.isInteger(beginId) || beginId < 0 || beginId > 65535) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id and begin_id expected' });
    }
    const progress = progressOf(req);
    progress.tutorial_begin_flg = beginId;
    return answer(req, progress);
  },
  'tutorial/tutorial_each_update_common.php': (req) => {
    const eachId = req.params.each_id;
    if (req.avatarId === null || !Number.isInteger(eachId) || eachId < INT32_MIN || eachId > UINT32_MAX || eachId === 0) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id and each_id expected' });
    }
    const progress = progressOf(req);
    progress.tutorial_each_flg = ((progress.tutorial_each_flg | eachId) >>> 0);
    return answer(req, progress);
  },
  // The guardian battle lesson (lib/tutorialGuardianLesson.js).
  ...require('../lib/tutorialGuardianLesson').endpoints, // eslint-disable-line global-require
};
