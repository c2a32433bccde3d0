'use strict';
// "login/": the checks of the login and the post-login download. Every
// request must name a registered player (lib/players.js) and, but for
// check_avatar, one of its avatars. check_avatar answers the avatar of the main slot
// (slot 1 or the first one until changed; 0 when the player has none), check the tutorial flags
// (the last step the avatar reported, else the player's),
// download_appli_resource the application-resource list ("resource_last_update_date"
// required, a text). The download steps answer the members of
// fixtures/login/world.json "downloads", with the player's ids filled in.
// download_equip with "user_equip_skip" = 1 needs "user_equip_count" (a
// decimal) and then leaves "user_equipment" out while the client holds as
// many items as the avatar owns (a grant or a trade since its last download
// sends them all again); download_guardian with
// "skip" = 1 needs "data_count" and leaves "guardian_data" out; its rows
// show a present taken this run as gone.
// download_quest sends the main quest of fixtures/quest/main_quest.json (its
// worlds, areas, stages and quests) and lists the world maps and banners that
// the download host serves, so that the quest map and the chapter list have
// their pictures.
// download_event_quest lists the special events' banners the host serves,
// so that the running event's banner is there when the event list shows it;
// under --special-event difficulty_multi its running event is the
// multi-difficulty one (lib/runningEvent.js).
// download_partner answers from the partner world (lib/partners.js); under
// --partner-open every step's unlock record opens the partner feature, under
// --guild-open the guild feature, under --card-open the equipment card;
// --guardian-locked keeps the guardian feature locked.
// download_user sends the options the player changed (user/), the letters
// the avatar sent this run (lib/letterHistory.js) and the birthday
// the tutorial's setting stored over the fixture's,
// and the account's transfer password in the avatar's data; every step's
// avatar data carries the profile changes of "status/".
// download_tutorial answers a player registered this run its own progress
// (lib/tutorialProgress.js), a known player the fixture's.

const players = require('../lib/players');
const tutorialProgress = require('../lib/tutorialProgress');
const partners = require('../lib/partners');
const profiles = require('../lib/profiles');
const gachas = require('../lib/gachas');
const guardians = require('../lib/guardians');
const chatStamps = require('../lib/chatStamps');
const favorites = require('../lib/favorites');
const guardianCare = require('../lib/guardianCare');
const guardianTreasures = require('../lib/guardianTreasures');
const equipWorld = require('../lib/equipWorld');
const friends = require('../lib/friends');
const guilds = require('../lib/guilds');
const stones = require('../lib/stones');
const shop = require('../lib/shop');
const resourceList = require('../lib/resourceList');
const { sentHistory } = require('../lib/letterHistory');
const { multiDifficultyAnswer } = require('../lib/runningEvent');

const DECIMAL = /^\d+$/;

function isDecimal(value) {
  return (typeof value === 'string' && DECIMAL.test(value)) || Number.isInteger(value);
}

