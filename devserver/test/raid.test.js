'use strict';
// The raid: the trade spends its price once per trade and moves the line's
// level, and is refused outside the trade period; a rescue request sent in
// one battle room shows in another player's list, whose check joins it;
// success and failure end that part, and a request nobody holds answers
// QUEST_END.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startDevserver, postApi, control, RealtimeClient } = require('../testing/harness');

let server;
const clients = [];
const A = { own_id: '1001', avatar_id: '2001' };
const B = { own_id: '1002', avatar_id: '2002' };

test.before(async () => {
  server = await startDevserver({ args: ['--special-event', 'raid'] });
});
test.afterEach(async () => {
  while (clients.length) clients.pop().close();
  await control(server, 'reset', { state: true });
});
test.after(async () => {
  if (server) await server.stop();
});

const ask = async (path, params, on = server) => (await postApi(on, path, params)).opened.value;

async function entered(account, room) {
  const c = new RealtimeClient(server, 'battleMain', { account: { ...account, user_agent: 'velmora-test/1.0' } });
  clients.push(c);
  await c.message('onSocketInitID');
  c.emit('responseInitID');
  await c.message('onSocketFinishedInitID');
  c.emit('finishedInitID');
  c.emit('enterRoom', { room_name: room, bc3: 'enterRoom', bc4: 'onSocketFinishedEnteringRoom' });
  await c.message('onSocketFinishedEnteringRoom');
  return c;
}

test('the running raid carries the standing, the trade lines and the quest table', async () => {
  const answer = await ask('special_event/download_start.php', A);
  assert.deepEqual(Object.keys(answer.special_event_data).sort(), ['difficulty_multi_data', 'extra_data', 'raid_data']);
  const raid = answer.special_event_data.raid_data;
  assert.equal(raid.event_data.end_date, '2037-12-31 23:59:59');
  assert.equal(raid.user_special_event_data.point, 300);
  assert.equal(Object.keys(raid.master_special_event_trade_data).length, 2);
  assert.deepEqual(raid.help_request_data, {});
  assert.equal(raid.select_quest_id_data['1'].quest_id, 901);
  assert.equal(raid.user_special_event_quest_data['901'].need_norap, 2);
  // The event list draws its banner, a picture the package holds.
  const pictures = fs.readFileSync(path.join(__dirname, '../../package/pictures.txt'), 'utf8');
  const id = raid.event_data.banner_img_id;
  assert.ok(id > 0 && pictures.includes(`Downloads/img/info/banner/${id}.zip/${id}.png `), `banner ${id}`);
});

test('a trade spends its price, moves the level once the stock is used, and refuses what it cannot do', async () => {
  const trade = (id) => ask('special_event/trade.php', { ...A, special_event_trade_id: id });
  const first = await trade('11');
  assert.equal(first.code, 1);
  assert.equal(first.user_special_event_data.point, 200);
  assert.deepEqual(first.user_special_event_trade_data['0'], { trade_kind: 1, id: 11, cnt: 0, lv: 1 });
  assert.equal(first.present_box_flg, 0);
  const second = await trade('11');
  assert.equal(second.user_special_event_data.point, 0);
  for (const [id, error] of [['11', 'not_enough_point'], ['99', 'unknown_trade'], ['x', 'bad_special_event_trade_id']]) {
    const refused = await trade(id);
    assert.notEqual(refused.code, 1, id);
    assert.equal(refused.error, error);
  }
  const grants = await control(server, 'grants');
  assert.equal(grants.grants['2001'].filter((g) => g.source === 'special_event/trade').length, 2);
  const closed = await startDevserver();
  try {
    const answer = await ask('special_event/trade.php', { ...A, special_event_trade_id: '12' }, closed);
    assert.equal(answer.code, 15, 'the fixture raid is past its trade period');
  } finally {
    await closed.stop();
  }
});

