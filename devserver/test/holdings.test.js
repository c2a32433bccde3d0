'use strict';
// The holdings control: what an avatar holds right now, read through the
// downloads the client would be answered, so that a purchase shows at once
// and a grant recorded in a ledger alone does not.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');

let server;
test.before(async () => {
  server = await startDevserver();
});
test.after(async () => {
  if (server) await server.stop();
});

const PLAYER = { own_id: '1002', avatar_id: '2002' };
const holdings = (id) => control(server, `holdings?avatar_id=${id}`);

test('an item purchase shows in the items and the stones it spent, as the downloads answer them', async () => {
  const before = await holdings(PLAYER.avatar_id);
  assert.equal(before.ok, true, before.error);
  const user = (await postApi(server, 'login/download_user.php', PLAYER)).opened.value.avatar_data;
  assert.equal(before.avatar.money, user.money);
  assert.equal(before.avatar.rank, user.rank);
  assert.equal(before.stones, user.purchase_point + user.give_point);
  assert.equal(before.items['7'].num, 3);
  assert.equal(typeof Object.values(before.equipment)[0].lv, 'number');

  const bought = (await postApi(server, 'shop/buy_item.php', { ...PLAYER, item_id: '31', request_key: 'key-hold-0001' }))
    .opened.value;
  assert.equal(bought.code, 1);
  const after = await holdings(PLAYER.avatar_id);
  assert.equal(after.items['7'].num, 6);
  assert.equal(after.stones, bought.avatar_data.purchase_point + bought.avatar_data.give_point);
  assert.ok(after.stones < before.stones);
});

test('a bad or unknown avatar id is refused', async () => {
  for (const [id, status] of [['', 400], ['abc', 400], ['0', 400], ['1%20OR%201', 400], ['999999', 404]]) {
    const res = await holdings(id);
    assert.equal(res.ok, false, id);
    assert.equal(res.status, status, id);
  }
});

test('the partner, guild battle, special event and chip counters are what their downloads answer, and move with them', async () => {
  await control(server, 'reset', { state: true });
  const value = async (path, extra = {}) => (await postApi(server, path, { ...PLAYER, ...extra })).opened.value;
  const before = await holdings(PLAYER.avatar_id);
  assert.equal(before.ok, true, before.error);
  assert.equal(before.partner.now_pc, (await value('partner/download_start.php')).user_partner.now_pc);
  assert.equal(before.partner_battle.total_pp, (await value('partner/battle/download_battle.php')).partner_battle_data.total_pp);
  const chips = (await value('gacha/download_gacha_start.php', { chk: {} })).event_chip;
  assert.deepEqual(before.chips, chips);
  assert.equal(before.event_gacha.chip, chips[String(before.event_gacha.special_event_id)]);
  const kinds = (await value('special_event/download_start.php')).special_event_data;
  assert.equal(before.special_event.running, 1);
  assert.equal(before.special_event.point, kinds[before.special_event.kind].user_special_event_data.total_point);

  const traded = await value('partner/entry/trade.php', { partner_trade_id: '6', present_flg: '0', trade_cnt_before: '0' });
  assert.equal(traded.code, 1);
  assert.equal((await holdings(PLAYER.avatar_id)).partner.now_pc, traded.user_partner.now_pc);
  assert.ok(traded.user_partner.now_pc < before.partner.now_pc);
});

test('a guild member holds its guild battle standing; a multi-difficulty event counts the chips the gachas hold', async () => {
  const multi = await startDevserver({ args: ['--special-event', 'difficulty_multi', '--guild-master'] });
  try {
    const master = { own_id: '1001', avatar_id: '2001' };
    assert.equal((await control(multi, `holdings?avatar_id=${PLAYER.avatar_id}`)).guild_battle, undefined, 'in no guild');
    const held = await control(multi, `holdings?avatar_id=${master.avatar_id}`);
    assert.equal(held.ok, true, held.error);
    const battle = (await postApi(multi, 'guild/battle/download_battle.php', master)).opened.value;
    assert.equal(held.guild_battle.total_gp, battle.user_guild_battle_data.total_gp);
    const event = held.special_event;
    assert.equal(event.kind, 'difficulty_multi_data');
    const kinds = (await postApi(multi, 'special_event/download_start.php', PLAYER)).opened.value.special_event_data;
    const login = (await postApi(multi, 'login/download_event_quest.php', PLAYER)).opened.value.special_event_data;
    const chips = (await postApi(multi, 'gacha/download_gacha_start.php', { ...PLAYER, chk: {} })).opened.value.event_chip;
    // One record of the event's chips: the event downloads and the gacha's agree.
    assert.equal(kinds.difficulty_multi_data.user_special_event_data.chip, chips[String(event.special_event_id)]);
    assert.equal(login.difficulty_multi_data.user_special_event_data.chip, chips[String(event.special_event_id)]);
    assert.equal(event.chip, chips[String(event.special_event_id)]);
    assert.ok(event.chip > 0);
  } finally {
    await multi.stop();
  }
});

test('every answer shows the avatar as its records hold it: the slots\' rank and strength, a partner\'s strength, the outfit\'s clothes', async () => {
  await control(server, 'reset', { state: true });
  const value = async (path, params = PLAYER) => (await postApi(server, path, params)).opened.value;
  const ranked = await value('battle/download_result.php', {
    ...PLAYER, clear_time: '120', dead_num: '0', coop_flg: { 1: '1' }, burst_defence_cnt: '0', tag_summon_cnt: '0',
    battle_point_data: { damage: '1', heal: '0', buff: '0', debuff: '0', damage_point: '2', heal_point: '0', buff_point: '0',
      debuff_point: '0', other_battle_point_param: {} },
  });
  assert.equal(ranked.code, 1);
  const user = await value('login/download_user.php');
  const { rank } = user.avatar_data;
  assert.ok(rank > 3, `ranked up to ${rank}`);
  const own = Object.values(user.avatar_slot_data).find((slot) => slot.avatar_id === Number(PLAYER.avatar_id));
  const support = (await value('supportMenu/get_avatar_data.php', { own_id: PLAYER.own_id })).avatar_slot_data;
  const menuOwn = Object.values(support).find((slot) => slot.avatar_id === Number(PLAYER.avatar_id));
  assert.equal(own.rank, rank);
  assert.equal(menuOwn.rank, rank);
  assert.equal(menuOwn.total_point, own.total_point);
  assert.equal(menuOwn.name, user.avatar_data.name);
  // Each slot carries the look its bust is drawn from: the avatar's own.
  assert.deepEqual(own.appear_data, user.avatar_appearance);
  assert.deepEqual(menuOwn.appear_data, user.avatar_appearance);

  const pair = (await value('partner/download_start.php')).partner_data;
  const me = [pair.request_user, pair.invite_user].find((m) => m.avatar_id === Number(PLAYER.avatar_id));
  assert.equal(me.total_point, own.total_point);
  assert.ok(Object.keys(me.avatar_appear_data).length > 0, 'a partner member wears a look');

  // The outfit wears the worn main weapon and clothes (and the clothes' shoes).
  const look = user.avatar_appearance;
  const outfit = user.avatar_appearance_foppery;
  assert.deepEqual([outfit.weapon, outfit.clothes, outfit.shoes], [look.weapon, look.clothes, look.shoes]);
  assert.ok(outfit.weapon > 0 && outfit.clothes > 0);
  const uids = outfit.u_id_list.split(':').map(Number);
  assert.ok(uids[7] > 0 && uids[8] > 0 && uids[9] === uids[8], outfit.u_id_list);
});
