/*
 * Edits three values in memory: init copies them from UserPartner, the invite buttons and the
 * pickers change only the members, and onExit sends them if isChanged finds a difference from the
 * partner state at that moment. Both invite buttons run the same toggle, which works because
 * changeInvite leaves only the unchosen one enabled. openPicker shows the names of one row and
 * hands the chosen position to pick, which turns it into an id and refreshes the row's label.
 */
#include "partner/screens/PartnerUserStanceScene.h"

#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerPairParts.h"

#include "guild/data/StanceName.h"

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

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The tag by which changeInvite finds the check mark among a button's children, where the caption
// sits too.
constexpr int kCheckTag = 1;

std::string nameOf(PartnerUserStanceScene::Row row, std::uint8_t id)
{
    return row == PartnerUserStanceScene::Battle ? StanceName::getBattleName(id) : StanceName::getChatName(id);
}

// The kind that StanceName's lists are asked for. Row itself indexes the two stance buttons and
// labels, so the two enums are converted here rather than cast.
std::uint8_t kindOf(PartnerUserStanceScene::Row row)
{
    return row == PartnerUserStanceScene::Battle ? StanceName::Battle : StanceName::Chat;
}

} // namespace

MyScene* PartnerUserStanceScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerUserStanceScene* PartnerUserStanceScene::create()
{
    auto* layer = new PartnerUserStanceScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerUserStanceScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerUserStanceScene");
    // The members are working copies; the partner state itself stays untouched and is what
    // isChanged compares them with.
    const UserPartner::Data state = UserPartner::getInstance()->getData();
    m_inviteFlg = state.invite_flg;
    m_battleStanceId = state.battle_stance_id;
    m_chatStanceId = state.chat_stance_id;
    PartnerFrame::add(this, "希望スタンス設定", [] { PartnerPairParts::replaceRunning(PartnerNotEntryScene::scene()); });

    // Without a frame the layer still counts as made, only with no controls. The control members
    // then stay null, which changeInvite and pick allow for.
    engine::Node* frame = PartnerPairParts::addCentredFrame(this, engine::Size(0.9f * 320, 340));
    if (!frame)
        return true;
    const engine::Size frameSize = frame->getContentSize();
    const float plateWidth = frameSize.width - 28;
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(plateWidth, 24));
    plate->setPosition(frameSize.width / 2, frameSize.height - 16 - 12);
    frame->addChild(plate);
    engine::Label* title = PartnerPairParts::outlined("スタンス設定", 13, NamedColor::DEEPYELLOW, 1);
    title->setPosition(plateWidth / 2, 12);
    plate->addChild(title);
    engine::Label* caption = engine::Label::createWithTTF("希望スタンスを設定できます", PartnerPairParts::kFont, 17);
    // Tightened before the height is read below, since the boxes hang from the caption's bottom
    // edge.
    caption->setLineHeight(caption->getLineHeight() * 0.6f);
    caption->setAnchorPoint({ 0.5f, 1 });
    caption->setPosition(frameSize.width / 2, plate->getPositionY() - 12 - 20);
    frame->addChild(caption);
    // The caption is anchored at its top, so its bottom is its y less its full height.
    const float captionBottom = caption->getPositionY() - caption->getContentSize().height;

    // Takes the y of the box's upper edge, not of its centre: with a top of 240 and a height of 80
    // the centre lands at 200 and the lower edge at 160.
    const auto addBox = [&](float top, float height, const char* text) {
        engine::Scale9Sprite* box = Layout::makeHalfBase2(engine::Size(plateWidth, height));
        box->setPosition(frameSize.width / 2, top - height / 2);
        frame->addChild(box);
        engine::Label* boxTitle = engine::Label::createWithTTF(text, PartnerPairParts::kFont, 12);
        boxTitle->setColor(engine::Color3B(60, 53, 47));
        boxTitle->setAnchorPoint({ 0.5f, 1 });
        boxTitle->setPosition(plateWidth / 2, height - 2);
        box->addChild(boxTitle);
        return box;
    };
    engine::Scale9Sprite* invite = addBox(captionBottom - 17, 80, "プレイヤーからの勧誘");
    const char* const inviteTexts[] = { "希望する", "希望しない" };
    for (int i = 0; i < 2; ++i) {
        engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(engine::Size(115, 40));
        // With a plate 260 wide the centres are at 67 and 197, so the 115 wide buttons span 9.5 to
        // 124.5 and 139.5 to 254.5. The 10 taken off the middle of the box leaves room for its
        // title.
        button->setPosition(plateWidth * (i == 0 ? 0.25f : 0.75f) + 2, 40 - 10);
        invite->addChild(button);
        // Outlined as every caption on a yellow button, so that it reads on the yellow.
        engine::Label* text = PartnerPairParts::outlined(inviteTexts[i], 14, NamedColor::DEEPYELLOW, 1);
        // Moved 16 right of the button's centre to make room for the check mark at the left.
        text->setPosition(115.0f / 2 + 16, 20);
        button->addChild(text);
        engine::Sprite* check = Layout::createSpriteOrEmpty("Parts/General/CheckOff.png");
        check->setPosition(8 + check->getContentSize().width / 2, 20);
        button->addChild(check, 1, kCheckTag);
        TouchNode* touch = PartnerPairParts::makeButton(button, [this](engine::Ref*) { callbackInviteFlg(); });
        (i == 0 ? m_want : m_noWant) = button;
        (i == 0 ? m_wantTouch : m_noWantTouch) = touch;
    }

    // The invite box is 80 high, so 40 below its centre is its lower edge; 11 more is the gap. A
    // change of that height has to be made here as well.
    engine::Scale9Sprite* stances = addBox(invite->getPositionY() - 40 - 11, 130, "希望スタンス");
    const char* const rowTitles[] = { "バトル", "チャット" };
    for (int row = 0; row < 2; ++row) {
        const float width = plateWidth - 40;
        engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(width, 40));
        // Centres at 77 and 33: rows 40 high at a step of 44 leave a gap of 4 between them.
        base->setPosition(plateWidth / 2, 130 - 53 - 44.0f * static_cast<float>(row));
        stances->addChild(base);
        engine::Label* rowTitle = PartnerPairParts::outlined(rowTitles[row], 13, NamedColor::DEEPGRAY, 1);
        rowTitle->setAnchorPoint({ 0, 0.5f });
        rowTitle->setPosition(6, 20);
        base->addChild(rowTitle);
        engine::Scale9Sprite* button = Layout::makeGreenBtn(engine::Size(110, 34));
        button->setPosition(width - 6 - 55, 20);
        base->addChild(button);
        const Row which = row == 0 ? Battle : Chat;
        engine::Label* name = PartnerPairParts::outlined(
            nameOf(which, which == Battle ? m_battleStanceId : m_chatStanceId), 12, NamedColor::DEEPGREEN, 1);
        // Left of the button's centre at 55, as the arrow takes the right end.
        name->setPosition(45, 17);
        button->addChild(name);
        engine::Label* mark = PartnerPairParts::outlined("▼", 12, NamedColor::DEEPGREEN, 1);
        mark->setAnchorPoint({ 1, 0.5f });
        mark->setPosition(110 - 10, 17);
        button->addChild(mark);
        PartnerPairParts::makeButton(button, [this, which](engine::Ref*) { openPicker(which); });
        m_stanceButtons[row] = button;
        m_stanceTexts[row] = name;
    }
    // Comes last because it needs both buttons and their touches stored: until now both marks are
    // drawn unchecked, whatever the loaded flag says.
    changeInvite();
    return true;
}

