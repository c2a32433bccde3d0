'use strict';
// The profile and letter endpoints over the fixture world: changes land in
// the avatar data the next answers and logins carry, texts are refused by
// the stand-in's rules, and a letter goes from one known player to another.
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

const MINA = { own_id: '1001', avatar_id: '2001' };
const TWO = { own_id: '1002', avatar_id: '2002' };

async function answer(endpoint, params) {
  const res = await postApi(server, endpoint, params, { userAgent: 'ua-pl' });
  assert.equal(res.status, 200);
  return res.opened.value;
}

test('profile changes are answered in the avatar data and reach the next login download', async () => {
  const named = await answer('status/set_avatar_name.php', { ...MINA, name: 'ユナ' });
  assert.equal(named.code, 1);
  assert.equal(named.avatar_data.name, 'ユナ');
  assert.equal(named.avatar_slot_data['1'].name, 'ユナ');
  assert.equal((await answer('status/birth_view_change.php', { ...MINA, birth_view_flg: 1 })).avatar_data.birth_view_flg, 1);
  // The flag is an integer: a text is refused.
  assert.equal((await answer('status/birth_view_change.php', { ...MINA, birth_view_flg: '1' })).code, 900);
  assert.equal((await answer('status/set_login_time.php', { ...MINA, login_time: '3' })).avatar_data.usual_login_time, 3);
  assert.equal((await answer('status/set_voice.php', { ...MINA, voice_id: '2' })).avatar_data.voice_id, 2);
  assert.equal((await answer('status/set_voice.php', { ...MINA, voice_id: '99' })).code, 900);
  const login = await answer('login/download_user.php', MINA);
  assert.equal(login.avatar_data.name, 'ユナ');
  const other = await answer('status/get_other_status.php', { ...TWO, get_own_id: '0', get_avatar_id: '2001' });
  assert.equal(other.status_data.name, 'ユナ');
  assert.equal(other.status_data.birthday, '2000-04-01');
  assert.match(other.status_data.last_login_date, /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
  assert.equal(other.guardian_data.avatar_id, 2001);
  assert.equal(other.guardian_data.main_flg, 1);
  assert.equal(other.guardian_data.name.length > 0, true);
  assert.deepEqual(Object.keys(other).filter((k) => k.endsWith('_data')).sort(),
    ['appear_data', 'avatar_equip_data', 'equip_data', 'guardian_data', 'partner_data', 'status_data']);
  assert.equal((await answer('status/get_other_status.php', { ...TWO, get_own_id: '0', get_avatar_id: '9999' })).code, 14);
  // A peer the rooms announce, unchanged, shows the rooms' name and the login's rank.
  const peer = await answer('status/get_other_status.php', { ...MINA, get_own_id: '0', get_avatar_id: '2002' });
  assert.equal(peer.status_data.name, 'リオ');
  assert.equal(peer.status_data.rank, 3);
});

test('free texts get the input-error codes of the stand-in rules', async () => {
  const cases = [
    ['status/set_avatar_name.php', { name: '' }, 11],
    ['status/set_avatar_name.php', { name: 'あいうえおかきくけこさ' }, 13],
    ['status/set_avatar_name.php', { name: 'NGWORD' }, 10],
    ['status/set_comment.php', { comment: 'よろしく#nね' }, 1],
    ['status/set_comment.php', { comment: '\\' }, 900],
  ];
  for (const [endpoint, params, code] of cases) {
    assert.equal((await answer(endpoint, { ...TWO, ...params })).code, code, JSON.stringify(params));
  }
});

test('a slot opens once for its stones; status points and the notice word', async () => {
  assert.deepEqual(Object.keys((await answer('login/download_user.php', MINA)).avatar_slot_data), ['1']);
  const opened = await answer('status/release_avatar_slot.php', { ...MINA, slot_id: '2' });
  assert.equal(opened.code, 1);
  assert.deepEqual(Object.keys(opened.avatar_slot_data), ['1', '2']);
  assert.equal(opened.avatar_slot_data['2'].release_rank, 0);
  assert.equal(opened.avatar_slot_data['2'].avatar_id, 0);
  assert.equal(opened.avatar_data.give_point + opened.avatar_data.purchase_point, 10);
  // The same purchase again (a retry after a lost answer) is answered alike and charges nothing.
  const again = await answer('status/release_avatar_slot.php', { ...MINA, slot_id: '2' });
  assert.equal(again.code, 1);
  assert.deepEqual(again.avatar_slot_data, opened.avatar_slot_data);
  assert.equal(again.avatar_data.give_point + again.avatar_data.purchase_point, 10);
  assert.deepEqual(Object.keys((await answer('login/download_user.php', MINA)).avatar_slot_data), ['1', '2']);
  // A slot holding an avatar, and numbers out of range, are refused.
  for (const slot of ['1', '0', '4', 'x']) {
    assert.equal((await answer('status/release_avatar_slot.php', { ...MINA, slot_id: slot })).code, 900, slot);
  }
  const points = await answer('status_point/status_point_update.php',
    { ...MINA, weapon_point: '3', clothes_point: '1', acc_point: '1', patron_point: '0' });
  assert.equal(points.avatar_data.status_point, 5);
  assert.equal(points.avatar_data.status_pt, 5, 'under the key the client reads');
  assert.equal(points.avatar_data.weapon_cost, 12 + 3, "the world's cost and the points");
  assert.equal(points.avatar_data.acc_cost, 8 + 1, 'the accessory cost under the key the client reads');
  assert.equal((await answer('status_point/status_point_update.php',
    { ...MINA, weapon_point: '6', clothes_point: '0', acc_point: '0', patron_point: '0' })).code, 900);
  assert.equal((await answer('emphais/emphais_read.php', { ...MINA, emphais_kind: '2' })).code, 1);
  assert.equal((await answer('emphais/emphais_read.php', { ...MINA, emphais_kind: '40' })).code, 900);
  const stamps = await answer('status/update_favorite_chat_stamp.php',
    { ...MINA, update_favorite_data: { 2: { 1: '7' } }, delete_favorite_data: {} });
  assert.equal(stamps.favorite_chat_stamp['2_1'].chat_stamp_id, 7);
  assert.equal((await answer('status/update_favorite_chat_stamp.php',
    { ...MINA, update_favorite_data: { 1: { 1: '7' } }, delete_favorite_data: {} })).code, 900);
});

test('a letter goes from one player to another and is read, protected and deleted there', async () => {
  const letter = {
    item_id: '41', title: '春の便り', content: '<root>¥a¥</root>', recieve_own_id: '1002', recieve_avatar_id: '2002',
    check_content: 'こんにちは{br}またね',
  };
  const sent = await answer('letter/letter_send.php', { ...MINA, ...letter });
  assert.equal(sent.code, 1);
  assert.equal(Object.values(sent.user_letter_send_history)[0].recieve_avatar_id, 2002);
  assert.equal(Object.values(sent.user_item).find((i) => i.item_id === 41).num, 2);
  const inbox = await answer('letter/letter_inbox_recieve.php', { ...TWO, letter_inbox_cnt_check_flg: 1 });
  const [received] = Object.values(inbox.user_letter_inbox);
  assert.equal(received.send_avatar_id, 2001);
  assert.equal(received.content, '<root>¥a¥</root>');
  assert.equal(inbox.letter_inbox_unread_cnt.unread_cnt, 1);
  const uId = String(received.u_id);
  assert.equal((await answer('letter/letter_inbox_read_connect.php', { ...TWO, u_id: uId })).user_letter_inbox[uId].read_flg, 1);
  assert.equal((await answer('letter/letter_inbox_protect_change.php', { ...TWO, u_id: uId })).user_letter_inbox[uId].protect_flg, 1);
  // A protected letter stays; once released it goes.
  assert.ok((await answer('letter/letter_inbox_delete.php', { ...TWO, delete_id_list: uId })).user_letter_inbox[uId]);
  await answer('letter/letter_inbox_protect_change.php', { ...TWO, u_id: uId });
  assert.deepEqual((await answer('letter/letter_inbox_delete.php', { ...TWO, delete_id_list: uId })).user_letter_inbox, {});
  assert.equal((await answer('letter/letter_inbox_delete.php', { ...TWO, delete_id_list: '1,x' })).code, 900);
});

test('every send delivers a letter and spends a sheet, and the user download answers the sent history', async () => {
  const letter = {
    item_id: '41', title: '再送', content: '<root>¥b¥</root>', recieve_own_id: '1002', recieve_avatar_id: '2002',
    check_content: 'もう一度',
  };
  const before = Object.values((await answer('letter/letter_inbox_recieve.php', TWO)).user_letter_inbox).length;
  const first = await answer('letter/letter_send.php', { ...MINA, ...letter });
  const again = await answer('letter/letter_send.php', { ...MINA, ...letter });
  assert.equal(Object.keys(again.user_letter_send_history).length, Object.keys(first.user_letter_send_history).length + 1);
  const sheets = (items) => (Object.values(items).find((i) => i.item_id === 41) || { num: 0 }).num;
  assert.equal(sheets(again.user_item), sheets(first.user_item) - 1);
  const after = Object.values((await answer('letter/letter_inbox_recieve.php', TWO)).user_letter_inbox).length;
  assert.equal(after, before + 2, 'the protocol has no request id: a resend is a second letter');
  const user = await answer('login/download_user.php', MINA);
  assert.deepEqual(user.user_letter_send_history, again.user_letter_send_history);
});

test('refused letters answer what was refused and spend nothing', async () => {
  const base = {
    item_id: '42', title: '件名', content: '<root/>', recieve_own_id: '1001', recieve_avatar_id: '2001', check_content: 'やあ',
  };
  const cases = [
    [{ title: 'NGWORD' }, 10, 1],
    [{ check_content: 'ばか' }, 10, 2],
    [{ title: 'ばか', check_content: 'ばか' }, 10, 3],
    [{ title: '' }, 11, 1],
    [{ recieve_avatar_id: '2003' }, 14, undefined],
    [{ recieve_own_id: '1002', recieve_avatar_id: '2002' }, 14, undefined],
    [{ item_id: '7' }, 900, undefined],
  ];
  for (const [change, code, ngType] of cases) {
    const refused = await answer('letter/letter_send.php', { ...TWO, ...base, ...change });
    assert.equal(refused.code, code, JSON.stringify(change));
    assert.equal(refused.ng_type, ngType, JSON.stringify(change));
  }
  const download = await answer('letter/letter_download.php', TWO);
  assert.equal(Object.values(download.user_item).find((i) => i.item_id === 42).num, 1);
  assert.equal(download.letter_fixed_data['1'].name, '挨拶');
  assert.ok(download.tutorial_friend.name);
  const phrase = await answer('letter/fixed_phrase_text_change.php', { ...TWO, slot_id: '3', text: 'a#nb' });
  assert.equal(phrase.letter_fixed_data['3'].fixed_phrase_text, 'a#nb');
  assert.equal((await answer('letter/fixed_phrase_name_change.php', { ...TWO, slot_id: '3', name: 'NGWORD' })).code, 10);
  assert.equal((await answer('letter/fixed_phrase_name_change.php', { ...TWO, slot_id: '9', name: 'a' })).code, 900);
});

test('--status-points gives the login the points, and each point is spent once', async () => {
  const plain = await answer('login/download_user.php', TWO);
  assert.equal(plain.avatar_data.status_pt, undefined, 'without the flag the login carries none');
  const given = await startDevserver({ args: ['--status-points', '5'] });
  try {
    const ask = async (endpoint, params) => (await postApi(given, endpoint, params, { userAgent: 'ua-sp' })).opened.value;
    assert.equal((await ask('login/download_user.php', MINA)).avatar_data.status_pt, 5);
    const three = { ...MINA, weapon_point: '2', clothes_point: '0', acc_point: '0', patron_point: '1' };
    const spent = await ask('status_point/status_point_update.php', three);
    assert.equal(spent.code, 1);
    assert.equal(spent.avatar_data.status_pt, 2);
    assert.equal(spent.avatar_data.weapon_cost, 12 + 2);
    // The same distribution sent again (a retry after a lost answer) finds the points gone.
    assert.equal((await ask('status_point/status_point_update.php', three)).code, 900);
    const login = (await ask('login/download_user.php', MINA)).avatar_data;
    assert.equal(login.status_pt, 2, 'what is left, not the start');
    assert.equal(login.weapon_cost + login.patron + login.status_pt, 12 + 0 + 5, 'left plus added stays the points given');
  } finally {
    await given.stop();
  }
});

test('--slot-notices gives the login the notice word, and each read clears its own bit', async () => {
  const given = await startDevserver({ args: ['--slot-notices', '12'] });
  try {
    const ask = async (endpoint, params) => (await postApi(given, endpoint, params, { userAgent: 'ua-sn' })).opened.value;
    assert.equal((await ask('login/download_user.php', MINA)).avatar_data.emphais_flg, 12);
    assert.equal((await ask('emphais/emphais_read.php', { ...MINA, emphais_kind: '2' })).avatar_data.emphais_flg, 8);
    assert.equal((await ask('login/download_user.php', MINA)).avatar_data.emphais_flg, 8, 'the read stands');
    assert.equal((await ask('emphais/emphais_read.php', { ...MINA, emphais_kind: '3' })).avatar_data.emphais_flg, 0);
    assert.equal((await ask('login/download_user.php', TWO)).avatar_data.emphais_flg, 12, 'another avatar keeps its own');
  } finally {
    await given.stop();
  }
});

test('the letter tour\'s stationery is one the avatar holds one sheet of, as the tour\'s list shows it', async () => {
  const download = await answer('letter/letter_download.php', MINA);
  const held = Object.values(download.user_item).find((i) => i.item_id === download.tutorial_friend.use_item_id);
  assert.equal(held && held.num, 1);
});

test('--no-stationery leaves every avatar without a sheet, so a send is refused', async () => {
  const given = await startDevserver({ args: ['--no-stationery'] });
  try {
    const ask = async (endpoint, params) => (await postApi(given, endpoint, params, { userAgent: 'ua-ns' })).opened.value;
    const stationery = (answer) => Object.values(answer.user_item).filter((i) => i.detail_kind === 4);
    assert.deepEqual(stationery(await ask('letter/letter_download.php', MINA)), []);
    assert.ok(Object.keys((await ask('letter/letter_download.php', MINA)).user_item).length > 0, 'other items stay');
    const refused = await ask('letter/letter_send.php', {
      ...MINA, item_id: '41', title: '件名', content: '<root/>', recieve_own_id: '1002', recieve_avatar_id: '2002',
      check_content: 'やあ',
    });
    assert.equal(refused.code, 900);
    assert.equal(refused.error, 'no_stationery');
  } finally {
    await given.stop();
  }
});

test('under --chat-stamps the chat download carries the stamps, page 1 and the pages saved, which a save answers whole', async () => {
  const stamped = await startDevserver({ args: ['--chat-stamps'] });
  try {
    const ask = async (endpoint, params) => (await postApi(stamped, endpoint, params, { userAgent: 'ua-cs' })).opened.value;
    const chat = await ask('login/download_chat.php', MINA);
    assert.deepEqual(Object.keys(chat.all_chat_stamp), ['1', '2', '3', '4', '5', '6']);
    assert.deepEqual(Object.keys(chat.chat_init_stamp), ['1', '2', '3']);
    assert.deepEqual(Object.keys(chat.favorite_chat_stamp), ['1_1', '1_2', '1_3']);
    const saved = await ask('status/update_favorite_chat_stamp.php',
      { ...MINA, update_favorite_data: { 2: { 1: '4', 3: '5' } }, delete_favorite_data: {} });
    assert.deepEqual(saved.favorite_chat_stamp['2_3'], { chat_stamp_id: 5, img_id: 5, sort_id: 5, kind: 1, page: 2, slot: 3 });
    assert.ok(saved.favorite_chat_stamp['1_1'], 'the presets stay in the answer');
    await ask('status/update_favorite_chat_stamp.php',
      { ...MINA, update_favorite_data: {}, delete_favorite_data: { 2: { 1: '4' } } });
    const again = await ask('login/download_chat.php', MINA);
    assert.deepEqual(Object.keys(again.favorite_chat_stamp), ['1_1', '1_2', '1_3', '2_3']);
    const other = await ask('login/download_chat.php', TWO);
    assert.deepEqual(Object.keys(other.favorite_chat_stamp), ['1_1', '1_2', '1_3'], 'kept per avatar');
  } finally {
    await stamped.stop();
  }
});
