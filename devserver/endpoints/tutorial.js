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
// registered player's own avatar: the main quests of
// fixtures/quest/main_quest.json with their worlds, areas and stages, the
// companions of fixtures/tutorial/main_quest.json, the avatar's appearance,
// outfit, worn equipment, record and equipment from the login downloads,
// and the quest pictures as "resource_data".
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

const players = require('../lib/players');
const resourceList = require('../lib/resourceList');
const battleFlow = require('../lib/battleFlow');

const INT32_MIN = -(2 ** 31);
const UINT32_MAX = 2 ** 32 - 1;

function progressOf(req) {
  if (!req.state.tutorialProgress) req.state.tutorialProgress = new Map();
  const all = req.state.tutorialProgress;
  if (!all.has(req.avatarId)) {
    const fixture = req.fixtures.json('tutorial/progress.json');
    const known = Object.hasOwn(fixture.avatars, req.avatarId);
    const progress = { ...(known ? fixture.avatars[req.avatarId] : fixture.new_avatar) };
    if (known && req.app.options['guardian-tour-done']) {
      const bit = req.fixtures.json('define/general.json').DEF_TUTORIAL_EACH_GUARDIAN_BATTLE;
      progress.tutorial_each_flg = ((progress.tutorial_each_flg | bit) >>> 0);
    }
    all.set(req.avatarId, progress);
  }
  return all.get(req.avatarId);
}

function answer(req, progress) {
  return req.ok({ user_avatar_tutorial: { ...progress } });
}

const FLAG = /^\d{1,20}$/;

// The login download's member, for the player and avatar.
function worldMember(req, player, path, key) {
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
    const main = req.fixtures.json('quest/main_quest.json');
    const companions = req.fixtures.json('tutorial/main_quest.json');
    return req.ok({
      quest_data: { ...main.quests, world_data: main.world_data, area_data: main.area_data, stage_data: main.stage_data },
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
    if (req.avatarId === null || req.params.tutorial_kind !== '0') {
      return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id and tutorial_kind 0 expected' });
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
  'tutorial/battle/matching.php': (req) => {
    if (req.avatarId === null) return req.fail(req.codes.BAD_REQUEST, { error: 'avatar_id expected' });
    return req.ok({ tutorial_data: req.fixtures.json('tutorial/coop_battle.json'), resource_data: {} });
  },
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
};
