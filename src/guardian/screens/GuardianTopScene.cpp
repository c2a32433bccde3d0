/*
 * Builds the guardian hub, stands up to three guardians in it and carries a present from the tap
 * on its box to the popup that shows the reward. init() first has initWithoutViewGuardian() make
 * the room and set m_manager and m_layout; initGuardian() and makePresent() rely on these and on
 * the maps that tie each place to a uid, a figure and a box. A claim runs through
 * onClickPresent(), onFinishPresent() and showPresentResult(), which find the same request node
 * again by kPresentRequestTag. m_claiming stays set from the tap until the result is about to be
 * shown or the claim fails.
 */
#include "guardian/screens/GuardianTopScene.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "guardian/requests/GuardianPresentConnect.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "guardian/screens/GuardianListScene.h"
#include "reward/data/RewardOperation.h"
#include "tutorial/data/UserTutorialData.h"

#include "anim/AnimNode.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MySceneManager.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFigureScale = 2.0f;
constexpr float kBoxSeconds = 0.3f;

// One slot for each screen that is opened through a builder. A slot starts as an empty
// std::function, which replaceWith() treats as nothing to open.
struct Builders {
    GuardianTopScene::SceneBuilder matchSelect;
    GuardianTopScene::SceneBuilder evolve;
    GuardianTopScene::SceneBuilder food;
    GuardianTopScene::SceneBuilder treasure;
    GuardianTopScene::SceneBuilder sale;
};

// The static is made on the first call, so a feature may install its builder however early it
// runs, and every hub shares the one set.
Builders& builders()
{
    static Builders instance;
    return instance;
}

// Replaces the running scene at once; nothing without a builder or a scene.
void replaceWith(const GuardianTopScene::SceneBuilder& builder)
{
    if (!builder)
        return;
    if (engine::Scene* next = builder())
        engine::Director::getInstance()->replaceRootScene(next);
}

engine::Label* label(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, kFont, size);
}

// Points taken off the level's line height when placeGuardian() stacks the name on top of the
// level.
constexpr float kPlateOverlap = 11;

} // namespace

// The setters fill the shared set, and a later call replaces the earlier builder. The buttons read
// the set when they are tapped, so a builder installed after the hub was built still takes effect.
void GuardianTopScene::setMatchSelectBuilder(SceneBuilder builder) { builders().matchSelect = std::move(builder); }
void GuardianTopScene::setEvolveBuilder(SceneBuilder builder) { builders().evolve = std::move(builder); }
void GuardianTopScene::setFoodBuilder(SceneBuilder builder) { builders().food = std::move(builder); }
void GuardianTopScene::setTreasureBuilder(SceneBuilder builder) { builders().treasure = std::move(builder); }
void GuardianTopScene::setSaleBuilder(SceneBuilder builder) { builders().sale = std::move(builder); }

// Null is returned just when the MyScene can't be made. If the hub layer fails to build, the
// caller still gets a named scene, without the layer in it.
MyScene* GuardianTopScene::scene()
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuardianTopScene");
    if (GuardianTopScene* layer = create())
        scene->addChild(layer);
    return scene;
}

// Works before any hub exists, so it reads the player's guardians through a manager of its own,
// held for the length of the call. Without one, the list holds just the three fixed pictures.
std::vector<std::string> GuardianTopScene::getImageFiles()
{
    std::vector<std::string> files { kBackground, kListButtonImage, kFarewellButtonImage };
    const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    if (!manager)
        return files;
    const auto add = [&files](const std::vector<std::string>& more) { files.insert(files.end(), more.begin(), more.end()); };
    // Stays 0 when there is no main guardian, so the loop below then leaves out no tribe other
    // than a tribe 0.
    std::int8_t mainTribe = 0;
    if (const UserGuardian* main = manager->getMainData()) {
        mainTribe = static_cast<std::int8_t>(main->getTribeId());
        add(GuardianAnim::getImageFiles(static_cast<std::int32_t>(main->getImgId()), mainTribe));
    }
    // The two others are drawn at random as the hub is built: every tribe's
    // motion the player's guardians stand on, and its placeholders for a
    // guardian whose pack is still to download.
    for (const std::int8_t tribe : manager->getTribeIds()) {
        if (tribe != mainTribe)
            add(anim::AnimNode::getImageFiles(GuardianAnim::makeMotionFilePath(tribe)));
        add(GuardianAnimBase::getLoadingImageFiles(tribe));
    }
    return files;
}

