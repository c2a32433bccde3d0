'use strict';
// The guild endpoints over the run's guilds: one player founds a guild that
// another finds and joins, join requests wait or are taken at once by the
// guild's recruitment type, invitations are answered, leaving starts the
// waiting period, and bad input is refused without changing anything.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

const A = { own_id: '1001', avatar_id: '2001' };
const B = { own_id: '1002', avatar_id: '2002' };
const C = { own_id: '1002', avatar_id: '2003' };
const NOBODY = { battle_stance_id: '0', chat_stance_id: '0', equipment_stance_id: '0', recruitment_stance_id: '0' };

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-guild' });
  assert.equal(res.status, 200);
  return res.opened.value;
}
const names = (list) => Object.values(list).map((g) => g.guild_name);

test('A founds a guild that B finds by name and joins at once; both downloads show them as members', async () => {
  assert.equal((await answer('guild/not_entry/form.php', { ...A, guild_name: 'Oak\\"s' })).code, 1);
  const a = await answer('guild/download_start.php', A);
  assert.equal(a.guild_data.guild_name, 'Oak"s');
  assert.equal(a.user_guild.guild_id, a.guild_data.guild_id);
  assert.equal(a.guild_data.guild_master_avatar_id, 2001);
  const found = await answer('guild/not_entry/get_request_search.php', { ...B, guild_name: 'Oak', ...NOBODY });
  assert.deepEqual(names(found.search_data), ['Oak"s']);
  const joined = await answer('guild/not_entry/request_set.php', { ...B, guild_id: String(a.guild_data.guild_id) });
  assert.equal(joined.recruitment_type, 1);
  assert.deepEqual(joined.guild_request_data, {});
  const b = await answer('guild/download_start.php', B);
  assert.equal(b.user_guild.guild_id, a.guild_data.guild_id);
  assert.deepEqual(Object.values(b.guild_data.guild_member_data).map((m) => m.avatar_id), [2001, 2002]);
  // The founder's name is taken; a second guild for a member is refused.
  assert.equal((await answer('guild/not_entry/form.php', { ...C, guild_name: 'Oak\\"s' })).code, 31);
  assert.equal((await answer('guild/not_entry/form.php', { ...B, guild_name: 'Elm' })).code, 40);
  // The room's lookup finds B's guild, none for a player without one.
  const lookup = await answer('guild/not_entry/get_request_search_guild.php', { ...C, search_avatar_id: '2002' });
  assert.deepEqual(names(lookup.search_data), ['Oak"s']);
  assert.deepEqual((await answer('guild/not_entry/get_request_search_guild.php', { ...C, search_avatar_id: '2003' })).search_data, {});
  // Leaving twice: the second has no guild to leave; the waiting period closes founding.
  assert.equal((await answer('guild/entry/withdrawal.php', B)).code, 1);
  assert.equal((await answer('guild/entry/withdrawal.php', B)).code, 40);
  assert.equal((await answer('guild/download_start.php', B)).user_guild.guild_id, 0);
  assert.equal((await answer('guild/not_entry/form.php', { ...B, guild_name: 'Elm' })).code, 40);
  assert.equal((await answer('guild/not_entry/request_set.php', { ...B, guild_id: '72' })).code, 40);
});

test('a request to a guild of manual approval waits, one at a time, until withdrawn', async () => {
  const set = await answer('guild/not_entry/request_set.php', { ...C, guild_id: '71' });
  assert.equal(set.recruitment_type, 2);
  assert.deepEqual(names(set.guild_request_data), ['Moss']);
  assert.deepEqual(names((await answer('guild/download_start.php', C)).guild_request_data), ['Moss']);
  const deleted = await answer('guild/not_entry/request_delete.php', { ...C, guild_id: '71' });
  assert.deepEqual(deleted.guild_request_data, {});
  assert.equal((await answer('guild/download_start.php', C)).user_guild.guild_id, 0);
});