test('A asks for help, B sees it, joins it and ends its part', async () => {
  const host = await entered(A, 'raid-1');
  host.emit('setHelpRequest', { room_name: 'raid-1', organizer_avatar_id: '2001', help_request_kind: '1' });
  const sent = (await host.message('onSocketSetHelpRequest')).payload;
  assert.equal(sent.flg, '1');
  assert.equal(sent.user_help_request_data.room_name, 'raid-1');
  host.emit('setHelpRequest', { room_name: 'raid-1', organizer_avatar_id: '2001', help_request_kind: '8' });
  assert.equal((await host.message('onSocketSetHelpRequest', 1)).payload.user_help_request_data.help_request_kind, 9);

  const list = await ask('special_event/raid/get_help_request.php', B);
  assert.deepEqual(Object.values(list.help_request_data).map((r) => [r.room_name, r.avatar_id, r.state]), [['raid-1', 2001, 0]]);
  assert.deepEqual((await ask('special_event/raid/get_join_battle_help_request_data.php', B)).help_request_data, {});
  const norap = async () => (await ask('special_event/download_start.php', B)).special_event_data.raid_data.user_special_event_data.norap;
  const before = await norap();
  const joined = await ask('special_event/raid/check_help_request.php', { ...B, organizer_avatar_id: '2001', help_request_kind: '9' });
  assert.equal(joined.code, 1);
  const resent = await ask('special_event/raid/check_help_request.php', { ...B, organizer_avatar_id: '2001', help_request_kind: '9' });
  assert.equal(resent.code, 1);
  assert.equal(await norap(), before - 1, 'the fee is spent once, a resend joins the same battle');
  const mine = await ask('special_event/raid/get_join_battle_help_request_data.php', B);
  assert.equal(mine.help_request_data['0'].state, 2);
  const done = await ask('special_event/raid/success_help_request.php', { ...B, room_name: 'raid-1' });
  assert.equal(done.help_request_data['0'].state, 0);

  const ended = await ask('special_event/raid/check_help_request.php', { ...B, organizer_avatar_id: '2003', help_request_kind: '1' });
  assert.equal(ended.code, 30);
  for (const [path, params] of [
    ['check_help_request.php', { organizer_avatar_id: '2001' }],
    ['check_help_request.php', { organizer_avatar_id: '-1', help_request_kind: '1' }],
    ['failure_help_request.php', {}],
    ['success_help_request.php', { room_name: '' }],
  ]) {
    assert.equal((await ask(`special_event/raid/${path}`, { ...B, ...params })).code, 900, path);
  }
});

test('--raid-norap sets the Norap each avatar starts with, also after a reset', async () => {
  const short = await startDevserver({ args: ['--special-event', 'raid', '--raid-norap', '1'] });
  try {
    const norap = async () => (await ask('special_event/download_start.php', A, short))
      .special_event_data.raid_data.user_special_event_data.norap;
    assert.equal(await norap(), 1);
    await control(short, 'reset', { state: true });
    assert.equal(await norap(), 1);
  } finally {
    await short.stop();
  }
});

const POINTS = { damage: '1', heal: '0', buff: '0', debuff: '0', damage_point: '2', heal_point: '0', buff_point: '0', debuff_point: '0' };
const FIGURES = {
  clear_time: '120', dead_num: '0', coop_flg: { 1: '0' }, burst_defence_cnt: '0', tag_summon_cnt: '0',
  battle_point_data: { ...POINTS, other_battle_point_param: {} },
};
const RAID_SCENE = 11;
const ENTRY_SCENE = 1;
const ownBattle = async (account, on = server) => (await ask('special_event/download_start.php', account, on))
  .special_event_data.raid_data.user_special_event_battle_data.user_data;
const states = async (path, account, on = server) => Object.values((await ask(`special_event/raid/${path}`, account, on))
  .help_request_data).map((r) => [r.room_name, r.avatar_id, r.state]);

