/*
 * Builds the three popups that edit the own guild's recruitment type, chat flag and stances. Each
 * init() copies the current value from GuildMainData into the popup, and taps change only that
 * copy. The shared callbackClose() then asks the virtual isChanged() whether copy and record
 * differ. If they do, makeRequest() puts the copy into a request, GuildReturn::send() runs it and
 * its callback pops the popup; if they don't, the pop follows at once. The copy has to be filled
 * in init(), since isChanged() compares whatever it holds.
 */
#include "guild/screens/GuildProfileSettingPopups.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/StanceName.h"
#include "guild/requests/GuildManageConnects.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildUi.h"

#include "core/ConnectBase.h"
#include "data/Define.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

// A tap that swallows its touch, without press scaling.
TouchNode* makeButton(engine::Node* button, const TouchNode::Callback& tap)
{
    TouchNode* touch = TouchNode::addTouchNode(button, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch)
        touch->setSwallowTouch(true);
    return touch;
}

// Returns by value, so a caller holds a snapshot. Each call reads the record again, which lets
// isChanged() compare with the record as it is at the close, not as it was when the popup opened.
GuildSummary ownGuild() { return GuildMainData::getInstance()->getData(); }

} // namespace

// --- What the three share ---

engine::Node* GuildSettingPopup::initFrame(const std::string& title, float height)
{
    // Null comes back both when the base init fails and when no frame is made; the callers turn it
    // into their own init result through getPopupNode().
    if (!PopupBaseScene::init(nullptr))
        return nullptr;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, height), title, "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return nullptr;
    setFrame(frame, visibleCentre());
    return frame->getBase();
}

// m_request is empty until the first send and still holds the request after it has ended, so the
// parent, not the pointer, tells whether it runs. The held reference also keeps getParent()
// callable once the request has left the tree.
bool GuildSettingPopup::isSending() const
{
    // A request leaves its parent when it ends.
    return m_request && m_request->getParent() != nullptr;
}

void GuildSettingPopup::callbackClose(engine::Ref* button)
{
    // Repeated taps must neither pop twice nor send twice: m_closed covers the time after the pop,
    // isSending() the time while a request is attached.
    if (m_closed || isSending())
        return;
    if (!isChanged()) {
        m_closed = true;
        popOnce(button);
        return;
    }
    // When no request can be made the popup stays open with its choice, and the next tap tries
    // again.
    ConnectBase* request = makeRequest();
    if (!request)
        return;
    // Stored before the send, so that isSending() sees the request as soon as it has a parent. An
    // earlier request replaced here has already ended, or the check at the top would have
    // returned.
    m_request = request;
    GuildReturn::send(this, request, [this] {
        m_closed = true;
        popOnce(nullptr);
    });
}

// --- The recruitment type ---

MyScene* GuildRecruitmentPopup::scene()
{
    auto* popup = new GuildRecruitmentPopup();
    return namedSceneOver(popup, popup->init(), "GuildRecruitmentPopup");
}

bool GuildRecruitmentPopup::init()
{
    m_type = ownGuild().guild_recruitment_type;
    m_base = initFrame("メンバー募集", 280);
    // A missing base does not fail the init by itself: the result follows the popup node, and
    // getButton() copes with a null m_base.
    if (!m_base)
        return getPopupNode() != nullptr;
    const Define define = DefineUtil::getDefine();
    const std::pair<const char*, std::uint8_t> choices[] = {
        { "募集する(自動承認)", define.DEF_GUILD_RECRUITMENT_TYPE_AUTO },
        { "募集する(個別承認)", define.DEF_GUILD_RECRUITMENT_TYPE_MANUAL },
        { "募集しない(個別承認)", define.DEF_GUILD_RECRUITMENT_TYPE_NO },
    };
    const engine::Size size = m_base->getContentSize();
    // The centres start 78 below the top and step down by 50: in a base 280 high they lie at 202,
    // 152 and 102.
    float y = size.height - 78;
    for (const auto& [caption, type] : choices) {
        engine::Scale9Sprite* button = Layout::makeBlueBtn2(engine::Size(size.width - 66, 33));
        button->setPosition(size.width / 2, y);
        y -= 50;
        // The type doubles as the child tag by which getButton() finds the button again, so the
        // types have to differ from each other and from 0.
        m_base->addChild(button, 0, type);
        engine::Label* label = outlined(caption, 14, NamedColor::DEEPBLUE);
        label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 + 2);
        button->addChild(label);
        // A lambda cannot capture a structured binding before C++20, hence the plain copy, which
        // also outlives the loop.
        const std::uint8_t tapped = type;
        makeButton(button, [this, tapped](engine::Ref*) { callbackType(tapped); });
    }
    // Sets the first tick. If the record's type has no button, no tick appears and m_type keeps
    // that type, so closing without a choice sends nothing.
    callbackType(m_type);
    return true;
}

