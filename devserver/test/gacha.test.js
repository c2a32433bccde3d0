'use strict';
// "gacha/", "event_gacha/" and "recycle_trade/": the start request's check
// strings, draws and exchanges that happen once per check string, and the
// holdings they change.
const test = require('node:test');
const assert = require('node:assert/strict');
const {
  startDevserver, postApi, control, request,
} = require('../testing/harness');

let server;
test.beforeEach(async () => {
  server = await startDevserver();
});
test.afterEach(async () => {
  if (server) await server.stop();
});

const known = { own_id: '1001', avatar_id: '2001' };
const ask = async (path, params) => (await postApi(server, path, { ...known, ...params })).opened.value;
const start = (chk = {}) => ask('gacha/download_gacha_start.php', { chk });
const run = (params) => ask('gacha/gacha_run.php', { chk: {}, ...params });

function gachaOf(answer, id) {
  return Object.values(answer.gacha_data).find((g) => g.gacha_id === id);
}

test('the start answers in full what the check strings do not match, and chk_ok for the rest', async () => {
  const first = await start();
  assert.equal(first.code, 1);
  assert.deepEqual(Object.values(first.gacha_data).map((g) => g.gacha_id), [11, 12, 13, 5]);
  assert.equal(gachaOf(first, 11).once.check_str, 'g11-once-0');
  assert.equal(gachaOf(first, 12).pickup[0][0].type, 1);
  assert.equal(first.recycle_trade_data.contents[1].u_id, 301);
  assert.equal(first.gacha_common_data.caution_title[0], 'ご注意');
  assert.deepEqual(first.event_chip, { 5: 350 });
  assert.equal(first.gacha_footer_data.event_gacha_price, 100);
  const again = await start(first.chk_data);
  assert.deepEqual(again.chk_data, {});
  assert.deepEqual(Object.values(again.gacha_data), [11, 12, 13, 5].map((id) => ({ gacha_id: id, chk_ok: 1 })));
  assert.deepEqual(again.recycle_trade_data, { chk_ok: 1 });
  assert.deepEqual(again.gacha_common_data, { chk_ok: 1 });
  for (const chk of [undefined, 'x', 7, null]) {
    assert.equal((await ask('gacha/download_gacha_start.php', { chk })).code, 900, String(chk));
  }
});

test('a draw charges once; its resend answers the first result and a made-up check string is refused', async () => {
  const single = { gacha_id: '11', multi_flg: '0', check_str: 'g11-once-0', ticket_id: '' };
  const drawn = await run(single);
  assert.equal(drawn.code, 1);
  assert.equal(drawn.gacha_run_result.price_kind, 1);
  assert.equal(Object.keys(drawn.gacha_run_result.hit_items).length, 1);
  // 10 free and 50 paid stones; the free ones go first.
  assert.equal(drawn.avatar_data.give_point, 5);
  assert.equal(drawn.avatar_data.purchase_point, 50);
  assert.notEqual(drawn.gacha_data.once.check_str, 'g11-once-0');
  const resent = await run(single);
  assert.deepEqual(resent, drawn);
  const ledger = (await control(server, 'grants')).grants['2001'];
  const grants = ledger.filter((g) => g.source === 'gacha/11');
  assert.equal(grants.length, 1);
  // The stones it spent, once.
  assert.deepEqual(ledger.filter((g) => g.source === 'stones').map((g) => g.spent), [{ price_kind: 1, stones: 5 }]);
  const stale = await run({ ...single, check_str: 'made-up' });
  assert.equal(stale.relode_err, true);

  const multi = await run({ gacha_id: '11', multi_flg: '1', check_str: 'g11-multi-0', ticket_id: '' });
  assert.equal(Object.keys(multi.gacha_run_result.hit_items).length, 11);
  assert.equal(multi.avatar_data.give_point + multi.avatar_data.purchase_point, 5);
  const broke = await run({ gacha_id: '11', multi_flg: '1', check_str: multi.gacha_data.multi.check_str, ticket_id: '' });
  assert.equal(broke.error, 'not_enough');
});

