'use strict';
// The gachas and the recycle exchange of the stand-in world
// (fixtures/gacha/world.json), kept per avatar in the run's state: the
// check strings of each gacha's price blocks, of its cached copy and of the
// exchange line-up; what each draw and exchange answered; the avatar's
// event chips, recycle points, gacha tickets and each event box's rest.
//
// A price block's or an offer's check string serves one action: the action
// turns it to a new one, which the answer's gacha or line-up carries. A
// request that sends a used string is a resend (after a lost answer) and
// gets the first answer again, charging and granting nothing; one that
// sends a string never handed out is refused with "relode_err".

const grants = require('./grants');
const holdings = require('./holdings');
const players = require('./players');
const profiles = require('./profiles');
const stones = require('./stones');

// lib/runningEvent.js reads the chips from here: required when first used.
const runningEvent = () => require('./runningEvent');

const TICKET_ITEM = 5;

function world(req) {
  return req.fixtures.json('gacha/world.json');
}

function gachaOf(req, gachaId) {
  return world(req).gachas.find((g) => g.gacha_id === gachaId) || null;
}

// A namespace's view of the world carries no options: the fixture's points.
function startRecyclePoints(req, fixture) {
  const flag = req.app && req.app.options ? req.app.options['recycle-points'] : -1;
  return flag >= 0 ? flag : fixture.start.recycle_pt;
}

// The avatar's chips by event, the one record of them: the fixture's, and
// the running multi-difficulty event's own (its download reads them here).
function startChips(req, fixture) {
  const chips = new Map(Object.entries(fixture.start.event_chip).map(([id, n]) => [id, n]));
  const multi = req.app && req.app.options ? runningEvent().runningMultiDifficulty(req) : null;
  if (multi && !chips.has(String(multi.event_data.special_event_id))) {
    chips.set(String(multi.event_data.special_event_id), Number(multi.user_special_event_data.chip) || 0);
  }
  return chips;
}

function avatarState(req, avatarId = req.avatarId) {
  if (!req.state.gachas) req.state.gachas = new Map();
  const key = String(avatarId);
  if (!req.state.gachas.has(key)) {
    const fixture = world(req);
    const items = (players.world(req).downloads['login/download_item.php'] || {}).user_item || {};
    const ticket = Object.values(items).find((item) => item.item_id === TICKET_ITEM);
    const state = {
      serial: 0,
      blocks: new Map(), // gacha id -> { once, multi } current check strings
      versions: new Map(), // gacha id -> version of the cached copy
      boxes: new Map(), // gacha id -> items drawn from the box
      answered: new Map(), // used check string -> the first answer
      chips: startChips(req, fixture),
      recyclePt: startRecyclePoints(req, fixture),
      tickets: ticket ? ticket.num : 0,
      tradeVersion: 1,
      offers: new Map(), // entry key -> { check_str, user_stock }
      pools: new Map(), // gacha id -> next prize position
    };
    for (const gacha of fixture.gachas) {
      state.blocks.set(gacha.gacha_id, { once: `g${gacha.gacha_id}-once-0`, multi: `g${gacha.gacha_id}-multi-0` });
      state.versions.set(gacha.gacha_id, 1);
      state.boxes.set(gacha.gacha_id, 0);
      state.pools.set(gacha.gacha_id, 0);
    }
    for (const [key, offer] of Object.entries(fixture.recycle_trade.contents)) {
      state.offers.set(key, { check_str: `t${offer.u_id}-0`, user_stock: offer.stock });
    }
    req.state.gachas.set(key, state);
  }
  return req.state.gachas.get(key);
}

function nextSerial(state) {
  state.serial += 1;
  return state.serial;
}

// The gacha as the start and draw requests send it, with this avatar's
// check strings and box.
function gachaMap(req, state, gacha) {
  const { pool, ...fields } = gacha;
  const blocks = state.blocks.get(gacha.gacha_id);
  const map = JSON.parse(JSON.stringify(fields));
  if (map.once) map.once.check_str = blocks.once;
  if (map.multi) map.multi.check_str = blocks.multi;
  if (gacha.kind === 4) {
    const drawn = state.boxes.get(gacha.gacha_id);
    Object.assign(map, {
      box_num: 1, init_sum: pool.length, rest_sum: pool.length - drawn, reset_ukey: {}, user_gacha_list: {},
    });
  }
  return map;
}

const gachaKey = (gachaId) => `gacha${gachaId}`;
const gachaVersion = (state, gachaId) => `v${gachaId}-${state.versions.get(gachaId)}`;
const tradeVersion = (state) => `rt-${state.tradeVersion}`;
const COMMON_VERSION = 'common-1';

function lineUp(req, state) {
  const fixture = world(req).recycle_trade;
  const contents = {};
  for (const [key, offer] of Object.entries(fixture.contents)) {
    const own = state.offers.get(key);
    contents[key] = { ...offer, check_str: own.check_str, user_stock: own.user_stock };
  }
  return { setting: fixture.setting, contents };
}

// What the avatar holds, as the login's avatar data and every gacha answer say.
function recyclePoints(req) {
  return avatarState(req).recyclePt;
}

