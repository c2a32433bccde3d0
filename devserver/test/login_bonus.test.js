'use strict';
// The once-a-day login bonus check: one grant per server day (Japan time),
// the day turned by the time offset, and its refusals.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDevserver, postApi, control } = require('../testing/harness');
const { japanDay, japanText } = require('../lib/loginBonus');

let server;
test.before(async () => {
  server = await startDevserver({ args: ['--login-bonus'] });
});
test.after(async () => {
  if (server) await server.stop();
});

const known = { own_id: '1001', avatar_id: '2001' };
const flags = { last_login_update_flg: 1, not_ver_chk: 0, not_mainte_chk: 0, boost_stock_rcver_update_flg: 0 };
const ask = async (params) => (await postApi(server, 'login_bonus/login_bonus_check.php', params)).opened.value;

// The offset that puts the server clock at noon (Japan time) `days` after
// today's, far from a day's turn whatever the machine's clock reads.
function noonOffset(days) {
  const now = Math.floor(Date.now() / 1000);
  return (japanDay(now) + days) * 86400 + 12 * 3600 - 9 * 3600 - now;
}

test('the first check of a server day grants once; the next day, and a missed one, turn the counts', async () => {
  try {
    await control(server, 'settings', { time_offset: noonOffset(0) });
    const first = await ask({ ...known, ...flags });
    assert.equal(first.code, 1);
    assert.match(first.last_login_date, /^\d{4}-\d{2}-\d{2} 1[12]:\d{2}:\d{2}$/);
    assert.equal(first.login_bonus.login_bonus_normal.login_cnt, 1);
    assert.equal(Object.keys(first.login_bonus.login_bonus_normal.bonus_content).length, 7);
    assert.equal(first.login_bonus.login_bonus_total.login_cnt, 10);
    assert.equal(first.login_bonus.login_bonus_total.bonus_content.reward_num, 5);

    // A resend after a lost answer or a second device the same day: the
    // date and the day's bonus again, granted once.
    const again = await ask({ ...known, ...flags });
    assert.equal(again.code, 1);
    assert.deepEqual(again.login_bonus, first.login_bonus);
    assert.equal(again.last_login_date.slice(0, 10), first.last_login_date.slice(0, 10));

    await control(server, 'settings', { time_offset: noonOffset(1) });
    const next = await ask({ ...known, ...flags });
    assert.equal(next.login_bonus.login_bonus_normal.login_cnt, 2);
    assert.equal(next.login_bonus.login_bonus_total.login_cnt, 11);
    assert.deepEqual(next.login_bonus.login_bonus_total.bonus_content, {});

    await control(server, 'settings', { time_offset: noonOffset(3) });
    const afterAGap = await ask({ ...known, ...flags });
    assert.equal(afterAGap.login_bonus.login_bonus_normal.login_cnt, 1);
    assert.equal(afterAGap.login_bonus.login_bonus_total.login_cnt, 12);
  } finally {
    await control(server, 'settings', { time_offset: 0 });
  }
});

test('the check is refused without its flags, with the update flag off, or for an avatar of someone else', async () => {
  const { not_mainte_chk: _, ...missing } = flags;
  const cases = [
    ['a missing flag', { ...known, ...missing }, 900],
    ['the update flag off', { ...known, ...flags, last_login_update_flg: 0 }, 900],
    ['a foreign avatar', { ...known, ...flags, avatar_id: '999999' }, 14],
  ];
  for (const [name, params, code] of cases) {
    const answer = await ask(params);
    assert.equal(answer.code, code, name);
    assert.equal(answer.login_bonus, undefined, name);
  }
});

test('the Japan-time text of an instant', () => {
  assert.equal(japanText(0), '1970-01-01 09:00:00');
  assert.equal(japanText(15 * 3600), '1970-01-02 00:00:00');
  assert.equal(japanDay(15 * 3600 - 1), 0);
  assert.equal(japanDay(15 * 3600), 1);
});

test('the day\'s rewards land in the holdings once: the answer carries them, a resend adds nothing', async () => {
  const own = await startDevserver({ args: ['--login-bonus'] });
  const check = async () => (await postApi(own, 'login_bonus/login_bonus_check.php', { ...known, ...flags })).opened.value;
  const user = async () => (await postApi(own, 'login/download_user.php', known)).opened.value.avatar_data;
  try {
    const before = await user();
    await control(own, 'settings', { time_offset: noonOffset(0) });
    // Day 1 of the week gives 1,000 gold; the tenth login in all, 5 stones.
    const first = await check();
    const avatar = first.appli_update_data.appli_update_avatar;
    assert.equal(avatar.money, Number(before.money) + 1000);
    assert.equal(avatar.give_point, Number(before.give_point) + 5);
    const again = await check();
    assert.deepEqual(again.appli_update_data, first.appli_update_data);
    const after = await user();
    assert.deepEqual([after.money, after.give_point], [avatar.money, avatar.give_point]);
  } finally {
    await own.stop();
  }
});