test('a ticket draw names its ticket, takes it, and the item download shows the count', async () => {
  const draw = { gacha_id: '12', multi_flg: '0', check_str: 'g12-once-0' };
  assert.equal((await run({ ...draw, ticket_id: '' })).error, 'bad_ticket_id');
  assert.equal((await run({ ...draw, ticket_id: 6 })).error, 'bad_ticket_id');
  const drawn = await run({ ...draw, ticket_id: 5 });
  assert.equal(drawn.code, 1);
  assert.equal(Object.values(drawn.user_item).find((i) => i.item_id === 5).num, 1);
  const items = await ask('login/download_item.php', {});
  assert.equal(Object.values(items.user_item).find((i) => i.item_id === 5).num, 1);
});

test('an event draw flips bit 30 of its id, takes chips and resets the emptied box', async () => {
  const bad = [
    { gacha_id: '5', multi_flg: '0', check_str: 'g5-once-0' },
    { gacha_id: '1073741829', multi_flg: '0', check_str: 'g5-once-0', ticket_id: '' },
  ];
  for (const params of bad) assert.equal((await ask('event_gacha/gacha_run.php', { chk: {}, ...params })).code, 900);
  assert.equal((await run({ gacha_id: '1073741829', multi_flg: '0', check_str: 'g5-once-0', ticket_id: '' })).code, 900);
  const first = await ask('event_gacha/gacha_run.php', { chk: {}, gacha_id: '1073741829', multi_flg: '0', check_str: 'g5-once-0' });
  assert.equal(first.code, 1);
  assert.equal(first.gacha_data.gacha_id, 5);
  assert.equal(first.gacha_data.rest_sum, 2);
  assert.deepEqual(first.event_chip, { 5: 250 });
  const second = await ask('event_gacha/gacha_run.php', {
    chk: {}, gacha_id: '1073741829', multi_flg: '0', check_str: first.gacha_data.once.check_str,
  });
  assert.deepEqual(second.event_chip, { 5: 150 });
  assert.equal(second.gacha_run_result.event_box_flg, 0);
  const last = await ask('event_gacha/gacha_run.php', {
    chk: {}, gacha_id: '1073741829', multi_flg: '0', check_str: second.gacha_data.once.check_str,
  });
  assert.equal(last.gacha_run_result.event_box_flg, 1, 'the last item empties the box, which is reset');
  assert.equal(last.gacha_data.rest_sum, 3);
  const short = await ask('event_gacha/gacha_run.php', {
    chk: {}, gacha_id: '1073741829', multi_flg: '0', check_str: last.gacha_data.once.check_str,
  });
  assert.equal(short.error, 'not_enough');
});

test('malformed draws are refused and change nothing', async () => {
  const cases = [{}, { gacha_id: '11' }, { gacha_id: 'x', multi_flg: '0', check_str: 'a', ticket_id: '' },
    { gacha_id: '11', multi_flg: '2', check_str: 'g11-once-0', ticket_id: '' },
    { gacha_id: '13', multi_flg: '1', check_str: 'g13-multi-0', ticket_id: '' },
    { gacha_id: '99', multi_flg: '0', check_str: 'g99-once-0', ticket_id: '' },
    { gacha_id: '11', multi_flg: '0', check_str: '', ticket_id: '' },
    { gacha_id: '11', multi_flg: '0', check_str: 'g11-once-0', ticket_id: '', chk: 'x' }];
  for (const params of cases) assert.equal((await run(params)).code, 900, JSON.stringify(params));
  const fine = await run({ gacha_id: '11', multi_flg: '0', check_str: 'g11-once-0', ticket_id: '' });
  assert.equal(fine.code, 1);
});

test('an exchange takes recycle points once, counts the stock down and turns the line-up', async () => {
  const first = await start();
  const offer = first.recycle_trade_data.contents[1];
  assert.equal((await ask('recycle_trade/trade_conf.php', { u_id: 301 })).code, 900);
  assert.equal((await ask('recycle_trade/trade_conf.php', { u_id: '999', check_str: 'x' })).code, 900);
  const traded = await ask('recycle_trade/trade_conf.php', { u_id: '301', check_str: offer.check_str });
  assert.equal(traded.code, 1);
  assert.equal(traded.avatar_data.recycle_pt, 200);
  assert.equal(traded.recycle_trade_data.contents[1].user_stock, 2);
  assert.equal(traded.result_reward_data.reward_name, 'ガチャチケット');
  assert.equal(Object.values(traded.reward_update.user_item).find((i) => i.item_id === 5).num, 3);
  assert.deepEqual(await ask('recycle_trade/trade_conf.php', { u_id: '301', check_str: offer.check_str }), traded);
  const stale = await ask('recycle_trade/trade_conf.php', { u_id: '301', check_str: 'made-up' });
  assert.equal(stale.relode_err, true);
  const later = await start(first.chk_data);
  assert.equal(later.recycle_trade_data.contents[1].user_stock, 2, 'the changed line-up comes in full');
});

