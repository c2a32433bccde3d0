'use strict';
// "present/": the avatar's present boxes (fixtures/reward/presents.json,
// by DEF_PRESENT_KIND_*: the own box and the partner box), each with its
// receipt log, kept per avatar in the run's state. download_start answers a
// box and its log; accept moves presents from the box to the log and grants
// their rewards once:
// - "accept_flg" DEF_PRESENT_BOX_ACCEPT_ONE_FLG accepts the present
//   "present_uid". A present already accepted answers the result it had,
//   granting nothing more (a resent accept after a cut); a present the
//   inventory limit keeps ("over_limit") stays with "all_get_flg" 0.
// - DEF_PRESENT_BOX_ACCEPT_ALL_FLG accepts every present of the box but
//   those whose reward category the "except_flg" bits leave (equipment,
//   guardians); "all_get_flg" is 0 when the limit kept any.
// Every parameter is a decimal text; a missing or malformed one, an unknown
// kind or flag is BAD_REQUEST and changes nothing. Each grant goes to the
// ledger and the holdings (lib/holdings.js); the answer carries the avatar
// data it left.

const holdings = require('../lib/holdings');
const players = require('../lib/players');

const DECIMAL = /^\d{1,10}$/;

function constants(req) {
  return req.fixtures.json('define/general.json');
}

function boxes(req) {
  if (!req.state.presentBoxes) req.state.presentBoxes = new Map();
  const key = String(req.avatarId);
  if (!req.state.presentBoxes.has(key)) {
    const fixture = req.fixtures.json('reward/presents.json');
    const perKind = {};
    for (const [kind, box] of Object.entries(fixture)) {
      if (kind !== '_') perKind[kind] = { presents: box.presents, logs: box.logs };
    }
    req.state.presentBoxes.set(key, { boxes: perKind, accepted: new Map() });
  }
  return req.state.presentBoxes.get(key);
}

function asRow(present) {
  const { reward, over_limit: _, ...row } = present;
  return { ...row, reward_data_json: JSON.stringify(reward) };
}

function numbered(list) {
  return Object.fromEntries(list.map((item, i) => [String(i), item]));
}

function boxAnswer(req, avatar, kind) {
  const box = avatar.boxes[kind];
  const newestFirst = (list) => [...list].sort((a, b) => b.u_id - a.u_id);
  const own = avatar.boxes[String(constants(req).DEF_PRESENT_KIND_PRESENT_BOX)];
  return {
    user_present: numbered(newestFirst(box.presents).map(asRow)),
    user_present_logs: numbered(newestFirst(box.logs).map(asRow)),
    present_cnt: own ? own.presents.length : 0,
  };
}

function readParams(req, keys) {
  const values = {};
  for (const key of keys) {
    const text = req.params[key];
    if (typeof text !== 'string' || !DECIMAL.test(text)) return { error: `bad_${key}` };
    values[key] = Number(text);
  }
  return { values };
}

function receive(req, avatar, kind, present) {
  const box = avatar.boxes[kind];
  box.presents = box.presents.filter((p) => p !== present);
  box.logs.push(present);
  const max = constants(req).DEF_PRESENT_BOX_MAX;
  box.logs.sort((a, b) => a.u_id - b.u_id);
  if (box.logs.length > max) box.logs.splice(0, box.logs.length - max);
  holdings.grant(req, `present/${kind}`, present.u_id, present.reward);
}

function excepted(general, present, exceptFlg) {
  const category = present.reward.reward_id;
  return ((exceptFlg & general.DEF_PRESENT_BOX_EXCEPT_EQUIPMENT_FLG) !== 0 && category === general.DEF_REWARD_KIND_EQUIPMENT)
    || ((exceptFlg & general.DEF_PRESENT_BOX_EXCEPT_GUARDIAN_FLG) !== 0 && category === general.DEF_REWARD_KIND_GUARDIAN);
}

function accept(req, avatar, kind, { present_uid: uid, accept_flg: flag, except_flg: exceptFlg }) {
  const general = constants(req);
  const box = avatar.boxes[kind];
  if (flag === general.DEF_PRESENT_BOX_ACCEPT_ONE_FLG) {
    const key = `${kind}:${uid}`;
    if (avatar.accepted.has(key)) return avatar.accepted.get(key);
    const present = box.presents.find((p) => p.u_id === uid);
    if (!present) return { reward_data: {}, get_num: 0, all_get_flg: 0 };
    if (present.over_limit) return { reward_data: {}, get_num: 0, all_get_flg: 0 };
    receive(req, avatar, kind, present);
    const result = { reward_data: { 0: present.reward }, get_num: 1, all_get_flg: 1 };
    avatar.accepted.set(key, result);
    return result;
  }
  const taken = [];
  let kept = false;
  for (const present of [...box.presents].sort((a, b) => b.u_id - a.u_id)) {
    if (excepted(general, present, exceptFlg)) continue;
    if (present.over_limit) {
      kept = true;
      continue;
    }
    receive(req, avatar, kind, present);
    taken.push(present.reward);
  }
  return { reward_data: numbered(taken), get_num: taken.length, all_get_flg: kept ? 0 : 1 };
}

function withBox(req, keys, answer) {
  const { values, error: bad } = readParams(req, keys);
  if (bad) return req.fail(req.codes.BAD_REQUEST, { error: bad });
  return players.withAvatar(req, () => {
    const avatar = boxes(req);
    const kind = String(values.present_kind);
    if (!avatar.boxes[kind]) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_present_kind' });
    return answer(avatar, kind, values);
  });
}

module.exports = {
  'present/download_start.php': (req) => withBox(req, ['present_kind'], (avatar, kind) => req.ok(boxAnswer(req, avatar, kind))),
  'present/accept.php': (req) => withBox(req, ['present_kind', 'present_uid', 'accept_flg', 'except_flg'], (avatar, kind, values) => {
    const general = constants(req);
    if (![general.DEF_PRESENT_BOX_ACCEPT_ONE_FLG, general.DEF_PRESENT_BOX_ACCEPT_ALL_FLG].includes(values.accept_flg)
      || values.except_flg > 255) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_accept' });
    }
    const result = accept(req, avatar, kind, values);
    return req.ok({ ...boxAnswer(req, avatar, kind), result_present_data: result, ...holdings.update(req) });
  }),
};
