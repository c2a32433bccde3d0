'use strict';
// "mission/": the avatar's missions (fixtures/reward/missions.json: the
// daily, free and period sets and their completion rewards), kept per avatar
// in the run's state. mission_list_update answers them all as
// "user_mission". receive_mission_clear takes "mission_kind" (the screen's
// tab: 1 daily, 2 free, 3 period) and "mission_id", both decimal texts:
// - a mission in DEF_MISSION_STATE_CLEAR becomes CLEARED and its reward is
//   granted; when that completes its set (every daily or period mission
//   received, or the received free missions reach a threshold of the free
//   ladder), the set's completion reward is granted too and "complete_flg"
//   is true;
// - a mission already received answers the "complete_flg" it had, granting
//   nothing more (a resent receipt after a cut);
// - a period mission past its end is DEF_RETURN_CODE_ERROR_PERIOD_END;
// - a missing or malformed parameter, an unknown mission or one still in
//   progress is BAD_REQUEST; nothing changes.
// Each grant goes to the ledger and the holdings (lib/holdings.js); the
// answer carries the avatar data it left.

const holdings = require('../lib/holdings');
const players = require('../lib/players');

const DECIMAL = /^\d{1,10}$/;
const SETS = [
  { tab: 1, name: 'daily', key: 'daily_mission_data', id: 'daily_mission_id' },
  { tab: 2, name: 'free', key: 'free_mission_data', id: 'free_mission_id' },
  { tab: 3, name: 'period', key: 'period_mission_data', id: 'period_mission_id' },
];

function missions(req) {
  if (!req.state.missions) req.state.missions = new Map();
  const key = String(req.avatarId);
  if (!req.state.missions.has(key)) {
    const fixture = req.fixtures.json('reward/missions.json');
    req.state.missions.set(key, { sets: fixture, receipts: new Map(), completed: new Set() });
  }
  return req.state.missions.get(key);
}

function userMission(avatar) {
  const answer = {};
  for (const set of SETS) {
    answer[set.key] = Object.fromEntries(avatar.sets[set.name].map((m, i) => {
      const { id, reward, ...row } = m;
      return [String(i), {
        ...row,
        [set.id]: id,
        make_date: '2026-12-01 00:00:00',
        update_date: '2026-12-01 00:00:00',
        start_date: row.start_date || '',
        end_date: row.end_date || '',
        reward_data_json: JSON.stringify(reward),
      }];
    }));
  }
  answer.complete_data = Object.fromEntries(avatar.sets.complete.map((c, i) => {
    const { reward, ...row } = c;
    return [String(i), { ...row, reward_data_json: JSON.stringify(reward) }];
  }));
  return answer;
}

function japanTime(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/.exec(text || '');
  return m ? Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4] - 9, +m[5], +m[6]) / 1000 : null;
}

// The completion reward the receipt earned, or null.
function completion(general, avatar, set) {
  const list = avatar.sets[set.name];
  const cleared = list.filter((m) => m.clear_flg === general.DEF_MISSION_STATE_CLEARED).length;
  const kind = general[`DEF_MISSION_KIND_${set.name.toUpperCase()}`];
  const rewards = avatar.sets.complete.filter((c) => c.kind === kind);
  const earned = set.name === 'free'
    ? rewards.find((c) => c.detailed_kind === cleared)
    : (cleared === list.length ? rewards[0] : undefined);
  if (!earned || avatar.completed.has(earned.u_id)) return null;
  avatar.completed.add(earned.u_id);
  return earned;
}

module.exports = {
  'mission/mission_list_update.php': (req) => players.withAvatar(req, () => req.ok({ user_mission: userMission(missions(req)) })),
  'mission/receive_mission_clear.php': (req) => {
    const kindText = req.params.mission_kind;
    const idText = req.params.mission_id;
    if (typeof kindText !== 'string' || !DECIMAL.test(kindText) || typeof idText !== 'string' || !DECIMAL.test(idText)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_mission' });
    }
    const set = SETS.find((s) => s.tab === Number(kindText));
    if (!set) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_mission_kind' });
    return players.withAvatar(req, () => {
      const general = req.fixtures.json('define/general.json');
      const avatar = missions(req);
      const id = Number(idText);
      const mission = avatar.sets[set.name].find((m) => m.id === id);
      if (!mission) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_mission' });
      const key = `${set.name}:${id}`;
      if (avatar.receipts.has(key)) {
        return req.ok({ user_mission: userMission(avatar), complete_flg: avatar.receipts.get(key), ...holdings.update(req) });
      }
      const end = japanTime(mission.end_date);
      if (set.name === 'period' && end !== null && end < req.now()) {
        return req.fail(req.codes.record.DEF_RETURN_CODE_ERROR_PERIOD_END, { error: 'period_end' });
      }
      if (mission.clear_flg !== general.DEF_MISSION_STATE_CLEAR) return req.fail(req.codes.BAD_REQUEST, { error: 'not_cleared' });
      mission.clear_flg = general.DEF_MISSION_STATE_CLEARED;
      holdings.grant(req, `mission/${set.name}`, id, mission.reward);
      const earned = completion(general, avatar, set);
      if (earned) holdings.grant(req, 'mission/complete', earned.u_id, earned.reward);
      avatar.receipts.set(key, earned !== null);
      const waiting = SETS.reduce((n, s) => n + avatar.sets[s.name]
        .filter((m) => m.clear_flg === general.DEF_MISSION_STATE_CLEAR).length, 0);
      // The common update takes 0 as "unchanged": no reward waits any more is -1.
      return req.ok({
        user_mission: userMission(avatar), complete_flg: earned !== null, mission_clear_cnt: waiting > 0 ? waiting : -1,
        ...holdings.update(req),
      });
    });
  },
};
