/*
 * Lays out two boxes of search inputs and turns what they hold into one of two requests. init
 * fills m_values and m_builtTexts first, because the picker buttons built afterwards take their
 * texts from there. From then on the edit boxes write m_avatarId and m_userName through the
 * listener, and the pickers write m_values through choose. The two search callbacks copy those
 * fields into a request and hand it to startSearch, which sends one at a time and pushes the
 * result list over this screen.
 */
#include "partner/screens/PartnerRequestSearchScene.h"

#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerPlayerListScenes.h"

#include "guild/data/StanceName.h"

#include "data/Define.h"
#include "ui/DrumRollMenu.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kSearchName = "search_request";
constexpr float kBoxWidth = 288;
constexpr float kInfoHeight = 275;
constexpr float kStanceHeight = 190;
constexpr float kPlateWidth = kBoxWidth - 28;
// Follows from the widths above: 288 for the box gives a plate of 260 and panels of 230, and the
// positions inside a panel are reckoned from that 230.
constexpr float kPanelWidth = kPlateWidth - 30;

engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    // The factor works on the label's own line height, so it follows whatever font size was asked
    // for.
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

// Turns a picker into the kind StanceName wants. There is no default case, so a compiler can warn
// when an enumerator is added; login time and any stray value leave the switch and share the last
// return.
std::uint8_t kindOf(PartnerRequestSearchScene::Picker picker)
{
    switch (picker) {
    case PartnerRequestSearchScene::Battle: return StanceName::Battle;
    case PartnerRequestSearchScene::Chat: return StanceName::Chat;
    case PartnerRequestSearchScene::LoginTime: break;
    }
    return StanceName::LoginTime;
}

// A box's title plate, its top 12 points below the box's top.
void addTitle(engine::Node* box, const std::string& title)
{
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(kPlateWidth, 24));
    // One 12 is the gap and the other half the plate's height. In the 275 high box the centre lies
    // at 251 and the plate reaches from 239 to 263.
    plate->setPosition(box->getContentSize().width / 2, box->getContentSize().height - 12 - 12);
    box->addChild(plate);
    engine::Label* label = outlined(title, 13, NamedColor::DEEPYELLOW);
    label->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(label);
}

// A light brown panel centred on the box, its top at `top`; its caption
// centred 2 points below its top.
engine::Node* addPanel(engine::Node* box, float top, float height, const std::string& caption)
{
    engine::Scale9Sprite* panel = Layout::makeLightBrownBase(engine::Size(kPanelWidth, height));
    panel->setPosition(box->getContentSize().width / 2, top - height / 2);
    box->addChild(panel);
    // An empty caption makes no label at all; the panels that only carry a picker button are made
    // this way.
    if (!caption.empty()) {
        engine::Label* label = outlined(caption, 12, NamedColor::DEEPGRAY);
        label->setAnchorPoint({ 0.5f, 1 });
        label->setPosition(kPanelWidth / 2, height - 2);
        panel->addChild(label);
    }
    return panel;
}

} // namespace

MyScene* PartnerRequestSearchScene::scene() { return PartnerFrame::sceneOf(create()); }