test('--raid-boss-hp sets the hit points of a raid battle\'s last wave only', async () => {
  const sturdy = await startDevserver({ args: ['--special-event', 'raid', '--raid-boss-hp', '600'] });
  try {
    const made = await ask('battle/matching/make_room.php', { ...A, quest_kind: '9', quest_id: '901', difficulty: '0' }, sturdy);
    const hosted = await ask('battle/download_host.php', {
      ...A, room_name: made.room_data.room_name, quest_id: '901', quest_kind: '9', random_boost: '0', quest_rule: '0',
      difficulty: '0', select_npc: {},
    }, sturdy);
    const waves = Object.keys(hosted.enemy_data).sort((x, y) => Number(x) - Number(y));
    const hp = (wave) => Object.values(hosted.enemy_data[wave].data).map((e) => [e.hp, e.hp_max]);
    assert.deepEqual(hp(waves[waves.length - 1]), [['600', '600']]);
    assert.notDeepEqual(hp(waves[0]), [['600', '600']], 'the first wave keeps the fixture\'s');
  } finally {
    await sturdy.stop();
  }
});

test('the battle of a raid room the avatar hosts is its own: fought, then free to fight again, its result the raid\'s', async () => {
  assert.deepEqual(await ownBattle(A), {}, 'no own battle before');
  const made = await ask('battle/matching/make_room.php', { ...A, quest_kind: '9', quest_id: '901', difficulty: '0' });
  const room = made.room_data.room_name;
  const hosted = await ask('battle/download_host.php', {
    ...A, room_name: room, quest_id: '901', quest_kind: '9', random_boost: '0', quest_rule: '0', difficulty: '0', select_npc: {},
  });
  assert.equal(hosted.code, 1);
  const own = await ownBattle(A);
  assert.deepEqual([own.join_num, own.boss_hp], [1, 5000]);
  assert.deepEqual(await states('get_join_battle_help_request_data.php', A), [[room, 2001, 1]]);
  assert.deepEqual(await states('get_help_request.php', B), [], 'nobody asked: others do not see it');
  const result = await ask('battle/download_result.php', { ...A, ...FIGURES });
  assert.equal(result.return_scene, RAID_SCENE);
  assert.deepEqual(await states('get_help_request.php', A), [[room, 2001, 2]]);
});

test('--raid-own-battle starts each avatar with an own battle in that state; a won one gives one raid result', async () => {
  for (const [flag, state] of [['battle', 1], ['wait', 2], ['failure', 4]]) {
    const seeded = await startDevserver({ args: ['--special-event', 'raid', '--raid-own-battle', flag] });
    try {
      assert.equal((await ownBattle(A, seeded)).boss_hp, 5000, flag);
      assert.deepEqual(await states('get_join_battle_help_request_data.php', A, seeded), [['raid-own-2001', 2001, state]], flag);
      assert.equal((await ask('battle/download_result.php', { ...A, ...FIGURES }, seeded)).return_scene, ENTRY_SCENE, flag);
    } finally {
      await seeded.stop();
    }
  }
  const won = await startDevserver({ args: ['--special-event', 'raid', '--raid-own-battle', 'success'] });
  try {
    // From the quest list's panel: the download alone collects it.
    assert.equal((await ownBattle(A, won)).boss_hp, 5000);
    assert.equal((await ask('battle/download_result.php', { ...A, ...FIGURES }, won)).return_scene, RAID_SCENE);
    assert.equal((await ask('battle/download_result.php', { ...A, ...FIGURES }, won)).return_scene, ENTRY_SCENE, 'once');
    assert.deepEqual(await ownBattle(A, won), {});
    // From the help list: the success request, then the download.
    assert.deepEqual(await states('get_help_request.php', B, won), [['raid-own-2002', 2002, 3]]);
    const collected = await ask('special_event/raid/success_help_request.php', { ...B, room_name: 'raid-own-2002' }, won);
    assert.deepEqual(collected.help_request_data, {});
    const resent = await ask('special_event/raid/success_help_request.php', { ...B, room_name: 'raid-own-2002' }, won);
    assert.equal(resent.code, 1);
    assert.equal((await ask('battle/download_result.php', { ...B, ...FIGURES }, won)).return_scene, RAID_SCENE);
    assert.equal((await ask('battle/download_result.php', { ...B, ...FIGURES }, won)).return_scene, ENTRY_SCENE, 'once');
  } finally {
    await won.stop();
  }
});

