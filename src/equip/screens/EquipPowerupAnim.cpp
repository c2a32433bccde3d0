/*
 * Plays the result sequence of an equipment power-up: a staging animation with swapped-in images,
 * then effect banners, an experience gauge, a level-up animation and a touch indicator that ends
 * it. The staging stays hidden until playAnim is called, and its section callbacks then drive the
 * rest. A tap takes a shortcut through onTouchBegan to the same addEffectAnimation and
 * createTouchAnimation, so shared flags and pointers keep the two routes from doing a step twice.
 * The finished callback is run from callbackNextTransition.
 */
#include "equip/screens/EquipPowerupAnim.h"

#include "equip/data/EquipmentExpTable.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipPowerupStaging.h"

#include "avatar/OfficialCharaVoice.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/AnimBase.h"
#include "ui/Thum.h"
#include "ui/TouchAnim.h"
#include "ui/TouchSe.h"

#include "engine/actions/ActionInstant.h"

#include <algorithm>

namespace {

constexpr int kStagingId = 1;
constexpr int kBannerId = 2;
constexpr int kLevelUpId = 3;
constexpr float kAnimScale = 2;
constexpr float kBannerAbove = 10;
constexpr float kGaugeBelowMiddle = 90;
constexpr float kIndicatorBelowMiddle = 50;
constexpr std::size_t kMaxBanners = 3;

void playSe(const char* path) { SoundManager::getInstance()->playSe(path); }

std::string spriteName(const std::string& part) { return EquipPowerupStaging::kSpritePrefix + part + ".png"; }

} // namespace

EquipPowerupAnim* EquipPowerupAnim::create(std::uint8_t successKind, std::uint32_t uid,
    const std::vector<MaterialImgInfo>& materials, const std::vector<std::uint8_t>& addEffects,
    const Callback& finished, const EquipPowerupBeforeBaseData& before)
{
    auto* node = new EquipPowerupAnim();
    return engine::autoreleaseIfInitialised(
        node, node->init(successKind, uid, materials, addEffects, finished, before));
}

bool EquipPowerupAnim::init(std::uint8_t successKind, std::uint32_t uid, const std::vector<MaterialImgInfo>& materials,
    const std::vector<std::uint8_t>& addEffects, const Callback& finished, const EquipPowerupBeforeBaseData& before)
{
    if (!engine::Node::init())
        return false;
    setName("powerup_anim");
    m_successKind = successKind;
    m_finished = finished;
    m_uid = uid;
    m_addEffects = addEffects;
    m_materials = materials;
    m_before = before;

    m_manager = UserEquipmentManager::createWithNowAvatar();
    if (!m_manager)
        return false;
    addChild(m_manager);
    // The record is looked up by the uid in the before data, while replaceSprite uses the uid
    // argument. Both must be among the avatar's owned items, because their records are read
    // straight away.
    m_record = engine::RefPtr<UserEquipment>(m_manager->getData(m_before.uid));
    m_expTable = EquipmentExpTable::getExpData(m_record->getExpTable());

    m_staging = AnimBase::create(kStagingFile, kAnimScale, kStagingId, nullptr);
    if (!m_staging)
        return false;
    const engine::Size size = m_staging->getContentSize();
    m_staging->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_staging->setCombolabel(kCombo, EquipPowerupStaging::comboSections(m_successKind));
    m_staging->setVisible(false);
    addChild(m_staging);

    // Optional, unlike the staging: if it cannot be created the sequence still runs, and
    // expAnimation and onGaugeEnd test the pointer.
    m_levelUp = AnimBase::create(kLevelUpFile, kAnimScale, kLevelUpId, nullptr);
    if (m_levelUp) {
        m_levelUp->setPosition(size.width * 0.5f, size.height * 0.5f);
        // Shown only from the first level gained.
        m_levelUp->setVisible(false);
        addChild(m_levelUp, 2);
    }

    setContentSize(size);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);

    // Reads m_manager and m_materials and changes m_staging, so all three must be set by now.
    replaceSprite(uid);
    enableTouch(this, this, true);
    return true;
}

bool EquipPowerupAnim::isGreat() const { return m_successKind == EquipPowerupStaging::kGreatSuccess; }

