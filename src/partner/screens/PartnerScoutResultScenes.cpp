/*
 * Chains the scenes of a finished scout, each pushed over the last: a connect scene asks for the
 * results, its success pushes the staging, the staging's end pushes the result popup, and taps
 * there push the closing notice, which replaces the root with the scout screen. Staging and popup
 * each read guardians and rewards from PartnerScoutLogsData for themselves, so that data has to be
 * filled before they are made. What travels by hand is viewedLater, which ends up choosing the
 * closing text. The skip question leads through the other kind of connect scene straight back.
 */
#include "partner/screens/PartnerScoutResultScenes.h"

#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerScoutData.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerScoutScene.h"

#include "avatar/AvatarAnim.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/GuardianOperation.h"
#include "reward/screens/RewardAnim.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/AnimBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cstdio>


namespace {

// The layer over a still picture of the running screen, in a scene of its name.
MyScene* overSnapshot(engine::Node* layer, const char* name)
{
    // A layer whose init failed arrives here as null; passing the null on lets the callers' "if
    // (MyScene* ...)" tests skip the push.
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    scene->setName(name);
    // At -1 the picture lies behind the layer, which is added at 0. Without a picture the layer
    // still works, only with nothing behind it.
    if (engine::RenderTexture* picture = RenderSceneBase::getNowSceneRender())
        scene->addChild(picture, -1);
    scene->addChild(layer);
    return scene;
}

// Ends the whole flow. Its scenes were stacked with pushScene, so the root is replaced instead of
// popping them one by one. The first false means no download: the scout screen is built at once
// from the data already held.
void backToScout()
{
    if (MyScene* scout = PartnerScoutScene::scene(false, false))
        engine::Director::getInstance()->replaceRootScene(scout);
}

} // namespace

MyScene* PartnerScoutProductionScene::scene(bool viewedLater) { return overSnapshot(create(viewedLater), "PartnerScoutProductionScene"); }

PartnerScoutProductionScene* PartnerScoutProductionScene::create(bool viewedLater)
{
    auto* layer = new PartnerScoutProductionScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(viewedLater));
}

// Ids count from 1, the table from 0: id 1 gives "healthy2", id 5 "malfunction2". The range test
// comes before the lookup, so 0 and 6 fall back to "wait" and never index outside the table.
const char* PartnerScoutProductionScene::motivationMotion(std::uint8_t motivationId)
{
    static const char* const motions[] { "healthy2", "healthy1", "wait", "malfunction1", "malfunction2" };
    return motivationId >= 1 && motivationId <= 5 ? motions[motivationId - 1] : "wait";
}

// Prepares both layers and starts the motion itself, so viewedLater has to be stored before play()
// copies it for the last callback.
bool PartnerScoutProductionScene::init(bool viewedLater)
{
    if (!RenderSceneBase::init())
        return false;
    setName("PartnerScoutProductionScene");
    m_viewedLater = viewedLater;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 centre = director->getVisibleOrigin()
        + engine::Vec2(director->getVisibleSize().width / 2, director->getVisibleSize().height / 2);
    m_back = AnimBase::create(kBackFile, 2, 0, nullptr);
    m_front = AnimBase::create(kFrontFile, 2, 1, nullptr);
    // The high five is a section of its own in front of the main motion. With a cooperation flag
    // of 0 the list leaves "tag_bonus" out, and the motion consists of the walk alone.
    const std::vector<std::string> sections = PartnerScoutLogsData::getInstance()->getCooperationFlg() != 0
        ? std::vector<std::string> { "tag_bonus", kMotion }
        : std::vector<std::string> { kMotion };
    for (AnimBase* anim : { m_back, m_front }) {
        if (!anim)
            continue;
        anim->setPosition(centre);
        anim->setCombolabel(kMotion, sections);
        // The back layer at 0 and the front layer at 9 enclose all figures: meet() uses depths 1
        // and 2, walk() uses 3 to 8. A figure added at 9 or more would no longer pass behind the
        // front layer.
        addChild(anim, anim == m_back ? 0 : 9);
    }
    if (m_front)
        m_front->replaceSprite("GuardianScout/GuardianScout_Front/GuardianScout_Front_66x62.png", "Flash/General/Star.png", false);
    play();
    return true;
}

