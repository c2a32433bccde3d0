/*
 * Lets the player set whether guild invitations are welcome and which three stances are preferred.
 * init copies the player's stored values into m_values and builds the controls from them; taps and
 * picks change only that copy and the display. Nothing is sent while the screen is open: onExit
 * compares the copy with the stored values and starts one update if they differ.
 */
#include "guild/screens/GuildUserStanceScene.h"

#include "guild/data/StanceName.h"
#include "guild/data/UserGuild.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildPickScreens.h"
#include "guild/screens/GuildScreenFrame.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const auto& kRows = GuildUi::kPlayerStanceRows;

// The order is a contract: the invite flag first, then the stances in the order of kRows, so row i
// belongs to value i + 1. onExit compares and sends by the same positions.
std::array<std::uint8_t, 4> held()
{
    const UserGuild::Data own = UserGuild::getInstance()->getData();
    return { own.invite_flg, own.battle_stance_id, own.chat_stance_id, own.equipment_stance_id };
}

engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(content, GuildUi::kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

// A half base as wide as the bar, `top` its top, titled 2 below it.
engine::Scale9Sprite* addBlock(engine::Node* frame, float width, float height, float top, const char* title)
{
    engine::Scale9Sprite* block = Layout::makeHalfBase2(engine::Size(width, height));
    // The position is the block's centre: a top of 300 and a height of 80 give 260.
    block->setPosition(frame->getContentSize().width / 2, top - height / 2);
    frame->addChild(block);
    engine::Label* caption = outlined(title, 12, engine::Color3B(60, 53, 47));
    caption->setAnchorPoint({ 0.5f, 1 });
    caption->setPosition(width / 2, height - 2);
    block->addChild(caption);
    return block;
}

} // namespace

MyScene* GuildUserStanceScene::scene()
{
    auto* layer = new GuildUserStanceScene();
    return guildScreenScene(layer, layer->init(), "GuildUserStanceScene");
}

bool GuildUserStanceScene::init()
{
    if (!engine::Layer::init())
        return false;
    // Has to come before the controls, which take their first state from m_values.
    m_values = held();
    GuildScreenFrame::build(this, "希望スタンス設定", [] {
        if (MyScene* home = GuildNotEntryScene::scene())
            engine::Director::getInstance()->replaceScene(home);
    });

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(320 * 0.9f, 380));
    // Without the frame the screen still opens, only without its settings; m_values stays as
    // loaded.
    if (!frame)
        return true;
    frame->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(frame);
    const engine::Size size = frame->getContentSize();

    engine::Scale9Sprite* bar = Layout::makeYellowPopup(engine::Size(size.width - 28, 24));
    const engine::Size barSize = bar->getContentSize();
    bar->setPosition(size.width / 2, size.height - 16 - barSize.height / 2);
    frame->addChild(bar);
    engine::Label* title = outlined("スタンス設定", 13, NamedColor::DEEPYELLOW);
    title->setPosition(barSize.width / 2, barSize.height / 2);
    bar->addChild(title);
    engine::Label* prompt = engine::Label::createWithTTF("希望スタンスを設定できます", GuildUi::kFont, 17);
    prompt->setAlignment(engine::TextHAlignment::Center);
    prompt->setLineHeight(prompt->getLineHeight() * 0.6f);
    prompt->setAnchorPoint({ 0.5f, 1 });
    prompt->setPosition(size.width / 2, bar->getPositionY() - barSize.height / 2 - 20);
    frame->addChild(prompt);

    engine::Scale9Sprite* invite = addBlock(frame, barSize.width, 80,
        prompt->getPositionY() - prompt->getContentSize().height - 17, "ギルドからの勧誘");
    const float inviteWidth = invite->getContentSize().width;
    // Centres the buttons in the left and right halves, shifted by 2. On a block 260 wide they
    // stand at 67 and 197, which leaves 15 between buttons 115 wide. The height is half of the
    // block's 80, less 10 to clear the title.
    m_invite = GuildUi::addChoicePair(invite, { 2 + inviteWidth / 4, 2 + inviteWidth * 3 / 4 }, 40 - 10,
        { "希望する", "希望しない" }, [this] { callbackInviteFlg(nullptr); });
    // Needed at once, as a new pair shows both buttons ticked.
    changeInvite();

    engine::Scale9Sprite* stances = addBlock(frame, barSize.width, 170,
        invite->getPositionY() - invite->getContentSize().height / 2 - 11, "希望スタンス");
    const engine::Size stancesSize = stances->getContentSize();
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        m_builtNames[i] = StanceName::getName(kRows[i].kind, m_values[i + 1]);
        const int row = static_cast<int>(i);
        // In a block 170 high the rows are centred at 117, 73 and 29; being 40 high, they stand 4
        // apart.
        m_buttons[i] = GuildUi::addStanceRow(stances,
            engine::Vec2(stancesSize.width / 2, stancesSize.height - 53 - 44.0f * static_cast<float>(i)),
            stancesSize.width - 40, kRows[i].caption, m_builtNames[i], [this, row] { openPicker(row); });
    }
    return true;
}

void GuildUserStanceScene::callbackInviteFlg(engine::Ref* /*button*/)
{
    // Flipping is enough, since showChoice leaves only the button not chosen open to taps. The
    // value must change before changeInvite, which reads it.
    m_values[0] = m_values[0] != 0 ? 0 : 1;
    changeInvite();
}

// Flag and button index run opposite ways: the "希望する" button is index 0, so a flag of 1 chooses 0
// and a flag of 0 chooses 1.
void GuildUserStanceScene::changeInvite() { GuildUi::showChoice(m_invite, m_values[0] != 0 ? 0 : 1); }

void GuildUserStanceScene::openPicker(int row)
{
    // Guards the array accesses below, which have exactly three rows.
    if (row < 0 || row > 2)
        return;
    const auto index = static_cast<std::size_t>(row);
    GuildUi::openStancePicker(this, kRows[index].kind, true, m_builtNames[index],
        [this, index](std::int32_t position, const std::string& text) {
            // The options' ids run from 1 in the list's order, the not-set id 0 left out.
            m_values[index + 1] = static_cast<std::uint8_t>(position + 1);
            GuildUi::setStanceRowLabel(m_buttons[index], text);
        });
}

void GuildUserStanceScene::onExit()
{
    engine::Layer::onExit();
    // The stored values are read afresh here, so a change that was undone before leaving sends
    // nothing. All four values go together, even if only one differs.
    if (m_values != held())
        startUpdateStance(m_values[0], m_values[1], m_values[2], m_values[3]);
}
