/*
 * Stages a short guided script on a copy of the lobby. init builds the room, footer, panel,
 * buttons and overlay and derives the section list and text key from the form. The first finished
 * entry starts the script, after a download when the store lacks the texts. playSection runs
 * whatever m_section names; a section either moves on through nextPlaySectionLine, waits for a
 * footer tap, or ends the screen. Every exit goes through leave, where m_left keeps a second tap
 * or skip from replacing the scene twice.
 */
#include "tutorial/screens/TutorialLobby.h"

#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/TutorialGachaScenes.h"
#include "tutorial/lessons/mainquest/TutorialQuestSelectScenes.h"
#include "tutorial/tours/TutorialTextDownload.h"
#include "tutorial/screens/TutorialSettingScenes.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "login/lobby/LobbyMyStatus.h"
#include "reward/data/MissionData.h"
#include "reward/data/PresentDataManager.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomBgBase.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/MyTransition.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <climits>
#include <utility>

namespace {

using Step = TutorialStepTable::Step;

constexpr const char* kMotionImage = "Parts/Lobby/ButtonMotion.png";
constexpr const char* kPresentImage = "Parts/Lobby/ButtonPresent.png";
constexpr const char* kMissionImage = "Parts/Lobby/ButtonMission.png";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// The key the text store is asked with. A value outside the enum gives 0, which means no texts:
// start then plays the script without a download.
std::uint64_t textKeyOf(TutorialLobby::SectionType type)
{
    switch (type) {
    case TutorialLobby::SectionType::MainQuest:
        return TutorialController::getStepId(Step::MainQuestScenario);
    case TutorialLobby::SectionType::Gacha:
        return TutorialController::getStepId(Step::Gacha);
    case TutorialLobby::SectionType::Setting:
        return TutorialController::getStepId(Step::Setting);
    }
    return 0;
}

// The tap of a footer button.
void setTap(Footer* footer, int button, std::function<void()> tap)
{
    if (TouchNode* touch = footer->getButtonTouchNode(static_cast<std::int8_t>(button)))
        touch->setSingleTouchCallback([tap = std::move(tap)](engine::Ref*) { tap(); });
}

// A null badge is accepted and ignored, so callers can pass on an icon that was not made. The
// badge sits at 80% of the button's size, for example at (80, 64) on a button of 100 by 80, so the
// button's content size must be set before.
void placeBadge(engine::Node* button, engine::Sprite* badge)
{
    if (!badge)
        return;
    const engine::Size size = button->getContentSize();
    badge->setPosition(size.width * 0.8f, size.height * 0.8f);
    badge->setTag(TutorialLobby::BadgeTag);
    button->addChild(badge);
}

// These builders are plain functions because leave takes a function pointer, which it may hand on
// to the fade. They capture nothing and read any state they need when they are called.
engine::Scene* stageMap() { return TutorialQuestStageSelectScene::scene(TutorialQuestStageSelectScene::FadeOut, true); }
engine::Scene* questList() { return TutorialQuestSelectScene::scene(4, QuestSelectScene::Rewards()); }
engine::Scene* guidedDraw() { return TutorialGachaScene::scene(TutorialGachaScene::SectionType::Guided); }
engine::Scene* automaticDraw() { return TutorialGachaScene::scene(TutorialGachaScene::SectionType::Automatic); }
engine::Scene* birthSettings()
{
    // A later avatar's birth date is known: only its visibility is asked.
    const bool later = TutorialController::hasInstance() && TutorialController::getInstance()->getMultiFlg();
    return later ? TutorialSettingBirthSecondScene::scene(nullptr) : TutorialSettingBirthScene::scene(nullptr);
}

} // namespace

MyScene* TutorialLobby::scene(SectionType type)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    // The lobby is made before its scene: if it fails, no scene is created and the caller gets
    // null.
    TutorialLobby* lobby = create(type);
    MyScene* scene = lobby ? MyScene::create() : nullptr;
    if (!scene)
        return nullptr;
    scene->setName("TutorialLobby");
    scene->setKeyEnabled(false);
    scene->addChild(lobby);
    return scene;
}

TutorialLobby* TutorialLobby::create(SectionType type)
{
    auto* lobby = new TutorialLobby();
    return engine::autoreleaseIfInitialised(lobby, lobby->init(type));
}

// Defined here rather than in the header, where TutorialText is only forward-declared and
// releasing m_beginText would need the full type.
TutorialLobby::~TutorialLobby() = default;