PartnerRequestSearchScene* PartnerRequestSearchScene::create()
{
    auto* layer = new PartnerRequestSearchScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerRequestSearchScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerRequestSearchScene");
    const UserPartner::Data& own = UserPartner::getInstance()->getData();
    // The order must match the Picker enumerators, which index this array, the texts and the
    // button labels alike. Login time starts at 0, the unset option, as it has no own value to
    // start from.
    m_values = { own.battle_stance_id, own.chat_stance_id, 0 };
    m_builtTexts = { StanceName::getBattleName(m_values[Battle]), StanceName::getChatName(m_values[Chat]),
        StanceName::getLoginTimeName(0) };
    // Going back swaps this scene for a newly made hub. If the hub can't be made, nothing is
    // replaced and the player stays here.
    PartnerFrame::add(this, "プレイヤー検索", [] {
        if (MyScene* hub = PartnerNotEntryScene::scene())
            engine::Director::getInstance()->replaceScene(hub);
    });
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The two boxes, 4 points apart, their middle 10 points above the screen's.
    const float top = origin.y + visible.height / 2 + 10 + (kInfoHeight + 4 + kStanceHeight) / 2;
    engine::Scale9Sprite* information = Layout::makePopupFrame(engine::Size(kBoxWidth, kInfoHeight));
    information->setPosition(origin.x + visible.width / 2, top - kInfoHeight / 2);
    addChild(information);
    engine::Scale9Sprite* stances = Layout::makePopupFrame(engine::Size(kBoxWidth, kStanceHeight));
    // Together the boxes and their gap are 469 high, so `top` is 234.5 above the pair's middle.
    // The second centre lies 275 + 4 + 95 = 374 below `top`, and the lower edge ends at 469 below
    // it.
    stances->setPosition(origin.x + visible.width / 2, top - kInfoHeight - 4 - kStanceHeight / 2);
    addChild(stances);
    addInformationBox(information);
    addStanceBox(stances);
    return true;
}

void PartnerRequestSearchScene::addInformationBox(engine::Node* box)
{
    addTitle(box, "プレイヤー情報で検索");
    const Define d = DefineUtil::getDefine();
    // Skips the title (12 gap, 24 plate) and 10 more points. With a height of 275 the panels start
    // at 229, then 173, and the hours panel at 117.
    float top = box->getContentSize().height - 12 - 24 - 10;
    struct Field {
        const char* caption;
        std::uint16_t maxLength;
        const char* placeholder;
        bool numbers;
    };
    // The order matters: the position in this table becomes the edit box's tag, and
    // onMyEditBoxTextChanged takes tag 0 for the player id. A new field needs its own case there,
    // or its text lands in the name.
    const Field fields[] {
        { "プレイヤーID", static_cast<std::uint16_t>(d.DEF_AVATAR_ID_LENGTH_MAX), "プレイヤーIDを入力してください", true },
        { "名前", static_cast<std::uint16_t>(d.DEF_USER_NAME_LENGTH_MAX + 5), "名前を入力してください", false },
    };
    int tag = 0;
    for (const Field& field : fields) {
        engine::Node* panel = addPanel(box, top, 50, field.caption);
        // If an edit box can't be made its panel stays empty, but the tag and `top` still move on,
        // so the next field keeps its own tag and place.
        if (MyEditBox* edit = MyEditBox::createNormalEditBox(engine::Size(220, 30))) {
            edit->setMaxLength(field.maxLength);
            if (field.numbers)
                edit->setInputMode(MyEditBox::Numbers);
            edit->setPlaceHolder(field.placeholder, 10, NamedColor::WHITE);
            edit->setTag(tag);
            edit->setListener(this);
            // Puts the 30 high edit box 2 points above the panel's bottom. It covers 2 to 32 of
            // the 50 points and leaves the rest to the caption.
            edit->setPosition(kPanelWidth / 2, 2 + 15);
            panel->addChild(edit);
        }
        ++tag;
        top -= 50 + 6;
    }
    engine::Node* hours = addPanel(box, top, 46, "ログイン時間");
    // The inner panel is placed in the coordinates of the hours panel: its top at 43 and its
    // height of 40 put its centre at 23, the middle of 46, with 3 points left above and below.
    engine::Node* inner = addPanel(hours, 46 / 2 + 20, 40, "");
    engine::Node* button = addPickerButton(inner, LoginTime, engine::Size(kPlateWidth - 40, 34), (kPlateWidth - 40) / 2);
    button->setPosition(kPanelWidth / 2, 20);
    // The hours panel's centre is at 94 here, so the button's top is at 51, which is 20 below the
    // panel's lower edge at 71. The button is 42 high and ends 9 points above the box's bottom.
    addSearchButton(box, hours->getPositionY() - 43, &PartnerRequestSearchScene::callbackUserSearch)
        ->setName("user_search");
}