void GuardianTopScene::loadImagesAhead() { Layout::loadTextureCacheAhead(getImageFiles()); }

GuardianTopScene* GuardianTopScene::create()
{
    auto* layer = new GuardianTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// The order matters: makePresent() walks the uids and figures that initGuardian() records, and
// both need what initWithoutViewGuardian() sets. When the room fails, neither runs and create()
// gets false.
bool GuardianTopScene::init()
{
    const bool built = initWithoutViewGuardian();
    if (built) {
        initGuardian();
        makePresent();
    }
    return built;
}

// A missing manager or layout file makes this return false, as the later steps depend on them. A
// missing header or footer is simply left out.
bool GuardianTopScene::initWithoutViewGuardian()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianTopScene");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    if (!share)
        return false;
    // As a child, the share node lives as long as the layer holds it. m_manager is a plain pointer
    // got from it, which this class doesn't release.
    addChild(share);
    m_manager = share->getManager();
    if (!m_manager)
        return false;

    engine::Sprite* background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background);

    m_layout = engine::layout::createNode(kLayoutFile);
    if (!m_layout)
        return false;
    // The layout is centred on the visible area, whose origin need not be zero, while the
    // background above is centred on the layer's own size.
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_layout->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(m_layout);

    if (HeaderEx* header = HeaderEx::create("ペルモ", [] { SceneTable::fadeTo(SceneTable::Screen::Lobby); })) {
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
        addChild(header, 1);
    }
    if (Footer* footer = TutorialBaseScene::createTutorialBranchFooter()) {
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
        addChild(footer, 0, kFooterTag);
    }
    // These come last because both look into m_layout, and initImageButtons() measures the header
    // among the layer's children.
    initLayoutButtons();
    initImageButtons();
    return true;
}

void GuardianTopScene::initLayoutButtons()
{
    const UserTutorialData* tutorial = UserTutorialData::createWithFile();
    const Define d = DefineUtil::getDefine();
    // Without tutorial data each lesson counts as not learnt, so its button gets the "!" badge.
    const auto learnt = [tutorial](std::int64_t mask) { return tutorial && tutorial->getEachFlg(mask); };
    initBattleButton();
    initEvolutionButton(learnt(d.DEF_TUTORIAL_EACH_GUARDIAN_EVOLVE));
    initFoodButton(learnt(d.DEF_TUTORIAL_EACH_GUARDIAN_FOOD));
    initTreasureButton(learnt(d.DEF_TUTORIAL_EACH_GUARDIAN_TRASURE));
}

namespace {

// Gives null when the layout is null, has no child with this tag, or has one that isn't a Button.
// addBadge() accepts that null, so callers pass the result straight on.
engine::ui::Button* layoutButton(engine::Node* layout, int tag, const TouchWidget::Callback& action)
{
    auto* button = layout ? dynamic_cast<engine::ui::Button*>(layout->getChildByTag(tag)) : nullptr;
    if (!button)
        return nullptr;
    button->setPressedActionEnabled(true);
    TouchWidget::addTouchWidget(button, action, nullptr, nullptr, TouchSe::Select);
    return button;
}

void addBadge(engine::Node* button, engine::Node* badge)
{
    if (!button || !badge)
        return;
    // The badge goes near the top right corner: on a button 100 wide and 60 high it is placed at
    // (90, 40).
    const engine::Size size = button->getContentSize();
    badge->setPosition(size.width - 10, size.height - 20);
    button->addChild(badge);
}

} // namespace

// The tap goes through the virtual onPushedBattleButton(), so a subclass can change what the
// battle button does. The other layout buttons call replaceWith() directly.
void GuardianTopScene::initBattleButton()
{
    layoutButton(m_layout, kBattleButtonTag, [this](engine::ui::Widget* widget) { onPushedBattleButton(widget); });
}