test('an invitation is accepted once and refused without a trace; an uninvited consent is refused', async () => {
  assert.deepEqual(names((await answer('guild/download_start.php', B)).guild_invite_data), ['Moss']);
  assert.equal((await answer('guild/not_entry/invite_consent.php', { ...C, guild_id: '71' })).code, 40);
  assert.deepEqual((await answer('guild/not_entry/invite_delete.php', { ...C, guild_id: '71' })).guild_invite_data, {});
  const accepted = await answer('guild/not_entry/invite_consent.php', { ...B, guild_id: '71' });
  assert.equal(accepted.code, 1);
  assert.deepEqual(accepted.guild_invite_data, {});
  const b = await answer('guild/download_start.php', B);
  assert.equal(b.user_guild.guild_id, 71);
  assert.equal(b.guild_data.guild_member_now, 3);
  assert.equal((await answer('guild/not_entry/invite_consent.php', { ...B, guild_id: '71' })).code, 40);
});

test('ids, stances and names that do not read are refused', async () => {
  const cases = [
    ['guild/not_entry/request_set.php', { guild_id: '' }, 900],
    ['guild/not_entry/request_set.php', { guild_id: '-1' }, 900],
    ['guild/not_entry/request_set.php', { guild_id: 71 }, 900],
    ['guild/not_entry/request_set.php', { guild_id: '99999' }, 41],
    ['guild/not_entry/request_delete.php', { guild_id: '1e3' }, 900],
    ['guild/not_entry/invite_consent.php', {}, 900],
    ['guild/not_entry/invite_delete.php', { guild_id: '7 1' }, 900],
    ['guild/not_entry/get_request_search_guild.php', { search_avatar_id: '2002"' }, 900],
    ['guild/not_entry/get_request_search.php', { guild_name: '', ...NOBODY, chat_stance_id: 'x' }, 900],
    ['guild/not_entry/get_request_search.php', { guild_name: 'a"b', ...NOBODY }, 900],
    ['guild/not_entry/get_request_search.php', { guild_name: 'elevenchars', ...NOBODY }, 13],
    ['guild/not_entry/form.php', {}, 900],
    ['guild/not_entry/form.php', { guild_name: '' }, 11],
    ['guild/not_entry/form.php', { guild_name: 'NGWORD' }, 10],
    ['guild/not_entry/form.php', { guild_name: '\\' }, 900],
  ];
  for (const [endpoint, params, code] of cases) {
    assert.equal((await answer(endpoint, { ...C, ...params })).code, code, `${endpoint} ${JSON.stringify(params)}`);
  }
  assert.equal((await answer('guild/download_start.php', { own_id: '999', avatar_id: '1' })).code === 1, false);
});

test('the guild feature stays locked unless --guild-open opens it', async () => {
  const locked = await answer('login/download_user.php', A);
  assert.equal(locked.user_unlock_system.guild_state, 0);
  const open = await startDevserver({ args: ['--guild-open'] });
  try {
    const user = (await postApi(open, 'login/download_user.php', A)).opened.value;
    assert.equal(user.user_unlock_system.guild_state, 1);
    assert.equal(user.user_unlock_system.partner_state, locked.user_unlock_system.partner_state);
  } finally {
    await open.stop();
  }
});

test('the guild download answers the room backgrounds and their pack to all, a member its guild mates as companions, who fill a guild quest\'s free places', async () => {
  const own = await startDevserver();
  try {
    const ask = async (endpoint, params) => (await postApi(own, endpoint, params, { userAgent: 'ua-guild' })).opened.value;
    const outsider = await ask('guild/download_start.php', A);
    assert.deepEqual(outsider.cpu_guild_select_data, {});
    assert.deepEqual(outsider.guild_bg, { season: { 0: { start: 0, end: 0, img_id: 1 } } });
    assert.deepEqual(Object.values(outsider.resource_data).map((r) => r.resource_path), ['Images/Lobby/Bg/1.zip']);
    assert.match(outsider.resource_data['0'].md5_checksum, /^[0-9a-f]{32}$/);
    // Fern takes a request at once; its one member becomes C's companion, a rearguard.
    assert.equal((await ask('guild/not_entry/request_set.php', { ...C, guild_id: '72' })).code, 1);
    const member = await ask('guild/download_start.php', C);
    assert.deepEqual(member.cpu_guild_select_data, {
      2: {
        0: {
          own_id: 1201, avatar_id: 2201, npc_id: 0, quest_kind: 2, cpu_icon_kind: 3, name: 'ワラビ', rank: 8,
          atk: 210, def: 70, equip_kind: 4, npc_flg: 0,
        },
      },
    });
    // A guild quest's start is short by the places the guild's other members
    // can fill: one for Fern's one other member, none for a player without a
    // guild, none for a main quest.
    const shortage = async (who, questKind, questId) => {
      const made = await ask('battle/matching/make_room.php', { ...who, quest_kind: questKind, quest_id: questId, difficulty: '0' });
      const check = await ask('battle/matching/check_departure.php', { ...who, room_name: made.room_data.room_name });
      assert.equal(check.code, 1);
      return check.not_enough_member;
    };
    assert.equal(await shortage(C, '2', '201'), 1);
    assert.equal(await shortage(A, '2', '201'), 0);
    assert.equal(await shortage(C, '1', '101'), 0);
  } finally {
    await own.stop();
  }
});