function download(path, check) {
  return (req) => players.withAvatar(req, (player) => {
    const members = players.fill(players.world(req).downloads[path] || {}, player, req.avatarId);
    if (members.avatar_data) members.avatar_data = players.ownAvatarData(req, req.avatarId, members.avatar_data);
    // The stones the avatar bought this run (lib/stones.js).
    const wallet = stones.ledger(req.state).wallets.get(String(req.avatarId));
    if (members.avatar_data && wallet) members.avatar_data = { ...members.avatar_data, ...wallet };
    // The items and storages that shop purchases changed this run (lib/shop.js).
    // The care items join the shop's store before it is read (lib/guardianCare.js).
    if (members.user_item && req.app.options['guardian-care']) guardianCare.ownedItems(req);
    if (members.global_item && req.app.options['guardian-care']) members.global_item = guardianCare.withMasterItems(req, members.global_item);
    const changed = req.state.shop;
    if (changed && members.user_item && changed.items.has(String(req.avatarId))) members.user_item = shop.itemsAnswer(req);
    if (changed && members.equipment_repository && changed.repositories.has(String(req.avatarId))) {
      members.equipment_repository = shop.repositoryAnswer(req);
    }
    // The profile changes of "status/" (lib/profiles.js).
    if (members.avatar_data) members.avatar_data = profiles.overlay(req, req.avatarId, members.avatar_data);
    // The status points the run gives (--status-points) and what is left of them.
    if (members.avatar_data) members.avatar_data = profiles.withStatusPoints(req, members.avatar_data);
    if (members.avatar_data) members.avatar_data = profiles.withSlotNotices(req, members.avatar_data);
    // The slots bought and the avatars made this run.
    if (members.avatar_slot_data && (player.released_slots || Object.keys(player.avatars).length > 1)) {
      members.avatar_slot_data = profiles.slotData(req, player);
    }
    // The tickets the gachas and exchanges took or gave (lib/gachas.js).
    if (members.user_item) members.user_item = gachas.userItem(req, members.user_item);
    // The recycle points the gachas, exchanges and sales hold (lib/gachas.js).
    if (members.avatar_data) members.avatar_data = { ...members.avatar_data, recycle_pt: gachas.recyclePoints(req) };
    // A player registered this run answers its own progress: the fixture's is
    // a known player's, past the beginning tutorial and the tours it names.
    if (path === 'login/download_tutorial.php' && members.user_avatar_tutorial && !tutorialProgress.knownAvatar(req)) {
      members.user_avatar_tutorial = { ...members.user_avatar_tutorial, ...tutorialProgress.progressOf(req) };
    }
    if (path === 'login/download_tutorial.php' && req.app.options['guardian-tour-done']) {
      const bit = req.fixtures.json('define/general.json').DEF_TUTORIAL_EACH_GUARDIAN_BATTLE;
      const progress = members.user_avatar_tutorial || {};
      members.user_avatar_tutorial = { ...progress, tutorial_each_flg: ((progress.tutorial_each_flg | 0) | bit) >>> 0 };
    }
    // The lessons and tours --guardian-tour-open and --partner-tour-open name are not taken yet.
    const open = [['guardian-tour-open', 'DEF_TUTORIAL_EACH_GUARDIAN_BATTLE'], ['partner-tour-open', 'DEF_TUTORIAL_EACH_PARTNER_ENTRY7']];
    for (const [flag, key] of open) {
      if (path !== 'login/download_tutorial.php' || !req.app.options[flag] || !members.user_avatar_tutorial) continue;
      const bit = req.fixtures.json('define/general.json')[key];
      const seen = Number(members.user_avatar_tutorial.tutorial_each_flg) || 0;
      members.user_avatar_tutorial = { ...members.user_avatar_tutorial, tutorial_each_flg: ((seen & ~bit) >>> 0) };
    }
    // A beginning tutorial resumed after --begin-tutorial-at's step is not
    // finished: the avatar's kept progress (that step, until it reports more).
    const beginAt = req.app.options['begin-tutorial-at'];
    if (beginAt && path === 'login/download_tutorial.php' && members.user_avatar_tutorial) {
      const kept = tutorialProgress.progressOf(req).tutorial_begin_flg;
      members.user_avatar_tutorial = { ...members.user_avatar_tutorial, tutorial_begin_flg: kept };
    }
    const tours = req.app.options['tours-done'];
    if (tours && path === 'login/download_tutorial.php' && members.user_avatar_tutorial) {
      const seen = Number(members.user_avatar_tutorial.tutorial_each_flg) || 0;
      members.user_avatar_tutorial = { ...members.user_avatar_tutorial, tutorial_each_flg: ((seen | tours) >>> 0) };
    }
    if (members.user_unlock_system && req.app.options['partner-open']) {
      members.user_unlock_system = { ...members.user_unlock_system, partner_state: 1 };
    }
    if (members.user_unlock_system && req.app.options['card-open']) {
      members.user_unlock_system = { ...members.user_unlock_system, equip_stamp_state: 1 };
    }
    if (members.user_unlock_system && req.app.options['guardian-locked']) {
      members.user_unlock_system = { ...members.user_unlock_system, guardian_state: 0 };
    }
    if (members.user_unlock_system && req.app.options['guild-open']) {
      members.user_unlock_system = { ...members.user_unlock_system, guild_state: 1 };
    }
    // The stamps of `--chat-stamps` and the favourites saved this run (lib/chatStamps.js).
    if (path === 'login/download_chat.php') Object.assign(members, chatStamps.chatMembers(req, req.avatarId));
    // The friendships made this run (lib/friends.js).
    if (path === 'login/download_friend.php') {
      members.friend_data = friends.friendData(req, req.avatarId);
      members.friend_apply_data = friends.friendApplyData(req, req.avatarId);
    }
    // The guild, its coins and the last leave of this run, not the fixture's.
    if (path === 'login/download_guild.php') members.user_guild = guilds.userGuild(req, Number(req.avatarId));
    if (check) {
      const refused = check(req, members, player);
      if (refused) return refused;
    }
    return req.ok(members);
  });
}