test('the banner packs lie at the API host root, beside app/', async () => {
  const base = server.info.api.http_base_url.replace(/app\/$/, '');
  const pack = await request(`${base}img/gacha/banner/11.zip`);
  assert.equal(pack.status, 200);
  assert.equal((await request(`${base}img/gacha/banner/99.zip`)).status, 404);
  assert.equal((await request(`${base}img/gacha/banner/../../sysFiles/ReCaDa.plist`)).status, 404);
});

test('under --gacha-period-over every draw is refused with both flags and charges nothing', async () => {
  const other = await startDevserver({ args: ['--gacha-period-over'] });
  try {
    const askOther = async (path, params) => (await postApi(other, path, { ...known, ...params })).opened.value;
    const refused = await askOther('gacha/gacha_run.php',
      { chk: {}, gacha_id: '11', multi_flg: '0', check_str: 'g11-once-0', ticket_id: '' });
    assert.equal(refused.code, 900);
    assert.equal(refused.time_err, true);
    assert.equal(refused.relode_err, true);
    const event = await askOther('event_gacha/gacha_run.php',
      { chk: {}, gacha_id: '1073741829', multi_flg: '0', check_str: 'g5-once-0' });
    assert.equal(event.time_err, true);
    assert.equal(((await control(other, 'grants')).grants['2001'] || []).length, 0);
    // Malformed parameters are still refused as such.
    assert.equal((await askOther('gacha/gacha_run.php', { chk: {}, gacha_id: 'x', multi_flg: '0' })).error, 'bad_gacha_id');
  } finally {
    await other.stop();
  }
});

test('under --gacha-banner the lobby download carries one banner leading to the gacha top', async () => {
  const other = await startDevserver({ args: ['--gacha-banner'] });
  try {
    const res = await postApi(other, 'login/download_lobby.php', known);
    const banners = Object.values(res.opened.value.info_banner_data);
    assert.equal(banners.length, 1);
    assert.equal(banners[0].scene_id, 1);
  } finally {
    await other.stop();
  }
});

test('the contents list groups the pool by rarity; an event box is asked for with its flipped id and event_flg', async () => {
  const contents = (params) => ask('gacha/download_gacha_contents.php', params);
  const standard = await contents({ gacha_id: 11 });
  assert.equal(standard.code, 1);
  assert.deepEqual(Object.keys(standard.gacha_contents).sort(), ['1', '2', '3']);
  assert.equal(standard.gacha_contents[3][0].reward_name, '復活薬');
  assert.equal(standard.gacha_contents[3][0].gacha_rate, '33.3');
  const box = await contents({ gacha_id: 5 ^ 0x40000000, event_flg: 1 });
  assert.equal(box.gacha_contents[1].length, 2);
  for (const bad of [{}, { gacha_id: 'x' }, { gacha_id: -1 }, { gacha_id: 5 }, { gacha_id: 11, event_flg: 1 },
    { gacha_id: 5 ^ 0x40000000, event_flg: 2 }, { gacha_id: 99 }]) {
    assert.equal((await contents(bad)).code, 900, JSON.stringify(bad));
  }
});

