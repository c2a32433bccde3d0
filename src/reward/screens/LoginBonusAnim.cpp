/*
 * Plays a login bonus card from its opening to its closing motion. init() loads the card's sheet
 * hidden, contentsStep() writes rewards, texts and character into it, and playAnim() shows it and
 * runs the joined sections. The end of "start" leads to the stamp and a voice, the end of "stamp"
 * to the character's jump and the balloon. Once m_readyFlg is set, a tap plays "end" and then
 * calls the finish callback. contentsStep() must come before the stamp and the balloon, since it
 * sets the day and the reward they use.
 */
#include "reward/screens/LoginBonusAnim.h"

#include "reward/data/RewardOperation.h"

#include "avatar/NpcBase.h"
#include "avatar/OfficialCharaVoice.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/AnimBase.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <utility>

namespace {

constexpr const char* kMotion = "combo_label";
constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr int kContentsActionTag = 0x4c42;

} // namespace

LoginBonusAnim* LoginBonusAnim::create(std::uint8_t kind, const VariantMap& values, FinishCallback finishCallback)
{
    auto* sheet = new LoginBonusAnim();
    return engine::autoreleaseIfInitialised(sheet, sheet->init(kind, values, std::move(finishCallback)));
}

bool LoginBonusAnim::init(std::uint8_t kind, const VariantMap& values, FinishCallback finishCallback)
{
    if (!Node::init())
        return false;
    m_kind = kind;
    // Copied, because contentsStep() and startEnd() read the values after init() has returned.
    m_values = values;
    m_finishCallback = std::move(finishCallback);
    const Define define = DefineUtil::getDefine();
    const std::string file = LoginBonusContentsBuilder::animationFile(kind, define);
    // Only the four kinds have a card.
    if (file.empty())
        return false;
    m_partNames = LoginBonusContentsBuilder::partNames(kind, define);
    m_sheet = AnimBase::create(file, 2, 0, nullptr);
    if (!m_sheet)
        return false;
    const engine::Size size = m_sheet->getContentSize();
    m_sheet->setPosition(size.width / 2, size.height / 2);
    addChild(m_sheet, 2);
    // The contents need the running screen: they are written on the first
    // frame after the sheet is shown.
    engine::Action* contents = engine::CallFunc::create([this] { contentsStep(); });
    contents->setTag(kContentsActionTag);
    m_sheet->runAction(contents);
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    // Joins three sections into one motion. "end" is left out, as it is played on its own when the
    // player closes the card.
    m_sheet->setCombolabel(kMotion, { "start", "stamp", "repeat" });
    // Stays hidden until playAnim(), so the card is not seen before its contents are in place.
    setVisible(false);
    return true;
}

void LoginBonusAnim::onEnter()
{
    Node::onEnter();
    // Touches are taken only while the node is on stage; onExit() gives them up again before the
    // base class leaves.
    enableTouch(this, this, true);
}

void LoginBonusAnim::onExit()
{
    disableTouch();
    Node::onExit();
}

void LoginBonusAnim::contentsStep()
{
    // Contents are written once; a repeat would replace the parts and build the texts again.
    if (m_contentsDone)
        return;
    m_contentsDone = true;
    const Define define = DefineUtil::getDefine();
    const LoginBonusContents contents = LoginBonusContentsBuilder::build(m_kind, m_values, define);
    // stampPushAnimation() finds its cell from this day, and balloonDraw() takes its lines from
    // the reward below.
    m_day = contents.day;
    m_todayReward = contents.todayReward;
    for (const LoginBonusContents::Thumbnail& thumbnail : contents.thumbnails) {
        engine::Node* thum = RewardOperation::getRewardThum(thumbnail.reward, false, false);
        // A reward without a thumbnail is passed over, so its part keeps the picture the sheet
        // came with.
        if (!thum)
            continue;
        // The sheet swaps textures, not nodes, so the thumbnail is first drawn into a texture; the
        // period label below goes the same way.
        if (engine::Sprite* rendered = Layout::makeRenderSprite(thum))
            m_sheet->replaceSprite(thumbnail.part, rendered->getTexture(), thumbnail.textureKey);
    }
    for (const auto& [part, image] : contents.panels)
        m_sheet->replaceSprite(part, image, false);
    if (!contents.periodLabel.empty()) {
        engine::Label* label = engine::Label::createWithTTF(contents.periodLabel, kFont, 12);
        label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
        label->setLineHeight(label->getLineHeight() * 0.6f);
        if (engine::Sprite* rendered = Layout::makeRenderSprite(label))
            m_sheet->replaceSprite(contents.periodLabelPart, rendered->getTexture(), "loginbonus_date");
    }
    std::vector<AnimBase::ReplaceData> queue;
    queue.reserve(contents.queue.size());
    for (const auto& [part, image] : contents.queue)
        queue.push_back({ part, image });
    m_sheet->replaceSprite(queue, false);
    npcInitilize(contents.npcId);
}