// The front layer drives the staging, the back layer only runs along with empty callback maps. In
// the front layer's first map the sections bring their figures in; in the second they clear the
// avatars away or move on to the result.
void PartnerScoutProductionScene::play()
{
    if (m_back)
        m_back->playMotion(kMotion, AnimBase::asEndRepeatType(true), AnimBase::CallbackMap {}, AnimBase::CallbackMap {});
    if (!m_front) {
        // Without the staging's file the result follows at once.
        if (MyScene* result = PartnerScoutResultPopup::scene(m_viewedLater))
            engine::Director::getInstance()->pushScene(result);
        return;
    }
    // Copied to a local so that the last callback carries the value itself and needs no access to
    // this scene.
    const bool viewedLater = m_viewedLater;
    m_front->playMotion(kMotion, AnimBase::asEndRepeatType(true),
        AnimBase::CallbackMap { { "tag_bonus", [this](engine::Node*, std::string) { meet(); } },
            { kMotion, [this](engine::Node*, std::string) { walk(); } } },
        AnimBase::CallbackMap { { "tag_bonus",
                                    [this](engine::Node*, std::string) {
                                        // Taken by the address of the member, so that the pointer
                                        // is cleared together with the node. A member still null,
                                        // because its avatar could not be made, is passed over.
                                        for (AvatarAnim** avatar : { &m_first, &m_second })
                                            if (*avatar) {
                                                (*avatar)->removeFromParent();
                                                *avatar = nullptr;
                                            }
                                    } },
            { kMotion, [viewedLater](engine::Node*, std::string) {
                 if (MyScene* result = PartnerScoutResultPopup::scene(viewedLater))
                     engine::Director::getInstance()->pushScene(result);
             } } });
}

// Lets the pair run in from both edges, meet in the middle and run out again, 0.4 + 0.8 + 0.35 =
// 1.55 seconds in all. The requesting user comes from the left, the invited one from the right.
void PartnerScoutProductionScene::meet()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // A local copy; the two pointers in members point into it and must not be kept beyond this
    // method.
    const BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();
    const BasePartnerMainData::PartnerUserData* members[] { &pair.request_user, &pair.invite_user };
    for (int side = 0; side < 2; ++side) {
        AvatarAnim* avatar = AvatarAnim::create(0, 1.5f);
        if (!avatar)
            continue;
        avatar->changeAppearance(members[side]->appearance);
        const float width = avatar->getContentSize().width;
        const float direction = side == 0 ? -1.0f : 1.0f;
        // Half a width beyond the edge, so the avatar starts just out of sight. On a screen from 0
        // to 320, an avatar 100 wide starts at -50 or at 370.
        const float outside = side == 0 ? origin.x - width / 2 : origin.x + visible.width + width / 2;
        avatar->setFlipX(side == 1);
        avatar->setPosition(outside, origin.y + visible.height / 2);
        avatar->playMotionHighTouch(true, nullptr);
        // Each stops half its width plus 16 from the middle, which leaves 32 points between the
        // two whatever their widths. With width 100 on a screen 320 wide they stop at 94 and 226.
        avatar->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.4f,
                engine::Vec2(origin.x + visible.width / 2 + direction * (width / 2 + 16), origin.y + visible.height / 2)),
            engine::DelayTime::create(0.8f), engine::MoveTo::create(0.35f, engine::Vec2(outside, origin.y + visible.height / 2)),
            nullptr));
        addChild(avatar, side + 1);
        (side == 0 ? m_first : m_second) = avatar;
        // Counts the avatars that were made. The clearing at the end of the section does not lower
        // it.
        ++m_avatars;
    }
}

