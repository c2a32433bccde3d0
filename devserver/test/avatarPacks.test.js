'use strict';
// Every look of the fixture world can be drawn: each part an avatar wears or
// owns has its pack in the application package, with the sheet the rig
// swaps its placeholders from and the thumbnail sheet the lists show.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const fixtures = path.join(__dirname, '..', 'fixtures');
const packs = path.join(__dirname, '..', '..', 'package', 'Downloads', 'img', 'avatar');
const general = require('../fixtures/define/general.json');

// The appearance keys and the kind folder of their packs (the skin's is "0").
const LOOK_KINDS = {
  hair_front: general.DEF_EQUIPMENT_HAIR, hair_back: general.DEF_EQUIPMENT_HAIR,
  eyebrow: general.DEF_EQUIPMENT_EYEBROW, eye: general.DEF_EQUIPMENT_EYE, mouth: general.DEF_EQUIPMENT_MOUTH,
  skin: 0, clothes: general.DEF_EQUIPMENT_CLOTHES, shoes: general.DEF_EQUIPMENT_CLOTHES,
  weapon: general.DEF_EQUIPMENT_WEAPON,
};

function jsonFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return jsonFiles(full);
    return entry.name.endsWith('.json') ? [full] : [];
  });
}

// "kind/id" of every part the fixtures name: owned items and worn looks.
function partsOfTheWorld() {
  const parts = new Set();
  const walk = (value) => {
    if (Array.isArray(value)) return value.forEach(walk);
    if (!value || typeof value !== 'object') return;
    const kind = Number(value.equip_kind);
    const id = Number(value.img_id);
    if (kind > 0 && id > 0 && kind !== general.DEF_EQUIPMENT_SPECIAL) {
      parts.add(`${kind === general.DEF_EQUIPMENT_SKIN_COLOR ? 0 : kind}/${id}`);
    }
    for (const [key, member] of Object.entries(value)) {
      if (key in LOOK_KINDS && Number(member) > 0) parts.add(`${LOOK_KINDS[key]}/${Number(member)}`);
      else walk(member);
    }
  };
  for (const file of jsonFiles(fixtures)) walk(JSON.parse(fs.readFileSync(file, 'utf8')));
  return [...parts].sort();
}

const framesOf = (plist) => [...fs.readFileSync(plist, 'utf8').matchAll(/<key>([^<]+\.png)<\/key>/g)].map((m) => m[1]);

test('every part the world shows has its sheet and its thumbnail in the package', () => {
  const parts = partsOfTheWorld();
  assert.ok(parts.includes(`${general.DEF_EQUIPMENT_HAIR}/111`), 'the new girl\'s hair is among them');
  const missing = [];
  for (const part of parts) {
    const [kind, id] = part.split('/');
    const sheet = path.join(packs, kind, `${id}.zip`, `${id}.plist`);
    const prefix = kind === '0' ? `avatar_0_${id}_` : `avatar_${id}_`;
    if (!fs.existsSync(sheet) || !framesOf(sheet).some((frame) => frame.startsWith(prefix))) {
      missing.push(`${part}: no sheet of ${prefix}N.png`);
      continue;
    }
    const thumbKind = kind === '0' ? String(general.DEF_EQUIPMENT_SKIN_COLOR) : kind;
    const thumb = path.join(packs, thumbKind, `${id}.zip`, `${id}_thum.plist`);
    const thumbPrefix = kind === '0' ? `avatar_0_${id}_thum` : `avatar_${id}_thum`;
    if (!fs.existsSync(thumb) || !framesOf(thumb).some((frame) => frame.startsWith(thumbPrefix))) {
      missing.push(`${part}: no thumbnail ${thumbPrefix}`);
    }
  }
  assert.deepEqual(missing, []);
});
