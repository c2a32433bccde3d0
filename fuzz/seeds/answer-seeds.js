'use strict';
// Writes the answers and client_answers targets' seeds from the stand-in
// server's real answers: runs the stand-in's own tests with
// record-answers.js preloaded, then, for every request a target names, takes
// the fullest success answer its path got and writes it as
// fuzz/corpus/<target>/<name>-recorded.json ("<name>", a line break, the
// JSON). A seed <name>.json that is a bare success answer
// goes; the other seeds (hand-made shapes, hostile counts) stay.
//
//   node fuzz/seeds/answer-seeds.js
//
// The request's path comes from the game's sources: the class's kPath (or
// its base's), or the ".php" text its source file hands to the request
// base. A path the tests never answered with success is posted once to a
// stand-in of its own (the known player 1001's avatar 2001, a guild master
// with a friend) with the parameters of the table below.

const { spawnSync } = require('node:child_process');
const { startDevserver, postApi } = require('../../devserver/testing/harness');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
// An answer larger than this would crowd the fuzzer's input limit.
const kMaxSeed = 24 * 1024;
const kAccount = { own_id: '1001', avatar_id: '2001' };
// What the posted paths need beyond the account, as their screens send it.
const kParams = {
  'guild/entry/change_name.php': { guild_name: 'Ember' },
  'guild/entry/change_comment.php': { guild_comment: 'Hello' },
  'guild/entry/get_invite_id_search.php': { search_avatar_id: '2002' },
  'guild/entry/invite_set.php': { invite_own_id_data: '1002', invite_avatar_id_data: '2002' },
  'guild/entry/recruitment_type_conf.php': { recruitment_type: '1' },
  'guild/entry/chat_setting_conf.php': { chat_flg: '1' },
  'guild/entry/stance_conf.php': { battle_stance_id: '1', chat_stance_id: '1', equipment_stance_id: '1', recruitment_stance_id: '1' },
  'guild/entry/download_info.php': { now_page: '1', page_flg: '1' },
  'guild/entry/download_thank.php': { now_page: '1', page_flg: '1' },
  'status/download_voice.php': { voice_id: '1' },
  'battle/get_quest_data.php': { quest_kind: '1', quest_id: '1' },
  'battle/set_teaser_guild.php': { quest_kind: '1', quest_id: '1' },
  'battle/set_teaser_partner.php': { quest_kind: '1', quest_id: '1' },
  'user/user_guild_push_setting.php': { guild_push_state: '1', guild_chat_recieve_cycle: '1' },
  'equip/foppery_save/name_change_foppery_save_slot.php': { slot_id: '1', name: 'Best' },
  'guild/entry/get_invite_stance_search.php': { battle_stance_id: '0', chat_stance_id: '0', equipment_stance_id: '0' },
  'letter/fixed_phrase_name_change.php': { slot_id: '1', name: 'Hi' },
  'pass/change_pass.php': { pass: 'kestrel42' },
  'guild/entry/invite_delete.php': { delete_own_id: '1002', delete_avatar_id: '2002' },
  'guild/entry/request_delete.php': { delete_own_id: '1002', delete_avatar_id: '2002' },
  'guild/not_entry/user_stance_conf.php': { invite_flg: '1', battle_stance_id: '1', chat_stance_id: '1', equipment_stance_id: '1' },
  'status/change_main_avatar.php': { slot_id: '1' },
  'battle/set_teaser_friend.php': {
    friend_avatar_id_data: '2002',
    message: 'Come',
    img_post_data: { room_name: 'r1', lock_key: '', quest_kind: '1', rank_min: '1', rank_max: '99' },
  },
};
// Paths that end the guild the others need: posted last.
const kLast = ['guild/entry/expulsion.php', 'guild/entry/change_master.php', 'guild/entry/breakup.php', 'guild/entry/withdrawal.php'];

function walk(dir, out = []) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full, out);
    else if (/\.(h|cpp)$/.test(entry.name)) out.push(full);
  }
  return out;
}

// Class name -> the path its answers come from.
function requestPaths() {
  const paths = new Map();
  const inherits = new Map();
  const sources = walk(path.join(root, 'src'));
  for (const file of sources.filter((f) => f.endsWith('.h'))) {
    const text = fs.readFileSync(file, 'utf8');
    for (const block of text.split(/(?=\bclass\s+\w+[^;{]*\{)/)) {
      const name = /^class\s+(\w+)/.exec(block);
      const kPath = /kPath\s*=\s*"([^"]+)"/.exec(block);
      const base = /^class\s+\w+\s*(?:final\s*)?:\s*public\s+(\w+)/.exec(block);
      // A mix-in with one path per call names each (kConsentPath: "<class>.consent").
      const calls = [...block.matchAll(/\bk(\w+)Path\s*=\s*"([^"]+)"/g)];
      if (name && kPath) paths.set(name[1], kPath[1]);
      else if (name && calls.length === 1) paths.set(name[1], calls[0][2]);
      else if (name && base) inherits.set(name[1], base[1]);
      for (const [, call, php] of name ? calls : [])
        paths.set(`${name[1]}.${call[0].toLowerCase()}${call.slice(1)}`, php);
    }
  }
  for (const file of sources.filter((f) => f.endsWith('.cpp'))) {
    const text = fs.readFileSync(file, 'utf8');
    const php = [...new Set([...text.matchAll(/"([\w/]+\.php)"/g)].map((m) => m[1]))];
    if (php.length !== 1) continue;
    const name = path.basename(file, '.cpp');
    if (!paths.has(name)) paths.set(name, php[0]);
  }
  for (const [name, base] of inherits)
    if (!paths.has(name) && paths.has(base)) paths.set(name, paths.get(base));
  return paths;
}