test('two players in one raid battle both get its result: the owner may fight again, the helper\'s part stays', async () => {
  const made = await ask('battle/matching/make_room.php', { ...A, quest_kind: '9', quest_id: '901', difficulty: '0' });
  const room = made.room_data.room_name;
  const hostDownload = await ask('battle/download_host.php', {
    ...A, room_name: room, quest_id: '901', quest_kind: '9', random_boost: '0', quest_rule: '0', difficulty: '0', select_npc: {},
  });
  // Each player of a raid fights on its own clock.
  assert.equal(hostDownload.user_battle_data['0'].status.time_limit, '300');
  const host = await entered(A, room);
  host.emit('setHelpRequest', { room_name: room, organizer_avatar_id: '2001', help_request_kind: '8' });
  await host.message('onSocketSetHelpRequest');
  assert.deepEqual(await states('get_help_request.php', B), [[room, 2001, 0]]);
  assert.equal((await ask('special_event/raid/check_help_request.php', { ...B, organizer_avatar_id: '2001', help_request_kind: '8' })).code, 1);
  const joined = await ask('battle/set_confluence.php', { ...B, organizer_avatar_id: '2001' });
  // The room says it is a raid's, so the helper plays it with the others.
  assert.deepEqual([joined.confluence, joined.room_data.room_name, joined.room_data.quest_flg], [1, room, 2]);
  const guestDownload = await ask('battle/download_guest.php', { ...B, organizer_avatar_id: '2001', random_boost: '0', quest_flg: '2' });
  assert.deepEqual(Object.values(guestDownload.user_battle_data).map((m) => [m.avatar_id, m.status.time_limit]),
    [['2001', '300'], ['2002', '300']]);
  // The helper's notice of its joining hands the host the helper's record.
  const helper = await entered(B, room);
  helper.emit('confluenceNotice', { room_name: room, sort_id: '2', bc3: 'confluenceNotice', bc4: 'onSocketConfluenceNotice' });
  const notice = (await host.message('onSocketConfluenceNotice')).payload;
  assert.deepEqual([notice.avatar_id, notice.battle_avatar.avatar_id, notice.battle_avatar.sort_id, notice.battle_avatar.status.time_limit],
    ['2002', '2002', '2', '300']);
  const [hostResult, helperResult] = [await ask('battle/download_result.php', { ...A, ...FIGURES }),
    await ask('battle/download_result.php', { ...B, ...FIGURES })];
  for (const answer of [hostResult, helperResult]) {
    assert.equal(answer.code, 1);
    assert.equal(answer.return_scene, RAID_SCENE);
    assert.equal(Object.keys(answer.face_matching_bonus_data).length, 2, 'each met the other');
  }
  assert.deepEqual(await states('get_join_battle_help_request_data.php', A), [[room, 2001, 2]]);
  assert.deepEqual(await states('get_join_battle_help_request_data.php', B), [[room, 2001, 2]]);
  assert.equal((await ownBattle(A)).join_num, 2);
});

test('a raid result details the fight\'s own scores and adds their points to the standing once, however often it is asked', async () => {
  const made = await ask('battle/matching/make_room.php', { ...A, quest_kind: '9', quest_id: '901', difficulty: '0' });
  assert.equal((await ask('battle/download_host.php', {
    ...A, room_name: made.room_data.room_name, quest_id: '901', quest_kind: '9', random_boost: '0', quest_rule: '0', difficulty: '0', select_npc: {},
  })).code, 1);
  const fought = { damage: '4200', heal: '300', buff: '20', debuff: '10', damage_point: '84', heal_point: '6', buff_point: '2', debuff_point: '1' };
  const figures = { ...FIGURES, battle_point_data: { ...fought, other_battle_point_param: {} } };
  const before = (await ask('special_event/download_start.php', A)).special_event_data.raid_data.user_special_event_data;
  const first = await ask('battle/download_result.php', { ...A, ...figures });
  const again = await ask('battle/download_result.php', { ...A, ...figures });
  for (const answer of [first, again]) {
    const detail = answer.result_special_event_data.event_detail;
    assert.deepEqual([detail.damage_score, detail.support_score], [{ value: 4200, point: 84 }, { value: 330, point: 9 }]);
    assert.deepEqual([detail.total_point, detail.user_point], [93, before.point + 93]);
    assert.deepEqual([answer.rank_data.after_rank, answer.rank_data.after_exp], [first.rank_data.after_rank, first.rank_data.after_exp]);
  }
  const after = (await ask('special_event/download_start.php', A)).special_event_data.raid_data.user_special_event_data;
  assert.deepEqual([after.point, after.total_point], [before.point + 93, before.total_point + 93]);
  // The event screens the result returns to read the standing from the result itself.
  for (const answer of [first, again]) assert.deepEqual(answer.special_event_data.raid_data.user_special_event_data, after);
  assert.equal(after.norap, 3, 'the boss quest\'s fee of 2 taken from 5');
});