void LoginBonusAnim::playAnim()
{
    setVisible(true);
    AnimBase::CallbackMap ends;
    // Callbacks are filed under the section whose end calls them; "repeat" has none, since it goes
    // on until a tap.
    ends["start"] = [this](engine::Node*, std::string) { startEnd(); };
    ends["stamp"] = [this](engine::Node*, std::string) { stampEnd(); };
    m_sheet->playMotion(kMotion, AnimBase::RepeatLast, AnimBase::CallbackMap {}, ends);
}

void LoginBonusAnim::startEnd()
{
    // The stamp is tried for each kind of card, while the voice below belongs to the normal kind
    // alone.
    stampPushAnimation();
    const Define define = DefineUtil::getDefine();
    if (m_kind != define.DEF_LOGIN_BONUS_KIND_NORMAL)
        return;
    const std::int32_t npcId = ServerResponse::getIVal(m_values, "view_npc", 0);
    // The id must fit the 8 bits it is cast to: 256 would turn into 0 and 257 into character 1.
    if (npcId <= 0 || npcId > 255)
        return;
    const auto chara = static_cast<std::uint8_t>(npcId);
    if (npcId == define.DEF_NPC_ID_ZADU) {
        // Voices are downloaded: named by suffix, one of three at random.
        const std::int32_t pick = engine::Random::shared().uniformInt(1, 3);
        // A pick of 2 asks for the suffix "_3_2.ogg".
        OfficialCharaVoice::playCharaVoice(chara, "_3_" + std::to_string(pick) + ".ogg");
    } else {
        OfficialCharaVoice::playAdvCharaVoice(chara, std::string("_9") + ".ogg");
    }
}

void LoginBonusAnim::stampEnd()
{
    // With a character present the card becomes ready only when the jump ends, so a tap during the
    // jump does nothing. Without one it is ready at once, or the card could not be closed.
    if (m_npc && m_jump) {
        m_jump->playMotion("CHJump", AnimBase::Once, nullptr, [this](engine::Node*, std::string) { jumpEnd(); });
    } else {
        m_readyFlg = true;
    }
    balloonDraw();
}

void LoginBonusAnim::jumpEnd()
{
    m_readyFlg = true;
    if (m_npc) {
        // The character has stood here unseen at opacity 0; it appears as the jump sheet is hidden
        // below, so one takes the place of the other.
        m_npc->setOpacity(255);
        m_npc->runAction(engine::Sequence::create(engine::CallFunc::create([npc = m_npc] { npc->playMotionHappy(); }),
            engine::DelayTime::create(2), engine::CallFunc::create([npc = m_npc] { npc->playMotionNormal(); })));
    }
    if (m_jump)
        m_jump->setOpacity(0);
}

void LoginBonusAnim::stampPushAnimation()
{
    // Relies on m_day from contentsStep(). The m_stamp test further down keeps a second call from
    // adding another stamp.
    const std::optional<engine::Vec2> cell
        = LoginBonusContentsBuilder::stampPosition(m_kind, m_day, DefineUtil::getDefine());
    // A day outside the card's cells has no cell to stamp.
    if (!cell || m_stamp)
        return;
    m_stamp = AnimBase::create("LoginBonus/LoginStamp/LoginStamp.sam", 2, 0, nullptr);
    if (!m_stamp)
        return;
    m_stamp->setPosition(*cell);
    m_stamp->replaceSprite("LoginBonus/LoginStamp/LoginStamp_1024x1024.png", "Flash/General/Effect/Ripple/3.png", false);
    m_stamp->replaceSprite("LoginBonus/LoginStamp/LoginStamp_512x512.png", "Flash/General/Effect/Ripple/2.png", false);
    m_stamp->playMotion("start", AnimBase::Once,
        [](engine::Node*, std::string) { TouchSePlayer::playSe("Se/General/TreasureOpen.ogg"); });
    // Same order as the sheet but added later, so the stamp draws on top of it.
    addChild(m_stamp, 2);
}

