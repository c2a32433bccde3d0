/*
 * Builds the guild founding screen, sends the typed name and shows the notice of success. The edit
 * box reports its text to the scene, which keeps it in m_guildName, and a tap on the found button
 * hands that string to a new request, so the box itself is not read again. The request's callbacks
 * then choose the way out: success pushes the end popup over this scene, an error goes to the
 * lobby. Closing the end popup leads on to the guild entry.
 */
#include "guild/screens/GuildFormScene.h"

#include "guild/requests/GuildFormConnect.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "core/AppsFlyer.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kPrompt = "ギルド名を入力してください";

engine::Label* text(const std::string& content, float size)
{
    return engine::Label::createWithTTF(content, kFont, size);
}

// The line scale multiplies the height the label already has, so 0.5 halves it whatever the font
// gives. Both one-line captions on this screen use that value.
engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline, float lineScale)
{
    engine::Label* label = text(content, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    label->setLineHeight(label->getLineHeight() * lineScale);
    return label;
}

} // namespace

// If the layer cannot be made the bare scene is returned, so a caller gets null only when the
// scene itself could not be created.
MyScene* GuildFormScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuildFormScene* layer = create();
    if (!scene || !layer)
        return scene;
    scene->addChild(layer);
    return scene;
}

GuildFormScene* GuildFormScene::create()
{
    auto* layer = new GuildFormScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuildFormScene::init()
{
    if (!engine::Layer::init())
        return false;
    // A tap on the found button before any typing sends this empty string.
    m_guildName.clear();
    // The back action replaces the running scene, so the form does not stay on the stack under the
    // home screen. If the home scene cannot be made, the form simply stays.
    GuildScreenFrame::build(this, "ギルド結成", [] {
        if (MyScene* home = GuildNotEntryScene::scene())
            engine::Director::getInstance()->replaceScene(home);
    });

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(320 * 0.9f, 260));
    // Still a success: the screen comes up with what GuildScreenFrame has built, but without the
    // form.
    if (!frame)
        return true;
    frame->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(frame);
    const engine::Size size = frame->getContentSize();

    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(size.width - 28, 22));
    // Positions inside the frame count up from its lower edge. With a frame 260 high and a plate
    // 22 high the plate's middle is at 260 - 16 - 11 = 233, and the prompt's top edge is at 233 -
    // 11 - 25 = 197.
    plate->setPosition(size.width / 2, size.height - 16 - plate->getContentSize().height / 2);
    frame->addChild(plate);
    engine::Label* title = outlined("ギルド結成", 13, NamedColor::DEEPYELLOW, 0.5f);
    title->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(title);

    engine::Label* prompt = text(kPrompt, 17);
    prompt->setAnchorPoint({ 0.5f, 1 });
    prompt->setPosition(size.width / 2, plate->getPositionY() - plate->getContentSize().height / 2 - 25);
    frame->addChild(prompt);

    const Define define = DefineUtil::getDefine();
    MyEditBox* box = MyEditBox::createNormalEditBox(engine::Size(200, 30));
    // Lower edge of the last item placed. The prompt and the box are anchored at their top, so
    // position minus height gives it; without a box the hint moves up to sit right under the
    // prompt.
    float below = prompt->getPositionY() - prompt->getContentSize().height;
    if (box) {
        box->setMaxLength(static_cast<std::uint16_t>(define.DEF_GUILD_NAME_LENGTH_MAX + 2));
        box->setPlaceHolder(kPrompt, 10, NamedColor::WHITE);
        // Without the listener m_guildName would stay empty however much is typed.
        box->setListener(this);
        box->setAnchorPoint({ 0.5f, 1 });
        box->setPosition(size.width / 2, below - 10);
        frame->addChild(box, 0, kEditBoxTag);
        below = box->getPositionY() - box->getContentSize().height;
    }

    // In UTF-8 the fixed text takes 85 bytes, so two numbers of up to 11 characters each and the
    // terminator fit in 160. A longer text would be cut by snprintf, not overrun the buffer. The
    // casts make the arguments match %d whatever the fields' types.
    char hintText[160];
    std::snprintf(hintText, sizeof hintText, "※%d〜%d文字で入力してください\nギルド名はあとから変更できます",
        static_cast<int>(define.DEF_GUILD_NAME_LENGTH_MIN), static_cast<int>(define.DEF_GUILD_NAME_LENGTH_MAX));
    engine::Label* hint = text(hintText, 12);
    hint->setColor(NamedColor::YELLOW);
    hint->setLineHeight(hint->getLineHeight() * 0.6f);
    hint->setAnchorPoint({ 0.5f, 1 });
    hint->setPosition(size.width / 2, below - 10);
    frame->addChild(hint);

    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(180, 42));
    // The button hangs from the hint's middle, not its lower edge: its top lies 32 below that
    // middle.
    const float hintMiddle = hint->getPositionY() - hint->getContentSize().height / 2;
    button->setPosition(size.width / 2, hintMiddle - 32 - button->getContentSize().height / 2);
    frame->addChild(button, 0, kFormButtonTag);
    const engine::Size buttonSize = button->getContentSize();
    engine::Label* caption = outlined("ギルドを結成する", 14, NamedColor::DEEPBLUE, 0.5f);
    // The caption sits 20 right of the centre to leave room for the icon at the left edge.
    caption->setPosition(20 + buttonSize.width / 2, 2 + buttonSize.height / 2);
    button->addChild(caption);
    if (engine::Sprite* icon = engine::Sprite::create("Parts/Chat/IconChatGuild.png")) {
        icon->setPosition(4 + icon->getContentSize().width / 2, 3 + buttonSize.height / 2);
        button->addChild(icon);
    }
    TouchNode::addTouchNode(button, [this](engine::Ref* node) { callbackForm(node); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);
    return true;
}

void GuildFormScene::onMyEditBoxTextChanged(MyEditBox* /*box*/, const std::string& typed)
{
    // Each report replaces the whole name, untrimmed, so the last one before the tap is what gets
    // sent.
    m_guildName = typed;
}

void GuildFormScene::callbackForm(engine::Ref* /*node*/)
{
    GuildFormConnect* request = GuildFormConnect::create();
    if (!request)
        return;
    // As a child of the scene the request is kept alive by it while it runs. Name and callbacks
    // are all set before connect(), so no result can arrive without its handler.
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setGuildName(m_guildName);
    request->setOnFinishedUpdate([] {
        // Tracked before the popup is made, so the event counts even if the popup cannot be
        // created.
        AppsFlyer::trackEvent(AppsFlyer::kStartedGuild);
        if (MyScene* end = GuildFormEndPopup::scene())
            engine::Director::getInstance()->pushScene(end);
    });
    request->setOnErr([] { GuildReturn::toLobby(); });
    request->connect();
}

MyScene* GuildFormEndPopup::scene()
{
    auto* popup = new GuildFormEndPopup();
    return namedSceneOver(popup, popup->init(), "GuildFormEndPopup");
}

bool GuildFormEndPopup::init()
{
    return initNotice("ギルドを結成しました", 4);
}

void GuildFormEndPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_closed)
        return;
    // Set before leaving, so a second tap returns early and the guild entry is started only once.
    m_closed = true;
    GuildReturn::toGuildEntry();
}
