'use strict';
// "adv/read_adv.php": a story quest's story has been read. The quest counts
// as cleared in the run's world (state.matching.quests, lib/matching.js), and
// the answer brings the kind's quests afresh with what the story's first
// read unlocks (fixtures/quest/adv_read.json).

const matching = require('../lib/matching');

const DECIMAL = /^\d+$/;
const KEYS = ['quest_kind', 'quest_id', 'adv_kind', 'adv_id', 'difficulty'];

module.exports = {
  'adv/read_adv.php': (req) => {
    const p = req.params;
    if (!KEYS.every((k) => typeof p[k] === 'string' && DECIMAL.test(p[k]))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_adv_params' });
    }
    const w = matching.world(req.state, req.fixtures);
    const quest = w.quests[p.quest_id];
    if (!quest || String(quest.quest_kind) !== p.quest_kind) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_quest' });
    quest.clear_cnt = Number(quest.clear_cnt || 0) + 1;
    quest.complete_flg = 1;
    quest.new_flg = 0;
    const questData = {};
    for (const [id, q] of Object.entries(w.quests)) if (String(q.quest_kind) === p.quest_kind) questData[id] = q;

    if (!req.state.advRead) req.state.advRead = new Map();
    const readKey = `${req.avatarId}:${p.adv_id}`;
    const first = !req.state.advRead.has(readKey);
    req.state.advRead.set(readKey, true);
    const unlock = first ? req.fixtures.json('quest/adv_read.json').unlocks[p.adv_id] : undefined;
    return req.ok({
      quest_data: questData,
      unlock_adv_bg: unlock ? unlock.unlock_adv_bg : {},
      reward_animation: unlock ? unlock.reward_animation : {},
      resource_data: {},
    });
  },
};
