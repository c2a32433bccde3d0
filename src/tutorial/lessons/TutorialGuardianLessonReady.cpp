/*
 * Plays a staged waiting room: it asks the server for opponents, lets the guide talk, then counts
 * down and seats the opponents one by one before the fade to the download. init() builds the
 * screen and sends the request; the answer fills the queue and seat 0 and starts the sections. The
 * last section starts a timer that moves opponents from m_waiting to m_entries, and
 * roomEntryUpdate() makes the seat nodes follow m_entries. The countdown's end and the talk's skip
 * both go through leave(), which acts once.
 */
#include "tutorial/lessons/TutorialGuardianLessonReady.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattlePerfPanel.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"

#include "data/UserData.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kNameSize = 15;
constexpr float kNameRise = 30;
constexpr float kYouRise = 50;
constexpr float kFadeSeconds = 0.5f;
constexpr int kWaitingPanelTag = 71;
constexpr int kCountBoxTag = 193;
constexpr int kCountLabelTag = 197;

} // namespace

MyScene* TutorialGuardianBattleReady::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialGuardianBattleReady");
    if (TutorialGuardianBattleReady* layer = create())
        scene->addChild(layer);
    return scene;
}

TutorialGuardianBattleReady* TutorialGuardianBattleReady::create()
{
    auto* layer = new TutorialGuardianBattleReady();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool TutorialGuardianBattleReady::init()
{
    if (!engine::Layer::init())
        return false;
    setName("TutorialGuardianBattleReady");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_seatPositions = { { 0, { 160, 342 } }, { 1, { 50, 302 } }, { 2, { 160, 215 } }, { 3, { 262, 302 } } };

    m_layout = engine::layout::createNode(kLayout);
    if (m_layout) {
        m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(m_layout);
        m_countLabel = engine::layout::childAs<engine::ui::Text>(m_layout, { kWaitingPanelTag, kCountBoxTag, kCountLabelTag });
    }
    addChild(ShareMyUserGuardianManager::create());
    if (engine::RefPtr<UserGuardianBattlePerf> perf(UserGuardianBattlePerf::create()); perf) {
        if (engine::Node* panel = GuardianBattlePerfPanel::create(*perf)) {
            panel->setPosition(visible.width / 2, visible.height - 80);
            addChild(panel);
            GuardianBattlePerfPanel::drawMainGrade(panel);
        }
    }
    m_count = kCountStart;
    drawCount();
    m_overlay = NpcTourWindow::addLockedOverlay(this, kLockName);

    auto* npcs = TutorialInitGuardianBattleReadyGetNpcConnect::create();
    // The sections start from this request's answer, so a screen without the request would never
    // move on; init() fails instead.
    if (!npcs)
        return false;
    npcs->setEndRemoveFlg(true);
    addChild(npcs);
    // Set before connect(), so the answer finds its handler in place. The handler uses this layer,
    // of which the request is a child.
    npcs->setOnSuccessCallback([this](std::vector<EntryData> opponents) { onOpponents(std::move(opponents)); });
    npcs->connect();
    return true;
}

void TutorialGuardianBattleReady::onOpponents(std::vector<EntryData> opponents)
{
    // Replaces the queue and keeps the answer's order, so the first opponent received is the first
    // one seated.
    m_waiting.assign(opponents.begin(), opponents.end());
    UserData* user = UserData::getInstance();
    EntryData own;
    own.ownId = static_cast<std::int32_t>(user->getOwnId());
    own.avatarId = static_cast<std::int32_t>(user->getAvatarId());
    own.ownName.clear();
    MyUserGuardianManager* manager = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    // Without a main guardian the image and tribe keep their default values. The seat is still
    // taken, since roomEntryUpdate() goes by ownId alone.
    if (UserGuardian* main = manager ? manager->getMainData() : nullptr) {
        own.imgId = static_cast<std::int32_t>(main->getImgId());
        own.tribeId = static_cast<std::int8_t>(main->getTribeId());
    }
    m_entries[0] = own;
    roomEntryUpdate();
    // The running order is this list, not the enum's numbers: the handler gets 0, 2, 1 and then 3.
    m_sections.start({ FadeOut, RedayComment, FadeIn, CountStart });
}

// The first three sections each end in m_sections.next(). CountStart does not: its timer ends the
// screen through leave(), so start() is given no end action.
void TutorialGuardianBattleReady::playSection(int section)
{
    switch (section) {
    case FadeOut:
        m_overlay.layer->setVisible(true);
        m_overlay.layer->fadeOut([this] { m_sections.next(); });
        break;
    case RedayComment:
        sectionRedayComment();
        break;
    case FadeIn:
        m_overlay.layer->fadeIn([this] { m_sections.next(); });
        break;
    case CountStart:
        schedule([this](float dt) { countDown(dt); }, 1.0f, kCountKey);
        break;
    default:
        break;
    }
}

void TutorialGuardianBattleReady::sectionRedayComment()
{
    NpcMessageWindow* window = TutorialGuardianLessonParts::talk(
        m_overlay, 4, [this] { leave(); }, [this] { m_sections.next(); });
    // Without a window talk() has already run the end action and the sections have moved on, so
    // there is no message to hang the pointer on.
    if (!window)
        return;
    window->setMsgFunc(1, [this] {
        engine::Node* panel = m_layout ? m_layout->getChildByTag(kWaitingPanelTag) : nullptr;
        if (engine::Node* box = panel ? panel->getChildByTag(kCountBoxTag) : nullptr) {
            m_overlay.layer->floatNode(box, 0);
            TutorialGuardianLessonParts::point(m_overlay.arrow, box, 0, 50, false);
        }
    });
    // Only the arrow goes here. The count box stays lifted until the end action inside talk() puts
    // the lifted nodes back.
    window->setMsgFunc(4, [this] {
        if (m_overlay.arrow)
            m_overlay.arrow->setVisible(false);
    });
}

void TutorialGuardianBattleReady::drawCount()
{
    if (m_countLabel)
        m_countLabel->setString(std::to_string(m_count) + "秒");
}

// One tick a second. The count is 5 before the first tick, so the ticks give 4, 3, 2, 1 and 0: the
// second to fourth may seat an opponent and the fifth leaves. Counting down comes first, so the
// label and the seat chosen below use the same number.
void TutorialGuardianBattleReady::countDown(float)
{
    --m_count;
    drawCount();
    if (m_count >= 1 && m_count <= 3) {
        // 3 seats the first opponent on seat 1, 2 on seat 2, 1 on seat 3.
        const auto seat = static_cast<std::int8_t>(4 - m_count);
        if (!m_waiting.empty()) {
            m_entries[seat] = m_waiting.front();
            m_waiting.pop_front();
            roomEntryUpdate();
        }
    }
    if (m_count < 1) {
        unschedule(kCountKey);
        leave();
    }
}

// The talk's skip and the countdown can both ask to leave; the flag lets only the first start a
// fade. The timer is stopped as well, so that no tick seats an opponent while the screen fades.
void TutorialGuardianBattleReady::leave()
{
    if (m_left)
        return;
    m_left = true;
    unschedule(kCountKey);
    TutorialGuardianLessonParts::fadeToDownload();
}

// Compares the wanted seats (m_entries) with the shown ones (m_seats) and touches only those that
// differ. An ownId of 0 or a missing entry means an empty seat. When the count reaches 2, for
// example, seats 0 and 1 are already shown and only seat 2 is built. It can be called again at any
// time with unchanged entries and changes nothing.
void TutorialGuardianBattleReady::roomEntryUpdate()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const auto ownId = static_cast<std::int32_t>(UserData::getInstance()->getOwnId());
    for (std::int8_t seat = 0; seat < GuardianBattleReadyModel::kSlots; ++seat) {
        const auto found = m_entries.find(seat);
        const std::int32_t entryId = found == m_entries.end() ? 0 : found->second.ownId;
        if (entryId == 0) {
            removeSeat(seat);
            continue;
        }
        const auto shown = m_seats.find(seat);
        // Only the id is compared: a seated guardian keeps its node, so its jump and fade-in do
        // not start over, but a new name or image under the same id would not be drawn.
        if (shown != m_seats.end() && shown->second.ownId == entryId)
            continue;
        removeSeat(seat);
        const EntryData& entry = found->second;
        engine::Node* holder = engine::Node::create();
        // Lets the holder's opacity reach the figure, the name and the mark, so the single fade on
        // the holder below covers them all.
        holder->setCascadeOpacityEnabled(true);
        GuardianAnim* figure = GuardianAnim::create(2, entry.imgId, entry.tribeId);
        if (figure) {
            figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The jump plays once and its end callback starts the looping wait motion, so the
            // figure does not freeze on the jump's last frame.
            figure->playMotion("jump", false, AnimBase::AnimCallback {}, [figure](engine::Node*, const std::string&) {
                figure->playMotion("wait", true, AnimBase::AnimCallback {});
            });
            holder->addChild(figure);
        }
        engine::Label* name = engine::Label::createWithTTF(entry.ownName, kFont, kNameSize);
        if (name) {
            name->setPosition(0, kNameRise);
            holder->addChild(name);
        }
        if (entry.ownId == ownId) {
            if (engine::Sprite* you = engine::Sprite::create(kYouMark)) {
                you->setPosition(0, kYouRise);
                holder->addChild(you);
            }
        }
        // The table filled in init() needs a position for each seat below kSlots; a seat without
        // one would get a default entry here.
        const engine::Vec2 at = m_seatPositions[seat];
        // The table's x values belong to a 320 wide area, which is centred on the screen. At a
        // visible width of 400 the shift is (400 - 320) / 2 = 40, so seat 0 with x 160 stands at
        // 200.
        holder->setPosition((visible.width - 320) / 2 + at.x, at.y);
        holder->setOpacity(0);
        holder->runAction(engine::FadeIn::create(kFadeSeconds));
        addChild(holder);
        m_seats[seat] = SeatView { entry.ownId, name, figure, holder };
    }
}

// Forgets the seat at once while its node fades out and removes itself on its own. The seat can
// thus be filled again during the fade, with the old and new holders crossing over. An empty seat
// is left as it is.
void TutorialGuardianBattleReady::removeSeat(std::int8_t seat)
{
    const auto found = m_seats.find(seat);
    if (found == m_seats.end())
        return;
    if (engine::Node* holder = found->second.holder)
        holder->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
    m_seats.erase(found);
}
