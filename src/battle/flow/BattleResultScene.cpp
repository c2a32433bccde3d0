/*
 * Shows the rewards of a battle and walks through them as a chain of numbered sections. init
 * builds the widgets through buildLayout, which gives them callbacks that report when they end.
 * nextSection asks followingSection for the next number and act carries it out: 1 to 8 start
 * animations, 9 closes the screen to taps for a moment of waiting, 10 to 18 may push popups, and
 * 19 leaves. Taps, a timer and the widgets' callbacks all advance the same m_section, so much of
 * the code guards against advancing twice. chooseReturn finally decides where the player goes.
 */
#include "battle/flow/BattleResultScene.h"

#include "battle/engine/BattleShare.h"
#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultBadges.h"
#include "battle/flow/BattleResultEventPopups.h"
#include "battle/flow/BattleResultFaceMatchingPopup.h"
#include "battle/flow/BattleResultGetBattlePointDetailPopup.h"
#include "battle/flow/BattleResultHooks.h"
#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "battle/flow/BattleResultRankExp.h"
#include "battle/flow/BattleResultRankupPopups.h"
#include "battle/flow/BattleResultTreasure.h"
#include "battle/flow/BattleResultValue.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/data/AvatarAppearance.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/anims/QuestAnimNodes.h"
#include "tutorial/data/UserTutorialData.h"

#include "core/AppsFlyer.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "ui/Layout.h"
#include "ui/LoadingIcon.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// A null scene is skipped, so a popup that could not be made does not stop the chain of sections.
MyScene* pushOver(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
    return scene;
}

// Adds the origin because the visible area need not start at zero: an origin of (0, 20) and a size
// of 320 by 528 give (160, 284).
engine::Vec2 visibleCentreOf()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
}

} // namespace

MyScene* BattleResultScene::scene(engine::Sprite* background, BattleResult* result)
{
    return wrap(create(result), background, "BattleResultScene");
}

MyScene* BattleResultScene::wrap(BattleResultScene* screen, engine::Sprite* background, const char* name)
{
    // Nothing is attached before both the screen and the scene exist, so on failure the background
    // is left untouched.
    MyScene* scene = screen ? MyScene::createWithDefaultBgmResult() : nullptr;
    if (!scene)
        return nullptr;
    if (background) {
        background->setPosition(visibleCentreOf());
        // The negative order draws the background behind the frame and the other children of the
        // screen.
        screen->addChild(background, -1);
    }
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    scene->setName(name);
    scene->addChild(screen, 0, kSceneTag);
    return scene;
}

// Gathers the file names of the images for the screen. The fixed part comes first and needs no
// result; the rest depends on what this battle gave. Names are not checked for duplicates, so
// equal gold and coin bonuses list the same image twice.
std::vector<std::string> BattleResultScene::getImageFiles(BattleResult* result)
{
    std::vector<std::string> files = AvatarAnimLobby::getImageFiles();
    const auto add = [&files](const std::vector<std::string>& more) { files.insert(files.end(), more.begin(), more.end()); };
    add(AvatarAnim::getLoadingImageFiles());
    add(BattleResultRankUp::getImageFiles());
    for (const char* anim : { BattleResultBonusUp::kFile, BattleResultCooperationBonus::kFile,
             BattleResultEvaluationAnim::kFile, BattleResultTreasure::kFile, LoadingIcon::kFile })
        add(anim::AnimNode::getImageFiles(anim));
    for (const char* image : { "Telescopic/General/PopUpMountThick.png", "Parts/General/TitleAcc.png",
             "Telescopic/General/GradationLightBrown.png", "Parts/BattleResult/ResultWinner.png",
             "Parts/BattleResult/ResultAcquisitionExe.png", "Parts/BattleResult/ResultAcquisitionGold.png",
             "Parts/BattleResult/ResultAcquisitionFriendCoin.png", "Telescopic/General/ThickBarGray.png",
             "Telescopic/General/ThickBarYellow.png", "Parts/Thum/ThumbnailMountNormal.png",
             "Parts/Thum/ThumbnailFrameNormal.png" })
        files.push_back(image);
    for (int digit = 0; digit < 10; ++digit)
        files.push_back("Num/BattleTension/BattleTension" + std::to_string(digit) + ".png");
    if (!result)
        return files;
    const ResultPointData points = result->getPointData();
    for (const std::uint8_t bonus : { points.gold_bonus_up, points.coin_bonus_up })
        if (const std::string image = BattleResultBonusUp::getImage(bonus); !image.empty())
            files.push_back(image);
    for (const auto& [kind, achieved] : result->getEvaluationData()) {
        const auto [off, on] = BattleResultEvaluationAnim::getImages(kind);
        for (const std::string& image : { off, on })
            if (!image.empty())
                files.push_back(image);
    }
    for (const auto& [slot, reward] : result->getTreasureData().treasure) {
        const auto [over, under] = BattleResultTreasure::getBoxImages(reward, false);
        files.push_back(over);
        files.push_back(under);
    }
    // The same test decides in buildLayout whether the boost animation is created, so the two
    // should change together.
    if (points.random_boost != 0) {
        add(anim::AnimNode::getImageFiles(RandomBoostAnim::kFile));
        files.push_back("Parts/Quest/RundomBoostOn.png");
    }
    return files;
}

