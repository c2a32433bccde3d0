/*
 * Stages a draw, item by item, and then fades to the result screen. The idle motion waits for a
 * flick in the accepted range, onFlick plays the opening, and from then on animEndCallback is the
 * one step forward: each call stages the next hit item, or finishes when none is left. Section
 * callbacks of AnimBase drive the sounds, the tap actions and the next step. m_counter holds the
 * number of the item on stage, and m_finished stops whatever still arrives after the end.
 */
#include "gacha/screens/GachaAnimScene.h"

#include "gacha/screens/GachaResultScene.h"

#include "avatar/OfficialCharaVoice.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <map>

namespace {

constexpr const char* kWaitingSe = "Se/General/GachaWaiting.ogg";
// The voices are downloaded files, apart from the package.
constexpr const char* kVoiceExtension = ".ogg";

void playSe(const std::string& path) { SoundManager::getInstance()->playSe(path); }

// Image names in the animation that are all replaced by "Dot.png" before each item is staged.
const std::array<const char*, 14> kItemSprites { "Gacha/Gacha_104x104.png", "Gacha/Gacha_104x104_2.png", "Gacha/Gacha_104x104_3.png",
    "Gacha/Gacha_104x104_4.png", "Gacha/Gacha_104x104_5.png", "Gacha/Gacha_104x104_6.png", "Gacha/Gacha_104x104_7.png",
    "Gacha/Gacha_104x104_8.png", "Gacha/Gacha_104x104_9.png", "Gacha/Gacha_107x65.png", "Gacha/Gacha_125x124.png", "Gacha/Gacha_125x124_2.png",
    "Gacha/Gacha_72x68.png", "Gacha/Gacha_72x68_2.png" };

// The labels that carry a sound, in the order they are tried.
const std::array<const char*, 14> kSoundLabels { "sound_1", "sound_2", "sound_3", "sound_4", "sound_5", "sound_6",
    "sound_7", "rarity_n", "rarity_r", "rarity_sr", "rarity_ur", "cutin_ur", "cutin_sr", "rarity_ur_repeat" };

// The exact labels must be tested before their prefixes: "sound_7" and "rarity_ur_repeat" would
// otherwise get the sounds of "sound_" and "rarity_". So "sound_4" plays the multiple injection
// and "rarity_sr" the level-up jingle.
void playSectionSound(const std::string& label)
{
    const Define define = DefineUtil::getDefine();
    if (label == "sound_1" || label == "sound_2") {
        playSe("Se/General/GachainjectionOne.ogg");
    } else if (label == "sound_7") {
        playSe("Se/General/Battle/EnergyMax.ogg");
        playSe("Se/General/GachaEnergy.ogg");
    } else if (label.starts_with("sound_")) {
        playSe("Se/General/GachainjectionMultiple.ogg");
    } else if (label == "rarity_ur_repeat") {
        playSe("Se/General/Fireworks.ogg");
    } else if (label == "cutin_sr") {
        OfficialCharaVoice::playCharaVoice(define.DEF_NPC_ID_GATS, std::string("_7_1") + kVoiceExtension);
    } else if (label == "cutin_ur") {
        OfficialCharaVoice::playCharaVoice(define.DEF_NPC_ID_MITSUKI, std::string("_6_1") + kVoiceExtension);
    } else if (label.starts_with("rarity_")) {
        playSe("Jingle/General/LevelUp.ogg");
    }
}

} // namespace

MyScene* GachaAnimScene::scene(const GachaRunResult& result)
{
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    scene->setName("GachaAnimScene");
    if (GachaAnimScene* layer = create(result))
        scene->addChild(layer);
    return scene;
}

GachaAnimScene* GachaAnimScene::create(const GachaRunResult& result)
{
    auto* layer = new GachaAnimScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(result));
}

