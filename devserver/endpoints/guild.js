'use strict';
// "guild/": the guild entry's download and the outsiders' and members'
// requests over the guilds of the run (lib/guilds.js), shared by every
// client, so one player founds a guild that another finds and joins.
//
// Ids arrive in decimal; a missing or malformed one is BAD_REQUEST. Guild
// names arrive JSON-escaped and are checked as the profiles' texts are
// (NONE_WORD, UNDER_WORD, OVER_WORD with DEF_GUILD_NAME_LENGTH_MIN/MAX,
// NG_WORD; a name in use UNAVAILABLE_WORD). An unknown guild is
// GUILD_NOT_EXIST; a request the player's state forbids (already in a
// guild, not invited, a guild taking no one or full, the waiting period
// after leaving) is GUILD_REQUEST. The "guild/entry/" management requests
// are the master's alone (GUILD_REQUEST for anyone else); a named player
// whose own id and avatar id do not belong together is BAD_REQUEST.

const guilds = require('../lib/guilds');
const players = require('../lib/players');
const profiles = require('../lib/profiles');
const guildBattles = require('../lib/guildBattles');
const holdings = require('../lib/holdings');
const guildSupports = require('../lib/guildSupports');
const guildFacilities = require('../lib/guildFacilities');
const guildTrades = require('../lib/guildTrades');
const matching = require('../lib/matching');
const resourceList = require('../lib/resourceList');

const DECIMAL = /^\d{1,10}$/;
const STANCE = /^\d{1,3}$/;

function decimal(req, key) {
  const v = req.params[key];
  return typeof v === 'string' && DECIMAL.test(v) ? Number(v) : null;
}

function bad(req, key) {
  return req.fail(req.codes.BAD_REQUEST, { error: `bad_${key}` });
}

function refused(req, why) {
  return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_GUILD_REQUEST, { error: why });
}

// answer(player, avatarId) for the request's own avatar.
function own(req, answer) {
  return players.withAvatar(req, (player) => answer(player, Number(req.avatarId)));
}


function inWaitingPeriod(req, avatarId) {
  const left = guilds.world(req).leftAt.get(avatarId);
  return left !== undefined && req.now() - left < profiles.general(req).DEF_GUILD_PENALTY_LEAVE_DATE;
}

function guildNamed(req, key) {
  const id = decimal(req, key);
  if (id === null) return { error: bad(req, key) };
  const guild = guilds.world(req).guilds.get(id);
  if (!guild) return { error: req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST) };
  return { guild };
}

function nameCheck(req, name) {
  const g = profiles.general(req);
  return profiles.checkText(req, name, g.DEF_GUILD_NAME_LENGTH_MIN, g.DEF_GUILD_NAME_LENGTH_MAX);
}

const STANCE_KEYS = ['battle_stance_id', 'chat_stance_id', 'equipment_stance_id', 'recruitment_stance_id'];

// answer(guild, player, avatarId) for a master's request; any other member
// or an outsider is GUILD_REQUEST.
function master(req, answer) {
  return own(req, (player, avatarId) => {
    const guild = guilds.guildOf(req, avatarId);
    if (!guild || !guilds.isMaster(guild, avatarId)) return refused(req, 'not_master');
    return answer(guild, player, avatarId);
  });
}

function byteParam(req, key) {
  const v = req.params[key];
  return typeof v === 'string' && STANCE.test(v) && Number(v) < 256 ? Number(v) : null;
}

// The named player of a master's request by its own id and avatar id keys;
// null when either is malformed or they name no avatar of one player.
function pickedPlayer(req, ownKey, avatarKey) {
  const ownId = decimal(req, ownKey);
  const avatarId = decimal(req, avatarKey);
  if (ownId === null || avatarId === null || guilds.ownIdOf(req, avatarId) !== ownId) return null;
  return { player: players.world(req).players.get(String(ownId)), avatarId };
}

const LOG_PAGE_SIZE = 10;
const RANKING_PAGE_SIZE = 20;