// Collects pairs of a sprite name in the staging file and the image to put in its place, then
// applies them in one pass at the end.
void EquipPowerupAnim::replaceSprite(std::uint32_t uid)
{
    UserEquipment* item = m_manager->getData(uid);
    std::vector<std::pair<std::string, std::string>> list {
        { "72x68", Thum::getAttrIconPath(item->getAttrId()) },
        { "395x1064", "Flash/Npc/11/Stand.png" },
        { "449x445", "Flash/Npc/1/Stand.png" },
        { "449x445_2", "Flash/Npc/1/Charge.png" },
        { "449x445_3", "Flash/Npc/1/Jump.png" },
        { "852x1136", "Bg/BgEquipTop.png" },
    };
    // The first firework has no number in its sprite name: 1 maps to 256x256, while 2 to 19 map to
    // 256x256_2 up to 256x256_19.
    for (int i = 1; i <= 19; ++i)
        list.emplace_back(i == 1 ? std::string("256x256") : "256x256_" + std::to_string(i),
            "Flash/General/Fireworks/" + std::to_string(i) + ".png");
    list.insert(list.end(),
        { { "72x68_2", Thum::getEquipKindIconPath(item->getEquipKind(), item->getKind()) },
            { "107x65", Thum::getRareIconPath(item->getRareId()) },
            { "125x124", Thum::getRareFramePath(item->getRareId()) },
            { "125x124_2", Thum::getRareBasePath(item->getRareId()) },
            { "104x104", Thum::getThumImagePath(item->getImgId(), item->getEquipKind(), 1) } });
    for (std::size_t place = 0; place < EquipPowerupStaging::kMaterialPlaces; ++place) {
        const std::vector<std::string> sprites = EquipPowerupStaging::materialSprites(place);
        // Places without a material get Dot.png for all their sprites, so the file's own pictures
        // do not show there. With two materials, places 0 and 1 are filled and the rest become
        // dots.
        if (place >= m_materials.size()) {
            for (const std::string& sprite : sprites)
                list.emplace_back(sprite, "Dot.png");
            continue;
        }
        const MaterialImgInfo& m = m_materials[place];
        // Joined to the names from materialSprites by index, so the order here must match that
        // list, which may hold at most seven names.
        const std::string images[] { m.attr, m.kind, m.rareIcon, m.rareFrame, m.rareBase, m.thum,
            "Flash/Equipment/WeaponPowerUp/light.png" };
        for (std::size_t k = 0; k < sprites.size(); ++k)
            list.emplace_back(sprites[k], images[k]);
    }
    for (const auto& [part, image] : list)
        m_staging->replaceSprite(spriteName(part), image, false);
}

void EquipPowerupAnim::playAnim()
{
    m_staging->setVisible(true);
    AnimBase::CallbackMap starts;
    AnimBase::CallbackMap ends;
    starts["start"] = [](engine::Node*, std::string) {
        OfficialCharaVoice::playCharaVoice(DefineUtil::getDefine().DEF_NPC_ID_MITSUKI, std::string(kVoice) + ".ogg");
    };
    starts["sound_materialshine"] = [](engine::Node*, std::string) { playSe(kShineSound); };
    ends["sound_materiallight"] = [](engine::Node*, std::string) { playSe(kEnergySound); };
    for (int i = 1; i <= 7; ++i)
        ends["sound_lightconvergence" + std::to_string(i)] = [](engine::Node*, std::string) { playSe(kShineSound); };
    // The banners and the gauge start here when nobody taps.
    ends["sound_lightcircle"] = [this](engine::Node*, std::string) {
        playSe(kShineSound);
        addEffectAnimation();
    };
    const auto successEnd = [this](engine::Node*, std::string) {
        playSe(kEnergySound);
        // The staging has reached its end by itself, so a later tap must not jump ahead any more.
        m_skip = true;
        createTouchAnimation();
    };
    // Both outcomes share one handler; comboSections has already chosen the sections by success
    // kind.
    ends["success"] = successEnd;
    ends["great_success"] = successEnd;
    const auto jingle = [](engine::Node*, std::string) { playSe(kLevelUpJingle); };
    starts["sound_whiteout"] = jingle;
    starts["sound_thumshine"] = jingle;
    starts["great_success_repeat"] = [this](engine::Node*, std::string) {
        // The section repeats, and without the flag the fireworks sound would start again on each
        // round.
        if (m_fireworksPlayed)
            return;
        m_fireworksPlayed = true;
        playSe(kFireworksSound);
    };
    m_staging->playMotion(kCombo, AnimBase::RepeatLast, starts, ends);
}

bool EquipPowerupAnim::onTouchBegan(engine::Touch*, engine::Event*)
{
    // Only the first tap before the success section ends skips ahead; later ones are accepted but
    // change nothing here.
    if (m_skip)
        return true;
    m_skip = true;
    // Jumps to the closing loop. The lines after it then do by hand what the skipped callbacks
    // would have done: the jingle, the banners and gauge, and the indicator.
    m_staging->playMotion(isGreat() ? "great_success_repeat" : "success_repeat", true, AnimBase::AnimCallback {},
        AnimBase::AnimCallback {});
    playSe(kLevelUpJingle);
    addEffectAnimation();
    createTouchAnimation();
    return true;
}