bool GachaAnimScene::init(const GachaRunResult& result)
{
    if (!engine::Layer::init())
        return false;
    setName("gacha_anim_screen");
    m_result = result;
    m_rarities = GachaRarities::fromDefine();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    m_anim = AnimBase::create(kFile, 2, 0, nullptr);
    if (!m_anim)
        return false;
    m_anim->setPosition(visible.width / 2, visible.height / 2);
    addChild(m_anim);
    // Both openings end with "sound_7", the section whose end onFlick uses to start the first
    // item. A new opening has to keep that label.
    if (result.multiFlg)
        m_anim->setCombolabel(
            kBeginCombo, { "start_11", "sound_3", "sound_4", "sound_5", "sound_6", "choice", "sound_7" });
    else
        m_anim->setCombolabel(kBeginCombo, { "start_1", "sound_1", "choice", "sound_7" });
    replaceSprites();
    m_touch = TouchNode::create(visible, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    m_touch->setScaleFlg(false, 0, 1);
    m_touch->setName("gacha_touch");
    addChild(m_touch);
    // Comes last because it uses both m_anim and m_touch.
    play();
    return true;
}

void GachaAnimScene::replaceSprites()
{
    const auto kind = static_cast<GachaPriceKind>(m_result.priceKind);
    const bool chip = kind == GachaPriceKind::EventChip;
    const bool point = kind == GachaPriceKind::RecyclePoint;
    // Any price that is neither event chips nor recycle points takes the third image.
    auto pick = [chip, point](const char* chipImage, const char* pointImage, const char* other) {
        return std::string(chip ? chipImage : point ? pointImage : other);
    };
    std::map<std::string, std::string> names {
        { "Gacha/Gacha_214x214.png", pick("Flash/Gacha/ChipA.png", "Flash/Gacha/LumodamaA.png", "Flash/Gacha/LumoStoneA.png") },
        { "Gacha/Gacha_230x230.png", pick("Flash/Gacha/ChipB.png", "Flash/Gacha/LumodamaB.png", "Flash/Gacha/LumoStoneB.png") },
        { "Gacha/Gacha_600x81.png",
            pick("Flash/Gacha/touch_fontC.png", "Flash/Gacha/touch_fontE.png", "Flash/Gacha/touch_fontA.png") },
        { "Gacha/Gacha_700x116.png",
            pick("Flash/Gacha/touch_fontD.png", "Flash/Gacha/touch_fontF.png", "Flash/Gacha/touch_fontB.png") },
    };
    m_anim->replaceSprite(names, false);
    // The first frame carries no number in the animation's names, so it is entered by hand; from
    // the second on, "Gacha_256x256_2.png" becomes "Fireworks/2.png", up to 19.
    std::map<std::string, std::string> fireworks { { "Gacha/Gacha_256x256.png", "Flash/General/Fireworks/1.png" } };
    for (int i = 2; i <= 19; ++i)
        fireworks["Gacha/Gacha_256x256_" + std::to_string(i) + ".png"]
            = "Flash/General/Fireworks/" + std::to_string(i) + ".png";
    m_anim->replaceSprite(fireworks, false);
    m_anim->replaceSprite(std::map<std::string, std::string> { { "Gacha/Gacha_395x1064.png", "Flash/Npc/11/Stand.png" },
                              { "Gacha/Gacha_852x1136.jpg", "Bg/BgGachaTop.png" },
                              { "Gacha/Gacha_66x62.png", "Flash/General/Star.png" } },
        false);
}

void GachaAnimScene::play()
{
    m_counter = 0;
    playSe(kWaitingSe);
    // The sound plays once at once and then after every kWaitingSeconds, until stopAllActions ends
    // the loop in onFlick or in the skip button.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kWaitingSeconds), engine::CallFunc::create([] { playSe(kWaitingSe); }))));
    m_touch->flickCallback = [this](engine::Ref*, std::int16_t direction) { onFlick(direction); };
    if (engine::Sprite* skip = Layout::createSpriteOrEmpty("Images/Parts/Ad/ButtonSkip.png")) {
        const engine::Size size = skip->getContentSize();
        const engine::Size layer = getContentSize();
        // Top right corner, 3 points from both edges: a 60x30 button on a 320x568 layer is centred
        // at (287, 550).
        skip->setPosition(layer.width - size.width / 2 - 3, layer.height - size.height / 2 - 3);
        skip->setName(kSkipName);
        addChild(skip, 1);
        TouchNode::addTouchNode(
            skip,
            [this](engine::Ref*) {
                // Works at any stage: the waiting loop and the running sounds are stopped, then
                // the remaining items are passed over.
                stopAllActions();
                SoundManager::getInstance()->stopSe();
                finish();
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
    m_anim->playMotion(kIdleMotion, true, AnimBase::CallbackMap {}, AnimBase::CallbackMap {});
}

void GachaAnimScene::onFlick(std::int16_t direction)
{
    // Both limits are accepted: 110 and 220 start the draw, 109 and 221 do nothing. The callback
    // stays in place after an ignored flick, so the player can try again.
    if (direction < 110 || direction > 220)
        return;
    stopAllActions();
    SoundManager::getInstance()->stopSe();
    AnimBase::CallbackMap starts;
    addSoundCallFunc(starts,
        m_result.multiFlg ? std::vector<std::string> { "sound_3", "sound_4", "sound_5", "sound_6", "sound_7" }
                          : std::vector<std::string> { "sound_1", "sound_7" });
    // The first item starts when "sound_7" ends or when a tap, set below, cuts the opening short.
    AnimBase::CallbackMap ends { { "sound_7", [this](engine::Node*, std::string) { animEndCallback(); } } };
    m_anim->playMotion(kBeginCombo, false, starts, ends);
    m_touch->setEnabled(true);
    m_touch->setTouchSe(TouchSe::Select);
    setTap([this] { animEndCallback(); });
    // Emptied so that another flick cannot start the opening again while items are being staged.
    m_touch->flickCallback = [](engine::Ref*, std::int16_t) {};
}

void GachaAnimScene::setTap(std::function<void()> tap)
{
    // Each call replaces the tap action of the section before.
    m_touch->setSingleTouchCallback([tap = std::move(tap)](engine::Ref*) { tap(); });
}

void GachaAnimScene::addSoundCallFunc(AnimBase::CallbackMap& callbacks, const std::vector<std::string>& sections)
{
    // Goes through the labels that have a sound, so sections such as "choice" get no callback
    // here.
    for (const char* label : kSoundLabels) {
        if (std::find(sections.begin(), sections.end(), label) == sections.end())
            continue;
        // Copied before the entry is replaced, so an action already set for the section is kept:
        // it runs first, then the sound.
        AnimBase::AnimCallback held = callbacks.count(label) ? callbacks[label] : nullptr;
        callbacks[label] = [held](engine::Node* node, std::string section) {
            if (held)
                held(node, section);
            playSectionSound(section);
        };
    }
}

void GachaAnimScene::animEndCallback()
{
    // A tap or a section end that arrives after finish must not stage another item.
    if (m_finished)
        return;
    m_anim->pauseMotion();
    ++m_counter;
    // m_counter counts from 1: with 10 items, calls 1 to 10 stage indexes 0 to 9 and call 11
    // finishes. With no items the first call finishes.
    if (m_result.hitItems.size() < static_cast<std::size_t>(m_counter)) {
        finish();
        return;
    }
    playSe("Se/General/GachaBeforePopping.ogg");
    const RewardModel& item = m_result.hitItems[static_cast<std::size_t>(m_counter - 1)];
    const std::uint8_t real = GachaStagingPlan::stagedRarity(item.reward_rare_id, m_rarities);
    // The rarity shown may be picked with the random source and need not be the real one;
    // effectSections takes both to choose the sections.
    const std::uint8_t shown = GachaStagingPlan::shownRarity(real, m_rarities, engine::Random::shared());
    const auto sections = GachaStagingPlan::effectSections(shown, real, m_rarities);
    const std::string combo = "gachaEffect" + std::to_string(m_counter);
    m_itemSections.clear();
    // An empty name marks a section this item does without; it must not enter the combo.
    for (const std::string& section : sections) {
        if (!section.empty())
            m_itemSections.push_back(section);
    }
    m_anim->setCombolabel(combo, m_itemSections);
    std::map<std::string, std::string> hidden;
    for (const char* name : kItemSprites)
        hidden[name] = "Dot.png";
    m_anim->replaceSprite(hidden, false);
    // Set after the blanking above, so that the thumbnail is not hidden again. Without a thumbnail
    // the images stay as they are.
    if (engine::Node* thumb = RewardOperation::getRewardThum(item, false, false)) {
        if (engine::Sprite* rendered = Layout::makeRenderSprite(thumb))
            m_anim->replaceSprite(kItemSprite, rendered->getTexture(), "Gacha_" + std::to_string(item.reward_img_id));
    }
    // These references serve only this call; the lambdas below copy the names they need.
    const std::string& choice = sections[0];
    const std::string& cutin = sections[1];
    const std::string& reveal = sections[2];
    const std::string& closing = sections[3];
    m_touch->setEnabled(true);
    auto jumpTo = [this, combo](const std::string& section) {
        return [this, combo, section] {
            // Turned off before the jump, so that a second tap cannot repeat it; staging the next
            // item turns touches on again.
            m_touch->setEnabled(false);
            m_anim->changeSection(combo, section);
        };
    };
    AnimBase::CallbackMap starts;
    // A tap during the choice goes to the cut-in, or straight to the reveal when the item has no
    // cut-in.
    starts[choice] = [this, jump = jumpTo(cutin.empty() ? reveal : cutin)](engine::Node*, std::string) {
        m_touch->setEnabled(true);
        setTap(jump);
    };
    if (!cutin.empty())
        starts[cutin] = [this, jump = jumpTo(reveal)](engine::Node*, std::string) { setTap(jump); };
    // From the reveal on, a tap no longer jumps within the item but moves on to the next one.
    starts[reveal] = [this](engine::Node*, std::string) {
        setTap([this] {
            m_touch->setEnabled(false);
            animEndCallback();
        });
    };
    AnimBase::CallbackMap ends { { closing, [this](engine::Node*, std::string) { animEndCallback(); } } };
    // Must follow the assignments above: they would overwrite the sounds, whereas addSoundCallFunc
    // keeps the tap actions it finds.
    addSoundCallFunc(starts, m_itemSections);
    m_anim->playMotion(combo, false, starts, ends);
}

void GachaAnimScene::finish()
{
    if (m_finished)
        return;
    // Set before the fade starts, so that a second skip or a late section end cannot begin another
    // transition.
    m_finished = true;
    // The lambda owns a copy and does not depend on this layer when the result screen is made.
    const GachaRunResult result = m_result;
    MyTransition::fadeReplace([result] { return GachaResultScene::scene(result); });
}
