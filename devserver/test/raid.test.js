'use strict';
// The raid: the trade spends its price once per trade and moves the line's
// level, and is refused outside the trade period; a rescue request sent in
// one battle room shows in another player's list, whose check joins it;
// success and failure end that part, and a request nobody holds answers
// QUEST_END.
const test = require('node:test');
const assert = require('node:assert/strict');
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
});

test('a trade spends its price, moves the level once the stock is used, and refuses what it cannot do', async () => {
  const trade = (id) => ask('special_event/trade.php', { ...A, special_event_trade_id: id });
  const first = await trade('11');
  assert.equal(first.code, 1);
  assert.equal(first.user_special_event_data.point, 200);
  assert.deepEqual(first.user_special_event_trade_data['0'], { trade_kind: 1, id: 11, cnt: 0, lv: 1 });
  assert.equal(first.present_box_flg, 1);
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