// The page a log request asks for, from "now_page" and "page_flg" (the
// DEF_PAGE_ constants), within 1 and the number of pages; null when either
// is malformed.
function logPage(req, entries) {
  const now = decimal(req, 'now_page');
  const flag = byteParam(req, 'page_flg');
  if (now === null || flag === null) return null;
  const g = profiles.general(req);
  const pages = Math.max(1, Math.ceil(entries.length / LOG_PAGE_SIZE));
  const asked = { [g.DEF_PAGE_START]: 1, [g.DEF_PAGE_END]: pages, [g.DEF_PAGE_NEXT]: now + 1, [g.DEF_PAGE_PREV]: now - 1 }[flag];
  if (asked === undefined) return null;
  const page = Math.min(Math.max(asked, 1), pages);
  const newest = [...entries].sort((a, b) => b.u_id - a.u_id);
  const list = {};
  newest.slice((page - 1) * LOG_PAGE_SIZE, page * LOG_PAGE_SIZE).forEach((e, i) => { list[String(i)] = e; });
  return { next_page: page, page_max: pages, list };
}

function answeredThanks(guild, avatarId) {
  const list = {};
  guild.thanks.filter((t) => t.nicers.includes(avatarId)).forEach((t, i) => { list[String(i)] = { thank_id: t.u_id }; });
  return list;
}

function thankRecord(thank) {
  const { nicers, ...fields } = thank;
  return fields;
}

// answer(guild, player, avatarId) for any member's request; an outsider is
// GUILD_REQUEST.
function member(req, answer) {
  return own(req, (player, avatarId) => {
    const guild = guilds.guildOf(req, avatarId);
    if (!guild) return refused(req, 'no_guild');
    return answer(guild, player, avatarId);
  });
}

function idList(text) {
  if (typeof text !== 'string') return null;
  if (text === '') return [];
  const ids = text.split(',');
  return ids.every((id) => DECIMAL.test(id)) ? ids.map(Number) : null;
}