BattleResultScene* BattleResultScene::create(BattleResult* result)
{
    auto* screen = new BattleResultScene();
    return engine::autoreleaseIfInitialised(screen, screen->init(result));
}

BattleResultScene::~BattleResultScene()
{
    // The battle's constants and shared effects live until its result has gone.
    DefineBattleUtil::delInstance();
    BattleShare::delInstance();
}

bool BattleResultScene::init(BattleResult* result)
{
    if (!result || !PopupBaseScene::init(nullptr))
        return false;
    setName("battle_result_screen");
    // Set before buildLayout, which reads the points, the avatar and the treasure through
    // m_result.
    m_result = result;
    if (!buildLayout())
        return false;
    const Define define = DefineUtil::getDefine();
    if (result->getQuestKind() == define.DEF_QUEST_KIND_GUILD)
        AppsFlyer::trackEvent("cleared_guild_quest");
    else if (result->getQuestKind() == define.DEF_QUEST_KIND_PARTNER)
        AppsFlyer::trackEvent("cleared_partner_quest");
    // Touches and updates start after the layout has succeeded, because the sections they advance
    // use its widgets without null checks.
    enableTouch(this, this, true);
    scheduleUpdate();
    return true;
}

// Lays the screen out from top to bottom, each block placed from the lower edge of the one before,
// so a change of height moves everything below it. Missing decorations, the avatar and the boost
// are tolerated; a missing widget that the sections depend on makes this return false.
bool BattleResultScene::buildLayout()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const ResultPointData points = m_result->getPointData();
    const Define define = DefineUtil::getDefine();

    engine::Scale9Sprite* frame = Layout::makePopupScrew({ 290, 563 });
    // The smaller ratio keeps the whole frame visible. A visible area of 640 by 1136 gives 2,
    // while 480 by 568 gives min(1.5, 1) = 1.
    frame->setScale(std::min(visible.width / 320, visible.height / 568));
    setFrame(frame, visibleCentreOf());
    m_frame = frame;
    const engine::Size size = frame->getContentSize();

    engine::Label* title = engine::Label::createWithTTF("戦闘報酬", kFont, 16);
    title->setTextColor(engine::Color4B(NamedColor::DEEPBROWN, 255));
    const float titleY = size.height - title->getContentSize().height / 2 - 10;
    title->setPosition(size.width / 2, titleY);
    frame->addChild(title);
    const float titleHalf = title->getContentSize().width / 2;
    if (engine::Sprite* left = engine::Sprite::create("Parts/General/TitleAcc.png")) {
        left->setAnchorPoint({ 1, 0.5f });
        left->setPosition(size.width / 2 - titleHalf - 5, titleY + 7);
        frame->addChild(left);
    }
    if (engine::Sprite* right = engine::Sprite::create("Parts/General/TitleAcc.png")) {
        right->setFlippedX(true);
        right->setAnchorPoint({ 0, 0.5f });
        right->setPosition(size.width / 2 + titleHalf + 5, titleY + 7);
        frame->addChild(right);
    }

    engine::Scale9Sprite* panel = Layout::makeGradGrayBg({ size.width * 0.93f, 135 });
    // The panel's top lies 45 below the frame's top. In a frame 563 high its centre is at 450.5
    // and its lower edge at 383.
    panel->setPosition(size.width / 2, size.height - 45 - 135.0f / 2);
    frame->addChild(panel);
    const engine::Size panelSize = panel->getContentSize();
    if (engine::Sprite* winner = engine::Sprite::create("Parts/BattleResult/ResultWinner.png")) {
        winner->setPosition(panelSize.width / 2, panelSize.height / 2);
        panel->addChild(winner);
    }
    m_avatar = AvatarAnim::create(0, 1.2f);
    if (m_avatar) {
        m_avatar->changeAppearance(
            AvatarAppearance::setComposeData(m_result->getAvatarAppear(), m_result->getAvatarAppearFoppery(), true));
        m_avatar->setPosition(panelSize.width / 2, panelSize.height * 0.55f);
        m_avatar->playMotionWait(true, {});
        panel->addChild(m_avatar);
    }
    m_rankUp = BattleResultRankUp::create();
    // Required, unlike the avatar above, because the rank-up callback below plays it without a
    // check.
    if (!m_rankUp)
        return false;
    m_rankUp->setPosition(panelSize.width / 2, panelSize.height / 2);
    panel->addChild(m_rankUp, 200);
    const float panelBottom = panel->getPositionY() - panelSize.height / 2;

    engine::Sprite* expLabel = engine::Sprite::create("Parts/BattleResult/ResultAcquisitionExe.png");
    // Negative points become 0 before the cast; otherwise -1 would turn into 4294967295. Gold and
    // coins are treated the same way.
    m_expValue = BattleResultValue::create(static_cast<std::uint32_t>(std::max(points.exp, 0)));
    m_rankExp = BattleResultRankExp::create(m_result.get());
    m_evaluation = BattleResultEvaluation::create(m_result->getEvaluationData());
    m_goldValue = BattleResultValue::create(static_cast<std::uint32_t>(std::max(points.gold, 0)));
    m_goldBonus = BattleResultBonusUp::create(points.gold_bonus_up);
    m_cooperation = BattleResultCooperationBonus::create(points.coin_bonus_up != 0);
    m_coinValue = BattleResultValue::create(static_cast<std::uint32_t>(std::max(points.coin, 0)));
    m_coinBonus = BattleResultBonusUp::create(points.coin_bonus_up);
    m_treasure = BattleResultTreasureMultiple::create(m_result->getTreasureData().treasure);
    // One test for all of them, so the placement below and the sections in act can use these
    // pointers directly.
    if (!expLabel || !m_expValue || !m_rankExp || !m_evaluation || !m_goldValue || !m_goldBonus || !m_cooperation
        || !m_coinValue || !m_coinBonus || !m_treasure)
        return false;

    const float expY = panelBottom - expLabel->getContentSize().height / 2 - 5;
    expLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    expLabel->setPosition(15, expY);
    frame->addChild(expLabel);
    m_expValue->setPosition(size.width - m_expValue->getContentSize().width / 2 - 15, expY);
    frame->addChild(m_expValue, 100);
    m_expValue->setEndCallback(endIn(2));

    const float gaugeTop = expY - expLabel->getContentSize().height / 2 - 5;
    m_rankExp->setPosition(size.width / 2, gaugeTop - m_rankExp->getContentSize().height / 2);
    frame->addChild(m_rankExp);
    m_rankExp->setEndCallback(endIn(3));
    // This callback does not advance the section: the celebration plays beside the gauge, whose
    // end callback leads on from section 3.
    m_rankExp->setRankupCallback([this] {
        if (m_avatar)
            m_avatar->playMotionJoy(true, {});
        m_rankUp->playStart();
    });
    const float gaugeBottom = gaugeTop - m_rankExp->getContentSize().height;

    // A box of a row above a value, the value's label at its left.
    const auto box = [&](engine::Node* row, BattleResultValue* value, BattleResultBonusUp* bonus, const char* labelImage,
                         float top) {
        // The row fills the upper part of the box and the value the lower part, measured from the
        // box's bottom left corner. With a row 40 high, a value 20 high and top at 300, the box is
        // 60 high, their centres are at 40 and 10, and 240 is returned as the edge for the next
        // block.
        const float height = row->getContentSize().height + value->getContentSize().height;
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 100));
        layer->setContentSize({ 269, height });
        layer->setPosition(10, top - height);
        frame->addChild(layer, 1);
        row->setPosition(269.0f / 2, height - row->getContentSize().height / 2);
        layer->addChild(row);
        const float valueY = value->getContentSize().height / 2;
        value->setPosition(269 - value->getContentSize().width / 2 - 5, valueY);
        layer->addChild(value, 100);
        if (engine::Sprite* label = engine::Sprite::create(labelImage)) {
            label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
            label->setPosition(5, valueY);
            layer->addChild(label);
        }
        // The bonus is a child of the frame, not of the box, so the box's left offset of 10 and
        // its lower edge are added to turn box coordinates into frame coordinates. Its order of
        // 100 keeps it above the box, which has 1.
        const float valueLeft = 10 + value->getPositionX() - value->getContentSize().width / 2;
        bonus->setPosition(valueLeft - bonus->getContentSize().width / 2 + 10, top - height + valueY);
        frame->addChild(bonus, 100);
        return top - height;
    };
    const float goldBottom
        = box(m_evaluation, m_goldValue, m_goldBonus, "Parts/BattleResult/ResultAcquisitionGold.png", gaugeBottom);
    m_evaluation->setEndCallback(endIn(4));
    m_goldValue->setEndCallback(endIn(5));
    // Guild and partner quests, and their battle kinds, show their own coin; every other kind
    // keeps the friend coin.
    const std::uint8_t kind = m_result->getQuestKind();
    const char* coinLabel = "Parts/BattleResult/ResultAcquisitionFriendCoin.png";
    if (kind == define.DEF_QUEST_KIND_GUILD || kind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        coinLabel = "Parts/BattleResult/ResultAcquisitionGuildCoin.png";
    else if (kind == define.DEF_QUEST_KIND_PARTNER || kind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        coinLabel = "Parts/BattleResult/ResultAcquisitionPartnerCoin.png";
    const float coinBottom = box(m_cooperation, m_coinValue, m_coinBonus, coinLabel, goldBottom - 5);
    m_cooperation->setEndCallback(endIn(6));
    m_coinValue->setEndCallback(endIn(7));

    m_treasure->setPosition(size.width / 2, coinBottom - m_treasure->getContentSize().height / 2);
    frame->addChild(m_treasure, 100);
    m_treasure->setEndCallback(endIn(8));

    // The boost is a child of the screen, so the frame's scale does not apply to it. If it cannot
    // be created the layout still succeeds, and followingSection passes over section 1.
    if (points.random_boost != 0) {
        m_boost = RandomBoostAnim::create(points.random_boost, [this](engine::Ref*) { nextSectionImmediate(); });
        if (m_boost) {
            m_boost->setPosition(visibleCentreOf());
            addChild(m_boost, 200);
        }
    }
    return true;
}

// Makes an end callback that counts only while its own section is current. If a tap moves from 2
// to 3 while the experience value is still running, its late end finds m_section at 3 and does
// nothing; without the test it would cut section 3 short.
std::function<void()> BattleResultScene::endIn(std::uint8_t section)
{
    return [this, section] {
        if (m_section == section)
            nextSection();
    };
}

void BattleResultScene::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    // A tap during the scale-in has started the staging already: starting it
    // again would skip its first widget.
    if (m_section == 0)
        nextSection();
}

