'use strict';
// "letter/": letters between the fixture world's avatars. Each avatar has an
// inbox (letters by server id), a sent history, its fixed phrases (seeded
// from the user download's) and its stationery (fixtures/letter/world.json,
// none under --no-stationery; one spent per letter), in the run's state. A
// letter sent to an avatar lands in that avatar's inbox, unread, with the
// sender's avatar id and the date in Japan time. Texts arrive JSON-escaped
// and are checked by the stand-in's rules (lib/profiles.js); a refused letter
// answers NG_WORD with "ng_type" (DEF_LETTER_NG_TYPE_TITTLE,
// DEF_LETTER_NG_TYPE_CONTENT), a subject of a bad length its input-error code
// with "error_title" "件名". A request with
// "letter_inbox_cnt_check_flg" 1 gets "letter_inbox_unread_cnt" back.
// The protocol carries no request id: every send that passes the checks
// delivers a letter and spends a sheet, a resend after a lost answer too (the
// client reads the sent history of the user download before it resends).
// The client sends one request at a time.

const players = require('../lib/players');
const profiles = require('../lib/profiles');
const { sentHistory } = require('../lib/letterHistory');

const DECIMAL = /^\d{1,10}$/;

function world(req) {
  return req.fixtures.json('letter/world.json');
}

function box(req, avatarId) {
  if (!req.state.letters) req.state.letters = { boxes: new Map(), nextUid: 1, nextSent: 1 };
  const { boxes } = req.state.letters;
  const key = String(avatarId);
  if (!boxes.has(key)) {
    const user = players.world(req).downloads['login/download_user.php'] || {};
    const stationery = new Map();
    const none = req.app && req.app.options && req.app.options['no-stationery'];
    for (const item of Object.values(world(req).stationery)) stationery.set(item.item_id, none ? 0 : item.num);
    boxes.set(key, {
      inbox: new Map(), sent: new Map(), phrases: JSON.parse(JSON.stringify(user.letter_fixed_data || {})), stationery,
    });
  }
  return boxes.get(key);
}

function bad(req, member) {
  return req.fail(req.codes.BAD_REQUEST, { error: `bad_${member}` });
}

function withCount(req, avatarId, answer) {
  const flag = req.params.letter_inbox_cnt_check_flg;
  if (flag === 1 || flag === '1') {
    const unread = [...box(req, avatarId).inbox.values()].filter((l) => l.read_flg === 0).length;
    answer.letter_inbox_unread_cnt = { unread_cnt: unread };
  }
  return answer;
}

function inboxAnswer(req) {
  const inbox = {};
  for (const letter of box(req, req.avatarId).inbox.values()) inbox[String(letter.u_id)] = { ...letter };
  return req.ok(withCount(req, req.avatarId, { user_letter_inbox: inbox }));
}

// The owned items: the item download's with the avatar's stationery counts.
function userItem(req, avatarId) {
  const items = JSON.parse(JSON.stringify(
    (players.world(req).downloads['login/download_item.php'] || {}).user_item || {},
  ));
  const { stationery } = box(req, avatarId);
  let index = Object.keys(items).length;
  for (const item of Object.values(world(req).stationery)) {
    const num = stationery.get(item.item_id) || 0;
    if (num > 0) {
      items[String(index)] = { ...item, num };
      index += 1;
    }
  }
  return items;
}

function japanDate(seconds) {
  const d = new Date((seconds + 9 * 3600) * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())} `
    + `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

function letterId(req, member) {
  const value = req.params[member];
  return typeof value === 'string' && DECIMAL.test(value) ? Number(value) : null;
}

function phraseSlot(req) {
  const slot = letterId(req, 'slot_id');
  return slot !== null && slot >= 1 && slot <= world(req).fixed_phrase_slots ? slot : null;
}

function phraseChange(req, member, field, min, max) {
  return players.withAvatar(req, () => {
    const slot = phraseSlot(req);
    if (slot === null) return bad(req, 'slot_id');
    const raw = profiles.unescape(req.params[member]);
    if (raw === null) return bad(req, member);
    const refused = profiles.checkText(req, raw.replaceAll('#n', '\n'), min, max);
    if (refused) return req.fail(refused, { error_title: member });
    const { phrases } = box(req, req.avatarId);
    phrases[String(slot)] = { name: '', fixed_phrase_text: '', ...(phrases[String(slot)] || {}), [field]: raw };
    return req.ok({ letter_fixed_data: phrases });
  });
}

// The avatar the letter goes to: of the named player, not the sender.
function addressee(req) {
  const ownId = letterId(req, 'recieve_own_id');
  const avatarId = letterId(req, 'recieve_avatar_id');
  if (ownId === null || avatarId === null || String(avatarId) === req.avatarId) return null;
  const player = players.world(req).players.get(String(ownId));
  return player && players.avatarOf(player, String(avatarId)) ? avatarId : null;
}

