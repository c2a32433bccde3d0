/*
 * Lays the menu over a screen as a layer, with the footer drawn above it. addNowScene finds the
 * host layer and calls create; init links menu and footer, then builds three scrolling sections
 * through makeSection and makeButton. A tap ends in runButton, which pushes a scene on top or uses
 * leaveFor to remove the menu and replace the running scene. m_buttons keeps the button frames so
 * that a tutorial event can take a mark off later, and cleanup undoes the link with the footer.
 * The small popup at the end asks before returning to the title.
 */
#include "shop/screens/MenuTopScene.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SharedEvents.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "letter/data/UserLetterInbox.h"
#include "shop/screens/MenuBuyHistoryScene.h"
#include "shop/screens/MenuExternalLinkScene.h"
#include "shop/screens/MenuOptionScene.h"
#include "shop/screens/MenuWebPageScene.h"
#include "shop/screens/PassInputScene.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Footer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kCautionImage = "Parts/General/IconCaution.png";
constexpr float kSectionGap = 10;
constexpr float kHeadingSpace = 35;
// The distance between the centres of two button rows, so it has to exceed the button height for
// the rows to stay apart.
constexpr float kRowStep = 60;

struct ButtonLook {
    const char* icon;
    const char* label;
    const char* name;
};

ButtonLook lookOf(MenuTopScene::Button button)
{
    using B = MenuTopScene::Button;
    switch (button) {
    case B::News:
        return { "Parts/Menu/IconInfo.png", "最新情報", "menu_news" };
    case B::Help:
        return { "Parts/Menu/IconHelp.png", "ヘルプ", "menu_help" };
    case B::Letter:
        return { "Parts/Menu/IconLetter.png", "手紙", "menu_letter" };
    case B::WeekRanking:
        return { "Parts/Menu/IconRanking.png", "週間\nランキング", "menu_week_ranking" };
    case B::Option:
        return { "Parts/Menu/IconOption.png", "オプション", "menu_option" };
    case B::Status:
        return { "Parts/General/IconStatus.png", "ステータス", "menu_status" };
    case B::DataTransfer:
        return { "Parts/Menu/IconData.png", "データ\n引継ぎ", "menu_data_transfer" };
    // The label is left empty because makeButton puts the text together from a name in Define.
    case B::OwnedStones:
        return { "Parts/Menu/IconHistory.png", "", "menu_owned_stones" };
    case B::ExternalLinks:
        return { "Parts/Menu/IconLink.png", "外部リンク", "menu_external_links" };
    case B::BackToTitle:
        return { "Parts/Menu/IconTitle.png", "タイトルに\n戻る", "menu_back_to_title" };
    }
    return { "", "", "" };
}

// The running scene's screen layer: its overlays stand above it.
engine::Node* screenLayer()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running)
        return nullptr;
    // Children at kTapLayerZ or above are passed over, and so are nodes that are not layers. The
    // first child left is taken; null means there is no screen to put the menu on.
    for (engine::Node* child : running->getChildren())
        if (child->getLocalZOrder() < MyScene::kTapLayerZ && dynamic_cast<engine::Layer*>(child))
            return child;
    return nullptr;
}

// A mask on the layer or on a menu already open over it.
bool masked(engine::Node* layer)
{
    if (layer->getChildByName(MenuTopScene::kMaskName))
        return true;
    for (engine::Node* child : layer->getChildren())
        if (child->getName() == MenuTopScene::kName && child->getChildByName(MenuTopScene::kMaskName))
            return true;
    return false;
}

bool learnt(const UserTutorialData* tutorial, std::int64_t key)
{
    // Without tutorial data nothing counts as learnt, so the marks that depend on it are shown.
    return tutorial && tutorial->getEachFlg(key);
}

