'use strict';
// The guilds of one run, shared by every client: those of
// fixtures/guild/guilds.json and those founded since, their members (the
// first is the master), the players each guild invited, every avatar's one
// pending join request and the time it last left a guild. An avatar is in at
// most one guild.

const loginBonus = require('./loginBonus');
const players = require('./players');
const profiles = require('./profiles');
const guildSupports = require('./guildSupports');

function world(req) {
  if (!req.state.guilds) {
    const fixture = req.fixtures.json('guild/guilds.json');
    const guilds = new Map();
    for (const g of fixture.guilds) {
      guilds.set(g.guild_id, {
        ...g,
        members: g.members.map((m) => ({ ...m })),
        invited: [...g.invited],
        news: (g.news || []).map((n) => ({ ...n })),
        thanks: (g.thanks || []).map((t) => ({ ...t, nicers: [...(t.nicers || [])] })),
      });
    }
    req.state.guilds = {
      guilds, nextId: fixture.next_guild_id, requests: new Map(), leftAt: new Map(), searches: new Map(),
      nextNewsId: fixture.next_news_id || 1, wishes: new Map(),
    };
    // --guild-master: the first known player's first avatar has founded "Ash".
    if (req.app.options['guild-master']) {
      const known = players.world(req).players.values().next().value;
      const avatarId = known && Object.values(known.avatars)[0];
      if (avatarId) found(req, known, avatarId, 'Ash');
    }
  }
  return req.state.guilds;
}

function guildOf(req, avatarId) {
  for (const g of world(req).guilds.values()) {
    if (g.members.some((m) => m.avatar_id === avatarId)) return g;
  }
  return null;
}

function isMaster(guild, avatarId) {
  return guild.members.length > 0 && guild.members[0].avatar_id === avatarId;
}

function memberOf(req, player, avatarId) {
  const data = profiles.avatarData(req, player, avatarId);
  return {
    own_id: player.own_id,
    avatar_id: avatarId,
    user_name: data.name || `avatar${avatarId}`,
    user_rank: data.rank || 1,
    regist_date: loginBonus.japanText(req.now()),
  };
}

// A line of the guild's news log, dated now.
function tell(req, guild, text) {
  const w = world(req);
  guild.news.push({ u_id: w.nextNewsId, text, regist_date: loginBonus.japanText(req.now()) });
  w.nextNewsId += 1;
}

function join(req, guild, member) {
  const w = world(req);
  guild.members.push(member);
  tell(req, guild, `${member.user_name}さんが加入しました`);
  guild.invited = guild.invited.filter((id) => id !== member.avatar_id);
  w.requests.delete(member.avatar_id);
}

function found(req, player, avatarId, name) {
  const w = world(req);
  const guild = {
    guild_id: w.nextId, guild_name: name, guild_recruitment_type: 1, guild_lv: 1, guild_league: 6,
    guild_member_max: 20, guild_battle_stance_id: 0, guild_chat_stance_id: 0, guild_equipment_stance_id: 0,
    guild_recruitment_stance_id: 0, guild_chat_flg: 1, guild_total_gc: 0, guild_comment: '',
    members: [], invited: [], news: [], thanks: [],
  };
  w.nextId += 1;
  w.guilds.set(guild.guild_id, guild);
  join(req, guild, memberOf(req, player, avatarId));
  return guild;
}

// Leaving hands the master role to the next member; the last one out
// disbands the guild.
function leave(req, avatarId) {
  const w = world(req);
  const guild = guildOf(req, avatarId);
  if (!guild) return false;
  const gone = guild.members.find((m) => m.avatar_id === avatarId);
  guild.members = guild.members.filter((m) => m.avatar_id !== avatarId);
  if (guild.members.length === 0) w.guilds.delete(guild.guild_id);
  else tell(req, guild, `${gone.user_name}さんが脱退しました`);
  w.leftAt.set(avatarId, req.now());
  return true;
}

// The avatar's guild state ("user_guild"): the guild download's fixture
// with the guild, the wishes, the last leave and the coins of this run.
function userGuild(req, avatarId) {
  const base = (players.world(req).downloads['login/download_guild.php'] || {}).user_guild || {};
  const guild = guildOf(req, avatarId);
  const left = world(req).leftAt.get(avatarId);
  return {
    ...base,
    ...(world(req).wishes.get(avatarId) || {}),
    guild_id: guild ? guild.guild_id : 0,
    leave_date: left === undefined ? (base.leave_date || '') : loginBonus.japanText(left),
    now_gc: guildSupports.coins(req, avatarId, guildSupports.fixtureCoins(req)),
  };
}