engine::Node* GuildRecruitmentPopup::getButton(std::uint8_t type) const
{
    return m_base && type != 0 ? m_base->getChildByTag(type) : nullptr;
}

// Moves the tick from the button of m_type to that of the new type. Tapping the chosen type again
// removes its tick and adds a new one, so a button does not collect several.
void GuildRecruitmentPopup::callbackType(std::uint8_t type)
{
    if (engine::Node* chosen = getButton(m_type))
        chosen->removeChildByTag(kCheckTag);
    engine::Node* button = getButton(type);
    if (!button)
        return;
    if (engine::Sprite* check = engine::Sprite::create("Parts/Status/IconSetCheck.png")) {
        // Lets the tick stand out 10 beyond the button's left edge: with a centred anchor, a
        // picture 30 wide has its centre at 5 and spans -10 to 20.
        check->setPosition(check->getContentSize().width / 2 - 10, button->getContentSize().height / 2 + 2);
        button->addChild(check, 0, kCheckTag);
    }
    // Also reached when the tick picture could not be made: the choice counts without it.
    m_type = type;
}

// Choosing another type and then the first one again leaves nothing to send.
bool GuildRecruitmentPopup::isChanged() const { return m_type != ownGuild().guild_recruitment_type; }

ConnectBase* GuildRecruitmentPopup::makeRequest() const
{
    GuildUpdateRecruitmentTypeConnect* request = GuildUpdateRecruitmentTypeConnect::create();
    if (request)
        request->setRecruitmentType(m_type);
    return request;
}

// --- The chat's publicity ---

MyScene* GuildChatSettingPopup::scene()
{
    auto* popup = new GuildChatSettingPopup();
    return namedSceneOver(popup, popup->init(), "GuildChatSettingPopup");
}

bool GuildChatSettingPopup::init()
{
    m_flag = ownGuild().guild_chat_flg;
    engine::Node* base = initFrame("チャット設定", 260);
    if (!base)
        return getPopupNode() != nullptr;
    const engine::Size size = base->getContentSize();
    engine::Label* message
        = makeText("ギルド未所属プレイヤーへ\nギルドチャットを公開するかどうかを\n設定することができます", 12);
    message->setPosition(size.width / 2, size.height - 88);
    base->addChild(message);
    const float y = message->getPositionY() - message->getContentSize().height / 2 - 40;
    // In a base 300 wide the buttons lie at x 83 and 217, each 67 from the middle. Both share one
    // callback, which is not told which of them was tapped.
    m_choice = GuildUi::addChoicePair(base, { size.width * 0.25f + 8, size.width * 0.75f - 8 }, y,
        { "公開", "非公開" }, [this] { callbackChatFlg(nullptr); });
    changeInvite();
    return true;
}

// Flips the flag: 0 becomes 1, anything else becomes 0. That is enough because the chosen button
// ignores taps, so a tap can only mean the other one.
void GuildChatSettingPopup::callbackChatFlg(engine::Ref* /*node*/)
{
    m_flag = m_flag == 0 ? 1 : 0;
    changeInvite();
}

// Flag and button index run opposite ways: flag 1 shows button 0, "公開", and flag 0 shows button 1,
// "非公開".
void GuildChatSettingPopup::changeInvite() { GuildUi::showChoice(m_choice, m_flag != 0 ? 0 : 1); }

bool GuildChatSettingPopup::isChanged() const { return m_flag != ownGuild().guild_chat_flg; }

ConnectBase* GuildChatSettingPopup::makeRequest() const
{
    GuildUpdateChatConnect* request = GuildUpdateChatConnect::create();
    if (request)
        request->setChatFlg(m_flag);
    return request;
}

// --- The stances ---

MyScene* GuildStancePopup::scene()
{
    auto* popup = new GuildStancePopup();
    return namedSceneOver(popup, popup->init(), "GuildStancePopup");
}