void push(engine::Scene* scene)
{
    // A scene that could not be made is ignored and the menu stays as it is.
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

MenuTopScene* MenuTopScene::addNowScene(engine::Node* layer, Footer* footer)
{
    if (!layer)
        layer = screenLayer();
    if (!layer)
        return nullptr;
    // Asked before the new menu joins the layer, as its own mask would otherwise be found too.
    const bool dimmed = masked(layer);
    MenuTopScene* menu = create(footer);
    if (!menu)
        return nullptr;
    menu->setName(kName);
    // A second mask over the first would darken the screen twice.
    if (dimmed)
        menu->removeChildByName(kMaskName);
    layer->addChild(menu, kLocalZ);
    return menu;
}

void MenuTopScene::removeMenuTopScene(engine::Node* layer)
{
    // The same default as in addNowScene, so a menu added without naming a layer can be removed
    // the same way, by its name.
    if (!layer)
        layer = screenLayer();
    if (layer)
        layer->removeChildByName(kName);
}

MenuTopScene* MenuTopScene::create(Footer* footer)
{
    auto* menu = new MenuTopScene();
    return engine::autoreleaseIfInitialised(menu, menu->init(footer));
}

bool MenuTopScene::init(Footer* footer)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // With no footer given the menu makes one and owns it as a child. A given footer keeps its
    // parent and position and is just raised above the menu.
    if (!footer) {
        footer = TutorialBaseScene::createTutorialBranchFooter();
        if (!footer)
            return false;
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
        footer->setName("footer");
        addChild(footer, kFooterZ);
    } else {
        footer->setLocalZOrder(kFooterZ);
    }
    m_footer = footer;
    // The footer now points back to this menu; cleanup takes that pointer away again.
    footer->setMenuLayer(this);
    footer->viewMenuChange(nullptr);
    const float footerHeight = footer->getContentSize().height;
    // The part of the screen above the footer: 640 high with a footer of 60 leaves 580.
    const engine::Size area(visible.width, visible.height - footerHeight);

    // The modal layer is cut to the area above the footer, so that it does not lie over the
    // footer's buttons.
    if (ModalLayer* modal = getModalLayer()) {
        modal->setContentSize(area);
        modal->setPosition(origin.x + area.width / 2, origin.y + footerHeight + area.height / 2);
    }
    m_listeners = ListenerManager::create();
    addChild(m_listeners);

    engine::Node* sections[] {
        makeSection("Parts/Menu/TextInfoWhite.png", 120, { News, Help }),
        makeSection("Parts/Menu/TextFunction.png", 170, { Letter, WeekRanking, Option, Status }),
        makeSection("Parts/Menu/TextEtc.png", 170, { DataTransfer, OwnedStones, ExternalLinks, BackToTitle }),
    };
    // One gap on top and one after each section: heights of 120, 170 and 170 add up to 500.
    float total = kSectionGap;
    for (engine::Node* section : sections)
        total += section->getContentSize().height + kSectionGap;
    engine::Node* container = engine::Node::create();
    // At least as high as the visible area, so that short content still starts at the top edge and
    // not at the bottom.
    container->setContentSize({ area.width, std::max(total, area.height) });
    // Walks down from the top edge. In a container 500 high the first section, 120 high, is
    // centred at 430 and the next one starts at 360.
    float top = container->getContentSize().height - kSectionGap;
    for (engine::Node* section : sections) {
        const float height = section->getContentSize().height;
        section->setPosition(area.width / 2, top - height / 2);
        container->addChild(section);
        top -= height + kSectionGap;
    }
    engine::ui::ScrollView* list = engine::ui::ScrollView::create(area, container);
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setPosition(origin.x, origin.y + footerHeight);
    // Scrolls to the top, since the origin is at the bottom: an area of 450 with a container of
    // 500 needs -50. When the content fits, the offset is 0.
    list->setContentOffset({ 0, area.height - container->getContentSize().height });
    addChild(list, 1);

    m_keys = KeyBoardBase::create(0);
    if (!m_keys)
        return false;
    m_keys->setCallBackAndroidBackKey([this] {
        // The buttons get their sound from their touch nodes; the back key has none, so it is
        // played here.
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Return));
        callBackPopScene();
    });
    addChild(m_keys);

    m_listeners->setListener(SharedEvents::kTutorialEachUpdateEvent.name(), [this](engine::EventCustom*) {
        // The tutorial data is read again when the event fires, so the mark goes as soon as the
        // login-time step is learnt. The listener uses this menu and is held by a child of it.
        const UserTutorialData* tutorial = UserTutorialData::createWithFile();
        if (learnt(tutorial, DefineUtil::getDefine().DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME) && m_buttons[Status])
            m_buttons[Status]->removeChildByTag(kStatusCautionTag);
    });
    return true;
}