// Sends up to six guardians on: they walk to their places, play the motion of their motivation for
// 1.5 seconds, then all leave to the right. The left three belong to the requesting user, the
// right three to the invited one.
void PartnerScoutProductionScene::walk()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 centre = origin + engine::Vec2(visible.width / 2, visible.height / 2);
    const PartnerScoutLogsData::Data log = PartnerScoutLogsData::getInstance()->getData();
    const engine::Vec2 targets[] { { -90, 51 }, { -40, 0 }, { -90, -58 }, { 90, 51 }, { 40, 0 }, { 90, -58 } };
    const PartnerScoutGuardians* sides[] { &log.request_guardian_data, &log.invite_guardian_data };
    for (int place = 0; place < 6; ++place) {
        // place / 3 is the side and place % 3 the slot, so place 4 is the second guardian of the
        // invited user. A list shorter than three, an empty pointer or a guardian id of 0 leaves
        // that place bare.
        const PartnerScoutGuardians& side = *sides[place / 3];
        const auto slot = static_cast<std::size_t>(place % 3);
        const UserGuardian* guardian = slot < side.size() ? side[slot].get() : nullptr;
        GuardianAnim* figure = guardian && guardian->getGuardianId() != 0 ? guardian->createAnim(2) : nullptr;
        if (!figure)
            continue;
        const bool request = place < 3;
        const engine::Vec2 target = centre + targets[place];
        const float width = figure->getContentSize().width;
        // Figures start a full width outside their own edge, at the height of their target, so
        // they walk in level.
        figure->setPosition(request ? origin.x - width : origin.x + visible.width + width, target.y);
        figure->setFlipX(request);
        addChild(figure, 3 + place);
        figure->playMotionWalk(true);
        const std::string arrive = motivationMotion(guardian->getMotivationId());
        // The steps run one after the other on the figure itself. The arrival motion is captured
        // as a string by value, because log and its guardians are gone when the step is reached.
        figure->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, target),
            engine::CallFunc::create([figure, arrive] { figure->playMotion(arrive, true, nullptr); }),
            engine::DelayTime::create(1.5f), engine::CallFunc::create([figure] {
                // Flipped is the direction of those walking right. The requesting side came in
                // that way already; the invited side came in from the right and has to turn round
                // here.
                figure->setFlipX(true);
                figure->playMotionWalk(true);
            }),
            engine::MoveTo::create(request ? 0.7f : 0.4f, engine::Vec2(origin.x + visible.width + width, target.y)), nullptr));
    }
}

MyScene* PartnerScoutResultPopup::scene(bool viewedLater)
{
    auto* popup = new PartnerScoutResultPopup();
    return namedSceneOver(popup, popup->initResult(viewedLater), "PartnerScoutResultPopup");
}

// Compares with the ids from the define data, so the numbers are not fixed here. An id of 0 never
// matches, even if a define itself is 0. The city's id, for instance, gives
// "Parts/Partner/ScoutAreaCity.png".
std::string PartnerScoutResultPopup::areaPicture(std::uint8_t areaId)
{
    const auto& define = DefineUtil::getDefine();
    const std::pair<std::uint8_t, const char*> areas[] { { define.DEF_PARTNER_SCOUT_AREA_ID_CITY, "City" },
        { define.DEF_PARTNER_SCOUT_AREA_ID_FOREST, "Forest" }, { define.DEF_PARTNER_SCOUT_AREA_ID_RIVER, "River" },
        { define.DEF_PARTNER_SCOUT_AREA_ID_MOUNTAIN, "Mountain" }, { define.DEF_PARTNER_SCOUT_AREA_ID_MYSTERY, "Mystery" } };
    for (const auto& [id, name] : areas)
        if (id != 0 && id == areaId)
            return std::string("Parts/Partner/ScoutArea") + name + ".png";
    return {};
}