function chipMap(state) {
  return Object.fromEntries(state.chips);
}

// The owned items of the item download with this run's ticket count.
function userItem(req, items) {
  if (!req.state.gachas || !req.state.gachas.has(String(req.avatarId))) return items;
  const state = avatarState(req);
  const out = {};
  for (const [key, item] of Object.entries(items || {})) {
    out[key] = item.item_id === TICKET_ITEM ? { ...item, num: state.tickets } : item;
  }
  return out;
}

function footerData(req, state) {
  return { ...world(req).start.gacha_footer, event_chip: chipMap(state) };
}

module.exports = {
  TICKET_ITEM,
  world,
  gachaOf,
  avatarState,
  nextSerial,
  gachaMap,
  gachaKey,
  gachaVersion,
  tradeVersion,
  COMMON_VERSION,
  lineUp,
  chipMap,
  recyclePoints,
  userItem,
  footerData,
  grants,
};

const DECIMAL = /^\d{1,10}$/;

// Takes the price from the avatar's holdings; false when they do not reach it.
// The price kinds paid in stones (the free ones first, or paid ones only).
const STONE_PRICES = new Set([1, 6]);

function pay(req, player, state, gacha, block) {
  const price = block.price;
  switch (block.price_kind) {
    case 1: { // stones, the free ones first
      const wallet = stones.wallet(req, player, req.avatarId);
      if (wallet.give_point + wallet.purchase_point < price) return false;
      const fromFree = Math.min(wallet.give_point, price);
      wallet.give_point -= fromFree;
      wallet.purchase_point -= price - fromFree;
      return true;
    }
    case 6: { // paid stones only
      const wallet = stones.wallet(req, player, req.avatarId);
      if (wallet.purchase_point < price) return false;
      wallet.purchase_point -= price;
      return true;
    }
    case 2:
      if (state.recyclePt < price) return false;
      state.recyclePt -= price;
      return true;
    case 3:
      if (state.tickets < price) return false;
      state.tickets -= price;
      return true;
    case 4: {
      const event = String(gacha.special_event_id);
      const held = state.chips.get(event) || 0;
      if (held < price) return false;
      state.chips.set(event, held - price);
      return true;
    }
    default:
      return false;
  }
}

// The next prizes of the gacha's pool, in turn.
function drawHits(state, gacha, count) {
  const hits = [];
  for (let i = 0; i < count; i += 1) {
    const at = state.pools.get(gacha.gacha_id);
    hits.push(gacha.pool[at % gacha.pool.length]);
    state.pools.set(gacha.gacha_id, at + 1);
  }
  return hits;
}

// One draw of "gacha/gacha_run.php" (eventGacha false) or
// "event_gacha/gacha_run.php" (the id with bit 30 flipped, no ticket).
function draw(req, eventGacha) {
  const { params } = req;
  for (const key of ['gacha_id', 'multi_flg']) {
    if (typeof params[key] !== 'string' || !DECIMAL.test(params[key])) {
      return req.fail(req.codes.BAD_REQUEST, { error: `bad_${key}` });
    }
  }
  if (typeof params.check_str !== 'string' || params.check_str === '') {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_check_str' });
  }
  if (params.chk === null || typeof params.chk !== 'object' || Array.isArray(params.chk)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_chk' });
  }
  if (!['0', '1'].includes(params.multi_flg)) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_multi_flg' });
  const sentId = Number(params.gacha_id);
  const gachaId = eventGacha ? (sentId ^ 0x40000000) >>> 0 : sentId;
  const gacha = gachaOf(req, gachaId);
  if (!gacha || (gacha.kind === 4) !== eventGacha) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_gacha' });
  const multi = params.multi_flg === '1';
  const blockName = multi ? 'multi' : 'once';
  const block = gacha[`${blockName}_flg`] ? gacha[blockName] : null;
  if (!block) return req.fail(req.codes.BAD_REQUEST, { error: 'no_such_draw' });
  if (!eventGacha) {
    const ticketWanted = !multi && block.price_kind === 3;
    const ticket = params.ticket_id;
    const ticketOk = ticketWanted ? ticket === block.ticket_id : ticket === '';
    if (!ticketOk) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_ticket_id' });
  } else if (params.ticket_id !== undefined) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'ticket_id_on_event_gacha' });
  }
  return players.withAvatar(req, (player) => {
    // Under --gacha-period-over every draw is refused before anything changes.
    if (req.app.options['gacha-period-over']) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'period_over', time_err: true, relode_err: true });
    }
    const state = avatarState(req);
    // A resend of a draw already made: its first answer, nothing charged.
    if (state.answered.has(params.check_str)) return state.answered.get(params.check_str);
    if (params.check_str !== state.blocks.get(gachaId)[blockName]) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'stale_check_str', relode_err: true });
    }
    if (!pay(req, player, state, gacha, block)) return req.fail(req.codes.BAD_REQUEST, { error: 'not_enough' });
    const serial = nextSerial(state);
    let count = block.gacha_num;
    if (eventGacha) count = Math.min(count, gacha.pool.length - state.boxes.get(gachaId));
    const hits = drawHits(state, gacha, count);
    let boxReset = false;
    if (eventGacha) {
      const drawn = state.boxes.get(gachaId) + count;
      boxReset = drawn >= gacha.pool.length;
      state.boxes.set(gachaId, boxReset ? 0 : drawn);
      if (boxReset) state.pools.set(gachaId, 0);
    }
    state.blocks.get(gachaId)[blockName] = `g${gachaId}-${blockName}-${serial}`;
    state.versions.set(gachaId, state.versions.get(gachaId) + 1);
    if (STONE_PRICES.has(block.price_kind)) {
      grants.spend(req.state, req.avatarId, 'stones', `gacha/${gachaId}/${serial}`, { price_kind: block.price_kind, stones: block.price });
    }
    holdings.grant(req, `gacha/${gachaId}`, serial, hits);
    const answer = req.ok({
      chk_data: { [gachaKey(gachaId)]: gachaVersion(state, gachaId) },
      gacha_data: gachaMap(req, state, gacha),
      user_item: holdings.itemsAnswer(req),
      avatar_data: profiles.avatarData(req, player, req.avatarId),
      gacha_run_result: {
        price_kind: block.price_kind,
        event_box_flg: boxReset ? 1 : 0,
        hit_items: Object.fromEntries(hits.map((hit, i) => [String(i), hit])),
      },
      ...(eventGacha ? { event_chip: chipMap(state) } : {}),
    });
    state.answered.set(params.check_str, answer);
    return answer;
  });
}