engine::Node* MenuTopScene::makeSection(const char* heading, float height, std::initializer_list<Button> buttons)
{
    engine::Scale9Sprite* frame = Layout::makePopupTabFrame(engine::Size(kSectionWidth, height));
    const engine::Size size = frame->getContentSize();
    if (engine::Sprite* title = Layout::createSpriteOrEmpty(heading)) {
        title->setPosition(size.width / 2, size.height - kHeadingSpace / 2);
        frame->addChild(title);
    }
    // The centre of the first row. With a section of 170 and a button height of 50 this is 110,
    // and the second row lies at 50.
    float rowY = size.height - kHeadingSpace - kButtonHeight / 2;
    int index = 0;
    for (Button button : buttons) {
        engine::Node* node = makeButton(button);
        // Even positions go left and odd ones right, so the buttons fill two columns row by row. A
        // lone last button would stand on the left.
        const bool left = index % 2 == 0;
        // Half a button plus 5 to each side of the middle leaves a gap of 10 between the columns.
        node->setPosition(size.width / 2 + (left ? -1.0f : 1.0f) * (kButtonWidth / 2 + 5), rowY);
        frame->addChild(node);
        // The row moves down after its right button, so both buttons of a pair share one height.
        if (!left)
            rowY -= kRowStep;
        ++index;
    }
    return frame;
}

engine::Node* MenuTopScene::makeButton(Button button)
{
    const engine::Size size(kButtonWidth, kButtonHeight);
    engine::Scale9Sprite* frame
        = button == ExternalLinks ? Layout::makeThickWhiteRoundBlue(size) : Layout::makeThickWhiteRoundYellow(size);
    frame->setTag(button);
    const ButtonLook look = lookOf(button);
    frame->setName(look.name);
    if (engine::Sprite* icon = Layout::createSpriteOrEmpty(look.icon)) {
        icon->setPosition(8 + icon->getContentSize().width / 2, size.height / 2);
        frame->addChild(icon);
    }
    std::string text = look.label;
    float fontSize = 14;
    if (button == OwnedStones) {
        text = "所持\n" + DefineUtil::getDefine().DEF_NAME_REAL_MONEY;
        fontSize = 13;
    }
    engine::Label* label
        = engine::Label::createWithTTF(text, kFont, fontSize, engine::Size::ZERO, engine::TextHAlignment::Center);
    // Tightens the lines of two-line labels. The final text is searched, so the one built at run
    // time is covered too.
    if (text.find('\n') != std::string::npos)
        label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setTextColor(engine::Color4B(90, 50, 20, 255));
    label->setPosition(size.width / 2 + 16, size.height / 2);
    frame->addChild(label);
    addMarks(button, frame);
    // The button is captured by value, so the tap knows its target without looking at the node.
    TouchNode* touch = TouchNode::addTouchNode(
        frame, [this, button](engine::Ref*) { runButton(button); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    if (touch)
        touch->setScaleFlg(true, 0, 0.95f);
    m_buttons[button] = frame;
    return frame;
}

void MenuTopScene::addMarks(Button button, engine::Node* node)
{
    const Define d = DefineUtil::getDefine();
    const UserTutorialData* tutorial = UserTutorialData::createWithFile();
    const engine::Size size = node->getContentSize();
    // Puts the caution sign at the top right corner. The tag decides whether the mark can be found
    // later: just the status button passes one of its own, because the tutorial event removes that
    // mark.
    const auto caution = [&](int tag) {
        if (engine::Sprite* mark = engine::Sprite::create(kCautionImage)) {
            mark->setPosition(size.width - 8, size.height - 8);
            node->addChild(mark, 2, tag);
        }
    };
    switch (button) {
    case Letter:
        // The caution sign goes first; the number of unread letters appears once the letter
        // tutorial is learnt. The test for more than 0 also keeps a negative count out of the
        // unsigned cast.
        if (!learnt(tutorial, d.DEF_TUTORIAL_EACH_LETTER9)) {
            caution(-1);
        } else if (const std::int32_t unread = UserLetterInbox::getLetterInboxUnreadCnt(); unread > 0) {
            if (engine::Sprite* badge = Layout::makeEmphaisIcon(static_cast<std::uint32_t>(unread))) {
                badge->setPosition(size.width - 8, size.height - 8);
                node->addChild(badge, 2);
            }
        }
        break;
    case WeekRanking:
        if (!learnt(tutorial, d.DEF_TUTORIAL_EACH_WEEK_RANKING10))
            caution(-1);
        break;
    case Status: {
        bool newAvatar = false;
        // If there is no avatar the flag stays false and the tutorial alone decides.
        if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() })
            newAvatar = AvatarData::getEmphaisFlg(avatar->getEmphaisFlg(), d.DEF_EMPHAIS_NEW_AVATAR);
        // Two reasons share one mark: an unlearnt step or a new avatar is enough, and both
        // together still show a single sign.
        if (!learnt(tutorial, d.DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME) || newAvatar)
            caution(kStatusCautionTag);
        break;
    }
    default:
        break;
    }
}