// Lays the popup out from top to bottom at fixed offsets from the middle or the bottom of the
// base. Parts that are left out, such as the area picture, do not move the others. Touches are
// switched on last, when everything a tap needs is in place.
bool PartnerScoutResultPopup::initResult(bool viewedLater)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    setName("scout_result_screen");
    m_viewedLater = viewedLater;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        engine::Size(300, 540), "ペルモスカウト報酬", "", nullptr, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    const float middle = size.height / 2;
    const PartnerScoutLogsData::Data log = PartnerScoutLogsData::getInstance()->getData();

    // An unknown area drops the picture and also the line below it, whose height is derived from
    // the picture.
    const std::string area = areaPicture(log.area_id);
    if (!area.empty()) {
        engine::Sprite* picture = Layout::createSpriteOrEmpty(area);
        picture->setPosition(size.width / 2, middle + 178);
        base->addChild(picture);
        createDottedLine(base, middle + 178 - picture->getContentSize().height / 2 - 4);
    }
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Partner/NpcIconScout.png");
    icon->setPosition(size.width * 0.16f, middle + 98);
    base->addChild(icon);
    engine::Scale9Sprite* balloon
        = Layout::makeBalloonNpcWhite(engine::Size(size.width * 0.67f, icon->getContentSize().height * 0.8f));
    balloon->setPosition(size.width * 0.59f, middle + 98 + 8);
    base->addChild(balloon);
    // Scaling the balloon also scales its children, so the text added next pops up with it.
    PartnerScoutScene::balloonPop(balloon);
    PartnerScoutScene::balloonText(balloon, PartnerScoutNpcData::getInstance()->getResultNpcText(), 26);
    createDottedLine(base, middle + 98 - icon->getContentSize().height / 2 - 4);

    // The callback is what moves the touch state on to 2 when the boxes have finished. The reward
    // row becomes a descendant of this popup, so the captured this goes with it.
    m_reward = RewardAnim::create(4, 3, log.reward_data, [this](engine::Node*) { battleDownloadTransition(); });
    if (m_reward) {
        m_reward->setPosition(size.width / 2, middle + 86);
        base->addChild(m_reward);
    }

    engine::Sprite* caption = Layout::createSpriteOrEmpty("Parts/Partner/TxetIntention.png");
    engine::Scale9Sprite* captionBase = Layout::makeLightBrownBase(caption->getContentSize() + engine::Size(5, 5));
    captionBase->setPosition(size.width * 0.22f, 115);
    caption->setPosition(captionBase->getContentSize().width / 2, captionBase->getContentSize().height / 2);
    captionBase->addChild(caption);
    base->addChild(captionBase);
    // All rows take the height of the caption's base, so a different caption picture changes the
    // spacing too. At a height of 20 the rows stand at 88, 58 and 28.
    const float rowHeight = captionBase->getContentSize().height;
    const PartnerScoutGuardians mine = PartnerScoutLogsData::getInstance()->getMyGuardianData();
    const auto white = [](const std::string& text) {
        engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 9);
        label->enableOutline(engine::Color4B(64, 64, 64, 255), 1);
        return label;
    };
    // At most three rows fit and three flags are numbered. A slot without a guardian keeps its
    // flag and its bases, but gets no name, arrow or icons.
    for (std::size_t row = 0; row < mine.size() && row < 3; ++row) {
        const float y = 88 - static_cast<float>(row) * (rowHeight + 10);
        const UserGuardian* guardian = mine[row].get();
        const bool placed = guardian && guardian->getGuardianId() != 0;
        engine::Scale9Sprite* nameBase = Layout::makeLightBrownBase(engine::Size(110, rowHeight));
        nameBase->setPosition(size.width * 0.32f, y);
        base->addChild(nameBase);
        char flag[64];
        std::snprintf(flag, sizeof flag, "Parts/Partner/FlagRedShortNo%zu.png", row + 1);
        engine::Sprite* flagImage = Layout::createSpriteOrEmpty(flag);
        flagImage->setScale(0.6f);
        flagImage->setPosition(13, rowHeight / 2);
        nameBase->addChild(flagImage);
        if (placed) {
            engine::Label* name = white(guardian->getGuardianName());
            name->setAnchorPoint(engine::Vec2(1, 0.5f));
            name->setPosition(108, rowHeight / 2);
            nameBase->addChild(name);
        }
        engine::Scale9Sprite* slant = Layout::makeSlantBase(engine::Size(100, rowHeight));
        slant->setPosition(size.width * 0.7f, y);
        base->addChild(slant);
        engine::Label* word = white("やる気");
        word->setAnchorPoint(engine::Vec2(0, 0.5f));
        word->setPosition(8, rowHeight / 2);
        slant->addChild(word);
        if (!placed)
            continue;
        engine::Label* arrow = white("→");
        arrow->setPosition(78, rowHeight / 2);
        slant->addChild(arrow);
        // The old icon comes from the guardian and sits at 66, the arrow at 78 and the new icon at
        // 90.
        if (engine::Sprite* before = guardian->createConditionIcon()) {
            before->setScale(0.55f);
            before->setPosition(78 - 12, rowHeight / 2);
            slant->addChild(before);
        }
        // A log with fewer changes than guardians shows no new icon for the rest.
        if (row < log.change_motivation_id_data.size()) {
            // Matched by row alone: entry 0 of the changes belongs to the first of the player's
            // guardians. Both lists must therefore stay in the same order.
            engine::Sprite* after = Layout::createSpriteOrEmpty(GuardianOperation::getConditionIconFileName(
                static_cast<std::int8_t>(log.change_motivation_id_data[row])));
            after->setScale(0.55f);
            after->setPosition(78 + 12, rowHeight / 2);
            slant->addChild(after);
        }
    }
    enableTouch(this, this, true);
    SoundManager::getInstance()->playSe("Se/General/Fireworks.ogg");
    return true;
}