test('a box reset refills the box once; its resend answers the first answer and resets nothing', async () => {
  const eventId = String(5 ^ 0x40000000);
  const drawn = await ask('event_gacha/gacha_run.php', { chk: {}, gacha_id: eventId, multi_flg: '0', check_str: 'g5-once-0' });
  assert.equal(drawn.gacha_data.rest_sum, 2);
  const checkStr = drawn.gacha_data.once.check_str;
  const reset = await ask('event_gacha/gacha_reset.php', { gacha_id: eventId, check_str: checkStr });
  assert.equal(reset.code, 1);
  assert.equal(reset.event_gacha_data.rest_sum, 3);
  const again = await ask('event_gacha/gacha_run.php', {
    chk: {}, gacha_id: eventId, multi_flg: '0', check_str: reset.event_gacha_data.once.check_str,
  });
  assert.equal(again.gacha_data.rest_sum, 2);
  assert.deepEqual(await ask('event_gacha/gacha_reset.php', { gacha_id: eventId, check_str: checkStr }), reset);
  const list = await ask('gacha/download_gacha_contents.php', { gacha_id: 5 ^ 0x40000000, event_flg: 1 });
  assert.deepEqual(list.gacha_contents[1].map((p) => p.gacha_rest_num), [0, 1], 'the resend reset nothing');
  assert.equal((await ask('event_gacha/gacha_reset.php', { gacha_id: eventId, check_str: 'made-up' })).relode_err, true);
  for (const bad of [{ check_str: checkStr }, { gacha_id: eventId }, { gacha_id: '5', check_str: checkStr },
    { gacha_id: String(11 ^ 0x40000000), check_str: 'g11-once-0' }]) {
    assert.equal((await ask('event_gacha/gacha_reset.php', bad)).code, 900, JSON.stringify(bad));
  }
});

test('the login\'s avatar data holds the recycle points the exchanges take, and --recycle-points sets where they start', async () => {
  const user = async (target) => (await postApi(target, 'login/download_user.php', known)).opened.value.avatar_data;
  assert.equal((await user(server)).recycle_pt, 300);
  const offer = (await start()).recycle_trade_data.contents[2];
  await ask('recycle_trade/trade_conf.php', { u_id: '302', check_str: offer.check_str });
  assert.equal((await user(server)).recycle_pt, 250);
  const other = await startDevserver({ args: ['--recycle-points=0'] });
  try {
    assert.equal((await user(other)).recycle_pt, 0);
    const lineUp = (await postApi(other, 'gacha/download_gacha_start.php', { ...known, chk: {} })).opened.value;
    const refused = (await postApi(other, 'recycle_trade/trade_conf.php',
      { ...known, u_id: '302', check_str: lineUp.recycle_trade_data.contents[2].check_str })).opened.value;
    assert.equal(refused.code, 900);
  } finally {
    await other.stop();
  }
});

test('an exchange\'s gold lands in the avatar\'s money once, and the next downloads hold it', async () => {
  const money = async () => (await ask('login/download_user.php', {})).avatar_data.money;
  const before = await money();
  const offer = (await start()).recycle_trade_data.contents[2];
  const traded = await ask('recycle_trade/trade_conf.php', { u_id: '302', check_str: offer.check_str });
  assert.equal(traded.code, 1);
  assert.equal(traded.avatar_data.money, before + 1000);
  assert.deepEqual(await ask('recycle_trade/trade_conf.php', { u_id: '302', check_str: offer.check_str }), traded);
  assert.equal(await money(), before + 1000, 'the resend');
});

test('what a draw hits lands in the holdings once: the answer and the downloads show it, a resend adds nothing', async () => {
  const items = (answer, id) => (Object.values(answer.user_item).find((i) => i.item_id === id) || { num: 0 }).num;
  const single = { gacha_id: '11', multi_flg: '0', check_str: 'g11-once-0', ticket_id: '' };
  // The pool's first prize is a clock (item 7), of which the fixture holds 3.
  const clock = await run(single);
  assert.equal(clock.gacha_run_result.hit_items[0].reward_u_id, 7);
  assert.equal(items(clock, 7), 4);
  assert.equal(items(await run(single), 7), 4, 'the resend');
  // The second is 500 gold on the fixture's 1,200; the third a first revive potion (item 1).
  const gold = await run({ ...single, check_str: clock.gacha_data.once.check_str });
  assert.equal(gold.avatar_data.money, 1700);
  const potion = await run({ ...single, check_str: gold.gacha_data.once.check_str });
  assert.equal(items(potion, 1), 1);
  assert.equal(Object.values(potion.user_item).find((i) => i.item_id === 1).name, '復活薬');
  assert.equal(potion.avatar_data.money, 1700);
  const owned = await ask('login/download_item.php', {});
  assert.deepEqual([items(owned, 7), items(owned, 1), items(owned, 5)], [4, 1, 2]);
  assert.equal((await ask('login/download_user.php', {})).avatar_data.money, 1700);
});
