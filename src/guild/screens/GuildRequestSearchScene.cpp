/*
 * Builds the guild search form and the list of its hits, and carries the search conditions between
 * the two. The edit box and the pickers write into m_conditions as the player changes them, so
 * callbackSearch only has to copy the fields into the request. When the request finishes, the list
 * replaces the form and reads the hits from GuildNotEntryRequestSearchData. Because the screens
 * replace each other, neither waits beneath the other, and the conditions have to travel as
 * arguments for the form to be rebuilt.
 */
#include "guild/screens/GuildRequestSearchScene.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/data/StanceName.h"
#include "guild/screens/GuildUi.h"
#include "guild/data/UserGuild.h"
#include "guild/requests/GuildNotEntrySearchConnect.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildRequestSearchDetailScene.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "data/Define.h"
#include "ui/DrumRollMenu.h"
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

engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

engine::Label* lines(const std::string& content, float size)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, size);
    label->setAlignment(engine::TextHAlignment::Center);
    // Lines are drawn closer together than the font's own spacing: a line height of 20 becomes 12.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

// The kind serves twice: it selects the field through condition() and the list of option names in
// StanceName.
struct ConditionRow {
    const char* caption;
    std::uint8_t kind;
};
// The rows must stand in the order of their kind values. init fills m_buttons and m_builtNames by
// row index, while openPicker and getConditionButton read them by kind - 1, so a swapped row would
// connect a picker to another row's button. A fifth row would also need larger arrays.
constexpr ConditionRow kRows[] = {
    { "バトル", StanceName::Battle },
    { "チャット", StanceName::Chat },
    { "設備", StanceName::Equipment },
    { "腕前", StanceName::Recruitment },
};

} // namespace

MyScene* GuildRequestSearchScene::scene(const GuildSearchConditions& conditions, bool ownStance)
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuildRequestSearchScene* layer = create(conditions, ownStance);
    // A failed layer still yields the bare scene, so a null result means that the scene itself
    // could not be created.
    if (!scene || !layer)
        return scene;
    scene->addChild(layer);
    return scene;
}

GuildRequestSearchScene* GuildRequestSearchScene::create(const GuildSearchConditions& conditions, bool ownStance)
{
    auto* layer = new GuildRequestSearchScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(conditions, ownStance));
}

// Returns a reference so that init can read a condition and the picker's confirm can write it
// through the same switch. Any kind outside the three named cases lands on recruitment, which is
// why openPicker tests the range first.
std::uint8_t& GuildRequestSearchScene::condition(std::uint8_t kind)
{
    switch (kind) {
    case StanceName::Battle: return m_conditions.battle;
    case StanceName::Chat: return m_conditions.chat;
    case StanceName::Equipment: return m_conditions.equipment;
    default: return m_conditions.recruitment;
    }
}