test('starting the boss quest\'s battle spends its Norap once, a resent start none; too little is refused', async () => {
  for (const [norap, expected] of [['5', [1, 1, 3]], ['1', [900, 900, 1]]]) {
    const seeded = await startDevserver({ args: ['--special-event', 'raid', '--raid-norap', norap] });
    try {
      const held = async () => (await ask('special_event/download_start.php', A, seeded)).special_event_data.raid_data.user_special_event_data.norap;
      await held();
      const made = await ask('battle/matching/make_room.php', { ...A, quest_kind: '9', quest_id: '901', difficulty: '0' }, seeded);
      const start = async () => (await ask('battle/download_host.php', {
        ...A, room_name: made.room_data.room_name, quest_id: '901', quest_kind: '9', random_boost: '0', quest_rule: '0', difficulty: '0', select_npc: {},
      }, seeded)).code;
      const codes = [await start(), await start()];
      assert.deepEqual([...codes, await held()], expected, norap);
    } finally {
      await seeded.stop();
    }
  }
});

test('fighting the own battle again spends its fee once; too little Norap is refused', async () => {
  for (const [norap, expected] of [['5', [1, 4, 4]], ['0', [900, 0, 0]]]) {
    const seeded = await startDevserver({ args: ['--special-event', 'raid', '--raid-own-battle', 'wait', '--raid-norap', norap] });
    try {
      const held = async () => (await ask('special_event/download_start.php', A, seeded)).special_event_data.raid_data.user_special_event_data.norap;
      await held();
      const first = await ask('battle/set_confluence.php', { ...A, organizer_avatar_id: '2001' }, seeded);
      const afterFirst = await held();
      await ask('battle/set_confluence.php', { ...A, organizer_avatar_id: '2001' }, seeded);
      assert.deepEqual([first.code, afterFirst, await held()], expected, norap);
    } finally {
      await seeded.stop();
    }
  }
});

test('a trade\'s item and equipment land in the holdings once, and the answer carries the owned equipment', async () => {
  const potions = async () => (Object.values((await ask('login/download_item.php', A)).user_item)
    .find((i) => i.item_id === 1) || { num: 0 }).num;
  const held = await potions();
  const traded = await ask('special_event/trade.php', { ...A, special_event_trade_id: '12' });
  assert.equal(traded.code, 1);
  assert.equal(traded.present_box_flg, 0);
  assert.equal(await potions(), held + 2);
  assert.ok(!('equipment_data' in traded), 'an item trade leaves the equipment alone');
  const owned = async () => Object.values((await ask('login/download_equip.php', A)).user_equipment);
  const before = await owned();
  const sword = await ask('special_event/trade.php', { ...A, special_event_trade_id: '11' });
  assert.equal(sword.present_box_flg, 0);
  assert.equal(await potions(), held + 2);
  const after = await owned();
  assert.equal(after.length, before.length + 1);
  const added = after.find((row) => !before.some((old) => old.u_id === row.u_id));
  assert.equal(added.name, '竜の剣');
  assert.equal(added.lv, 1);
  assert.deepEqual(Object.values(sword.equipment_data), after);
});