function send(req) {
  return players.withAvatar(req, () => {
    const g = profiles.general(req);
    const record = req.codes.record;
    const itemId = letterId(req, 'item_id');
    if (itemId === null) return bad(req, 'item_id');
    const title = profiles.unescape(req.params.title);
    if (title === null) return bad(req, 'title');
    const content = profiles.unescape(req.params.content);
    if (content === null || content === '') return bad(req, 'content');
    const check = profiles.unescape(req.params.check_content);
    if (check === null) return bad(req, 'check_content');
    const to = addressee(req);
    if (to === null) return req.fail(record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'unknown_addressee' });
    const sender = box(req, req.avatarId);
    if (!(sender.stationery.get(itemId) > 0)) return req.fail(req.codes.BAD_REQUEST, { error: 'no_stationery' });

    const titleCode = profiles.checkText(req, title, g.DEF_LETTER_TITLE_NAME_LENGTH_MIN, g.DEF_LETTER_TITLE_NAME_LENGTH_MAX);
    const words = check.replaceAll('{br}', '\n');
    const contentNg = profiles.NG_WORDS.some((word) => words.includes(word));
    let ngType = 0;
    if (titleCode === record.DEF_RETURN_CODE_ERROR_NG_WORD) ngType |= g.DEF_LETTER_NG_TYPE_TITTLE;
    if (contentNg) ngType |= g.DEF_LETTER_NG_TYPE_CONTENT;
    if (ngType !== 0) return req.fail(record.DEF_RETURN_CODE_ERROR_NG_WORD, { ng_type: ngType });
    if (titleCode) return req.fail(titleCode, { ng_type: g.DEF_LETTER_NG_TYPE_TITTLE, error_title: '件名' });

    const letters = req.state.letters;
    const uId = letters.nextUid;
    letters.nextUid += 1;
    const date = japanDate(req.now());
    const inbox = box(req, to).inbox;
    inbox.set(uId, {
      u_id: uId, title, content, item_id: itemId, make_date: date, protect_flg: 0, read_flg: 0,
      send_avatar_id: Number(req.avatarId),
    });
    // A full inbox loses its oldest unprotected letter.
    while (inbox.size > g.DEF_LETTER_INBOX_MAX) {
      const oldest = [...inbox.values()].find((l) => l.protect_flg === 0);
      if (!oldest) break;
      inbox.delete(oldest.u_id);
    }
    sender.sent.set(letters.nextSent, {
      title, content, item_id: itemId, make_date: date, recieve_avatar_id: to,
    });
    letters.nextSent += 1;
    while (sender.sent.size > g.DEF_LETTER_SEND_HISTORY_MAX) sender.sent.delete(sender.sent.keys().next().value);
    sender.stationery.set(itemId, sender.stationery.get(itemId) - 1);
    return req.ok(withCount(req, req.avatarId, {
      user_item: userItem(req, req.avatarId), user_letter_send_history: sentHistory(req.state, req.avatarId),
    }));
  });
}

function onLetter(req, change) {
  return players.withAvatar(req, () => {
    const uId = letterId(req, 'u_id');
    const letter = uId === null ? undefined : box(req, req.avatarId).inbox.get(uId);
    if (!letter) return bad(req, 'u_id');
    const refused = change(letter);
    return refused || inboxAnswer(req);
  });
}

module.exports = {
  'letter/letter_download.php': (req) => players.withAvatar(req, () => req.ok(withCount(req, req.avatarId, {
    tutorial_friend: world(req).tutorial_friend,
    user_item: userItem(req, req.avatarId),
    letter_fixed_data: box(req, req.avatarId).phrases,
    letter_bg_data: world(req).letter_bg_data,
  }))),
  'letter/fixed_phrase_name_change.php': (req) => {
    const g = profiles.general(req);
    return phraseChange(req, 'name', 'name', g.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MIN, g.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX);
  },
  'letter/fixed_phrase_text_change.php': (req) => {
    const g = profiles.general(req);
    return phraseChange(req, 'text', 'fixed_phrase_text', g.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MIN,
      g.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX);
  },
  'letter/letter_inbox_recieve.php': (req) => players.withAvatar(req, () => inboxAnswer(req)),
  'letter/letter_inbox_read_connect.php': (req) => onLetter(req, (letter) => {
    letter.read_flg = 1;
    return null;
  }),
  // Protecting is refused at DEF_LETTER_INBOX_PROTECT_MAX protected letters.
  'letter/letter_inbox_protect_change.php': (req) => onLetter(req, (letter) => {
    const max = profiles.general(req).DEF_LETTER_INBOX_PROTECT_MAX;
    const protectedCount = [...box(req, req.avatarId).inbox.values()].filter((l) => l.protect_flg === 1).length;
    if (letter.protect_flg === 0 && protectedCount >= max) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'protect_max' });
    }
    letter.protect_flg = letter.protect_flg === 1 ? 0 : 1;
    return null;
  }),
  // Ids of the avatar's letters joined by ","; protected letters stay.
  'letter/letter_inbox_delete.php': (req) => players.withAvatar(req, () => {
    const list = req.params.delete_id_list;
    if (typeof list !== 'string' || !/^(\d{1,10}(,\d{1,10})*)?$/.test(list)) return bad(req, 'delete_id_list');
    const { inbox } = box(req, req.avatarId);
    const ids = list === '' ? [] : list.split(',').map(Number);
    if (ids.some((id) => !inbox.has(id))) return bad(req, 'delete_id_list');
    for (const id of ids) if (inbox.get(id).protect_flg === 0) inbox.delete(id);
    return inboxAnswer(req);
  }),
  'letter/letter_send.php': send,
};