test('a guild mate taken as a guild quest\'s companion fights under the computer\'s control by its name; the battle keeps the guild\'s quests and its result returns to them', async () => {
  const own = await startDevserver();
  try {
    const ask = async (endpoint, params) => (await postApi(own, endpoint, params, { userAgent: 'ua-guild' })).opened.value;
    assert.equal((await ask('guild/not_entry/request_set.php', { ...C, guild_id: '72' })).code, 1);
    const made = await ask('battle/matching/make_room.php', { ...C, quest_kind: '2', quest_id: '201', difficulty: '0' });
    const room = made.room_data.room_name;
    const base = { ...C, room_name: room, quest_id: '201', quest_kind: '2', random_boost: '0', quest_rule: '0', difficulty: '0' };
    const companions = {
      0: { own_id: '1201', avatar_id: '2201', npc_id: '0', npc_flg: '0' },
      1: { own_id: '0', avatar_id: '0', npc_id: '7', npc_flg: '1' },
    };
    const hosted = await ask('battle/download_host.php', { ...base, select_npc: companions });
    assert.equal(hosted.code, 1);
    const members = Object.values(hosted.user_battle_data).map((u) => [u.avatar_id, u.name, u.npc_flg, u.status.npc_flg]);
    assert.deepEqual(members, [['2003', 'ソラ', undefined, '0'], ['2201', 'ワラビ', '0', '1'], ['0', 'npc7', '1', '1']]);
    assert.deepEqual(Object.keys(hosted.user_quest_data), ['201']);
    assert.equal(hosted.user_quest_data['201'].name, 'ギルドの試練');

    const points = { damage: '1', heal: '0', buff: '0', debuff: '0', damage_point: '2', heal_point: '0', buff_point: '0', debuff_point: '0' };
    const held = async () => {
      const guild = await ask('guild/download_start.php', C);
      const me = Object.values(guild.guild_data.guild_member_data).find((m) => String(m.avatar_id) === C.avatar_id);
      return [guild.user_guild.now_gc, me.total_gc, guild.guild_data.guild_total_gc];
    };
    const before = await held();
    const friendCoins = (await ask('login/download_user.php', C)).avatar_data.friend_pt;
    const figures = {
      ...C, clear_time: '60', dead_num: '0', coop_flg: {}, burst_defence_cnt: '0', tag_summon_cnt: '0',
      battle_point_data: { ...points, other_battle_point_param: {} },
    };
    const result = await ask('battle/download_result.php', figures);
    assert.equal(result.code, 1);
    assert.deepEqual([result.return_scene, result.return_scene_detailed], [5, 0]);
    // The result's coins are guild coins, in the member's and the guild's totals too, once however often asked.
    const coin = result.point_data.coin;
    assert.equal(coin > 0, true);
    assert.deepEqual(await held(), before.map((n) => Number(n) + coin));
    assert.equal(result.user_guild.now_gc, Number(before[0]) + coin);
    assert.equal((await ask('battle/download_result.php', figures)).point_data.coin, coin);
    assert.deepEqual(await held(), before.map((n) => Number(n) + coin));
    assert.equal((await ask('login/download_user.php', C)).avatar_data.friend_pt, friendCoins);
  } finally {
    await own.stop();
  }
});
