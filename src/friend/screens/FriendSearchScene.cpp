/*
 * Builds the search screen from a layout whose nodes are found by tag, and keeps the typed text in
 * m_text, which the edit box refreshes through the listener. The search button hands that text to
 * a request added as a child of the screen, and the request's callbacks choose the next screen.
 * The own id is read from the avatar once, in init, and serves both the label and the copy button.
 */
#include "friend/screens/FriendSearchScene.h"

#include "friend/requests/FriendSearchConnect.h"
#include "friend/screens/FriendApplyScene.h"
#include "friend/screens/FriendScreenParts.h"

#include "avatar/data/UserAvatar.h"
#include "core/ObjCMyStd.h"
#include "core/Str.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// These must match the layout file. The panel is a direct child of the layout root; the own-id
// node, copy button, box and search button are children of the panel; the id text is a child of
// the own-id node.
constexpr int kPanelTag = 1;
constexpr int kOwnIdTag = 2;
constexpr int kOwnIdTextTag = 3;
constexpr int kCopyTag = 4;
constexpr int kBoxTag = 5;
constexpr int kSearchTag = 6;

// Takes a tag lookup's result as it is: a missing node or one of another type fails the cast and
// is left unwired.
void wire(engine::Node* node, const std::function<void(engine::Ref*)>& action)
{
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!button)
        return;
    button->setPressedActionEnabled(true);
    button->addClickEventListener([action](engine::Ref* sender) {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Yes));
        action(sender);
    });
}

} // namespace

MyScene* FriendSearchScene::scene(const std::string& text)
{
    MyScene* scene = MyScene::create();
    scene->setName("FriendSearchScene");
    if (FriendSearchScene* layer = create(text))
        scene->addChild(layer);
    return scene;
}

FriendSearchScene* FriendSearchScene::create(const std::string& text)
{
    auto* layer = new FriendSearchScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(text));
}

bool FriendSearchScene::init(const std::string& text)
{
    if (!engine::Layer::init())
        return false;
    // Set before the edit box is made, because the box is filled from it below.
    m_text = text;
    FriendScreenParts::addBackground(this, -2, -1);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    m_header = HeaderEx::create("プレイヤー検索", [this] { callbackReturn(); });
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);

    engine::Node* layout = engine::layout::createNode(kLayout);
    if (layout) {
        layout->setAnchorPoint({ 0.5f, 0.5f });
        layout->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(layout);
        m_panel = layout->getChildByTag(kPanelTag);
    }
    // Without the layout or its panel the screen still comes up with background, header and
    // footer, so the player can go back.
    if (m_panel) {
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        // Only the id is kept from the avatar; with no avatar it is 0, and the label then shows
        // that.
        m_ownAvatarId = avatar ? avatar->getAvatarId() : 0;
        if (engine::Node* own = m_panel->getChildByTag(kOwnIdTag)) {
            if (auto* idText = dynamic_cast<engine::ui::Text*>(own->getChildByTag(kOwnIdTextTag)))
                idText->setString(getOwnIdText());
        }
        if (engine::Node* place = m_panel->getChildByTag(kBoxTag)) {
            m_editBox = MyEditBox::createNormalEditBox(place->getContentSize());
            if (m_editBox) {
                // The box becomes a child of the placeholder node, so half of that node's size is
                // its middle.
                m_editBox->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
                m_editBox->setMaxLength(DefineUtil::getDefine().DEF_AVATAR_ID_LENGTH_MAX);
                m_editBox->setPlaceHolder(kPlaceholder, 10, NamedColor::WHITE);
                m_editBox->setText(m_text);
                m_editBox->setInputMode(MyEditBox::Numbers);
                // Set after setText, so that filling the box with the initial text is not reported
                // back to this screen.
                m_editBox->setListener(this);
                place->addChild(m_editBox);
            }
        }
        wire(m_panel->getChildByTag(kCopyTag), [this](engine::Ref* sender) { callbackCopy(sender); });
        wire(m_panel->getChildByTag(kSearchTag), [this](engine::Ref* sender) { callbackSearch(sender); });
    }
    // Layer 2 puts both bars above the layout, which was added at the default 0, and the
    // background at -2 and -1.
    addChild(m_header, 2);
    addChild(m_footer, 2);
    return true;
}

std::string FriendSearchScene::getOwnIdText() const { return Str::intToCommaSeparateString(m_ownAvatarId); }

void FriendSearchScene::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { m_text = text; }

void FriendSearchScene::callbackCopy(engine::Ref*)
{
    // Copies the bare digits, not the label's text with separators: an id of 1234567 goes out as
    // "1234567".
    ObjCMyStd::clipboardCopy(std::to_string(m_ownAvatarId));
    if (engine::Scene* popup = SceneTable::create(SceneTable::Screen::MyStatusIdCopy))
        engine::Director::getInstance()->pushScene(popup);
}

void FriendSearchScene::callbackSearch(engine::Ref*)
{
    FriendSearchConnect* search = FriendSearchConnect::create();
    if (!search)
        return;
    // As a child, the request is kept alive by the screen while it runs.
    addChild(search);
    search->setEndRemoveFlg(true);
    search->setAvatarIdString(m_text);
    // Captures nothing, so it does not depend on this screen's members.
    search->setOnFinishedUpdate([] {
        if (MyScene* popup = FriendApplyScene::scene(kApplyKind))
            engine::Director::getInstance()->pushScene(popup);
    });
    search->setOnErr([] { FriendScreenParts::backToLobby(); });
    search->connect();
}

void FriendSearchScene::callbackReturn() { FriendScreenParts::returnToHub(); }
