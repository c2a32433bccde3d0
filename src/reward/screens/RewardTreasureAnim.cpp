/*
 * Plays one treasure animation as a chain of sections, where each section's end starts the next:
 * "reward", "sound1", "reward_thum", then "reward_repeat", which loops until the tap. The tap
 * starts "reward_dis", and its end pops the screen. init swaps the pictures and hangs the hidden
 * thumbnail inside the animation before the first section starts. m_closing is set by the first
 * tap and keeps later taps from starting the closing again.
 */
#include "reward/screens/RewardTreasureAnim.h"

#include "reward/data/RewardOperation.h"

#include "core/SoundManager.h"
#include "ui/ActionWrap.h"
#include "ui/AnimBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchAnim.h"
#include "ui/TouchSe.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <array>
#include <vector>

namespace {

constexpr int kAnimId = 1;
constexpr float kAnimAboveMiddle = 25;
constexpr float kIndicatorBelowMiddle = 11;
constexpr float kNameFontSize = 12;

// The animation's own sprites, each with what replaces it ("" puts the
// file's picture back).
std::vector<std::pair<std::string, std::string>> replacements(std::uint8_t kind, const RewardModel& reward)
{
    // Either path may be empty, which init turns into a return to the file's own picture.
    const auto [lid, box] = RewardOperation::getTreasurePartsSpritePath(reward.reward_rare_id);
    std::vector<std::pair<std::string, std::string>> list {
        { "RewardTreasure/RewardTreasure_118x142_2.png", lid },
        { "RewardTreasure/RewardTreasure_118x142.png", box },
        { "RewardTreasure/RewardTreasure_308x66.png", RewardTreasureAnim::getTitleImage(kind) },
        { "RewardTreasure/RewardTreasure_1024x1024.png", "Flash/General/Effect/Ripple/3.png" },
        { "RewardTreasure/RewardTreasure_512x512.png", "Flash/General/Effect/Ripple/2.png" },
    };
    // The first of the 19 firework sprites has no number in its name, while the later ones end in
    // _2 to _19; the replacing pictures are numbered from 1 throughout.
    for (int i = 1; i <= 19; ++i) {
        const std::string sprite = i == 1 ? std::string("RewardTreasure/RewardTreasure_256x256.png")
                                          : "RewardTreasure/RewardTreasure_256x256_" + std::to_string(i) + ".png";
        list.emplace_back(sprite, "Flash/General/Fireworks/" + std::to_string(i) + ".png");
    }
    return list;
}

} // namespace

std::string RewardTreasureAnim::getTitleImage(std::uint8_t kind)
{
    // The order must match TitleKind, because the kind is used directly as the index: Win is 5 and
    // takes the last entry, and 6 already falls back to the dot.
    static constexpr std::array<const char*, 6> kTitles {
        "Flash/RewardTreasure/RewardTitleEventPT.png",
        "Flash/RewardTreasure/RewardTitleClear.png",
        "Flash/RewardTreasure/RewardTitleRead.png",
        "Flash/RewardTreasure/RewardTitleComplete.png",
        "Flash/RewardTreasure/RewardTitleArea.png",
        "Flash/RewardTreasure/RewardTitleWin.png",
    };
    return kind < kTitles.size() ? kTitles[kind] : "Dot.png";
}

MyScene* RewardTreasureAnim::scene(std::uint8_t kind, const RewardModel& reward)
{
    auto* popup = new RewardTreasureAnim();
    return namedSceneOver(popup, popup->init(kind, reward), "RewardTreasureAnim");
}

RewardTreasureAnim* RewardTreasureAnim::create(std::uint8_t kind, const RewardModel& reward)
{
    auto* popup = new RewardTreasureAnim();
    return engine::autoreleaseIfInitialised(popup, popup->init(kind, reward));
}

