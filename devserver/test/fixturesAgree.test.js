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

test('every equipment and guardian reward names a record the holdings can land, by its name', async () => {
  const g = json('define/general.json');
  const equipment = new Map();
  for (const row of Object.values(json('login/world.json').downloads['login/download_equip.php'].user_equipment)) {
    equipment.set(row.equip_id, row.name);
  }
  for (const [id, row] of Object.entries(json('equip/catalogue.json').equipment)) if (!equipment.has(Number(id))) equipment.set(Number(id), row.name);
  const kinds = new Map(Object.entries(json('guardian/master.json').kinds).map(([id, kind]) => [Number(id), kind.name]));
  const wrong = [];
  for (const rel of fixtureFiles()) {
    for (const reward of objects(json(rel))) {
      const master = reward.reward_id === g.DEF_REWARD_KIND_EQUIPMENT ? equipment
        : reward.reward_id === g.DEF_REWARD_KIND_GUARDIAN ? kinds : null;
      if (!master || reward.reward_num === undefined) continue;
      const name = master.get(reward.reward_u_id);
      if (name === undefined || (reward.reward_name !== undefined && reward.reward_name !== name)) {
        wrong.push(`${rel}: ${reward.reward_u_id} ${reward.reward_name}`);
      }
    }
  }
  assert.deepEqual(wrong, []);
});

test('the motion master names an animation the package holds for every weapon kind\'s usual and skill motions', () => {
  const g = json('define/general.json');
  const rows = Object.values(json('master/masters.json').avatar_motion_master);
  const weapons = [0, ...Object.keys(g).filter((k) => k.startsWith('DEF_WEAPON_KIND_')).map((k) => g[k])];
  const motions = ['USUAL', 'SKILL_SINGLE', 'SKILL_THREE', 'SKILL_FIVE', 'SKILL_ALL', 'SKILL_SUPPORT'].map((m) => g[`DEF_WEAPON_MOTION_${m}`]);
  const missing = [];
  for (const weapon of weapons) {
    // No weapon in hand has only the usual motion.
    for (const motion of weapon === 0 ? motions.slice(0, 1) : motions) {
      const row = rows.find((r) => r.weapon_kind === weapon && r.motion_kind === motion);
      const file = row && path.join(__dirname, '../../package/Animations/Avatar', `${row.name}`, `${row.name}.sam`);
      if (!row || !fs.existsSync(file)) missing.push(`${weapon}/${motion}`);
    }
  }
  assert.deepEqual(missing, []);
});

test('every item of the fixtures has its thumbnail pack in the package', () => {
  const pictures = fs.readFileSync(path.join(__dirname, '../../package/pictures.txt'), 'utf8');
  const missing = new Set();
  for (const rel of fixtureFiles()) {
    for (const item of objects(json(rel))) {
      if (item.item_id === undefined || item.img_id === undefined || item.detail_kind === undefined) continue;
      const id = item.img_id;
      if (!pictures.includes(`\nDownloads/img/item/thum/${id}.zip/${id}.png `)) missing.add(`${rel}: ${id}`);
    }
  }
  assert.deepEqual([...missing], []);
});

// The folder a reward's thumbnail pack lies in, as the client builds it from
// the reward's own fields: a reward whose pack is not there shows the blank
// rarity plate in place of its picture.
function rewardPack(g, reward) {
  if (reward.reward_img_id === undefined) return null;
  const num = (v) => v ?? 0;
  if (reward.reward_id === g.DEF_REWARD_KIND_EQUIPMENT) return `img/avatar/${num(reward.reward_kind)}/${reward.reward_img_id}.zip`;
  if (reward.reward_id === g.DEF_REWARD_KIND_GUARDIAN) return `img/guardian/${num(reward.reward_tribe_id)}/${reward.reward_img_id}.zip`;
  if (reward.reward_id === g.DEF_REWARD_KIND_ITEM) return `img/item/thum/${reward.reward_img_id}.zip`;
  return null;
}

test('every equipment, guardian and item reward of the fixtures has its thumbnail pack in the package', () => {
  const g = json('define/general.json');
  const downloads = path.join(__dirname, '../../package/Downloads');
  const pictures = fs.readFileSync(path.join(__dirname, '../../package/pictures.txt'), 'utf8');
  // A pack's pictures are made by the build: a listed one is there as well as one on disk.
  const held = (pack) => fs.existsSync(path.join(downloads, pack)) || pictures.includes(`\nDownloads/${pack}/`);
  const missing = new Set();
  for (const rel of fixtureFiles()) {
    for (const reward of objects(json(rel))) {
      const pack = rewardPack(g, reward);
      if (pack && !held(pack)) missing.add(`${rel}: ${reward.reward_name} ${pack}`);
    }
  }
  assert.deepEqual([...missing], []);
});

test('every equipment reward shows the picture its equipment\'s catalogue row names', () => {
  const g = json('define/general.json');
  const catalogue = json('equip/catalogue.json').equipment;
  const wrong = [];
  for (const rel of fixtureFiles()) {
    for (const reward of objects(json(rel))) {
      if (reward.reward_id !== g.DEF_REWARD_KIND_EQUIPMENT || reward.reward_img_id === undefined) continue;
      const row = catalogue[String(reward.reward_u_id)];
      if (!row) continue;
      if (reward.reward_img_id !== row.img_id || (reward.reward_kind ?? 0) !== row.equip_kind) {
        wrong.push(`${rel}: ${reward.reward_name} kind ${reward.reward_kind} image ${reward.reward_img_id}`);
      }
    }
  }
  assert.deepEqual(wrong, []);
});