module.exports.draw = draw;
module.exports.drawHits = drawHits;

// The contents list of "gacha/download_gacha_contents.php": the gacha's pool
// grouped by rarity id, each prize with its share of the pool as its rate
// text and, for a box, whether it is still in the box.
function contentsOf(state, gacha) {
  const contents = {};
  const drawn = gacha.kind === 4 ? state.boxes.get(gacha.gacha_id) : 0;
  gacha.pool.forEach((prize, at) => {
    const rarity = String(prize.reward_rare_id || 0);
    const share = Math.round(1000 / gacha.pool.length) / 10;
    if (!contents[rarity]) contents[rarity] = [];
    contents[rarity].push({
      ...prize,
      gacha_option: '',
      gacha_rate: String(share),
      ukey: `${gacha.gacha_id}-${at}`,
      gacha_base_rate: 1,
      gacha_rest_num: at >= drawn ? 1 : 0,
      gacha_change_add: 0,
    });
  });
  return contents;
}

// "gacha_id" as a number or a decimal text.
function sentNumber(value) {
  if (typeof value === 'number' && Number.isInteger(value) && value >= 0) return value;
  if (typeof value === 'string' && DECIMAL.test(value)) return Number(value);
  return null;
}

function contents(req) {
  const sentId = sentNumber(req.params.gacha_id);
  if (sentId === null) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_gacha_id' });
  const { event_flg: eventFlg } = req.params;
  if (eventFlg !== undefined && Number(eventFlg) !== 1) return req.fail(req.codes.BAD_REQUEST, { error: 'bad_event_flg' });
  const eventGacha = eventFlg !== undefined;
  const gacha = gachaOf(req, eventGacha ? (sentId ^ 0x40000000) >>> 0 : sentId);
  if (!gacha || (gacha.kind === 4) !== eventGacha) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_gacha' });
  return players.withAvatar(req, () => {
    return req.ok({ gacha_contents: contentsOf(avatarState(req), gacha) });
  });
}

// "event_gacha/gacha_reset.php": refills an event box whose reset is enabled.
// Keyed by the single-draw block's check string as a draw: the reset turns it,
// and a resend after a lost answer gets the first answer and resets nothing.
function reset(req) {
  const { params } = req;
  if (typeof params.gacha_id !== 'string' || !DECIMAL.test(params.gacha_id)) {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_gacha_id' });
  }
  if (typeof params.check_str !== 'string' || params.check_str === '') {
    return req.fail(req.codes.BAD_REQUEST, { error: 'bad_check_str' });
  }
  const gachaId = (Number(params.gacha_id) ^ 0x40000000) >>> 0;
  const gacha = gachaOf(req, gachaId);
  if (!gacha || gacha.kind !== 4) return req.fail(req.codes.BAD_REQUEST, { error: 'unknown_gacha' });
  if (!gacha.enable_reset) return req.fail(req.codes.BAD_REQUEST, { error: 'no_reset' });
  return players.withAvatar(req, () => {
    const state = avatarState(req);
    if (state.answered.has(params.check_str)) return state.answered.get(params.check_str);
    if (params.check_str !== state.blocks.get(gachaId).once) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'stale_check_str', relode_err: true });
    }
    const serial = nextSerial(state);
    state.boxes.set(gachaId, 0);
    state.pools.set(gachaId, 0);
    state.blocks.get(gachaId).once = `g${gachaId}-once-${serial}`;
    state.versions.set(gachaId, state.versions.get(gachaId) + 1);
    const answer = req.ok({ event_gacha_data: gachaMap(req, state, gacha) });
    state.answered.set(params.check_str, answer);
    return answer;
  });
}

module.exports.contents = contents;
module.exports.reset = reset;