bool GuildRequestSearchScene::init(const GuildSearchConditions& conditions, bool ownStance)
{
    if (!engine::Layer::init())
        return false;
    m_conditions = conditions;
    if (ownStance) {
        const UserGuild::Data own = UserGuild::getInstance()->getData();
        // The whole struct is reset before the stances are filled in, so a name or recruitment
        // condition passed along with ownStance does not slip into the search.
        m_conditions = GuildSearchConditions {};
        m_conditions.battle = own.battle_stance_id;
        m_conditions.chat = own.chat_stance_id;
        m_conditions.equipment = own.equipment_stance_id;
    }
    GuildScreenFrame::build(this, "ギルド検索", [] {
        if (MyScene* home = GuildNotEntryScene::scene())
            engine::Director::getInstance()->replaceScene(home);
    });

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(320 * 0.9f, 460));
    // Without the frame the form stays empty, but init still succeeds, which leaves the player the
    // header and its way back.
    if (!frame)
        return true;
    m_frame = frame;
    frame->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2 + 12));
    addChild(frame);
    const engine::Size size = frame->getContentSize();

    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(size.width - 28, 24));
    // The contents are laid out downwards from the frame's top edge, y growing upwards. With a
    // frame 460 high and a plate 24 high, the plate's centre is at 460 - 16 - 12 = 432.
    plate->setPosition(size.width / 2, size.height - 16 - plate->getContentSize().height / 2);
    frame->addChild(plate);
    engine::Label* title = outlined("ギルド検索", 13, NamedColor::DEEPYELLOW);
    title->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(title);

    engine::Label* prompt = lines("条件を設定すると\n参加したいギルドを探せます", 17);
    // Anchoring at the top edge makes the position the upper end of the text, so its height can be
    // subtracted to find where the next piece starts.
    prompt->setAnchorPoint({ 0.5f, 1 });
    prompt->setPosition(size.width / 2, plate->getPositionY() - plate->getContentSize().height / 2 - 20);
    frame->addChild(prompt);

    const Define define = DefineUtil::getDefine();
    char hintText[200];
    // In UTF-8 the fixed text takes 128 bytes and two ints add at most 22, so the buffer of 200
    // holds it with its terminator. The casts give %d the int it requires.
    std::snprintf(hintText, sizeof hintText,
        "※ギルド名を入力する場合は\n%d〜%d文字で入力してください\nスタンスと組み合わせて検索できます",
        static_cast<int>(define.DEF_GUILD_NAME_LENGTH_MIN), static_cast<int>(define.DEF_GUILD_NAME_LENGTH_MAX));
    engine::Label* hint = lines(hintText, 12);
    hint->setColor(NamedColor::YELLOW);
    hint->setAnchorPoint({ 0.5f, 1 });
    hint->setPosition(size.width / 2, prompt->getPositionY() - prompt->getContentSize().height - 10);
    frame->addChild(hint);

    // From here on, below is the upper edge of the next piece. It moves down by the box's height
    // only if there is a box, so the rows close up when there is none.
    float below = hint->getPositionY() - hint->getContentSize().height - 14;
    m_box = MyEditBox::createNormalEditBox(engine::Size(200, 30));
    if (m_box) {
        // The box accepts two more than the longest name: a maximum of 10 gives a limit of 12.
        m_box->setMaxLength(static_cast<std::uint16_t>(define.DEF_GUILD_NAME_LENGTH_MAX + 2));
        m_box->setPlaceHolder(kPrompt, 10, NamedColor::WHITE);
        // The name kept from the last search stands in the box, so what is
        // sent is what the player sees.
        if (!m_conditions.name.empty())
            m_box->setText(m_conditions.name);
        // m_conditions.name already equals the text just set, so the listener misses nothing by
        // being attached afterwards.
        m_box->setListener(this);
        m_box->setAnchorPoint({ 0.5f, 1 });
        m_box->setPosition(size.width / 2, below);
        frame->addChild(m_box, 0, kEditBoxTag);
        below -= m_box->getContentSize().height;
    }

    // Declared outside the loop because the search button is placed relative to the last row's
    // centre.
    float centre = below;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(200, 40));
        const engine::Size baseSize = base->getContentSize();
        // With below at 250 and rows 40 high, the centres are 212, 168, 124 and 80, which leaves a
        // gap of 4 between rows.
        centre = below - 18 - 44.0f * static_cast<float>(i) - baseSize.height / 2;
        base->setPosition(size.width / 2, centre);
        frame->addChild(base);
        engine::Label* caption = outlined(kRows[i].caption, 13, NamedColor::DEEPYELLOW);
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setPosition(6, baseSize.height / 2);
        base->addChild(caption);

        const std::uint8_t kind = kRows[i].kind;
        m_builtNames[i] = StanceName::getName(kind, condition(kind));
        engine::Scale9Sprite* button = Layout::makeGreenBtn(engine::Size(110, 34));
        const engine::Size buttonSize = button->getContentSize();
        button->setPosition(baseSize.width - 6 - buttonSize.width / 2, baseSize.height / 2);
        // The tag follows the row index, so the four buttons get 21 to 24.
        base->addChild(button, 0, kFirstConditionTag + static_cast<int>(i));
        m_buttons[i] = button;
        engine::Label* option = outlined(m_builtNames[i], 12, NamedColor::DEEPGREEN);
        option->setPosition(45, buttonSize.height / 2 - 4);
        button->addChild(option, 0, GuildUi::kStanceLabelTag);
        engine::Label* arrow = outlined("▼", 12, NamedColor::DEEPGREEN);
        arrow->setColor(NamedColor::WHITE);
        arrow->setPosition(buttonSize.width - 10 - arrow->getContentSize().width / 2, buttonSize.height / 2 - 4);
        button->addChild(arrow);
        // kind is captured by value, so each button keeps its own row's kind after the loop has
        // moved on.
        TouchNode::addTouchNode(button, [this, kind](engine::Ref*) { openPicker(kind); }, nullptr, nullptr, nullptr,
            nullptr, nullptr, TouchSe::Select);
    }

    engine::Scale9Sprite* search = Layout::makeThickSquareBlue(engine::Size(140, 42));
    const engine::Size searchSize = search->getContentSize();
    // Continuing with a last row centred at 80 and a button 42 high, the centre is 80 - 34 - 21 =
    // 25, which leaves 14 between the row and the button.
    search->setPosition(size.width / 2, centre - 34 - searchSize.height / 2);
    frame->addChild(search, 0, kSearchButtonTag);
    engine::Label* caption = outlined("検索する", 14, NamedColor::DEEPBLUE);
    caption->setPosition(20 + searchSize.width / 2, 2 + searchSize.height / 2);
    search->addChild(caption);
    if (engine::Sprite* icon = engine::Sprite::create("Parts/General/TopIconSearch.png")) {
        icon->setPosition(4 + icon->getContentSize().width / 2, 3 + searchSize.height / 2);
        search->addChild(icon);
    }
    TouchNode::addTouchNode(search, [this](engine::Ref* node) { callbackSearch(node); }, nullptr, nullptr, nullptr,
        nullptr, nullptr, TouchSe::Select);
    return true;
}