// Guild coins a member earned count in his and his guild's totals.
function countCoins(req, avatarId, amount) {
  const guild = guildOf(req, avatarId);
  const member = guild && guild.members.find((m) => m.avatar_id === avatarId);
  if (!member) return;
  member.total_gc = (member.total_gc || 0) + amount;
  guild.guild_total_gc = (Number(guild.guild_total_gc) || 0) + amount;
}

// A guild as outsiders and members see it, with its member list.
function describe(guild) {
  const master = guild.members[0] || { avatar_id: 0, user_name: '' };
  const { members, invited, news, thanks, ...fields } = guild;
  const memberData = {};
  members.forEach((m, i) => {
    memberData[String(i)] = {
      own_id: m.own_id, avatar_id: m.avatar_id, user_name: m.user_name, user_rank: m.user_rank,
      user_last_login_date: m.regist_date, guild_regist_date: m.regist_date, guild_master_flg: i === 0 ? 1 : 0,
      total_gc: m.total_gc || 0,
    };
  });
  return {
    ...fields,
    guild_master_avatar_id: master.avatar_id,
    guild_master_name: master.user_name,
    guild_master_avatar_appear_data: {},
    guild_member_now: members.length,
    guild_gym_lv: 0, guild_cafe_lv: 0, guild_training_lv: 0, guild_spiritual_lv: 0,
    battle_now_gp: 0, battle_total_gp: 0, battle_total_medal: 0, battle_rank: 0,
    battle_now_kill_cnt: 0, battle_total_kill_cnt: 0,
    guild_member_data: memberData,
  };
}

function listOf(guilds) {
  const list = {};
  guilds.forEach((g, i) => { list[String(i)] = describe(g); });
  return list;
}

// The guilds that invited the avatar, and its pending request's guild.
function invitesOf(req, avatarId) {
  return [...world(req).guilds.values()].filter((g) => g.invited.includes(avatarId));
}

function requestedOf(req, avatarId) {
  const id = world(req).requests.get(avatarId);
  const guild = id === undefined ? null : world(req).guilds.get(id);
  return guild ? [guild] : [];
}

// The own id of an avatar of the run's players, 0 for none.
function ownIdOf(req, avatarId) {
  for (const player of players.world(req).players.values()) {
    if (Object.values(player.avatars).includes(avatarId)) return player.own_id;
  }
  return 0;
}

// Every avatar of the run's players that is in no guild, by avatar id.
function outsiders(req) {
  const ids = [];
  for (const player of players.world(req).players.values()) {
    for (const id of Object.values(player.avatars)) if (!guildOf(req, id)) ids.push(id);
  }
  return ids.sort((a, b) => a - b);
}

// The players a master sees: those the guild invited, those asking to join,
// those a search found.
function playerList(req, avatarIds) {
  const list = {};
  avatarIds.forEach((avatarId, i) => {
    const shown = profiles.shownAvatar(req, avatarId);
    list[String(i)] = {
      own_id: ownIdOf(req, avatarId), avatar_id: avatarId, user_name: shown.name, user_rank: shown.rank, user_comment: '',
      user_last_login_date: loginBonus.japanText(req.now()), user_avatar_appear_data: {},
      guild_battle_stance_id: 0, guild_chat_stance_id: 0, guild_equipment_stance_id: 0,
      regist_date: loginBonus.japanText(req.now()),
    };
  });
  return list;
}

// The guild's computer companions for its quests: every other member, by
// specialty ("1" vanguard, ...) then position, with the fighting figures of
// fixtures/guild/room.json.
function companions(req, guild, avatarId) {
  const room = req.fixtures.json('guild/room.json');
  const define = req.fixtures.json('define/general.json');
  const bySpecialty = {};
  for (const m of guild.members) {
    if (m.avatar_id === avatarId) continue;
    const figure = room.companions[String(m.avatar_id)] || room.companion_default;
    const list = bySpecialty[String(figure.specialty)] || (bySpecialty[String(figure.specialty)] = {});
    list[String(Object.keys(list).length)] = {
      own_id: m.own_id, avatar_id: m.avatar_id, npc_id: 0, quest_kind: define.DEF_QUEST_KIND_GUILD,
      cpu_icon_kind: define.DEF_QUEST_CPU_ICON_KIND_GUILD, name: m.user_name, rank: m.user_rank,
      atk: figure.atk, def: figure.def, equip_kind: figure.equip_kind, npc_flg: 0,
    };
  }
  return bySpecialty;
}

function requestersOf(req, guild) {
  const ids = [];
  for (const [avatarId, guildId] of world(req).requests) if (guildId === guild.guild_id) ids.push(avatarId);
  return ids;
}

module.exports = {
  world, guildOf, userGuild, isMaster, memberOf, join, found, leave, countCoins, describe, listOf, invitesOf, requestedOf, playerList,
  requestersOf, ownIdOf, outsiders, tell, companions,
};