bool GuildStancePopup::init()
{
    const GuildSummary guild = ownGuild();
    // This order is the row order. The captions, the kinds (row + 1), isChanged() and
    // makeRequest() all rely on it, so a change here has to be made in each of them.
    m_ids = { guild.guild_battle_stance_id, guild.guild_chat_stance_id, guild.guild_equipment_stance_id,
        guild.guild_recruitment_stance_id };
    engine::Node* base = initFrame("スタンス", 360);
    if (!base)
        return getPopupNode() != nullptr;
    const engine::Size size = base->getContentSize();
    engine::Label* message = makeText("ギルドスタンスを設定できます", 17);
    message->setPosition(size.width / 2, size.height - 75);
    base->addChild(message);
    const float below = message->getPositionY() - message->getContentSize().height / 2;
    const char* captions[] = { "バトル", "チャット", "設備", "腕前" };
    for (int row = 0; row < 4; ++row) {
        const auto kind = static_cast<std::uint8_t>(row + 1);
        engine::Scale9Sprite* panel = Layout::makeLightBrownBase(engine::Size(230, 40));
        // The rows are 44 apart and the panels 40 high, which leaves 4 between them; the centres
        // lie 35, 79, 123 and 167 below the message.
        panel->setPosition(message->getPositionX(), below - 35 - 44.0f * static_cast<float>(row));
        base->addChild(panel);
        const engine::Size panelSize = panel->getContentSize();
        engine::Label* caption = outlined(captions[row], 13, NamedColor::DEEPGRAY);
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setPosition(6, panelSize.height / 2);
        panel->addChild(caption);
        engine::Scale9Sprite* button = Layout::makeGreenBtn(engine::Size(110, 34));
        button->setPosition(panelSize.width - 61, panelSize.height / 2);
        panel->addChild(button);
        const engine::Size buttonSize = button->getContentSize();
        m_builtNames[static_cast<std::size_t>(row)] = StanceName::getName(kind, m_ids[static_cast<std::size_t>(row)]);
        engine::Label* value = outlined(m_builtNames[static_cast<std::size_t>(row)], 12, NamedColor::DEEPGREEN);
        value->setPosition(45, buttonSize.height / 2 - 4);
        button->addChild(value, 0, GuildUi::kStanceLabelTag);
        engine::Label* mark = outlined("▼", 12, NamedColor::DEEPGREEN);
        mark->setColor(NamedColor::WHITE);
        mark->setAnchorPoint({ 1, 0.5f });
        mark->setPosition(buttonSize.width - 10, buttonSize.height / 2 - 4);
        button->addChild(mark);
        m_buttons[static_cast<std::size_t>(row)] = button;
        makeButton(button, [this, row](engine::Ref*) { openPicker(row); });
    }
    return true;
}

DrumRollMenu* GuildStancePopup::getPicker() const { return GuildUi::getStancePicker(this); }

void GuildStancePopup::openPicker(int row)
{
    // Checked while still signed: -1 turned into std::size_t would be a huge index into the
    // arrays.
    if (row < 0 || row > 3)
        return;
    const auto index = static_cast<std::size_t>(row);
    // A pick changes only the copied id and the row's label; sending waits for the close. Position
    // 0 gives id 1, position 4 gives id 5.
    GuildUi::openStancePicker(this, static_cast<std::uint8_t>(row + 1), true, m_builtNames[index],
        [this, index](std::int32_t position, const std::string& text) {
            // The ids are positions: the first real value of each kind is 1.
            m_ids[index] = static_cast<std::uint8_t>(position + 1);
            GuildUi::setStanceRowLabel(m_buttons[index], text);
        });
}

bool GuildStancePopup::isChanged() const
{
    const GuildSummary guild = ownGuild();
    return m_ids[0] != guild.guild_battle_stance_id || m_ids[1] != guild.guild_chat_stance_id
        || m_ids[2] != guild.guild_equipment_stance_id || m_ids[3] != guild.guild_recruitment_stance_id;
}

ConnectBase* GuildStancePopup::makeRequest() const
{
    GuildUpdateStanceConnect* request = GuildUpdateStanceConnect::create();
    if (!request)
        return nullptr;
    // All four ids go out together, the unchanged ones too, even if a single row differs.
    request->setBattleStanceId(m_ids[0]);
    request->setChatStanceId(m_ids[1]);
    request->setEquipmentStanceId(m_ids[2]);
    request->setRecruitmentStanceId(m_ids[3]);
    return request;
}