void PartnerUserStanceScene::callbackInviteFlg()
{
    // A flip, not a choice by button: the tap can only come from the button not chosen now. Any
    // value but 0 counts as wanting invitations and turns to 0.
    m_inviteFlg = m_inviteFlg != 0 ? 0 : 1;
    changeInvite();
}

void PartnerUserStanceScene::changeInvite()
{
    const bool want = m_inviteFlg != 0;
    const auto show = [](engine::Node* button, TouchNode* touch, bool chosen) {
        if (touch)
            touch->setEnabled(!chosen);
        if (auto* check = button ? dynamic_cast<engine::Sprite*>(button->getChildByTag(kCheckTag)) : nullptr)
            check->setTexture(chosen ? "Parts/General/CheckOn.png" : "Parts/General/CheckOff.png");
    };
    show(m_want, m_wantTouch, want);
    show(m_noWant, m_noWantTouch, !want);
}

void PartnerUserStanceScene::openPicker(Row row)
{
    // The open picker is found by its name, so a second tap on either row does not stack another
    // one on it.
    if (getChildByName(kPickerName))
        return;
    DrumRollData column;
    column.drumId = 1;
    column.size = engine::Size(300, 200);
    // The list leaves out the "not set" name, so position 0 is id 1; pick relies on this.
    const std::vector<std::string> names = StanceName::getNameData(kindOf(row), true);
    for (std::size_t i = 0; i < names.size(); ++i) {
        column.list[names[i]] = static_cast<std::int32_t>(i);
        column.vecKey.push_back(names[i]);
    }
    column.nowSelect = nameOf(row, row == Battle ? m_battleStanceId : m_chatStanceId);
    DrumRollMenu* menu = DrumRollMenu::create(getContentSize(), column, 16);
    if (!menu)
        return;
    menu->setName(kPickerName);
    menu->setPosition(engine::Vec2::ZERO);
    // The position is read before the menu is removed, as removal may release it. The 1 is the
    // drumId given to the column above.
    menu->setOnFinished([this, row](DrumRollMenu* picked) {
        pick(row, picked->getSelectIdx(1));
        picked->removeFromParent();
    });
    // Cancelling leaves the stance and its label as they were.
    menu->setOnCancel([](DrumRollMenu* picked) { picked->removeFromParent(); });
    addChild(menu, 10);
}

void PartnerUserStanceScene::pick(Row row, std::uint16_t position)
{
    // Three names allow positions 0 to 2, giving ids 1 to 3. The limit of 255 keeps the id within
    // its eight bits: 254 becomes 255, while 255 would wrap to 0, the id of no name.
    const std::size_t count = StanceName::getNameData(kindOf(row), true).size();
    if (position >= count || position >= 255)
        return;
    const auto id = static_cast<std::uint8_t>(position + 1);
    (row == Battle ? m_battleStanceId : m_chatStanceId) = id;
    if (m_stanceTexts[row])
        m_stanceTexts[row]->setString(nameOf(row, id));
}

bool PartnerUserStanceScene::isChanged() const
{
    // Read afresh on each call, so values changed and then changed back count as unchanged and
    // nothing is sent.
    const UserPartner::Data state = UserPartner::getInstance()->getData();
    return m_inviteFlg != state.invite_flg || m_battleStanceId != state.battle_stance_id
        || m_chatStanceId != state.chat_stance_id;
}

void PartnerUserStanceScene::onExit()
{
    engine::Layer::onExit();
    if (isChanged())
        startUpdateStance(m_inviteFlg, m_battleStanceId, m_chatStanceId);
}