// Can be called repeatedly: it does nothing once a text is held, when the key is 0, or while the
// store lacks the text. init tries it first, and start's download tries it again on success.
void TutorialLobby::holdBeginText()
{
    TutorialTextManager* texts = TutorialTextManager::getInstance();
    if (!m_beginText && m_textKey != 0 && texts->isExistsBeginText(m_textKey))
        m_beginText = texts->getBeginText(m_textKey);
}

// Each list opens with the dimming and closes with a section that waits for a tap or leaves the
// screen, so the script needs no end marker. A value outside the enum gives an empty list.
std::vector<TutorialLobby::Section> TutorialLobby::sectionsOf(SectionType type)
{
    switch (type) {
    case SectionType::MainQuest:
        return { Section::FadeOut, Section::MainQuestComment, Section::MainQuestSelect };
    case SectionType::Gacha:
        return { Section::FadeOut, Section::GachaComment, Section::GachaTap };
    case SectionType::Setting:
        return { Section::FadeOut, Section::SettingMsg, Section::SettingProfilePop };
    }
    return {};
}

bool TutorialLobby::init(SectionType type)
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (!RoomCommon::init(SocketNameSpace::Lobby, engine::Rect(0, 0, visible.width, visible.height - 220), 0))
        return false;
    setName("TutorialLobby");
    m_type = type;

    m_footer = TutorialBaseScene::createTutorialFooter(false);
    // The footer is required because talk and lift use it without a null test. The chat view and
    // the status panel may be missing.
    if (!m_footer)
        return false;
    const float footerHeight = m_footer->getContentSize().height;
    m_footer->setPosition(visible.width / 2 + origin.x, footerHeight / 2 + origin.y);
    addChild(m_footer, FooterZ);

    m_chatView = ChatView::create(ChatUtil::ChatPlace::Lobby, this, engine::Vec2::ZERO, ChatView::kLogBgHeight);
    if (m_chatView) {
        // This lies 2 points below the footer's height: 98 above the visible origin for a footer
        // 100 high.
        m_chatView->setPosition(visible.width / 2 + origin.x, footerHeight - 2 + origin.y);
        m_chatView->setAutoConnect(false);
        addChild(m_chatView, ChatZ);
    }

    RoomAvatar* own = getMyAvatar();
    if (own) {
        // The avatar is placed in the background's coordinates, so the centre of the screen is
        // converted first; the raw point would be wrong as soon as the background is shifted or
        // scaled.
        own->setPosition(getBg()->convertToNodeSpace(
            engine::Vec2(visible.width / 2 + origin.x, visible.height / 2 + origin.y)));
        own->setVisible(true);
        own->playMotionLogin(false, nullptr);
        if (RoomGuardian* guardian = getMyGuardian()) {
            // The guardian joins the player from the gacha's lesson on.
            const bool shown = type != SectionType::MainQuest;
            guardian->setVisible(shown);
            if (shown) {
                // The offset is taken from the avatar's position, so the avatar has to be placed
                // before its guardian.
                guardian->setPosition(own->getPosition() - RoomBgBase::kGuardianShiftPos);
                guardian->playMotionLogin(false);
            }
        }
        addAvatarParamView(own, own->getAvatarId(), own->getAvatarName());
    }

    // Stays 0 when there is no status panel, and the lobby buttons then move up into its place.
    float panelHeight = 0;
    // The callback reads the stored avatar again and renews the name on the figure and in its
    // parameter view. It asks for the figure anew instead of keeping the pointer from above, and
    // leaves the old name when either the figure or the data is missing.
    LobbyMyStatus* status = LobbyMyStatus::create([this] {
        RoomAvatar* figure = getMyAvatar();
        const engine::RefPtr<UserAvatar> avatar(UserAvatar::create(AvatarData::readAvatarData()));
        if (!figure || !avatar)
            return;
        figure->setAvatarName(avatar->getAvatarName());
        addAvatarParamView(figure, figure->getAvatarId(), figure->getAvatarName());
    });
    if (status) {
        const engine::Size size = status->getContentSize();
        panelHeight = size.height;
        // Margins of 5 at the left and 6 at the top, measured to the panel's centre: a panel of
        // 300 by 80 in a height of 960 goes to (155, 914).
        status->setPosition(5 + size.width / 2, visible.height - size.height / 2 - 6);
        addChild(status, StatusZ);
    }
    buildLobbyButtons(panelHeight);

    m_finger = BarPointedFinger::create(135, 5);
    m_arrow = BarPointedArrow::create(135, 5);
    m_overlay = BubbleNodeLayer::create();
    // Every script needs the overlay, as the first section fades it without a null test.
    if (!m_overlay)
        return false;
    addChild(m_overlay, OverlayZ);
    // Both pointers start hidden, and a section shows one when it has something to point at.
    // Either may be null, which talk and lift check for.
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_finger), static_cast<engine::Node*>(m_arrow) }) {
        if (!pointer)
            continue;
        pointer->setVisible(false);
        m_overlay->addChild(pointer);
    }

    m_sections = sectionsOf(type);
    m_index = 0;
    m_section = m_sections.empty() ? Section::FadeOut : m_sections.front();
    m_textKey = textKeyOf(type);
    holdBeginText();
    return true;
}