engine::Node* MenuTopScene::getButton(Button button) const
{
    // A value past BackToTitle gives null instead of a read beyond the buttons.
    return button <= BackToTitle ? m_buttons[button] : nullptr;
}

void MenuTopScene::cleanup()
{
    // A newer menu may have registered itself with the same footer meanwhile, and its link must
    // not be cut by the old one.
    if (m_footer && m_footer->getMenuLayer() == this)
        m_footer->setMenuLayer(nullptr);
    PopupBaseScene::cleanup();
}

void MenuTopScene::callBackPopScene()
{
    // The footer does the closing and is handed this menu for it; without a footer nothing
    // happens.
    if (m_footer)
        m_footer->animationPopScene(this);
}

void MenuTopScene::leaveFor(SceneTable::Screen screen)
{
    // Checked before anything is removed, so a destination without a builder leaves the menu open
    // and usable.
    if (!SceneTable::hasBuilder(screen)) {
        static std::set<SceneTable::Screen> told;
        // The insert succeeds just the first time for a screen, so repeated taps print the message
        // once per run.
        if (told.insert(screen).second) {
            std::printf("[menu] destination %d has no screen yet\n", static_cast<int>(screen));
            std::fflush(stdout);
        }
        return;
    }
    // Held to the end: the tap that asked for this came from a button of the menu.
    engine::RefPtr<MenuTopScene> self(this);
    removeMenuTopScene(getParent());
    // The lambda captures the screen and not the menu, so it does not depend on the menu that was
    // just removed.
    MyTransition::fadeReplace([screen] { return SceneTable::create(screen); });
}

void MenuTopScene::runButton(Button button)
{
    // Letter and WeekRanking replace the running scene and take the menu away with leaveFor. The
    // other buttons push a scene, so the menu is still there when that scene is popped.
    switch (button) {
    case News:
        push(InfoScene::scene(0));
        break;
    case Help:
        push(MenuHelpScene::scene(0));
        break;
    case Letter:
        leaveFor(SceneTable::Screen::LetterTop);
        break;
    case WeekRanking:
        leaveFor(SceneTable::Screen::WeekRankingTop);
        break;
    case Option:
        push(MenuOptionScene::scene());
        break;
    case Status:
        push(SceneTable::create(SceneTable::Screen::MyStatus));
        break;
    case DataTransfer:
        push(PassInputScene::scene());
        break;
    case OwnedStones:
        push(MenuBuyHistoryScene::scene());
        break;
    case ExternalLinks:
        push(MenuExternalLinkScene::scene());
        break;
    case BackToTitle:
        push(MenuReturnTitleCheckPopup::scene());
        break;
    }
}

// --- Return to the title ---

MyScene* MenuReturnTitleCheckPopup::scene()
{
    auto* layer = new MenuReturnTitleCheckPopup();
    return namedSceneOver(layer, layer->init(), "MenuReturnTitleCheckPopup");
}

bool MenuReturnTitleCheckPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The first button drops the cached images and then changes to the title screen. The second
    // one just pops this popup, which brings back the menu below it.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 200), "確認", "はい",
        [](engine::Ref*) {
            ResourceManager::getInstance()->removeImageCache();
            MyTransition::closeReplace([] { return SceneTable::create(SceneTable::Screen::Title); });
        },
        "いいえ", [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // Without a base there is nowhere to put the text, but the popup is still shown.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* first = makeText("タイトルに戻ります", 12);
    first->setPosition(size.width / 2, size.height * 0.6f);
    base->addChild(first);
    engine::Label* second = makeText("本当によろしいですか?", 12);
    second->setTextColor(engine::Color4B(255, 230, 0, 255));
    second->setPosition(size.width / 2, size.height / 2);
    base->addChild(second);
    return true;
}