// The badge stays until the evolution lesson is learnt. It is decided once, as the hub is built.
void GuardianTopScene::initEvolutionButton(bool learnt)
{
    engine::Node* button
        = layoutButton(m_layout, kEvolutionButtonTag, [](engine::ui::Widget*) { replaceWith(builders().evolve); });
    if (!learnt)
        addBadge(button, createIconInfo("!"));
}

void GuardianTopScene::initFoodButton(bool learnt)
{
    engine::Node* button
        = layoutButton(m_layout, kFoodButtonTag, [](engine::ui::Widget*) { replaceWith(builders().food); });
    if (!learnt)
        addBadge(button, createIconInfo("!"));
}

// The "!" comes before the count: until the lesson is learnt the slots aren't even read. After
// that, three finished slots give a badge "3", and none gives no badge.
void GuardianTopScene::initTreasureButton(bool learnt)
{
    engine::Node* button
        = layoutButton(m_layout, kTreasureButtonTag, [](engine::ui::Widget*) { replaceWith(builders().treasure); });
    if (!learnt) {
        addBadge(button, createIconInfo("!"));
        return;
    }
    engine::RefPtr<UserGuardianTreasureManager> slots { UserGuardianTreasureManager::createWidthFileData() };
    const std::uint32_t finished = slots ? slots->getFinishedSlotNum() : 0;
    if (finished != 0)
        addBadge(button, createIconInfo(std::to_string(finished)));
}

engine::Node* GuardianTopScene::createIconInfo(const std::string& text)
{
    engine::Sprite* badge = Layout::createSpriteOrEmpty("Parts/General/IconInfo.png");
    badge->setName("iconInfo");
    if (engine::Label* caption = label(text, 9)) {
        caption->setName("text");
        const engine::Size size = badge->getContentSize();
        // The caption sits 4 points below the middle of the badge picture.
        caption->setPosition(size.width / 2, size.height / 2 - 4);
        badge->addChild(caption);
    }
    return badge;
}