void TutorialLobby::buildLobbyButtons(float panelHeight)
{
    const engine::Size visible = visibleSize();
    // Only their press feedback: the tutorial leads elsewhere.
    const auto item = [](const char* image, int tag) {
        engine::Sprite* sprite = Layout::createSpriteOrEmpty(image);
        engine::MenuItemSprite* made = Layout::createMenuItemSpriteScale(sprite, [](engine::Ref*) { }, TouchSe::Select);
        made->setTag(tag);
        // The positions and badges below are computed from the content size, so it is set to that
        // of the picture.
        made->setContentSize(sprite->getContentSize());
        return made;
    };
    engine::MenuItemSprite* motion = item(kMotionImage, MotionTag);
    const engine::Size motionSize = motion->getContentSize();
    // Placed below the panel with a gap of 11: in a height of 960, with a panel of 80 and a button
    // 100 high, the centre is at 960 - 50 - 80 - 11 = 819.
    motion->setPosition(5 + motionSize.width / 2, visible.height - motionSize.height / 2 - panelHeight - 11);

    engine::MenuItemSprite* present = item(kPresentImage, PresentTag);
    const engine::Size presentSize = present->getContentSize();
    present->setPosition(
        visible.width - presentSize.width / 2 - 5, visible.height - presentSize.height / 2 - panelHeight - 11);
    placeBadge(present, PresentDataManager::createPresentCntIcon());

    engine::MenuItemSprite* mission = item(kMissionImage, MissionTag);
    const engine::Size missionSize = mission->getContentSize();
    // Hangs under the present button with a gap of 10. With both 100 high and the present button
    // at 819, this one is at 819 - 50 - 10 - 50 = 709.
    mission->setPosition(
        present->getPositionX(), present->getPositionY() - presentSize.height / 2 - 10 - missionSize.height / 2);
    // Counted in full: a byte's count would show no badge at 256.
    const std::int32_t cleared = MissionData::getMissionClearCnt();
    if (cleared > 0)
        placeBadge(mission, Layout::makeEmphaisIcon(static_cast<std::uint32_t>(cleared)));

    engine::Menu* menu = engine::Menu::createWithArray({ motion, present, mission });
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, MenuZ, MenuTag);
    m_menu = menu;
}

void TutorialLobby::onEnterTransitionDidFinish()
{
    RoomCommon::onEnterTransitionDidFinish();
    // exchange returns the old value, so a later entry, for example after a scene pushed over this
    // one has gone, does not start the script again.
    if (std::exchange(m_started, true))
        return;
    start();
}

void TutorialLobby::start()
{
    if (m_beginText || m_textKey == 0) {
        playSection();
        return;
    }
    TutorialBeginTextDownload* request = TutorialBeginTextDownload::create();
    if (!request) {
        playSection();
        return;
    }
    request->setEndRemoveFlg(true);
    request->setTutorialFlg(m_textKey);
    // The texts are taken over at once, but the section plays from the scheduler, so the request's
    // callback has returned before the script moves on.
    request->setOnSuccessCallback([this] {
        holdBeginText();
        scheduleOnce([this](float) { playSection(); }, 0, kPlayKey);
    });
    // INT_MAX puts the request above the overlay, whose order is 65535.
    addChild(request, INT_MAX);
    request->connect();
}

void TutorialLobby::playSection()
{
    switch (m_section) {
    case Section::FadeOut:
        sectionFadeOut();
        break;
    case Section::MainQuestComment:
        sectionMainQuestComment();
        break;
    case Section::MainQuestSelect:
        sectionMainQuestSelect();
        break;
    case Section::GachaComment:
        sectionGachaComment();
        break;
    case Section::GachaTap:
        sectionGachaTap();
        break;
    case Section::SettingMsg:
        sectionSettingMsg();
        break;
    case Section::SettingProfilePop:
        sectionSettingProfilePop();
        break;
    }
}