bool RewardTreasureAnim::init(std::uint8_t kind, const RewardModel& reward)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    m_reward = reward;
    engine::Director* director = engine::Director::getInstance();
    // Passing this as the listener is what brings the section ends to onAnimSectionEnd.
    m_anim = AnimBase::create(kFile, director->getContentScaleFactor(), kAnimId, this);
    if (!m_anim)
        return false;
    const engine::Vec2 centre = visibleCentre();
    m_anim->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_anim->setIgnoreAnchorPointForPosition(false);
    m_anim->setPosition(centre.x, centre.y + kAnimAboveMiddle);
    addChild(m_anim, 1);
    for (const auto& [sprite, image] : replacements(kind, reward)) {
        if (image.empty())
            m_anim->resumeSprite(sprite);
        else
            m_anim->replaceSprite(sprite, image, false);
    }
    // The name is rendered to a texture that takes the place of one of the animation's sprites, so
    // it moves with the animation instead of lying over it. If the label or the rendering fails,
    // the popup still opens without this replacement.
    if (engine::Label* name = makeText(reward.reward_name, kNameFontSize)) {
        if (engine::Sprite* rendered = Layout::makeRenderSprite(name))
            m_anim->replaceSprite("RewardTreasure/RewardTreasure_239x34.png", rendered->getTexture(), kNameSprite);
    }
    m_thumbnail = RewardOperation::getRewardThum(reward, true, false);
    // A reward without a thumbnail is allowed; later uses of m_thumbnail check for null as well.
    if (m_thumbnail) {
        const engine::Size size = m_anim->getAnimNode()->getContentSize();
        m_thumbnail->setVisible(false);
        m_thumbnail->setScale(0.1f);
        m_thumbnail->setPosition(size.width / 2, size.height / 2);
        // As a child of the runtime node it follows the animation, so its position is given in
        // that node's own space.
        m_anim->getAnimNode()->addChild(m_thumbnail, 100);
    }
    // Started last, once the pictures are in place and the thumbnail is hidden.
    m_anim->getAnimNode()->playSection("reward", false);
    return true;
}

TouchAnim* RewardTreasureAnim::getIndicator() const { return dynamic_cast<TouchAnim*>(getChildByTag(kIndicatorTag)); }

// The id is ignored because this popup listens to a single animation.
void RewardTreasureAnim::onAnimSectionEnd(int, const std::string& label)
{
    anim::AnimNode* node = m_anim->getAnimNode();
    if (label == "reward") {
        node->playSection("sound1", false);
        SoundManager::getInstance()->playSe(kOpenSound);
    } else if (label == "sound1") {
        node->playSection("reward_thum", false);
        if (m_thumbnail) {
            m_thumbnail->setVisible(true);
            m_thumbnail->runAction(ActionWrap::createPopTreasure(
                m_thumbnail->getContentSize().height / 2, 0.4f, 1.5f, ActionWrap::Callback {}));
        }
    } else if (label == "reward_thum") {
        node->playSection("reward_repeat", true);
        // The indicator appears only once the reward is out, so the opening cannot be cut short by
        // a tap. The two checks keep it from being added twice or after closing has begun.
        if (!getIndicator() && !m_closing) {
            if (TouchAnim* indicator = TouchAnim::create([this](engine::Ref*) { onTouchIndicator(); })) {
                const engine::Vec2 centre = visibleCentre();
                indicator->setPosition(centre.x, centre.y - kIndicatorBelowMiddle);
                addChild(indicator, 2, kIndicatorTag);
            }
        }
    } else if (label == "reward_dis") {
        // Hidden before the pop, so the finished animation is not drawn any more while the screen
        // goes.
        m_anim->setVisible(false);
        popOnce(nullptr);
    }
}

void RewardTreasureAnim::onTouchIndicator()
{
    if (m_closing)
        return;
    // Set before anything else happens, so a second call returns at once and neither sound nor
    // section is started twice.
    m_closing = true;
    TouchSePlayer::playSe(kTapSound);
    if (TouchAnim* indicator = getIndicator())
        indicator->removeFromParent();
    m_anim->getAnimNode()->playSection("reward_dis", false);
    if (m_thumbnail) {
        // The pop action may still be running and would work on the same scale, so it is stopped
        // first. The thumbnail then swells to 1.8 and shrinks to 0.4, taking 0.4 seconds in all.
        m_thumbnail->stopAllActions();
        m_thumbnail->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.8f), engine::ScaleTo::create(0.2f, 0.4f)));
    }
}
