'use strict';
// The fixtures are one world: what one screen names or asks for, the others
// and the download host hold too.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const FIXTURES = path.join(__dirname, '../fixtures');

function json(rel) {
  return JSON.parse(fs.readFileSync(path.join(FIXTURES, rel), 'utf8'));
}

function* objects(value) {
  if (value === null || typeof value !== 'object') return;
  if (!Array.isArray(value)) yield value;
  for (const child of Object.values(value)) yield* objects(child);
}

function fixtureFiles(dir = FIXTURES) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return fixtureFiles(full);
    return entry.name.endsWith('.json') ? [path.relative(FIXTURES, full)] : [];
  });
}

test('every item reward names its item as the item master does', () => {
  const itemKind = json('define/general.json').DEF_REWARD_KIND_ITEM;
  const master = new Map();
  const items = json('login/world.json').downloads['login/download_item.php'].global_item;
  for (const item of Object.values(items)) master.set(item.item_id, item.name);
  const wrong = [];
  for (const rel of fixtureFiles()) {
    for (const reward of objects(json(rel))) {
      if (reward.reward_id !== itemKind || !master.has(reward.reward_u_id) || reward.reward_name === undefined) continue;
      if (reward.reward_name !== master.get(reward.reward_u_id)) wrong.push(`${rel}: ${reward.reward_u_id} ${reward.reward_name}`);
    }
  }
  assert.deepEqual(wrong, []);
});