// Each target's request names -> class: the answers target's two tables,
// and client_answers, whose names are the class (".call" for a mix-in with
// one path per call).
function targetRequests() {
  const answers = new Map();
  for (const file of ['fuzz/targets/answers.cpp', 'fuzz/FuzzFeatureRequests.cpp']) {
    const text = fs.readFileSync(path.join(root, file), 'utf8');
    for (const entry of text.matchAll(/\{ "(\w+)",(?=([^]{0,240}))/g)) {
      const made = /(?:made|fuzzWith|treasureSlot|tutorialTexts|mainQuest)<(\w+)>|(\w+)::create\(/.exec(entry[2]);
      if (made) answers.set(entry[1], made[1] || made[2]);
    }
  }
  const client = new Map();
  const text = fs.readFileSync(path.join(root, 'fuzz/targets/client_answers.cpp'), 'utf8');
  for (const entry of text.matchAll(/\{ "(\w+(?:\.\w+)?)",\s*started</g)) client.set(entry[1], entry[1]);
  return { answers, client_answers: client };
}

function record() {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'answer-seeds-')), 'answers.jsonl');
  const run = spawnSync(process.execPath, ['--test', '--test-concurrency=2', 'test/'], {
    cwd: path.join(root, 'devserver'),
    env: { ...process.env, VELMORA_ANSWER_RECORD: file, NODE_OPTIONS: `--require ${path.join(__dirname, 'record-answers.js')}` },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  // A test that fails (the packs it checks need a built package) still
  // recorded the answers it got.
  if (run.status !== 0) console.warn(`answer-seeds: some of the stand-in's tests failed (${run.status})`);
  const byPath = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n').filter(Boolean)) {
    const { endpoint, answer } = JSON.parse(line);
    if (!answer || answer.code !== 1) continue;
    const text = JSON.stringify(answer);
    const best = byPath.get(endpoint);
    if (text.length <= kMaxSeed && (!best || text.length > best.length)) byPath.set(endpoint, text);
  }
  fs.rmSync(path.dirname(file), { recursive: true, force: true });
  return byPath;
}

// Posts each path no test answered with success to a fresh stand-in.
async function post(answers, wanted) {
  const server = await startDevserver({ args: ['--guild-master', '--friend', '--partner-open', '--guardian-care'] });
  try {
    const order = (endpoint) => kLast.indexOf(endpoint);
    for (const endpoint of [...wanted].sort((a, b) => order(a) - order(b))) {
      if (answers.has(endpoint)) continue;
      const res = await postApi(server, endpoint, { ...kAccount, ...(kParams[endpoint] || {}) });
      if (res.opened && res.opened.ok && res.opened.value && res.opened.value.code === 1)
        answers.set(endpoint, JSON.stringify(res.opened.value));
    }
  } finally {
    await server.stop();
  }
}

async function main() {
  const paths = requestPaths();
  const answers = record();
  const targets = targetRequests();
  const classes = Object.values(targets).flatMap((requests) => [...requests.values()]);
  await post(answers, [...new Set(classes.map((c) => paths.get(c)).filter(Boolean))]);
  for (const [target, requests] of Object.entries(targets)) {
    const corpus = path.join(root, 'fuzz', 'corpus', target);
    const missing = [];
    let written = 0;
    for (const [name, className] of requests) {
      const answer = answers.get(paths.get(className));
      if (!answer) {
        missing.push(`${name} (${paths.get(className) || 'no path'})`);
        continue;
      }
      // A bare success answer gives the fuzzer nothing the recorded one lacks.
      const seed = path.join(corpus, `${name}.json`);
      if (fs.existsSync(seed) && fs.readFileSync(seed, 'utf8').trim() === `${name}\n{"code":1}`) fs.rmSync(seed);
      fs.writeFileSync(path.join(corpus, `${name}-recorded.json`), `${name}\n${answer}\n`);
      written += 1;
    }
    console.log(`answer-seeds: ${target}: ${written} seeds written; no recorded success answer for ${missing.length}: ${missing.join(', ')}`);
  }
}

main().catch((error) => {
  console.error(`answer-seeds: ${error.message}`);
  process.exit(1);
});