engine::Node* GuildRequestSearchScene::getConditionButton(std::uint8_t kind) const
{
    // Kinds count from 1 and the array from 0, so kind 3 is m_buttons[2]. The range test keeps 0
    // and 5 from indexing outside the array.
    return kind >= 1 && kind <= 4 ? m_buttons[kind - 1] : nullptr;
}

DrumRollMenu* GuildRequestSearchScene::getPicker() const { return GuildUi::getStancePicker(this); }

void GuildRequestSearchScene::openPicker(std::uint8_t kind)
{
    if (kind < 1 || kind > 4)
        return;
    // A confirm changes the condition and the row's label but not m_builtNames, so a later opening
    // is passed the same starting option as the first.
    GuildUi::openStancePicker(this, kind, false, m_builtNames[kind - 1],
        [this, kind](std::int32_t position, const std::string& text) {
            // The position in the picker is itself the stance id that is sent, so the order of the
            // options must match the ids.
            condition(kind) = static_cast<std::uint8_t>(position);
            GuildUi::setStanceRowLabel(m_buttons[kind - 1], text);
        });
}

void GuildRequestSearchScene::onMyEditBoxTextChanged(MyEditBox* /*box*/, const std::string& typed)
{
    // Keeping the name current here means that callbackSearch never has to read the box.
    m_conditions.name = typed;
}

void GuildRequestSearchScene::callbackSearch(engine::Ref* /*node*/)
{
    GuildNotEntrySearchConnect* request = GuildNotEntrySearchConnect::create();
    if (!request)
        return;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setGuildName(m_conditions.name);
    request->setBattleStanceId(m_conditions.battle);
    request->setChatStanceId(m_conditions.chat);
    request->setEquipmentStanceId(m_conditions.equipment);
    request->setRecruitmentStanceId(m_conditions.recruitment);
    // A copy is captured instead of this layer, so the list gets exactly the conditions that were
    // sent, even if the player edits the form while the answer is pending.
    const GuildSearchConditions sent = m_conditions;
    request->setOnFinishedUpdate([sent] {
        if (MyScene* list = GuildRequestSearchListScene::scene(sent))
            engine::Director::getInstance()->replaceScene(list);
    });
    request->setOnErr([] { GuildReturn::toLobby(); });
    request->connect();
}

MyScene* GuildRequestSearchListScene::scene(const GuildSearchConditions& conditions)
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuildRequestSearchListScene* layer = create(conditions);
    if (!scene || !layer)
        return scene;
    scene->addChild(layer);
    return scene;
}

GuildRequestSearchListScene* GuildRequestSearchListScene::create(const GuildSearchConditions& conditions)
{
    auto* layer = new GuildRequestSearchListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(conditions));
}

bool GuildRequestSearchListScene::init(const GuildSearchConditions& conditions)
{
    if (!engine::Layer::init())
        return false;
    m_conditions = conditions;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルド", [this] { callbackReturn(); });
    // The rows come from the stored search result, and a tap hands on only the row number, which
    // the detail looks up in that store again. The store's order must therefore not change while
    // the list is shown.
    m_list = GuildInfoTableLayer::addBetween(this, frame, GuildNotEntryRequestSearchData::getInstance()->getData(),
        [](std::size_t row) {
            // The detail is pushed, not swapped in, because its back button pops and expects the
            // list beneath it.
            if (MyScene* detail = GuildRequestSearchDetailScene::scene(row))
                engine::Director::getInstance()->pushScene(detail);
        });
    return true;
}

void GuildRequestSearchListScene::callbackReturn()
{
    // ownStance has to be false here, or the player's own stances would overwrite the conditions
    // being restored.
    if (MyScene* search = GuildRequestSearchScene::scene(m_conditions, false))
        engine::Director::getInstance()->replaceScene(search);
}