void LoginBonusAnim::npcInitilize(std::int32_t npcId)
{
    // Takes one character per card, and only ids from 1 to 255, as the id is narrowed to 8 bits
    // below.
    if (m_npc || npcId <= 0 || npcId > 255)
        return;
    const Define define = DefineUtil::getDefine();
    const engine::Vec2 place = LoginBonusContentsBuilder::npcPosition(npcId, define);
    const auto id = static_cast<std::uint8_t>(npcId);
    m_npc = NpcAnim::create(id, 1.21f);
    if (m_npc) {
        m_npc->setFlipX(true);
        m_npc->setPosition(place);
        m_npc->playMotionNormal();
        m_npc->setCascadeOpacityEnabled(true);
        // Invisible from the start, because the jump sheet stands in until jumpEnd() or a skipping
        // tap reveals the character.
        m_npc->setOpacity(0);
        addChild(m_npc);
    }
    m_jump = AnimBase::create("LoginBonus/CharacterJump/CharacterJump.sam", 2, 0, nullptr);
    if (!m_jump)
        return;
    const std::string stand = id == define.DEF_NPC_ID_MITSUKI && id != 0 ? "/StandFree.png" : "/Stand.png";
    // Puts the character's standing picture into the shared jump sheet; id 3 with the usual file
    // reads "Flash/Npc/3/Stand.png".
    m_jump->replaceSprite(
        "LoginBonus/CharacterJump/CharacterJump_488x959.png", "Flash/Npc/" + std::to_string(npcId) + stand, false);
    m_jump->setPosition(place + engine::Vec2(51.5f, 98.5f));
    // Held still while it slides in; stampEnd() starts the jump.
    m_jump->pauseMotion();
    m_jump->setCascadeOpacityEnabled(true);
    m_jump->setOpacity(50);
    addChild(m_jump);
    // Jump sheet and character move by the same distance, so they still match when one replaces
    // the other. A character 120 wide moves both by 60; with no character the sheet stays where it
    // is.
    const float distance = m_npc ? m_npc->getContentSize().width / 2 : 0;
    m_jump->runAction(engine::Spawn::create(
        engine::MoveBy::create(0.5f, engine::Vec2(distance, 0)), engine::FadeIn::create(0.5f)));
    if (m_npc)
        m_npc->runAction(engine::MoveBy::create(0.5f, engine::Vec2(distance, 0)));
}

void LoginBonusAnim::balloonDraw()
{
    // Both stampEnd() and a skipping tap come here, and whichever is first draws the balloon.
    if (m_balloon)
        return;
    const Define define = DefineUtil::getDefine();
    m_balloon = engine::Sprite::create("Flash/LoginBonus/Balloon.png");
    if (!m_balloon)
        return;
    m_balloon->setPosition(290, m_kind == define.DEF_LOGIN_BONUS_KIND_NORMAL ? 420 : 400);
    m_balloon->setScale(0.8f);
    // A short pop: from 0.8 up to 1.2 and back to 1.0 in 0.2 seconds.
    m_balloon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)));
    addChild(m_balloon, 2);
    const auto [first, second] = LoginBonusContentsBuilder::balloonLines(m_todayReward, define);
    // Pointers to the two local strings, used up within this method; the numbers are the heights
    // of the lines inside the balloon.
    const std::pair<const std::string*, float> lines[] = { { &first, 45 }, { &second, 32 } };
    for (const auto& [text, y] : lines) {
        engine::Label* label = engine::Label::createWithTTF(*text, kFont, 10);
        label->setTextColor(engine::Color4B::BLACK);
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(5, y);
        m_balloon->addChild(label);
    }
}

void LoginBonusAnim::callbackNextTransition()
{
    // Goes through an action, so the finish callback runs in an action step and not inside the
    // sheet's own end-of-motion callback.
    runAction(engine::CallFunc::create([this] {
        if (m_finishCallback)
            m_finishCallback(this);
    }));
}

bool LoginBonusAnim::onTouchBegan(engine::Touch*, engine::Event*)
{
    const std::string& section = m_sheet->getCurrentSection();
    // A tap during the opening skips to "repeat" and brings everything to its final state:
    // character shown, jump hidden, balloon drawn. The section is then no longer "start" or
    // "stamp", so the next tap closes the card.
    if ((section == "start" || section == "stamp") && m_jump) {
        m_sheet->playMotion("repeat", true, nullptr);
        m_readyFlg = true;
        if (m_npc)
            m_npc->setOpacity(255);
        // Stops the slide and fade first; a running fade would make the jump sheet visible again
        // after it is hidden.
        m_jump->stopAllActions();
        m_jump->setOpacity(0);
        balloonDraw();
    } else if (m_readyFlg) {
        // Cleared at once, so more taps during the closing motion cannot start it again or report
        // the finish twice.
        m_readyFlg = false;
        if (m_jump)
            m_jump->setOpacity(0);
        if (m_balloon) {
            m_balloon->removeFromParent();
            m_balloon = nullptr;
        }
        m_sheet->playMotion("end", AnimBase::Once, nullptr, [this](engine::Node*, std::string) { callbackNextTransition(); });
        if (m_npc) {
            // The character leaves to the left by its own width in one second but has faded out
            // after half of it, so it vanishes on the way.
            const float width = m_npc->getContentSize().width;
            m_npc->runAction(engine::Spawn::create(
                engine::MoveBy::create(1, engine::Vec2(-width, 0)), engine::FadeOut::create(0.5f)));
        }
    }
    return true;
}

void LoginBonusAnim::describe(engine::DumpLine& line) const
{
    Node::describe(line);
    line.add("kind", static_cast<int>(m_kind));
    line.add("day", static_cast<int>(m_day));
    // Without a sheet the section is written as empty text.
    line.add("section", m_sheet ? m_sheet->getCurrentSection() : std::string());
    line.add("ready", m_readyFlg);
}