// Fills a row with tiles from 18 points inside the left edge. For a width of 300 and a tile of 12,
// (300 - 36) / 12 + 1 gives 23 tiles, the first at 18 and the last starting at 282.
void PartnerScoutResultPopup::createDottedLine(engine::Node* frame, float y)
{
    engine::Sprite* probe = Layout::createSpriteOrEmpty("Parts/General/DottedLineBrown.png");
    const float tile = probe->getContentSize().width;
    // A tile without width gives a count of 0, which avoids the division and draws nothing.
    const auto count = static_cast<std::uint8_t>(tile > 0 ? (frame->getContentSize().width - 36) / tile + 1 : 0);
    for (std::uint8_t at = 0; at < count; ++at) {
        // The sprite that was made for measuring serves as the first tile.
        engine::Sprite* dot = at == 0 ? probe : Layout::createSpriteOrEmpty("Parts/General/DottedLineBrown.png");
        dot->setAnchorPoint(engine::Vec2(0, 0.5f));
        dot->setPosition(18 + tile * at, y);
        frame->addChild(dot);
    }
}

void PartnerScoutResultPopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    PartnerScoutScene::voice(14);
}

// The touch state is 0 before the first tap, 1 while the boxes open, when taps do nothing, and 2
// once a tap leads on. This is the one place that sets 2; it is reached from the reward
// animation's callback or directly from the first tap.
void PartnerScoutResultPopup::battleDownloadTransition() { m_touchState = 2; }

// Claims the touch, since the engine reports the end of a touch only to a listener that accepted
// its beginning.
bool PartnerScoutResultPopup::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void PartnerScoutResultPopup::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    if (m_touchState == 0) {
        // Set before anything is started: the branch without boxes sets 2 within this same call,
        // and a 1 written afterwards would overwrite it and leave later taps without effect.
        m_touchState = 1;
        // Boxes open only for rewards with a picture; without one no box
        // would report its end, so the popup goes on at once.
        bool opens = false;
        for (const RewardModel& reward : PartnerScoutLogsData::getInstance()->getData().reward_data)
            opens = opens || reward.reward_img_id != 0;
        if (m_reward && opens)
            m_reward->playAnim();
        else
            battleDownloadTransition();
    } else if (m_touchState == 2) {
        if (MyScene* end = PartnerScoutResultEndPopup::scene(m_viewedLater))
            engine::Director::getInstance()->pushScene(end);
    }
}