void TutorialLobby::nextPlaySectionLine()
{
    // Compares the next index, so the last section stays current: with three sections and m_index
    // 2, 3 >= 3 stops here. An empty list stops as well.
    if (m_index + 1 >= m_sections.size())
        return;
    m_section = m_sections[++m_index];
    playSection();
}

void TutorialLobby::sectionFadeOut()
{
    m_overlay->fadeOut([this] { nextPlaySectionLine(); });
}

// Opens the guide's window over the overlay. liftAt is the message number at which the footer
// button is raised and the arrow shown; 0 raises none, and button is then unused. skip runs only
// while the screen has not left yet, onEnd after the talk has been cleared away.
void TutorialLobby::talk(std::uint16_t liftAt, int button, std::function<void()> skip, std::function<void()> onEnd)
{
    NpcMessageWindow* window = NpcTourWindow::openPage(m_overlay, m_beginText.get(), 1,
        [this, skip = std::move(skip)] {
            if (!m_left)
                skip();
        },
        [this, onEnd = std::move(onEnd)] {
            if (m_arrow)
                m_arrow->setVisible(false);
            // Must come before onEnd, which may start the next section: that section floats the
            // same button again, and lowering everything afterwards would undo it.
            m_overlay->endFloatNodeAll();
            onEnd();
        });
    if (!window || liftAt == 0)
        return;
    window->setMsgFunc(liftAt, [this, button] {
        engine::Node* node = m_footer->getButtonNode(static_cast<std::int8_t>(button));
        if (!node || !m_arrow)
            return;
        m_overlay->floatNode(node, 0);
        m_arrow->setPointMove(node, 0, 30, false, 0);
        m_arrow->setVisible(true);
    });
}

// Raises a footer button over the dimming and points the finger at it. It does not set the tap,
// which the calling section does itself. Without a finger the button is still raised.
void TutorialLobby::lift(int button, BarPointedFinger* finger, float angle, float distance)
{
    engine::Node* node = m_footer->getButtonNode(static_cast<std::int8_t>(button));
    if (!node)
        return;
    m_overlay->floatNode(node, 0);
    if (finger) {
        finger->setPointMove(node, angle, distance, false, 0);
        finger->setVisible(true);
    }
}

void TutorialLobby::leave(engine::Scene* (*builder)(), bool fade)
{
    // The flag is set before anything is built, so a second tap arriving during the change of
    // screens is dropped. The fade path never clears it; only a direct replace whose builder
    // returns null does.
    if (std::exchange(m_left, true))
        return;
    if (fade) {
        MyTransition::fadeReplace(builder);
        return;
    }
    if (engine::Scene* next = builder()) {
        engine::Director::getInstance()->replaceRootScene(next);
        return;
    }
    // Nothing to open: the player may try again.
    m_left = false;
}

void TutorialLobby::sectionMainQuestComment()
{
    // The ways out differ: a skip goes directly to the quest list, while hearing the talk to its
    // end leads to the stage map by way of the raised quest button.
    talk(2, kQuestButton, [this] { leave(&questList, false); },
        [this] {
            setTap(m_footer, kQuestButton, [this] { leave(&stageMap, false); });
            nextPlaySectionLine();
        });
}

void TutorialLobby::sectionMainQuestSelect()
{
    lift(kQuestButton, m_finger, 45, 10);
    setTap(m_footer, kQuestButton, [this] { leave(&stageMap, true); });
}

void TutorialLobby::sectionGachaComment()
{
    // Skipping the talk chooses the automatic draw. Only a player who hears it out reaches the tap
    // section, which opens the guided one.
    talk(1, kGachaButton, [this] { leave(&automaticDraw, false); }, [this] { nextPlaySectionLine(); });
}

void TutorialLobby::sectionGachaTap()
{
    lift(kGachaButton, m_finger, 315, 10);
    setTap(m_footer, kGachaButton, [this] { leave(&guidedDraw, false); });
}

void TutorialLobby::sectionSettingMsg()
{
    // No button is raised here. Skip and end both arrive at the birth date screens: the skip calls
    // the section directly and leaves m_index where it is, the end steps through the list.
    talk(0, 0, [this] { sectionSettingProfilePop(); }, [this] { nextPlaySectionLine(); });
}

void TutorialLobby::sectionSettingProfilePop() { leave(&birthSettings, true); }