void PartnerRequestSearchScene::addStanceBox(engine::Node* box)
{
    addTitle(box, "スタンスで検索");
    const float height = box->getContentSize().height;
    const struct {
        const char* caption;
        Picker picker;
    } rows[] { { "バトル", Battle }, { "チャット", Chat } };
    float lowest = height;
    for (std::size_t i = 0; i < 2; ++i) {
        // With a height of 190 the centres are 122 and 78. Panels 40 high at a step of 44 leave 4
        // points between them.
        const float centre = height - 68 - 44 * static_cast<float>(i);
        engine::Node* panel = addPanel(box, centre + 20, 40, "");
        engine::Label* caption = outlined(rows[i].caption, 13, NamedColor::DEEPGRAY);
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setPosition(6, 20);
        panel->addChild(caption);
        engine::Node* button = addPickerButton(panel, rows[i].picker, engine::Size(110, 34), 45);
        // The button is 110 wide, so a centre at 230 - 6 - 55 = 169 leaves 6 points to the panel's
        // right edge, as much as the caption has on the left.
        button->setPosition(kPanelWidth - 6 - 55, 20);
        lowest = centre;
    }
    // `lowest` is the last row's centre, 78, so the button's top is at 50, 8 points below that
    // row's panel. Further rows would move the button down with them.
    addSearchButton(box, lowest - 28, &PartnerRequestSearchScene::callbackStanceSearch)->setName("stance_search");
}

