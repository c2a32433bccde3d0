'use strict';
// The constant records the stand-in sends: every key of each record's table
// (src/data/define/<Record>.tsv) is there with a value, so that no screen or
// formula runs on a 0 or an empty text by accident, and the codes of one
// family are distinct.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const ROOT = path.join(__dirname, '..', '..');
const RECORDS = { general: 'Define', path: 'DefinePath', code: 'DefineCode', battle: 'DefineBattle' };
// The battle record's skill, ability, AI, ailment and bonus codes are still 0:
// the battle fixtures' skills and enemies are written for those zeros, and
// both change together. Its keys are all there. The skills' affected sides
// are told apart (the enemy's is 0, as the fixtures' skills aim at it): with
// one code for all three, every skill would take the first side tried.
const ZERO_RECORDS = new Set(['battle']);

// 0 is the value of these keys: "none", a starting state, no attribute, and
// the quest flag of a battle quest (as the quest fixtures have it).
const ZERO_IS_A_VALUE = new Set([
  'DEF_LOGIN_TIME_NONE', 'DEF_QUEST_FLG_QUEST', 'DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE', 'DEF_ATTR_NONE',
  'DEF_MISSION_STATE_NONE', 'DEF_CHAT_ROOM_KIND_NONE', 'DEF_EQUIPMENT_STANCE_NONE_ID', 'DEF_PARTNER_LEAVE_FLG_NONE',
  'DEF_BATTLE_STANCE_NONE_ID', 'DEF_CHAT_STANCE_NONE_ID', 'DEF_RECRUITMENT_STANCE_NONE_ID', 'DEF_TRADE_LIMIT_NONE',
  'DEF_FRIEND_APPLY_STATE_NONE', 'DEF_INFO_BANNER_TOUCH_SCENE_NONE', 'DEF_BATTLE_ROOM_STATE_INIT',
]);

// Families whose members must not share a code: one value would stand for two things.
const FAMILIES = [
  /^DEF_QUEST_KIND_/, /^DEF_QUEST_RETURN_SCENE_/, /^DEF_ATTR_/, /^DEF_REWARD_KIND_/, /^DEF_RARE_[NRSU]+$/,
  /^DEF_GUARDIAN_TRIBE_/, /^DEF_RANDOM_BOOST_EFFECT_/, /^DEF_DOWNLOAD_ITEM_/, /^DEF_ADV_KIND_/, /^DEF_LOGIN_TIME_/,
  /^DEF_CHAT_ROOM_KIND_(?!INVITE_NUM)/, /^DEF_EQUIPMENT_(WEAPON|CLOTHES|ACCESSORY|HAIR|EYEBROW|EYE|MOUTH|SKIN_COLOR|SPECIAL)$/,
  /^DEF_BATTLE_SKILL_AFFECT_SUBJECT_/, /^DEF_TUTORIAL_EACH_/, /^DEF_TUTORIAL_BEGIN_/, /^DEF_BATTLE_ROOM_STATE_/, /^DEF_EMPHAIS_NEW_/, /^DEF_RETURN_CODE_/,
];

function table(record) {
  const text = fs.readFileSync(path.join(ROOT, 'src', 'data', 'define', `${record}.tsv`), 'utf8');
  return text.split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((l) => {
    const [key, type, read] = l.split('\t');
    return { key, type, read };
  });
}

function fixture(kind) {
  return JSON.parse(fs.readFileSync(path.join(ROOT, 'devserver', 'fixtures', 'define', `${kind}.json`), 'utf8'));
}

for (const [kind, record] of Object.entries(RECORDS)) {
  const what = ZERO_RECORDS.has(kind) ? 'holds every key of' : 'gives every key of';
  test(`define/${kind}.json ${what} ${record}${ZERO_RECORDS.has(kind) ? '' : ' a value'}`, () => {
    const sent = fixture(kind);
    const keys = table(record);
    assert.deepEqual(Object.keys(sent).filter((k) => !keys.some((f) => f.key === k)), [], 'keys the record does not have');
    const unset = [];
    for (const { key, type, read } of keys) {
      const value = sent[key];
      if (value === undefined) {
        unset.push(`${key} missing`);
      } else if (ZERO_RECORDS.has(kind)) {
        continue;
      } else if (type === 'text') {
        if (typeof value !== 'string' || value === '') unset.push(`${key} empty`);
      } else if (ZERO_IS_A_VALUE.has(key)) {
        assert.equal(Number(value), 0, `${key} is 0 by its meaning`);
      } else {
        const number = read === 'text_float' ? Number.parseFloat(value) : Number(value);
        if (!Number.isFinite(number) || number === 0) unset.push(`${key} is ${JSON.stringify(value)}`);
      }
    }
    assert.deepEqual(unset, []);
  });
}

test('the codes of one family are distinct', () => {
  const all = Object.assign({}, ...Object.keys(RECORDS).map(fixture));
  const clashes = [];
  for (const family of FAMILIES) {
    const seen = new Map();
    for (const [key, value] of Object.entries(all)) {
      if (!family.test(key) || /_(MIN|MAX)$/.test(key)) continue;
      const code = String(value);
      if (seen.has(code)) clashes.push(`${seen.get(code)} and ${key} are both ${code}`);
      else seen.set(code, key);
    }
  }
  assert.deepEqual(clashes, []);
});