bool BattleResultScene::onTouchBegan(engine::Touch*, engine::Event*)
{
    if (!m_tapAccepted)
        return false;
    // The tap is only noted here and acted on in update, so several taps within one frame advance
    // one section. While taps are not accepted the touch is not claimed.
    m_tapPending = true;
    return true;
}

void BattleResultScene::update(float dt)
{
    if (m_tapPending) {
        m_tapPending = false;
        nextSection();
        // The pause the tapped section set counts from the next frame: in a
        // long frame it would open the following section at once, over a
        // popup the tapped section has just pushed.
        return;
    }
    if (m_timer > 0) {
        m_timer -= dt;
        if (m_timer <= 0) {
            // Cleared before the call, since the section started there may set a new pause, which
            // clearing afterwards would wipe out.
            m_timer = 0;
            nextSection();
        }
    }
}

// Chooses the next number without changing any state; the counts that end the repeats of 12 and 16
// move in act. Most sections lead to the next number, but the event part depends on the quest
// kind. After 12, a raid goes 15, 14, 17; a multi-difficulty event 13, 15, 16; a guild or partner
// battle 15, 17; and a kind with no event part goes straight to 17.
std::uint8_t BattleResultScene::followingSection() const
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = m_result->getQuestKind();
    switch (m_section) {
    case 0:
        // Both tests are needed: the result may ask for a boost whose animation was not created,
        // and act uses m_boost unchecked in section 1.
        return m_result->getPointData().random_boost != 0 && m_boost ? 1 : 2;
    case 12:
        // Section 12 repeats, one popup per entry. With two entries it is entered twice,
        // m_intimacyShown reaches 2, and the next call moves on.
        if (m_intimacyShown < m_result->getIntimacyList().size())
            return 12;
        if (kind == define.DEF_QUEST_KIND_GUILD_BATTLE || kind == define.DEF_QUEST_KIND_PARTNER_BATTLE
            || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
            || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
            return 15;
        return kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI ? 13 : 17;
    case 13:
        return 15;
    case 14:
        return 17;
    case 15:
        if (kind == define.DEF_QUEST_KIND_GUILD_BATTLE || kind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
            return 17;
        return kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID ? 14 : 16;
    case 16:
        // Repeats while a reward is left; act erases reward data after each popup, which is what
        // lets this end.
        return m_result->isExistsEventPtRewardData() ? 16 : 17;
    default:
        return static_cast<std::uint8_t>(m_section + 1);
    }
}

void BattleResultScene::nextSection()
{
    // A late tap, timer or callback past the last section starts nothing more.
    if (m_section > kLastSection)
        return;
    // Stored before act runs, so that a widget which ends at once inside playStart already finds
    // its own number in the test made by endIn.
    m_section = followingSection();
    act(m_section);
}

// The way a case ends matters. Those that return wait for something else to advance the section,
// such as a widget's end callback or a tap; those that break reach nextSectionImmediate below,
// whether or not they had a popup to show.
void BattleResultScene::act(std::uint8_t section)
{
    const ResultEventDetailData detail = m_result->getEventPtDetailData();
    switch (section) {
    case 1:
        m_boost->playAnim();
        return;
    case 2:
        m_expValue->playStart();
        return;
    case 3:
        m_rankExp->playStart();
        return;
    case 4:
        // Section 3 can be left by a tap as well as by the gauge's own end, so the gauge is told
        // to end here, before the evaluation starts.
        m_rankExp->setEnd();
        m_evaluation->playStart();
        return;
    case 5:
        m_goldValue->playStart();
        m_goldBonus->playStart();
        return;
    case 6:
        m_cooperation->playStart();
        return;
    case 7:
        m_coinValue->playStart();
        m_coinBonus->playStart();
        return;
    case 8:
        m_treasure->playStart();
        return;
    case 9:
        // Refuses new taps from here, and leaves the rest to callbackTouchWait on a later pass of
        // the scheduler instead of running it inside this call.
        m_tapAccepted = false;
        scheduleOnce([this](float) { callbackTouchWait(); }, 0, "touchWait");
        return;
    case 10: {
        const ResultRankData rank = m_result->getRankData();
        // An unchanged rank shows no popup, and the chain goes on to section 11.
        if (rank.after_rank > rank.before_rank)
            pushOver(BattleResultRankupPopup::scene(rank));
        break;
    }
    case 11:
        if (m_result->getTreasureData().rare_flg)
            pushOver(BattleResultRareTreasurePopup::scene(m_result.get()));
        break;
    case 12: {
        const std::vector<std::uint32_t> list = m_result->getIntimacyList();
        // Section 12 is entered once even when the list is empty, so the index is tested before
        // use. The count moves whether or not the popup could be made, so a failed one is not
        // tried again forever.
        if (m_intimacyShown < list.size())
            pushOver(BattleResultIntimacyUpPopup::scene(list[m_intimacyShown]));
        if (!list.empty())
            ++m_intimacyShown;
        break;
    }
    case 13:
        if (detail.base_chip != 0)
            pushOver(BattleResultGetEventChipPopup::scene(detail));
        break;
    case 14:
        if (detail.base_norap != 0)
            pushOver(BattleResultGetEventNorapPopup::scene(detail));
        break;
    case 15:
        pushOver(BattleResultGetBattlePointDetailPopup::scene(detail, m_result->getQuestKind()));
        break;
    case 16:
        if (m_result->isExistsEventPtRewardData()) {
            // The scene is built from the first entry, so the erase has to come after it.
            pushOver(BattleResultHooks::makeRewardScene(0, m_result->getEventPtRewardData().front().reward));
            m_result->eraseEventPtRewardData();
        }
        break;
    case 17:
        if (!m_result->getFaceMatchingRewardData().empty()) {
            pushOver(BattleResultFaceMatchingPopup::scene(
                m_result->getFaceMatchingRewardData(), m_result->getFaceMatchingRewardRarity()));
        }
        break;
    case 18:
        if (BattleResultHooks::checkFriendApply())
            pushOver(BattleResultHooks::makeFriendApplyScene(kFriendApplyKind));
        break;
    case 19:
        nextScene();
        return;
    default:
        return;
    }
    nextSectionImmediate();
}

// Decides on a destination but returns a builder instead of a scene, so the scene is made when the
// builder is called. The tests run in order: an unfinished tutorial without rewards, then the
// return scene named by the result, then the saved entry. Though const, it can drop the saved
// entry scene data, so it is not a plain query to call at will.
BattleResultScene::Return BattleResultScene::chooseReturn() const
{
    const Define define = DefineUtil::getDefine();
    // A missing host_flg reads as 0 and counts as not being the host.
    const bool host = static_cast<std::uint8_t>(
                          ServerResponse::getIVal(BaseQuestData::readEntryQuestData(), "host_flg", 0))
        != 0;
    if (host)
        BaseQuestData::dropEntrySceneData();
    const bool rewards = !BaseQuestData::readQuestRewardAnimationData().empty();
    const auto lobby = [] { return SceneTable::create(SceneTable::Screen::Lobby); };
    if (UserTutorialData::getTutorialKind() != 0 && !rewards)
        return { Destination::Lobby, false, lobby };
    const auto questList = [](std::uint8_t kind, std::uint32_t detail, std::uint8_t difficulty) {
        // Captures by value because the builder outlives this call; references to the parameters
        // would dangle by then.
        return [kind, detail, difficulty]() -> engine::Scene* {
            return QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelectReadReward,
                { .questKind = kind, .stageId = detail, .difficulty = difficulty, .situation = 1 });
        };
    };
    const std::uint8_t scene = m_result->getReturnScene();
    const std::uint32_t detail = m_result->getReturnSceneDetail();
    // Quest lists open for the host or when rewards wait to be shown, while the event list, guild
    // and partner screens need the host. A match whose condition fails is not an error: the search
    // continues and normally ends at the saved entry.
    const bool hostOrRewards = host || rewards;
    // A return-scene constant that reads 0 is not known yet and matches nothing.
    const auto is = [scene](std::uint8_t constant) { return constant != 0 && scene == constant; };
    if (is(define.DEF_QUEST_RETURN_SCENE_ENTRY) && hostOrRewards)
        return { Destination::QuestSelect, false,
            questList(define.DEF_QUEST_KIND_MAIN, detail, QuestData::getLastSelectDifficulty()) };
    if (is(define.DEF_QUEST_RETURN_SCENE_EVENT_LIST) && host)
        return { Destination::EventList, true, [] { return SceneTable::create(SceneTable::Screen::EventList); } };
    if (is(define.DEF_QUEST_RETURN_SCENE_EVENT_QUEST) && hostOrRewards)
        return { Destination::QuestSelect, false, questList(define.DEF_QUEST_KIND_REGULAR_EVENT, detail, 0) };
    if (is(define.DEF_QUEST_RETURN_SCENE_GUILD) && host)
        return { Destination::Guild, true, [] { return SceneTable::create(SceneTable::Screen::Guild); } };
    if (is(define.DEF_QUEST_RETURN_SCENE_GUILD_QUEST) && hostOrRewards)
        return { Destination::QuestSelect, false, questList(define.DEF_QUEST_KIND_GUILD, 0, 0) };
    if (is(define.DEF_QUEST_RETURN_SCENE_GUILD_BATTLE) && hostOrRewards)
        return { Destination::QuestSelect, false, questList(define.DEF_QUEST_KIND_GUILD_BATTLE, 0, 0) };
    if (is(define.DEF_QUEST_RETURN_SCENE_PARTNER) && host)
        return { Destination::Partner, true, [] { return SceneTable::create(SceneTable::Screen::Partner); } };
    if (is(define.DEF_QUEST_RETURN_SCENE_PARTNER_QUEST) && hostOrRewards)
        return { Destination::QuestSelect, false, questList(define.DEF_QUEST_KIND_PARTNER, 0, 0) };
    if (is(define.DEF_QUEST_RETURN_SCENE_PARTNER_BATTLE) && hostOrRewards)
        return { Destination::QuestSelect, false, questList(define.DEF_QUEST_KIND_PARTNER_BATTLE, 0, 0) };
    // The one return scene with no host or reward condition. The latest area is looked up inside
    // the builder, and if the quest data cannot be created a default AreaModel supplies the ids.
    if (is(define.DEF_QUEST_RETURN_SCENE_LATEST_AREA)) {
        return { Destination::StageSelect, true, []() -> engine::Scene* {
                    const engine::RefPtr<QuestData> quests(QuestData::create());
                    const AreaModel area = quests ? quests->getLatestAreaData(0) : AreaModel();
                    return QuestEntrySceneTable::create(
                        QuestEntrySceneTable::Screen::StageSelect, { .worldId = area.world_id, .areaId = area.area_id });
                } };
    }
    if (is(define.DEF_QUEST_RETURN_SCENE_SPECIAL_EVENT_QUEST) && hostOrRewards) {
        // Looked up now rather than in the builder. When no event is open the quest kind passed on
        // is 0.
        const auto event = SpecialEventQuestData::getOpenEvent();
        return { Destination::QuestSelect, false,
            questList(event ? event->questKind : 0, 0, SpecialEventQuestData::getLastSelectDifficulty()) };
    }
    if (is(define.DEF_QUEST_RETURN_SCENE_AREA_AGGRESSION_QUEST) && hostOrRewards)
        return { Destination::QuestSelect, false,
            questList(define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION, detail, 0) };
    // The fallback for everything unmatched. The lobby builder is a local and so is copied into
    // the capture; it steps in when there is no saved scene.
    return { Destination::SavedEntry, false, [lobby]() -> engine::Scene* {
                engine::Scene* saved = BaseQuestData::getEntrySceneData(false);
                return saved ? saved : lobby();
            } };
}

void BattleResultScene::nextScene()
{
    const Return destination = chooseReturn();
    MyTransition::openAndCloseReplace(destination.builder, destination.iris);
}