// Puts two sprites in place of two layout children, side by side under the header. They are
// children of the layer, not of m_layout, so they are placed in the layer's coordinates.
void GuardianTopScene::initImageButtons()
{
    if (!m_layout)
        return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // Half of what the visible width has beyond 320, which keeps the buttons by the edge of a
    // centred column 320 wide. With a width of 400 the margin is 40, and pictures 100 wide are
    // centred at 310 for farewell and 210 for the list, so they touch without overlapping.
    const float margin = (visible.width - 320) / 2;
    struct ImageButton {
        int placeholder;
        const char* name;
        const char* image;
        float widths; // from the right edge, in button widths
        // Names a slot in Builders rather than a builder, so that the slot is read at the tap.
        // Null stands for the list screen.
        SceneBuilder Builders::*builder;
    };
    const ImageButton buttons[] {
        { kListPlaceholderTag, "listButton", kListButtonImage, 1.5f, nullptr },
        { kFarewellPlaceholderTag, "farewellButton", kFarewellButtonImage, 0.5f, &Builders::sale },
    };
    // Remains 0 when no header was made, and the buttons then move up to the top edge.
    float header = 0;
    for (engine::Node* child : getChildren()) {
        if (auto* bar = dynamic_cast<HeaderEx*>(child))
            header = bar->getContentSize().height;
    }
    for (const ImageButton& entry : buttons) {
        m_layout->removeChildByTag(entry.placeholder);
        engine::Sprite* button = Layout::createSpriteOrEmpty(entry.image);
        button->setName(entry.name);
        const engine::Size size = button->getContentSize();
        button->setPosition(visible.width - margin - entry.widths * size.width, visible.height - header - size.height / 2);
        addChild(button, 1);
        // Copied for the touch callback to capture by value, since the entry and its array are
        // gone when this method returns.
        const auto member = entry.builder;
        // The list is this feature's own screen; the others come through their builders.
        TouchNode::addTouchNode(
            button,
            [member](engine::Ref*) {
                replaceWith(member ? builders().*member : SceneBuilder([] { return GuardianListScene::scene(); }));
            },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
}

void GuardianTopScene::onPushedBattleButton(engine::Node*) { replaceWith(builders().matchSelect); }

// Fills the stage and the two side holders. A place that gets no guardian has no entry in the
// maps, and makePresent() and the getters treat it as empty.
void GuardianTopScene::initGuardian()
{
    if (!m_manager || !m_layout)
        return;
    const std::uint32_t mainUid = m_manager->getMainUid();
    engine::Node* stage = m_layout->getChildByTag(kStageTag);
    if (mainUid != 0 && m_manager->getData(mainUid, true))
        placeGuardian(Main, mainUid, stage);
    // The main guardian is excluded from the draws even if it couldn't be placed, and each
    // guardian drawn is added in turn, so nobody stands in two places.
    std::vector<std::uint32_t> excluded { mainUid };
    std::vector<PickupGuardian> places { Left, Right };
    // Decides at random which side draws first. If the first draw finds a guardian and the second
    // finds none, the single companion can thus stand on either side.
    if (engine::Random::shared()() % 2 != 0)
        std::swap(places[0], places[1]);
    for (PickupGuardian place : places) {
        UserGuardian* guardian = m_manager->getRandomGuardianPresentFirst(excluded);
        if (!guardian)
            continue;
        excluded.push_back(guardian->getUId());
        placeGuardian(place, guardian->getUId(), m_layout->getChildByTag(place == Left ? kLeftHolderTag : kRightHolderTag));
    }
}

// Makes the figure, its touch handling and its name plate. It returns before touching the maps if
// the guardian, the holder or the figure is missing.
void GuardianTopScene::placeGuardian(PickupGuardian place, std::uint32_t uid, engine::Node* holder)
{
    UserGuardian* guardian = m_manager->getData(uid, true);
    if (!guardian || !holder)
        return;
    GuardianAnim* figure = guardian->createAnim(kFigureScale);
    if (!figure)
        return;
    figure->setName("guardian" + std::to_string(static_cast<int>(place)));
    figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Each holder places its guardian where the stage's centre would be.
    const engine::Node* stage = m_layout->getChildByTag(kStageTag);
    // Without a stage, the holder's own size is used for centring.
    const engine::Size stageSize = stage ? stage->getContentSize() : holder->getContentSize();
    figure->setPosition(stageSize.width / 2, stageSize.height / 2);
    holder->addChild(figure);
    figure->playMotionWait(true);
    // Both maps are filled together, so a place with a uid also has its figure.
    m_guardianUids[place] = uid;
    m_figures[place] = figure;

    // A tap plays the figure's status motion, while the other callback opens the detail screen.
    // That one keeps the uid and asks the manager for the row again, because makePresent() empties
    // the manager's cache while the figure stays. The detail is pushed, so the hub waits beneath
    // it.
    TouchNode* touch = TouchNode::addTouchNode(
        figure, [figure](engine::Ref*) { figure->playStatusMotion(); },
        [this, uid](engine::Ref*) {
            if (MyScene* detail = UserGuardianDetailPart::scene(m_manager->getData(uid, true)))
                engine::Director::getInstance()->pushScene(detail);
        },
        nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    if (touch)
        touch->setScaleFlg(false, 0, 0);

    // The plate is a child of the figure and so moves with it. The rectangle gives the top of the
    // body, above which the plate is centred.
    const engine::Rect body = figure->getTribeRect();
    auto* plate = engine::Node::create();
    plate->setName("namePlate");
    engine::Sprite* condition = guardian->createConditionIcon();
    engine::Label* name = label(guardian->getGuardianName(), 12);
    engine::Label* level = label("Lv:" + std::to_string(guardian->getLv()), 12);
    const Layout::FontColor colours = Layout::getOtherColor();
    // Grows to the x where the text starts: an icon 40 wide, drawn at 0.7, puts the name and level
    // at 28. Without an icon they start at 0.
    float width = 0;
    if (condition) {
        condition->setScale(0.7f);
        width += condition->getContentSize().width * 0.7f;
    }
    float textWidth = 0;
    if (name) {
        name->setTextColor(colours.text);
        name->enableOutline(colours.outline, 1);
        textWidth = name->getContentSize().width;
    }
    if (level) {
        level->setTextColor(engine::Color4B(255, 255, 255, 255));
        level->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        textWidth = std::max(textWidth, level->getContentSize().width);
    }
    // The 11 points of overlap are taken off the face's line, as long again as
    // the drawn text: the name then sits just above its level.
    const float nameHeight = name ? name->getContentSize().height : 0;
    const float levelLine = level ? Layout::lineHeightInPoints(*level) : 0;
    // The level's drawn height is the floor, so the name can't slide down over it. A line of 30
    // and a label 15 high give max(19, 15) = 19; a line of 24 gives max(13, 15) = 15. Without a
    // level this is 0.
    const float nameY = std::max(levelLine - kPlateOverlap, level ? level->getContentSize().height : 0.0f);
    const float height = name ? nameY + nameHeight : levelLine;
    if (condition) {
        // 0.35 is half of the 0.7 scale, so the icon's left edge lands on the plate's x = 0: 40
        // wide, it is drawn 28 wide around x = 14.
        condition->setPosition(condition->getContentSize().width * 0.35f, height / 2);
        plate->addChild(condition);
    }
    if (level) {
        level->setAnchorPoint(engine::Vec2(0, 0));
        level->setPosition(width, 0);
        plate->addChild(level);
    }
    if (name) {
        name->setName("name");
        name->setAnchorPoint(engine::Vec2(0, 0));
        name->setPosition(width, level ? nameY : 0);
        plate->addChild(name);
    }
    plate->setContentSize(engine::Size(width + textWidth, height));
    // Anchored at the middle of its bottom edge, so a taller plate grows upwards, away from the
    // body.
    plate->setAnchorPoint(engine::Vec2(0.5f, 0));
    plate->setPosition(body.origin.x + body.size.width / 2, body.origin.y + body.size.height);
    figure->addChild(plate);
}

// Can be called again at any time: it drops each old box and makes a new one just for a placed
// guardian whose row still has the present flag. The claim relies on this after a success and
// after a failure alike.
void GuardianTopScene::makePresent()
{
    if (!m_manager)
        return;
    // Emptied before any row is read, so that the flags below don't come from rows cached before a
    // claim.
    m_manager->cacheClear();
    for (PickupGuardian place : { Main, Left, Right }) {
        // The old box goes even when no new one follows, which is how the box of a claimed present
        // would disappear on a rebuild.
        if (auto found = m_presentIcons.find(place); found != m_presentIcons.end()) {
            if (found->second)
                found->second->removeFromParent();
            m_presentIcons.erase(found);
        }
        const auto uid = m_guardianUids.find(place);
        const auto figure = m_figures.find(place);
        if (uid == m_guardianUids.end() || figure == m_figures.end())
            continue;
        const UserGuardian* guardian = m_manager->getData(uid->second, false);
        if (!guardian || !guardian->getPresentFlg())
            continue;
        engine::Sprite* box = Layout::createSpriteOrEmpty(kPresentIcon);
        box->setName("presentIcon");
        const engine::Rect body = figure->second->getTribeRect();
        // Half the box's height is added so that its bottom edge rests on the top of the body: a
        // box 40 high is centred 20 above it.
        box->setPosition(body.origin.x + body.size.width / 2, body.origin.y + body.size.height + box->getContentSize().height / 2);
        // The box starts flat and grows upright in 0.3 seconds. The CallFunc then starts a pulse
        // that repeats without end, 0.6 seconds a round, out to 1.1 by 0.9 and back.
        box->setScale(1, 0);
        box->runAction(engine::Sequence::create(engine::ScaleTo::create(kBoxSeconds, 1, 1),
            engine::CallFunc::create([box] {
                box->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(kBoxSeconds, 1.1f, 0.9f), engine::ScaleTo::create(kBoxSeconds, 1, 1))));
            })));
        figure->second->addChild(box);
        TouchNode::addTouchNode(
            box, [this, place](engine::Ref*) { onClickPresent(place); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        m_presentIcons[place] = box;
    }
}

// First step of a claim: shrinks the box away and sends the request for the guardian at this
// place. It does nothing unless the place has both a box and a uid.
void GuardianTopScene::onClickPresent(PickupGuardian place)
{
    // One claim at a time: a second tap, on this box while it shrinks or on
    // another, would send again or show its answer on the wrong guardian.
    if (m_claiming)
        return;
    const auto icon = m_presentIcons.find(place);
    const auto uid = m_guardianUids.find(place);
    if (icon == m_presentIcons.end() || uid == m_guardianUids.end())
        return;
    m_claiming = true;
    if (engine::Node* box = icon->second) {
        // The box stays on screen for the 0.3 seconds it shrinks, so its touch is switched off
        // first. The pulse also has to be stopped, or it would go on setting the scale against the
        // shrinking.
        if (TouchNode* touch = dynamic_cast<TouchNode*>(box->getChildByName(TouchNode::kName)))
            touch->setEnabled(false);
        box->stopAllActions();
        box->runAction(engine::Sequence::create(engine::ScaleTo::create(kBoxSeconds, 1, 0), engine::RemoveSelf::create()));
    }
    // The box now removes itself when its action ends. Leaving the map at once means that a
    // makePresent() in the meantime doesn't handle it as a current box. The uid iterator belongs
    // to another map and stays valid.
    m_presentIcons.erase(icon);
    m_presentPlace = place;

    GuardianPresentConnect* request = GuardianPresentConnect::create();
    // Nothing was sent, so the lock is lifted and makePresent() puts the box back if the row still
    // has its present.
    if (!request) {
        m_claiming = false;
        makePresent();
        return;
    }
    request->setGuardianUId(static_cast<std::int32_t>(uid->second));
    // Being a child keeps the request alive after this method returns, and the tag is how the next
    // two steps find it. The node is tagged and its callbacks set before connect(), so they are
    // ready for the answer.
    addChild(request, 0, kPresentRequestTag);
    request->setOnFinishedUpdate([this] { onFinishPresent(); });
    request->setOnErr([this] {
        removeChildByTag(kPresentRequestTag);
        m_claiming = false;
        makePresent();
    });
    request->connect();
}

// Second step: shows the guardian's message in a balloon and waits for a tap. The request stays a
// child of the layer, because showPresentResult() still has to read the reward from it.
void GuardianTopScene::onFinishPresent()
{
    auto* request = dynamic_cast<GuardianPresentConnect*>(getChildByTag(kPresentRequestTag));
    const auto figure = m_figures.find(m_presentPlace);
    // Without the request or a figure to speak, the claim ends here: the lock is lifted and the
    // boxes are made again.
    if (!request || figure == m_figures.end()) {
        removeChildByTag(kPresentRequestTag);
        m_claiming = false;
        makePresent();
        return;
    }
    engine::Label* message = label(request->getRetMessage(), 12);
    const engine::Size textSize = message ? message->getContentSize() : engine::Size();
    engine::Node* balloon = Layout::makeBaloonWhiteDropShadow(engine::Size(textSize.width + 30, textSize.height + 30));
    // An empty node stands in, so that the steps below have something to place and m_balloon is
    // set.
    if (!balloon)
        balloon = engine::Node::create();
    balloon->setName("presentBalloon");
    if (message) {
        message->setTextColor(engine::Color4B(0, 0, 0, 255));
        message->setPosition(balloon->getContentSize().width / 2, balloon->getContentSize().height / 2);
        balloon->addChild(message);
    }
    const engine::Rect body = figure->second->getTribeRect();
    // For text 20 high, a balloon of 50 was asked for and its position is 30 above the body. If it
    // has that height and a centred anchor, it spans 5 to 55 above the body.
    balloon->setPosition(body.origin.x + body.size.width / 2, body.origin.y + body.size.height + textSize.height / 2 + 20);
    balloon->setScale(0, 1);
    balloon->runAction(engine::ScaleTo::create(kBoxSeconds, 1, 1));
    figure->second->addChild(balloon, 10);
    m_balloon = balloon;

    // A fully transparent layer over the whole hub, at z 100 above the other children. It takes
    // the next tap wherever it falls, which leads on to the result.
    engine::LayerColor* blocker = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    blocker->setName("presentBlocker");
    blocker->setContentSize(getContentSize());
    addChild(blocker, 100);
    m_blocker = blocker;
    TouchNode* touch = TouchNode::addTouchNode(
        blocker, [this](engine::Ref*) { showPresentResult(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    if (touch)
        touch->setScaleFlg(false, 0, 0);
}

// Last step: swaps the balloon for a popup with the reward and ends the claim. A repeated call
// finds m_blocker null and returns.
void GuardianTopScene::showPresentResult()
{
    auto* request = dynamic_cast<GuardianPresentConnect*>(getChildByTag(kPresentRequestTag));
    if (!request || !m_blocker)
        return;
    // Copied into a local because the request is removed further down.
    const RewardModel reward = request->getRetReward();
    if (m_balloon)
        m_balloon->removeFromParent();
    // The pointer doesn't own the node, so it is cleared once the balloon has left the tree.
    m_balloon = nullptr;

    std::string guardianName;
    if (const auto uid = m_guardianUids.find(m_presentPlace); uid != m_guardianUids.end()) {
        if (const UserGuardian* guardian = m_manager->getData(uid->second, false))
            guardianName = guardian->getGuardianName();
    }
    auto* content = engine::Node::create();
    engine::Node* thum = RewardOperation::getRewardThum(reward, false, false);
    engine::Label* text = label(guardianName + "が\n" + reward.reward_name + "をくれました", 12);
    const float thumHeight = thum ? thum->getContentSize().height * thum->getScaleY() : 0;
    const float textHeight = text ? text->getContentSize().height : 0;
    const float width = std::max(thum ? thum->getContentSize().width : 0.0f, text ? text->getContentSize().width : 0.0f);
    // The text is at the bottom and the picture above it with a gap of 10. A picture drawn 40 high
    // over text 30 high gives 80 in all, with the text centred at 15 and the picture at 60.
    content->setContentSize(engine::Size(width, thumHeight + 10 + textHeight));
    if (text) {
        text->setName("presentText");
        text->setHorizontalAlignment(engine::TextHAlignment::Center);
        text->setPosition(width / 2, textHeight / 2);
        content->addChild(text);
    }
    if (thum) {
        thum->setPosition(width / 2, textHeight + 10 + thumHeight / 2);
        content->addChild(thum);
    }
    // Closing makes the boxes again before the popup's scene is popped, so the hub comes back with
    // the boxes that match the rows.
    PopupBase* popup = PopupBase::createWithNode(content, "確認", "", nullptr, "", nullptr, "閉じる", [this](engine::Ref*) {
        makePresent();
        engine::Director::getInstance()->popScene();
    });
    // The screen is free again once the result is on its way to the player.
    removeChildByTag(kPresentRequestTag);
    m_blocker->removeFromParent();
    m_blocker = nullptr;
    m_claiming = false;
    if (popup) {
        if (MyScene* scene = PopupBaseScene::scene(popup, nullptr))
            engine::Director::getInstance()->pushScene(scene);
    }
}

// 0 means that nobody stands there; initGuardian() likewise takes a main uid of 0 as no main
// guardian.
std::uint32_t GuardianTopScene::getGuardianUid(PickupGuardian place) const
{
    const auto found = m_guardianUids.find(place);
    return found == m_guardianUids.end() ? 0 : found->second;
}

GuardianAnim* GuardianTopScene::getFigure(PickupGuardian place) const
{
    const auto found = m_figures.find(place);
    return found == m_figures.end() ? nullptr : found->second;
}

// Null from the moment a box is tapped, even though the box is still shrinking on screen.
engine::Node* GuardianTopScene::getPresentIcon(PickupGuardian place) const
{
    const auto found = m_presentIcons.find(place);
    return found == m_presentIcons.end() ? nullptr : found->second;
}