const STEPS = [
  'login/download_user.php', 'login/download_quest.php', 'login/download_event_quest.php',
  'login/download_chat.php', 'login/download_friend.php', 'login/download_guild.php',
  'login/download_partner.php', 'login/download_mission.php', 'login/download_lobby.php',
  'login/download_item.php', 'login/download_shop.php', 'login/download_gacha.php',
  'login/download_tutorial.php', 'login/download_other.php',
];

const QUEST_PICTURES = ['img/map/', 'img/world/banner/'];
const EVENT_PICTURES = ['img/info/banner/'];
// The official characters' voices, which the screens play from the download.
const OTHER_VOICES = ['Sound/Other/Voice/'];

function withMainQuest(req, members) {
  const main = req.fixtures.json('quest/main_quest.json');
  members.quest_data = {
    ...main.quests, world_data: main.world_data, area_data: main.area_data, stage_data: main.stage_data,
  };
  members.resource_data = resourceList.resourceData(req, QUEST_PICTURES);
  return null;
}

const endpoints = {
  'login/download_user.php': download('login/download_user.php', (req, members) => {
    const player = players.world(req).players.get(req.ownId);
    members.user_setting = players.userSetting(req, player);
    const sent = sentHistory(req.state, req.avatarId);
    if (sent) members.user_letter_send_history = sent;
    // The account's transfer password, as the avatar's data carries it.
    if (members.avatar_data && player.pass) members.avatar_data.pass = player.pass;
    // The birthday the tutorial's setting stored.
    const birthdays = req.state.tutorialBirthdays;
    if (members.user_data && birthdays && birthdays.has(String(player.own_id))) {
      members.user_data = { ...members.user_data, birthday: birthdays.get(String(player.own_id)) };
    }
    // The base look wears the avatar's worn main weapon and clothes, as every equipment answer's does.
    if (members.avatar_appearance) members.avatar_appearance = equipWorld.appearance(req, equipWorld.of(req, player));
    // The outfit as the run holds it: what the avatar wears, with what the
    // outfit editor and the saved outfits' load put on.
    if (members.avatar_appearance_foppery) members.avatar_appearance_foppery = equipWorld.outfit(req);
    // And its saved outfits, once the run has touched them.
    const world = req.state.equipWorld && req.state.equipWorld.get(String(req.avatarId));
    if (world && world.outfits) members.avatar_foppery_save = equipWorld.outfitSave(world);
    return null;
  }),
  // The avatar's partner state, pair, sent requests and the number of
  // requests it received, from the run's partner world (lib/partners.js).
  'login/download_partner.php': download('login/download_partner.php', (req, members) => {
    const w = partners.world(req.state, req.fixtures);
    const pairId = partners.pairOf(w, req.avatarId);
    members.user_partner = partners.userPartner(w, req.avatarId);
    members.partner_data = pairId ? partners.pairData(w, pairId, req) : {};
    members.partner_invite_cnt = Object.keys(partners.invitations(w, req.avatarId, req)).length;
    members.partner_request_data = partners.sentRequests(w, req.avatarId, req);
    return null;
  }),
  'login/download_other.php': download('login/download_other.php', (req, members) => {
    members.resource_data = resourceList.resourceData(req, OTHER_VOICES);
    return null;
  }),
  'login/check_avatar.php': (req) => {
    const { player, error } = players.lookup(req);
    if (error) return error;
    return req.ok({ avatar_id: players.mainAvatar(player) });
  },
  // A step the avatar reported (tutorial/tutorial_begin_update_common.php)
  // is its last finished one from then on, so a login resumes after it.
  'login/check.php': (req) => players.withAvatar(req, (player) => {
    const reported = req.state.tutorialProgress && req.state.tutorialProgress.get(req.avatarId);
    return req.ok({
      tutorial_flg_new: reported ? reported.tutorial_begin_flg
        : (req.app.options['begin-tutorial-at'] && player.tutorial_flg_new ? req.app.options['begin-tutorial-at'] : player.tutorial_flg_new),
      tutorial_multi_flg: player.tutorial_multi_flg,
    });
  }),
  'login/download_appli_resource.php': (req) => {
    if (typeof req.params.resource_last_update_date !== 'string') {
      return req.fail(req.codes.BAD_REQUEST, { error: 'missing_resource_last_update_date' });
    }
    return players.withAvatar(req, () => {
      const lists = req.fixtures.json('resource/lists.json');
      return req.ok({ resource_data: {}, update_date: lists.update_date });
    });
  },
  'login/download_quest.php': download('login/download_quest.php', withMainQuest),
  'login/download_event_quest.php': download('login/download_event_quest.php', (req, members) => {
    const multi = multiDifficultyAnswer(req);
    if (multi) members.special_event_data = { difficulty_multi_data: multi };
    members.resource_data = resourceList.resourceData(req, EVENT_PICTURES);
    return null;
  }),
  // Under --shop-banner (or --gacha-banner, --powerup-banner) the lobby shows
  // one banner whose target is the shop (the gacha top, the power-up).
  'login/download_lobby.php': download('login/download_lobby.php', (req, members) => {
    const { options } = req.app;
    const target = options['shop-banner'] ? 'SHOP' : options['gacha-banner'] ? 'GACHA'
      : options['powerup-banner'] ? 'EQUIP_POWERUP' : null;
    if (target) {
      const scene = req.fixtures.json('define/general.json')[`DEF_INFO_BANNER_TOUCH_SCENE_${target}`];
      members.info_banner_data = { 0: { info_id: 91, sort_id: 1, img_id: 5, scene_id: scene } };
    }
    return null;
  }),
  'login/download_equip.php': download('login/download_equip.php', (req, members, player) => {
    // This run's equipment changes (lib/equipWorld.js), then its locks (lib/favorites.js).
    Object.assign(members, equipWorld.overlayDownload(req, player, members));
    if (members.user_equipment) members.user_equipment = favorites.equipRows(req, members.user_equipment);
    if (members.user_equipment_deposit) members.user_equipment_deposit = favorites.depositRows(req, members.user_equipment_deposit);
    if (req.params.user_equip_skip === undefined) return null;
    if (String(req.params.user_equip_skip) !== '1' || !isDecimal(req.params.user_equip_count)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_user_equip_skip' });
    }
    const owned = Object.keys(members.user_equipment || {}).length;
    if (Number(req.params.user_equip_count) === owned) delete members.user_equipment;
    return null;
  }),
  'login/download_guardian.php': download('login/download_guardian.php', (req, members) => {
    // A present taken this run is gone (lib/guardians.js).
    if (members.guardian_data) members.guardian_data = guardianCare.withChanges(req, members.guardian_data);
    if (members.guardian_data) members.guardian_data = guardians.withTakenPresents(req, members.guardian_data);
    if (members.guardian_data) members.guardian_data = favorites.guardianRows(req, members.guardian_data);
    // The expeditions under way this run (lib/guardianTreasures.js).
    if (members.user_guardian_treasure) members.user_guardian_treasure = guardianTreasures.slotsAnswer(req);
    if (req.params.skip === undefined) return null;
    if (String(req.params.skip) !== '1' || !isDecimal(req.params.data_count)) {
      return req.fail(req.codes.BAD_REQUEST, { error: 'bad_skip' });
    }
    delete members.guardian_data;
    return null;
  }),
};
for (const path of STEPS) if (!endpoints[path]) endpoints[path] = download(path);

module.exports = endpoints;