// Reads m_builtTexts, so it must run after init has filled them. `textX` is measured inside the
// button, which lets the caller centre the text or shift it left of the arrow.
engine::Node* PartnerRequestSearchScene::addPickerButton(
    engine::Node* parent, Picker picker, const engine::Size& size, float textX)
{
    engine::Scale9Sprite* button = Layout::makeGreenBtn(size);
    button->setName(picker == Battle ? "battle_picker" : picker == Chat ? "chat_picker" : "login_time_picker");
    parent->addChild(button);
    engine::Label* text = outlined(m_builtTexts[picker], 12, NamedColor::DEEPGREEN);
    text->setPosition(textX, size.height / 2 - 4);
    button->addChild(text);
    // Only a plain pointer is kept, for choose and getButtonText; the label itself hangs in the
    // button, so it must not be removed while the screen lives.
    m_buttonTexts[picker] = text;
    engine::Label* mark = outlined("▼", 12, NamedColor::DEEPGREEN);
    mark->setAnchorPoint({ 1, 0.5f });
    mark->setPosition(size.width - 10, size.height / 2 - 4);
    button->addChild(mark);
    TouchNode::addTouchNode(
        button, [this, picker](engine::Ref*) { openPicker(picker); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    return button;
}

// `top` is the button's upper edge in the parent; the centre is set 21 lower, half of its height
// of 42.
engine::Node* PartnerRequestSearchScene::addSearchButton(
    engine::Node* parent, float top, void (PartnerRequestSearchScene::*action)(engine::Ref*))
{
    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(140, 42));
    button->setPosition(parent->getContentSize().width / 2, top - 21);
    parent->addChild(button);
    engine::Label* text = outlined("検索する", 14, NamedColor::DEEPBLUE);
    // The text sits 20 points right of the middle to leave room for the icon. It keeps that place
    // when the icon can't be loaded.
    text->setPosition(70 + 20, 21);
    button->addChild(text);
    if (engine::Sprite* icon = engine::Sprite::create("Parts/General/TopIconSearch.png")) {
        icon->setPosition(4 + icon->getContentSize().width / 2, 21);
        button->addChild(icon);
    }
    TouchNode::addTouchNode(
        button, [this, action](engine::Ref* node) { (this->*action)(node); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::Select);
    return button;
}

void PartnerRequestSearchScene::openPicker(Picker picker)
{
    // The menu's name serves as the lock: while a child of that name exists, another tap on any
    // picker opens nothing. Both ways out of the menu remove it and so free the name.
    if (getChildByName("search_picker"))
        return;
    DrumRollData column;
    // The same number is used below to read the picked row, so the two must change together.
    column.drumId = 1;
    column.size = engine::Size(300, 200);
    column.nowSelect = m_builtTexts[picker];
    const std::vector<std::string> options = StanceName::getNameData(kindOf(picker), false);
    // Stops at 256 options because a row's index is stored in eight bits, 255 being the last that
    // fits. The index runs over the whole list, so row 0 is the first option and sends 0.
    for (std::size_t i = 0; i < options.size() && i < 256; ++i) {
        column.list[options[i]] = static_cast<std::int32_t>(i);
        column.vecKey.push_back(options[i]);
    }
    DrumRollMenu* menu = DrumRollMenu::create(getContentSize(), column, 16);
    if (!menu)
        return;
    menu->setName("search_picker");
    menu->setOnFinished([this, picker](DrumRollMenu* picked) {
        // The row and its text are read before the menu is removed. Clamping to 255 keeps a larger
        // index from wrapping in the cast: 256 would otherwise become 0, the unset option.
        const std::uint16_t index = picked->getSelectIdx(1);
        choose(picker, static_cast<std::uint8_t>(std::min<std::uint16_t>(index, 255)), picked->getSelectStr(1));
        picked->removeFromParent();
    });
    menu->setOnCancel([](DrumRollMenu* picked) { picked->removeFromParent(); });
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 10);
}

// Stores the index without checking it against the options, so a caller must pass a row of that
// picker. A missing label only skips the text; the value is still set and goes out with the next
// search.
void PartnerRequestSearchScene::choose(Picker picker, std::uint8_t index, const std::string& text)
{
    m_values[picker] = index;
    if (m_buttonTexts[picker])
        m_buttonTexts[picker]->setString(text);
}

std::string PartnerRequestSearchScene::getButtonText(Picker picker) const
{
    return m_buttonTexts[picker] ? m_buttonTexts[picker]->getString() : "";
}

// The searches send these two strings and never ask the edit boxes, so this is the only way typed
// text gets into a request. A null box counts as the name's.
void PartnerRequestSearchScene::onMyEditBoxTextChanged(MyEditBox* box, const std::string& text)
{
    (box && box->getTag() == 0 ? m_avatarId : m_userName) = text;
}

// All three inputs go out as they stand, empty ones included; nothing is checked here. The id
// stays a string, so leading zeros survive.
void PartnerRequestSearchScene::callbackUserSearch(engine::Ref*)
{
    PartnerNotEntryUserSearchConnect* search = PartnerNotEntryUserSearchConnect::create();
    if (!search)
        return;
    search->setAvatarIdString(m_avatarId);
    search->setUserNameString(m_userName);
    search->setUsualLoginTime(m_values[LoginTime]);
    startSearch(search);
}

void PartnerRequestSearchScene::callbackStanceSearch(engine::Ref*)
{
    PartnerNotEntryStanceSearchConnect* search = PartnerNotEntryStanceSearchConnect::create();
    if (!search)
        return;
    search->setBattleStanceId(m_values[Battle]);
    search->setChatStanceId(m_values[Chat]);
    startSearch(search);
}

void PartnerRequestSearchScene::startSearch(ConnectBase* request)
{
    // One search at a time: a second tap while one is on its way sends
    // nothing. The request leaves the screen however it ends.
    if (getChildByName(kSearchName))
        return;
    // Must be the name the check above looks for, and must be set before the request becomes a
    // child, else a second tap would start another search.
    request->setName(kSearchName);
    request->setEndRemoveFlg(true);
    // Runs on success only. The list is pushed rather than put in this scene's place, which keeps
    // the inputs alive beneath it.
    request->setOnFinishedUpdate([] {
        if (MyScene* results = PartnerRequestSearchListScene::scene())
            engine::Director::getInstance()->pushScene(results);
    });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    addChild(request);
    request->connect();
}
