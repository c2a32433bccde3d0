'use strict';
// "partner/entry/" requests of a paired avatar about its pair, and the
// unpartnered avatar's desired stances, over the run's partner world
// (lib/partners.js):
// - change_name.php: "tag_name" JSON-escaped once (undone here); the name
//   rules' codes (none, too short or long, a forbidden word) as the profile
//   names get them; answers the new "tag_name";
// - breakup.php: with no breakup pending it records the avatar's request
//   and its moment, with the avatar's own request pending it withdraws it,
//   with the partner's pending it fails PARTNER_REQUEST; answers the pair as
//   "partner_data"; each step is written to the pair's log;
// - download_info.php: "now_page" and "page_flg" (DEF_PAGE_START, END, NEXT,
//   PREV) decimal; a page of PAGE_SIZE log entries, newest first, under
//   "partner_info", with "next_page" and "page_max";
// - partner/not_entry/user_stance_conf.php: "invite_flg" (0 or 1),
//   "battle_stance_id", "chat_stance_id" (the stance ids of the general
//   record) decimal; keeps and answers them.

const players = require('./players');
const partners = require('./partners');
const profiles = require('./profiles');
const { japanDate } = require('./friends');

const PAGE_SIZE = 10;
const isDecimal = (v) => typeof v === 'string' && /^\d{1,10}$/.test(v);

// A request of a paired avatar: answer(world, avatar id, pair id, pair), or
// USER_NOT_EXIST without a pair.
function paired(req, answer) {
  return players.withAvatar(req, () => {
    const w = partners.world(req.state, req.fixtures);
    const avatarId = String(req.avatarId);
    const pairId = partners.pairOf(w, avatarId);
    if (!pairId) return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, { error: 'no_pair' });
    return answer(w, avatarId, pairId, w.pairs.get(String(pairId)));
  });
}

function general(req) {
  return req.fixtures.json('define/general.json');
}

module.exports = {
  'partner/entry/change_name.php': (req) => paired(req, (w, avatarId, pairId, pair) => {
    const name = profiles.unescape(req.params.tag_name);
    if (name === null) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_tag_name' });
    const g = general(req);
    const code = profiles.checkText(req, name, g.DEF_PARTNER_TAG_NAME_LENGTH_MIN, g.DEF_PARTNER_TAG_NAME_LENGTH_MAX);
    if (code) return req.fail(code);
    pair.tag_name = name;
    partners.addLog(w, pairId, `${partners.playerOf(w, avatarId).name}さんがタッグ名を「${name}」に変更しました`, req.now());
    return req.ok({ tag_name: name });
  }),
  'partner/entry/breakup.php': (req) => paired(req, (w, avatarId, pairId, pair) => {
    const g = general(req);
    const own = partners.playerOf(w, avatarId);
    if (!pair.leave_flg || pair.leave_flg === g.DEF_PARTNER_LEAVE_FLG_NONE) {
      Object.assign(pair, {
        leave_flg: g.DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE, leave_avatar: avatarId, request_leave_date: japanDate(req.now()),
      });
      partners.addLog(w, pairId, `${own.name}さんがパートナー解消を申請しました`, req.now());
    } else if (pair.leave_avatar === avatarId) {
      Object.assign(pair, { leave_flg: g.DEF_PARTNER_LEAVE_FLG_NONE, leave_avatar: '', request_leave_date: '' });
      partners.addLog(w, pairId, `${own.name}さんがパートナー解消の申請を取り下げました`, req.now());
    } else {
      return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST);
    }
    return req.ok({ partner_data: partners.pairData(w, pairId, req) });
  }),
  'partner/entry/download_info.php': (req) => paired(req, (w, avatarId, pairId) => {
    const { now_page: nowText, page_flg: flagText } = req.params;
    const g = general(req);
    const flags = [g.DEF_PAGE_START, g.DEF_PAGE_END, g.DEF_PAGE_NEXT, g.DEF_PAGE_PREV];
    if (!isDecimal(nowText) || !isDecimal(flagText) || !flags.includes(Number(flagText))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_page' });
    }
    const logs = partners.logsOf(w, pairId);
    const pageMax = Math.max(1, Math.ceil(logs.length / PAGE_SIZE));
    const now = Math.min(Math.max(Number(nowText), 1), pageMax);
    const flag = Number(flagText);
    const page = flag === g.DEF_PAGE_START ? 1 : flag === g.DEF_PAGE_END ? pageMax
      : flag === g.DEF_PAGE_NEXT ? Math.min(now + 1, pageMax) : Math.max(now - 1, 1);
    const shown = logs.slice((page - 1) * PAGE_SIZE, page * PAGE_SIZE);
    return req.ok({
      next_page: page,
      page_max: pageMax,
      partner_info: Object.fromEntries(shown.map((entry, at) => [String(at), entry])),
    });
  }),
  'partner/not_entry/user_stance_conf.php': (req) => players.withAvatar(req, () => {
    const g = general(req);
    const { invite_flg: invite, battle_stance_id: battle, chat_stance_id: chat } = req.params;
    const battles = [g.DEF_BATTLE_STANCE_NONE_ID, g.DEF_BATTLE_STANCE_LAID_BACK_ID, g.DEF_BATTLE_STANCE_UNFLAGGING_ID,
      g.DEF_BATTLE_STANCE_FIRMLY_ID];
    const chats = [g.DEF_CHAT_STANCE_NONE_ID, g.DEF_CHAT_STANCE_SILENCE_ID, g.DEF_CHAT_STANCE_CHATTY_ID,
      g.DEF_CHAT_STANCE_EARNEST_ID];
    if (!['0', '1'].includes(invite) || !isDecimal(battle) || !battles.includes(Number(battle))
      || !isDecimal(chat) || !chats.includes(Number(chat))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_stance' });
    }
    const w = partners.world(req.state, req.fixtures);
    const avatarId = String(req.avatarId);
    const values = { invite_flg: Number(invite), battle_stance_id: Number(battle), chat_stance_id: Number(chat) };
    w.players.set(avatarId, { ...partners.playerOf(w, avatarId), ...values });
    return req.ok(values);
  }),
};
