'use strict';
// "adv/download_adv.php": a story's script, by "adv_kind" and "adv_id" (the
// stories of fixtures/adv/stories.json) or by "script_path" (a file under
// fixtures/adv/scripts/; a "script" text without a path comes back as sent),
// with as "resource_data" the download host's files under the story's
// prefixes. A path that leaves the folder, an unknown story or malformed
// members answer BAD_REQUEST.
//
// "adv/read_adv.php": a story quest's story has been read. The quest counts
// as cleared in the run's world (state.matching.quests, lib/matching.js), and
// the answer brings the kind's quests afresh with what the story's first
// read unlocks (fixtures/quest/adv_read.json). The main-quest lesson's story
// quest (fixtures/tutorial/main_quest.json) is read the same way.

const matching = require('../lib/matching');
const resourceList = require('../lib/resourceList');

const SCRIPT_PATH = /^[A-Za-z0-9_-]+(\/[A-Za-z0-9_-]+)*\.xml$/;

function downloadAdv(req) {
  const p = req.params;
  const byId = p.adv_kind !== undefined || p.adv_id !== undefined;
  if (byId) {
    if (![p.adv_kind, p.adv_id].every((v) => typeof v === 'string' && DECIMAL.test(v))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_adv_params' });
    }
    const story = req.fixtures.json('adv/stories.json').stories[`${Number(p.adv_kind)}_${Number(p.adv_id)}`];
    if (!story) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_adv' });
    return req.ok({
      script: req.fixtures.text(`adv/scripts/${story.script}`),
      resource_data: resourceList.resourceData(req, story.resource_prefixes || []),
    });
  }
  if (typeof p.script !== 'string' || typeof p.script_path !== 'string') {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_adv_params' });
  }
  if (p.script_path === '') return req.ok({ script: p.script, resource_data: {} });
  if (!SCRIPT_PATH.test(p.script_path) || !req.fixtures.exists(`adv/scripts/${p.script_path}`)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_script_path' });
  }
  return req.ok({ script: req.fixtures.text(`adv/scripts/${p.script_path}`), resource_data: {} });
}

const DECIMAL = /^\d+$/;
const KEYS = ['quest_kind', 'quest_id', 'adv_kind', 'adv_id', 'difficulty'];

module.exports = {
  'adv/download_adv.php': downloadAdv,
  'adv/read_adv.php': (req) => {
    const p = req.params;
    if (!KEYS.every((k) => typeof p[k] === 'string' && DECIMAL.test(p[k]))) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_adv_params' });
    }
    const w = matching.world(req.state, req.fixtures);
    // The main-quest lesson's story quest is read like the world's; its
    // answer then lists the lesson's quests too, as the lesson's download did.
    const lesson = !w.quests[p.quest_id] && w.lessonQuests[p.quest_id];
    const quest = w.quests[p.quest_id] || w.lessonQuests[p.quest_id];
    if (!quest || String(quest.quest_kind) !== p.quest_kind) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_quest' });
    quest.clear_cnt = Number(quest.clear_cnt || 0) + 1;
    quest.complete_flg = 1;
    quest.new_flg = 0;
    const questData = {};
    for (const [id, q] of Object.entries(lesson ? { ...w.quests, ...w.lessonQuests } : w.quests)) {
      if (String(q.quest_kind) === p.quest_kind) questData[id] = q;
    }

    if (!req.state.advRead) req.state.advRead = new Map();
    const readKey = `${req.avatarId}:${p.adv_id}`;
    const first = !req.state.advRead.has(readKey);
    req.state.advRead.set(readKey, true);
    const reads = req.fixtures.json('quest/adv_read.json');
    const unlock = first ? reads.unlocks[p.adv_id] : undefined;
    // Under --read-reward the first read of a listed story plays a reward.
    const reward = first && req.app.options['read-reward'] ? (reads.read_rewards || {})[p.adv_id] : undefined;
    return req.ok({
      quest_data: questData,
      unlock_adv_bg: unlock ? unlock.unlock_adv_bg : {},
      reward_animation: reward || (unlock ? unlock.reward_animation : {}),
      resource_data: {},
    });
  },
};