module.exports = {
  'guild/download_start.php': (req) => own(req, (player, avatarId) => {
    const guild = guilds.guildOf(req, avatarId);
    const master = guild && guilds.isMaster(guild, avatarId);
    const define = req.fixtures.json('define/general.json');
    const room = req.fixtures.json('guild/room.json');
    return req.ok({
      user_guild: guilds.userGuild(req, avatarId),
      guild_data: guild ? guilds.describe(guild) : {},
      guild_invite_data: master ? guilds.playerList(req, guild.invited) : guilds.listOf(guilds.invitesOf(req, avatarId)),
      guild_request_data: master
        ? guilds.playerList(req, guilds.requestersOf(req, guild))
        : guilds.listOf(guilds.requestedOf(req, avatarId)),
      guild_equipment_data: guild ? guildFacilities.dataMap(req, guild) : {},
      guild_equipment_image_data: guild ? guildFacilities.imageMap() : {},
      guild_equipment_exp_data: guild ? guildFacilities.expMap() : {},
      guild_battle_setting_data: guild && req.app.options['guild-battle'] ? guildBattles.setting(req) : {},
      guild_quest_data: guild ? matching.questsOfKind(req.state, req.fixtures, define.DEF_QUEST_KIND_GUILD) : {},
      guild_battle_quest_data: guild && req.app.options['guild-battle']
        ? matching.questsOfKind(req.state, req.fixtures, define.DEF_QUEST_KIND_GUILD_BATTLE) : {},
      user_guild_trade_data: guild ? guildTrades.countsMap(req.state, req.now(), avatarId) : {},
      guild_trade_master_data: guild ? guildTrades.masterMap(req.state, req.now()) : {},
      guild_support_data: guild ? guildSupports.activeMap(req, guild) : {},
      guild_support_master_data: guild ? guildSupports.masterMap() : {},
      cpu_guild_select_data: guild ? guilds.companions(req, guild, avatarId) : {},
      // Every guild screen stands in the guild room, a member's or not.
      guild_bg: room.guild_bg,
      resource_data: resourceList.resourceData(req, room.packs),
    });
  }),

  'guild/not_entry/form.php': (req) => own(req, (player, avatarId) => {
    const name = profiles.unescape(req.params.guild_name);
    if (name === null) return bad(req, 'guild_name');
    const code = nameCheck(req, name);
    if (code) return req.fail(code, { error_title: 'guild_name' });
    if (guilds.guildOf(req, avatarId)) return refused(req, 'in_a_guild');
    if (inWaitingPeriod(req, avatarId)) return refused(req, 'waiting_period');
    if ([...guilds.world(req).guilds.values()].some((g) => g.guild_name === name)) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, { error_title: 'guild_name' });
    }
    guilds.found(req, player, avatarId, name);
    return req.ok({});
  }),

  // Guilds whose name holds the given part (any with ""), whose stances
  // equal the given non-zero ones, that take members and have room.
  'guild/not_entry/get_request_search.php': (req) => own(req, () => {
    const name = profiles.unescape(req.params.guild_name);
    if (name === null) return bad(req, 'guild_name');
    const stances = {};
    for (const key of STANCE_KEYS) {
      const v = req.params[key];
      if (typeof v !== 'string' || !STANCE.test(v)) return bad(req, key);
      stances[key] = Number(v);
    }
    if (name !== '') {
      const code = nameCheck(req, name);
      if (code) return req.fail(code, { error_title: 'guild_name' });
    }
    const noRecruit = profiles.general(req).DEF_GUILD_RECRUITMENT_TYPE_NO;
    const found = [...guilds.world(req).guilds.values()].filter((g) => g.guild_name.includes(name)
      && STANCE_KEYS.every((key) => stances[key] === 0 || g[`guild_${key}`] === stances[key])
      && g.guild_recruitment_type !== noRecruit && g.members.length < g.guild_member_max);
    return req.ok({ search_data: guilds.listOf(found) });
  }),

  // The guild of the given avatar; none when it belongs to no guild.
  'guild/not_entry/get_request_search_guild.php': (req) => own(req, () => {
    const avatarId = decimal(req, 'search_avatar_id');
    if (avatarId === null) return bad(req, 'search_avatar_id');
    const guild = guilds.guildOf(req, avatarId);
    return req.ok({ search_data: guild ? guilds.listOf([guild]) : {} });
  }),

  // A guild of automatic approval takes the player at once; any other keeps
  // the request as the player's one pending request, replacing an earlier.
  'guild/not_entry/request_set.php': (req) => own(req, (player, avatarId) => {
    const { guild, error } = guildNamed(req, 'guild_id');
    if (error) return error;
    const g = profiles.general(req);
    if (guilds.guildOf(req, avatarId)) return refused(req, 'in_a_guild');
    if (inWaitingPeriod(req, avatarId)) return refused(req, 'waiting_period');
    if (guild.guild_recruitment_type === g.DEF_GUILD_RECRUITMENT_TYPE_NO) return refused(req, 'not_recruiting');
    if (guild.members.length >= guild.guild_member_max) return refused(req, 'full');
    if (guild.guild_recruitment_type === g.DEF_GUILD_RECRUITMENT_TYPE_AUTO) {
      guilds.join(req, guild, guilds.memberOf(req, player, avatarId));
    } else {
      guilds.world(req).requests.set(avatarId, guild.guild_id);
    }
    return req.ok({
      recruitment_type: guild.guild_recruitment_type,
      guild_request_data: guilds.listOf(guilds.requestedOf(req, avatarId)),
    });
  }),

  'guild/not_entry/request_delete.php': (req) => own(req, (player, avatarId) => {
    const guildId = decimal(req, 'guild_id');
    if (guildId === null) return bad(req, 'guild_id');
    const w = guilds.world(req);
    if (w.requests.get(avatarId) === guildId) w.requests.delete(avatarId);
    return req.ok({ guild_request_data: guilds.listOf(guilds.requestedOf(req, avatarId)) });
  }),

  'guild/not_entry/invite_consent.php': (req) => own(req, (player, avatarId) => {
    const { guild, error } = guildNamed(req, 'guild_id');
    if (error) return error;
    if (!guild.invited.includes(avatarId)) return refused(req, 'not_invited');
    if (guilds.guildOf(req, avatarId)) return refused(req, 'in_a_guild');
    if (guild.members.length >= guild.guild_member_max) return refused(req, 'full');
    guilds.join(req, guild, guilds.memberOf(req, player, avatarId));
    return req.ok({ guild_invite_data: guilds.listOf(guilds.invitesOf(req, avatarId)) });
  }),

  'guild/not_entry/invite_delete.php': (req) => own(req, (player, avatarId) => {
    const guildId = decimal(req, 'guild_id');
    if (guildId === null) return bad(req, 'guild_id');
    const guild = guilds.world(req).guilds.get(guildId);
    if (guild) guild.invited = guild.invited.filter((id) => id !== avatarId);
    return req.ok({ guild_invite_data: guilds.listOf(guilds.invitesOf(req, avatarId)) });
  }),

  'guild/entry/withdrawal.php': (req) => own(req, (player, avatarId) => {
    if (!guilds.leave(req, avatarId)) return refused(req, 'no_guild');
    return req.ok({});
  }),

  'guild/entry/change_name.php': (req) => master(req, (guild) => {
    const name = profiles.unescape(req.params.guild_name);
    if (name === null) return bad(req, 'guild_name');
    const code = nameCheck(req, name);
    if (code) return req.fail(code, { error_title: 'guild_name' });
    if ([...guilds.world(req).guilds.values()].some((g) => g !== guild && g.guild_name === name)) {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, { error_title: 'guild_name' });
    }
    guild.guild_name = name;
    return req.ok({ guild_name: name });
  }),

  // The comment is kept with "#n" for its line breaks, as the answers send it.
  'guild/entry/change_comment.php': (req) => master(req, (guild) => {
    const comment = profiles.unescape(req.params.guild_comment);
    if (comment === null) return bad(req, 'guild_comment');
    const g = profiles.general(req);
    const code = profiles.checkText(req, comment.replaceAll('\n', ''), g.DEF_GUILD_COMMENT_LENGTH_MIN, g.DEF_GUILD_COMMENT_LENGTH_MAX);
    if (code) return req.fail(code, { error_title: 'guild_comment' });
    guild.guild_comment = comment.replaceAll('\n', '#n');
    return req.ok({ guild_comment: guild.guild_comment });
  }),

  'guild/entry/recruitment_type_conf.php': (req) => master(req, (guild) => {
    const type = byteParam(req, 'recruitment_type');
    if (type === null) return bad(req, 'recruitment_type');
    guild.guild_recruitment_type = type;
    return req.ok({ recruitment_type: type });
  }),

  'guild/entry/chat_setting_conf.php': (req) => master(req, (guild) => {
    const flag = byteParam(req, 'chat_flg');
    if (flag === null) return bad(req, 'chat_flg');
    guild.guild_chat_flg = flag;
    return req.ok({ chat_flg: flag });
  }),

  'guild/entry/stance_conf.php': (req) => master(req, (guild) => {
    const answer = {};
    for (const key of STANCE_KEYS) {
      const v = byteParam(req, key);
      if (v === null) return bad(req, key);
      answer[key] = v;
    }
    for (const key of STANCE_KEYS) guild[`guild_${key}`] = answer[key];
    return req.ok(answer);
  }),

  'guild/entry/expulsion.php': (req) => master(req, (guild, player, avatarId) => {
    const picked = pickedPlayer(req, 'expulsion_own_id', 'expulsion_avatar_id');
    if (!picked) return bad(req, 'expulsion_avatar_id');
    if (picked.avatarId === avatarId || !guild.members.some((m) => m.avatar_id === picked.avatarId)) {
      return refused(req, 'not_a_member');
    }
    const gone = guild.members.find((m) => m.avatar_id === picked.avatarId);
    guild.members = guild.members.filter((m) => m.avatar_id !== picked.avatarId);
    guilds.tell(req, guild, `${gone.user_name}さんが除名されました`);
    return req.ok({ guild_data: guilds.describe(guild), cpu_guild_select_data: guilds.companions(req, guild, avatarId) });
  }),

  // The new master moves to the front of the member list.
  'guild/entry/change_master.php': (req) => master(req, (guild, player, avatarId) => {
    const picked = pickedPlayer(req, 'new_master_own_id', 'new_master_avatar_id');
    if (!picked) return bad(req, 'new_master_avatar_id');
    const at = guild.members.findIndex((m) => m.avatar_id === picked.avatarId);
    if (picked.avatarId === avatarId || at < 0) return refused(req, 'not_a_member');
    const [next] = guild.members.splice(at, 1);
    guild.members.unshift(next);
    return req.ok({});
  }),

  // Only a master alone may disband.
  'guild/entry/breakup.php': (req) => master(req, (guild) => {
    if (guild.members.length > 1) return refused(req, 'has_members');
    guilds.world(req).guilds.delete(guild.guild_id);
    return req.ok({});
  }),

  // Players in no guild whose avatar id is the given text; the master's last
  // search is kept so that an invitation's failed rows are its rows.
  'guild/entry/get_invite_id_search.php': (req) => master(req, (guild, player, avatarId) => {
    const text = profiles.unescape(req.params.search_avatar_id);
    if (text === null) return bad(req, 'search_avatar_id');
    const found = guilds.outsiders(req).filter((id) => String(id) === text);
    guilds.world(req).searches.set(avatarId, found);
    return req.ok({ search_data: guilds.playerList(req, found) });
  }),

  // The outsiders' desired stances are all 0 here: a non-zero condition
  // finds nobody.
  'guild/entry/get_invite_stance_search.php': (req) => master(req, (guild, player, avatarId) => {
    for (const key of STANCE_KEYS.slice(0, 3)) if (byteParam(req, key) === null) return bad(req, key);
    const any = STANCE_KEYS.slice(0, 3).every((key) => byteParam(req, key) === 0);
    const found = any ? guilds.outsiders(req) : [];
    guilds.world(req).searches.set(avatarId, found);
    return req.ok({ search_data: guilds.playerList(req, found) });
  }),

  // A player already in a guild, already invited or of a mismatched own id
  // is not invited; its one-based row in the master's last search is sent
  // back (0 when it was not in that search).
  'guild/entry/invite_set.php': (req) => master(req, (guild, player, avatarId) => {
    const ownIds = idList(req.params.invite_own_id_data);
    const avatarIds = idList(req.params.invite_avatar_id_data);
    if (!ownIds || !avatarIds || ownIds.length !== avatarIds.length) return bad(req, 'invite_avatar_id_data');
    const search = guilds.world(req).searches.get(avatarId) || [];
    const errors = {};
    avatarIds.forEach((id, i) => {
      if (guilds.ownIdOf(req, id) !== ownIds[i] || guilds.guildOf(req, id) || guild.invited.includes(id)) {
        errors[String(Object.keys(errors).length)] = search.indexOf(id) + 1;
      } else {
        guild.invited.push(id);
      }
    });
    return req.ok({ guild_invite_data: guilds.playerList(req, guild.invited), error_index_data: errors });
  }),

  'guild/entry/invite_delete.php': (req) => master(req, (guild) => {
    const avatarId = decimal(req, 'delete_avatar_id');
    if (avatarId === null || decimal(req, 'delete_own_id') === null) return bad(req, 'delete_avatar_id');
    guild.invited = guild.invited.filter((id) => id !== avatarId);
    return req.ok({ guild_invite_data: guilds.playerList(req, guild.invited) });
  }),

  'guild/entry/request_consent.php': (req) => master(req, (guild, player, avatarId) => {
    const picked = pickedPlayer(req, 'consent_own_id', 'consent_avatar_id');
    if (!picked) return bad(req, 'consent_avatar_id');
    if (guilds.world(req).requests.get(picked.avatarId) !== guild.guild_id) return refused(req, 'no_request');
    if (guilds.guildOf(req, picked.avatarId)) return refused(req, 'in_a_guild');
    if (guild.members.length >= guild.guild_member_max) return refused(req, 'full');
    guilds.join(req, guild, guilds.memberOf(req, picked.player, picked.avatarId));
    return req.ok({
      guild_data: guilds.describe(guild),
      guild_request_data: guilds.playerList(req, guilds.requestersOf(req, guild)),
      cpu_guild_select_data: guilds.companions(req, guild, avatarId),
    });
  }),

  'guild/entry/request_delete.php': (req) => master(req, (guild) => {
    const avatarId = decimal(req, 'delete_avatar_id');
    if (avatarId === null || decimal(req, 'delete_own_id') === null) return bad(req, 'delete_avatar_id');
    const w = guilds.world(req);
    if (w.requests.get(avatarId) === guild.guild_id) w.requests.delete(avatarId);
    return req.ok({ guild_request_data: guilds.playerList(req, guilds.requestersOf(req, guild)) });
  }),

  'guild/entry/download_info.php': (req) => member(req, (guild) => {
    const page = logPage(req, guild.news);
    if (!page) return bad(req, 'page_flg');
    return req.ok({ next_page: page.next_page, page_max: page.page_max, guild_info: page.list });
  }),

  'guild/entry/download_thank.php': (req) => member(req, (guild, player, avatarId) => {
    const page = logPage(req, guild.thanks.map(thankRecord));
    if (!page) return bad(req, 'page_flg');
    return req.ok({
      next_page: page.next_page, page_max: page.page_max, guild_thank: page.list,
      user_guild_thank: answeredThanks(guild, avatarId),
    });
  }),

  // One nice a letter and player, none for one's own support, none past
  // DEF_THANK_NICE_CNT_MAX.
  'guild/entry/thank_nice_conf.php': (req) => member(req, (guild, player, avatarId) => {
    const id = decimal(req, 'thank_id');
    if (id === null) return bad(req, 'thank_id');
    const thank = guild.thanks.find((t) => t.u_id === id);
    if (!thank) return refused(req, 'no_letter');
    if (thank.support_avatar_id === avatarId || thank.nicers.includes(avatarId)) return refused(req, 'no_nice');
    if (thank.nice_cnt >= profiles.general(req).DEF_THANK_NICE_CNT_MAX) return refused(req, 'full');
    thank.nicers.push(avatarId);
    thank.nice_cnt += 1;
    return req.ok({
      user_guild_thank: answeredThanks(guild, avatarId),
      nice_data: { u_id: thank.u_id, nice_cnt: thank.nice_cnt },
    });
  }),

  // The player's wish to be invited and desired stances, sent back with the
  // next "user_guild".
  'guild/not_entry/user_stance_conf.php': (req) => own(req, (player, avatarId) => {
    const wish = {};
    for (const key of ['invite_flg', 'battle_stance_id', 'chat_stance_id', 'equipment_stance_id']) {
      const v = byteParam(req, key);
      if (v === null) return bad(req, key);
      wish[key] = v;
    }
    if (wish.invite_flg > 1) return bad(req, 'invite_flg');
    guilds.world(req).wishes.set(avatarId, wish);
    return req.ok(wish);
  }),

  'guild/battle/download_battle.php': (req) => member(req, (guild) => {
    const own = { ...guilds.describe(guild), battle_rank: 1, battle_now_gp: 1200 };
    const rival = {
      ...own, guild_id: guild.guild_id + 100000, guild_name: 'ライバルギルド', battle_rank: 2, battle_now_gp: 800,
      guild_member_data: {},
    };
    return req.ok({
      user_guild_battle_data: { total_gp: 600, kill_cnt: 3 },
      guild_battle_data: { matching_id: 1, now_gp: 1200, total_gp: 4200, total_medal: 12 },
      battle_ranking_data: { 0: own, 1: rival },
    });
  }),

  // A ranking page: the battle ranking holds the own guild and its rival, the
  // guild ranking twenty guilds more (two pages), the private ranking the
  // own guild's members; the page follows the flag within 1 and the count.
  'guild/battle/ranking.php': (req) => member(req, (guild) => {
    const type = byteParam(req, 'ranking_type');
    if (type === null) return bad(req, 'ranking_type');
    const nowPage = decimal(req, 'now_page');
    if (nowPage === null) return bad(req, 'now_page');
    const flag = byteParam(req, 'page_flg');
    const g = profiles.general(req);
    if (![g.DEF_PAGE_START, g.DEF_PAGE_END, g.DEF_PAGE_NEXT, g.DEF_PAGE_PREV].includes(flag)) return bad(req, 'page_flg');
    let all = [];
    if (type === g.DEF_GUILD_BATTLE_RANKING_PRIVATE) {
      all = Object.values(guilds.describe(guild).guild_member_data).map((m, i) => (
        { ...m, battle_rank: i + 1, battle_total_gp: 600, battle_total_kill_cnt: 3 }));
    } else if (type === g.DEF_GUILD_BATTLE_RANKING_BATTLE || type === g.DEF_GUILD_BATTLE_RANKING_GUILD) {
      const own = { ...guilds.describe(guild), battle_rank: 1, battle_now_gp: 1200, battle_total_gp: 4200 };
      all = [own, { ...own, guild_id: guild.guild_id + 100000, guild_name: 'ライバルギルド', battle_rank: 2,
        battle_now_gp: 800, battle_total_gp: 3000, guild_member_data: {} }];
      if (type === g.DEF_GUILD_BATTLE_RANKING_GUILD) {
        for (let k = 1; k <= 20; k += 1) {
          all.push({ ...all[1], guild_id: guild.guild_id + 100000 + k, guild_name: `Guild ${k}`, battle_rank: k + 2,
            battle_total_gp: 3000 - k * 100 });
        }
      }
    }
    const pageMax = Math.max(1, Math.ceil(all.length / RANKING_PAGE_SIZE));
    const now = Math.min(Math.max(nowPage, 1), pageMax);
    const page = flag === g.DEF_PAGE_START ? 1 : flag === g.DEF_PAGE_END ? pageMax
      : flag === g.DEF_PAGE_NEXT ? Math.min(now + 1, pageMax) : Math.max(now - 1, 1);
    const rows = {};
    all.slice((page - 1) * RANKING_PAGE_SIZE, page * RANKING_PAGE_SIZE).forEach((r, i) => { rows[String(i)] = r; });
    return req.ok({ ranking_type: type, ranking_data: rows, next_page: page, page_max: pageMax });
  }),

  'guild/battle/download_reward.php': (req) => member(req, (guild, player, avatarId) => req.ok({
    user_guild_battle_reward_data: guildBattles.statesMap(req.state, avatarId),
    reward_data: guildBattles.TABLES,
  })),

  'guild/battle/reward.php': (req) => member(req, (guild, player, avatarId) => {
    const ids = idList(req.params.get_id_data);
    if (ids === null || ids.length === 0) return bad(req, 'get_id_data');
    const kind = byteParam(req, 'reward_kind');
    if (kind === null) return bad(req, 'reward_kind');
    const rewards = guildBattles.receive(req, avatarId, kind, ids);
    if (rewards === null) return refused(req, 'not_earned');
    const list = {};
    rewards.forEach((r, i) => { list[String(i)] = r; });
    return req.ok({
      user_guild_battle_reward_data: guildBattles.statesMap(req.state, avatarId), reward_data: list, ...holdings.update(req),
    });
  }),

  'guild/entry/download_support.php': (req) => member(req, (guild) => req.ok({
    guild_support_data: guildSupports.activeMap(req, guild),
    guild_support_master_data: guildSupports.masterMap(),
  })),

  'guild/entry/download_trade.php': (req) => member(req, (guild, player, avatarId) => req.ok({
    user_guild_trade_data: guildTrades.countsMap(req.state, req.now(), avatarId),
    guild_trade_master_data: guildTrades.masterMap(req.state, req.now()),
  })),

  'guild/entry/trade.php': (req) => member(req, (guild, player, avatarId) => {
    const id = decimal(req, 'guild_trade_id');
    if (id === null) return bad(req, 'guild_trade_id');
    const base = guildSupports.fixtureCoins(req);
    const traded = guildTrades.trade(req, avatarId, id, base);
    if (traded.error === 'period') {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PERIOD_END, { error: 'period_end' });
    }
    if (traded.error) return refused(req, traded.error);
    return req.ok({
      user_guild_trade_data: guildTrades.countsMap(req.state, req.now(), avatarId),
      user_guild: guilds.userGuild(req, avatarId),
      reward_data: traded.reward,
      ...holdings.update(req),
    });
  }),

  // An investment spends the avatar's guild coins on one facility; its
  // answer carries the guild state, the own guild (its level may have
  // risen) and the facilities.
  'guild/entry/equipment_investment.php': (req) => member(req, (guild, player, avatarId) => {
    const id = decimal(req, 'equipment_id');
    if (id === null) return bad(req, 'equipment_id');
    const amount = decimal(req, 'investment');
    if (amount === null) return bad(req, 'investment');
    const base = guildSupports.fixtureCoins(req);
    const invested = guildFacilities.invest(req, guild, avatarId, id, amount, base);
    if (invested.error) return refused(req, invested.error);
    return req.ok({
      user_guild: guilds.userGuild(req, avatarId),
      guild_data: guilds.describe(guild),
      guild_equipment_data: guildFacilities.dataMap(req, guild),
    });
  }),

  // A support bought today by the same avatar answers as its first
  // purchase did: a resend after a cut charges once.
  'guild/entry/support.php': (req) => member(req, (guild, player, avatarId) => {
    const id = decimal(req, 'guild_support_id');
    if (id === null) return bad(req, 'guild_support_id');
    const base = guildSupports.fixtureCoins(req);
    const bought = guildSupports.buy(req, guild, player, avatarId, id, base);
    if (bought.error === 'already') {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_GUILD_ALREADY_SUPPORT, { error: 'already_support' });
    }
    if (bought.error) return refused(req, bought.error);
    return req.ok({
      avatar_data: profiles.avatarData(req, player, avatarId),
      guild_support_data: guildSupports.activeMap(req, guild),
      user_guild: guilds.userGuild(req, avatarId),
    });
  }),
};