MyScene* PartnerScoutResultEndPopup::scene(bool viewedLater)
{
    auto* popup = new PartnerScoutResultEndPopup();
    // The shift of 0.12 * kHeight and the yellow note below belong together, both only for a
    // result viewed later. Whoever moves one has to look at the other.
    const bool made = popup->initNotice("パートナーBOXに\n報酬を送りました", viewedLater ? 0.12f * kHeight : 0);
    if (made && viewedLater) {
        // Read only after a successful init. The cast relies on the notice's popup node being a
        // PopupBase.
        if (engine::Node* base = static_cast<PopupBase*>(popup->getPopupNode())->getBase()) {
            engine::Label* note = makeText("※目標投資額の到達時に\n配布済みです", kTextSize);
            note->setTextColor(engine::Color4B(255, 220, 0, 255));
            note->setPosition(base->getContentSize().width / 2, base->getContentSize().height * 0.38f);
            base->addChild(note);
        }
    }
    return namedSceneOver(popup, made, "PartnerScoutResultEndPopup");
}

void PartnerScoutResultEndPopup::callbackYes(engine::Ref* /*button*/) { backToScout(); }

MyScene* PartnerScoutResultSkipPopup::scene()
{
    auto* popup = new PartnerScoutResultSkipPopup();
    return namedSceneOver(popup, popup->initSkip(), "PartnerScoutResultSkipPopup");
}

bool PartnerScoutResultSkipPopup::initSkip()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Yes leaves this popup where it is: the connect scene goes over it and, when it has finished,
    // replaces the root scene. No only takes this popup away.
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        "確認", "はい", "いいえ",
        [](engine::Ref*) {
            if (MyScene* skip = PartnerScoutResultSkipConnectScene::scene())
                engine::Director::getInstance()->pushScene(skip);
        },
        [this](engine::Ref* button) { popOnce(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // Without a base the two texts are missing, but the popup and its buttons still work.
    if (engine::Node* base = frame->getBase()) {
        engine::Label* question = makeText("全ての結果表示を\nスキップしてよろしいですか？", 12);
        question->setPosition(base->getContentSize().width / 2, base->getContentSize().height * 0.6f);
        base->addChild(question);
        engine::Label* note = makeText("※報酬は配布済みです", 12);
        note->setTextColor(engine::Color4B(255, 220, 0, 255));
        note->setPosition(base->getContentSize().width / 2, base->getContentSize().height * 0.4f);
        base->addChild(note);
    }
    return true;
}

// Both kinds share one layer class; the name of the scene is what tells them apart from outside.
MyScene* PartnerScoutResultConnectScene::scene(Kind kind)
{
    auto* layer = new PartnerScoutResultConnectScene();
    return overSnapshot(engine::autoreleaseIfInitialised(layer, layer->init(kind)),
        kind == Look ? "PartnerScoutResultLookConnectScene" : "PartnerScoutResultSkipConnectScene");
}

bool PartnerScoutResultConnectScene::init(Kind kind)
{
    if (!RenderSceneBase::init())
        return false;
    // Has to be stored before start(), which picks the request by it.
    m_kind = kind;
    if (WaitConnect* wait = WaitConnect::create())
        addChild(wait, 1, 1);
    start();
    return true;
}

void PartnerScoutResultConnectScene::start()
{
    if (m_kind == Look)
        startResultLook();
    else
        startResultSkip();
}

// Skipping has nothing to show and returns to the scout screen. Viewing goes on to the staging,
// marked as viewed later, which in the end adds the note to the closing notice.
void PartnerScoutResultConnectScene::onFinishedUpdate()
{
    if (m_kind == Skip) {
        backToScout();
        return;
    }
    // Comes before the staging is made, because that takes a picture of the running screen and
    // would otherwise keep the waiting sign in its background.
    removeChildByTag(1);
    if (MyScene* staging = PartnerScoutProductionScene::scene(true))
        engine::Director::getInstance()->pushScene(staging);
}

// The error popup is pushed over this scene, which stays below with its kind and its waiting sign.
// A retry can therefore simply call start() again and send the same request.
void PartnerScoutResultConnectScene::onErrorUpdate(std::int16_t code)
{
    if (MyScene* error = PopupError::scene(
            code,
            [this] { start(); },
            [] { PartnerFrame::backToLobby(); }))
        engine::Director::getInstance()->pushScene(error);
}