// Reached from the end of sound_lightcircle and from a skipping tap, and both can happen in one
// run. The banner pointer and m_gaugeMade keep the second call from adding anything twice.
void EquipPowerupAnim::addEffectAnimation()
{
    if (!m_banner && !m_addEffects.empty()) {
        m_banner = AnimBase::create(kBannerFile, kAnimScale, kBannerId, nullptr);
        if (m_banner) {
            const engine::Size own = m_banner->getContentSize();
            m_banner->setPosition(own.width * 0.5f, own.height * 0.5f + kBannerAbove);
            // The file has motions for one to three banners; more effects
            // show the first three.
            const std::size_t shown = std::min(m_addEffects.size(), kMaxBanners);
            const Define define = DefineUtil::getDefine();
            // With five effects shown is 3, and the motion named 3 is played. The list must not be
            // longer than shown, since k also indexes m_addEffects.
            const std::vector<std::string> sprites = EquipPowerupStaging::bannerSprites(shown);
            for (std::size_t k = 0; k < sprites.size(); ++k)
                m_banner->replaceSprite(sprites[k],
                    EquipPowerupStaging::bannerImage(m_addEffects[k], define.DEF_EQUIP_POWERUP_RESULT_LIMIT_OVER,
                        define.DEF_EQUIP_POWERUP_RESULT_SKILL_LV_UP, define.DEF_EQUIP_POWERUP_RESULT_AWAKING),
                    false);
            m_banner->playMotion(std::to_string(shown), false, AnimBase::AnimCallback {});
            addChild(m_banner, 1);
        }
    }
    if (m_gaugeMade)
        return;
    // Set before the gauge is created, so a failed creation is not tried again; the banner, in
    // contrast, is tried on each call while its pointer is null.
    m_gaugeMade = true;
    const engine::Size size = m_staging->getContentSize();
    // Runs from the experience and level before the power-up to the experience in m_record, so the
    // store read in init must already hold the result.
    m_gauge = ExpGauge::create(m_before.exp, m_record->getExp(), m_before.lv, m_record->getLvMax(), m_expTable);
    if (!m_gauge)
        return;
    m_gauge->setPosition(size.width * 0.5f, size.height * 0.5f - kGaugeBelowMiddle);
    // Both callbacks are in place before playAnim, so no level passed goes unnoticed.
    m_gauge->setRankupCallback([this] { expAnimation(); });
    m_gauge->setEndCallback([this] { onGaugeEnd(); });
    addChild(m_gauge, 3);
    m_gauge->playAnim();
}

// Runs at each rank-up of the gauge: three levels gained give three sounds but one level-up
// animation, because m_levelUpPlayed stops the later calls.
void EquipPowerupAnim::expAnimation()
{
    playSe(kEnergySound);
    if (m_levelUpPlayed || !m_levelUp)
        return;
    m_levelUp->setVisible(true);
    m_levelUp->playMotion("lvup", false, AnimBase::AnimCallback {});
    m_levelUpPlayed = true;
}

void EquipPowerupAnim::onGaugeEnd()
{
    // Without a level gained there is nothing to close, and the section test keeps lvup_stop from
    // being started over.
    if (!m_levelUpPlayed || !m_levelUp || m_levelUp->getCurrentSection() == "lvup_stop")
        return;
    m_levelUp->playMotion("lvup_stop", false, AnimBase::AnimCallback {}, [this](engine::Node*, std::string) {
        // Removal is left to the scheduler, because this callback comes from m_levelUp's own
        // motion and removing the node here could destroy it in the middle of its call.
        scheduleOnce(
            [this](float) {
                if (m_levelUp) {
                    m_levelUp->removeFromParent();
                    m_levelUp = nullptr;
                }
            },
            0, kLevelUpEndKey);
    });
}

// Called at the end of the success section or by a skipping tap, whichever comes first. Order 4
// puts the indicator above the banner (1), the level-up animation (2) and the gauge (3).
void EquipPowerupAnim::createTouchAnimation()
{
    if (m_indicator)
        return;
    m_indicator = TouchAnim::create([this](engine::Ref*) { callbackNextTransition(); });
    if (!m_indicator)
        return;
    const engine::Size size = getContentSize();
    // For a height of 1000 this is 450, which is 40 above the gauge at 410.
    m_indicator->setPosition(size.width * 0.5f, size.height * 0.5f - kIndicatorBelowMiddle);
    addChild(m_indicator, 4);
}

void EquipPowerupAnim::callbackNextTransition()
{
    // Further taps are dropped, so m_finished is called at most once.
    if (m_transitioning)
        return;
    m_transitioning = true;
    TouchSePlayer::playSe(kTapSound);
    // Run as an action, so m_finished is called on an action step and not inside the indicator's
    // touch callback, where removing this node would pull the indicator away during its own call.
    runAction(engine::CallFunc::create([this] {
        if (m_finished)
            m_finished(this);
    }));
}
