#include "partner/screens/PartnerPushSettingScene.h"

#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerManagementScenes.h"
#include "partner/screens/PartnerPairParts.h"

#include "core/DateTime.h"
#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/DrumRollMenu.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

struct Item {
    int group;
    int offTag;
    int onTag;
};
constexpr Item kItems[] = { { 31, 1, 2 }, { 32, 3, 4 }, { 100, 102, 104 }, { 106, 108, 110 } };

// The item constants in the order of kItems.
std::array<int, 4> itemIds()
{
    const Define define = DefineUtil::getDefine();
    return { define.DEF_PARTNER_PUSH_ITEM_CHAT, define.DEF_PARTNER_PUSH_ITEM_TEASER, define.DEF_PARTNER_PUSH_ITEM_PRESENT,
        define.DEF_PARTNER_PUSH_ITEM_GUARDIAN_SCOUT };
}

void showButton(engine::ui::Button* button, bool enabled)
{
    if (!button)
        return;
    button->setBright(enabled);
    button->setEnabled(enabled);
    if (auto* label = dynamic_cast<engine::ui::Text*>(button->getChildByTag(1)))
        label->enableOutline(engine::Color4B(enabled ? NamedColor::BLACK : NamedColor::DEEPBLUE, 255), 1);
}

UserSettingModel* record() { return UserSetting::getInstance()->getSetting(); }

} // namespace

MyScene* PartnerPushSettingScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerPushSettingScene* PartnerPushSettingScene::create()
{
    auto* layer = new PartnerPushSettingScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

void PartnerPushSettingScene::returnScene() { PartnerPairParts::replaceRunning(PartnerManagementScene::scene()); }

bool PartnerPushSettingScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerPushSettingScene");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const UserSettingModel* setting = record();
    if (setting) {
        m_pushState = setting->getPartnerPushState();
        m_cycle = setting->getPartnerChatRecieveCycle();
    }
    const bool gamePush = setting && setting->getGamePushFlg() != 0;
    engine::Node* layout = engine::layout::createNode(gamePush ? kOnLayout : kOffLayout);
    if (layout) {
        layout->setAnchorPoint({ 0.5f, 0.5f });
        layout->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(layout);
        m_panel = layout->getChildByTag(kPanelTag);
    }
    if (m_panel) {
        if (engine::Node* confirm = m_panel->getChildByTag(kConfirmTag)) {
            TouchNode::addTouchNode(confirm, [this](engine::Ref*) { callbackConfirm(); }, nullptr, nullptr, nullptr,
                nullptr, nullptr, TouchSe::Return);
            if (!gamePush) {
                engine::Label* notice = engine::Label::createWithTTF(
                    "※ゲーム状況通知がOFFになっているため\n設定を変更しても通知は届きません\n"
                    "※ゲーム状況通知は[メニュー]→[オプション]\nから変更出来ます",
                    PartnerPairParts::kFont, 11);
                notice->setAlignment(engine::TextHAlignment::Center);
                notice->setColor(NamedColor::YELLOW);
                notice->setLineHeight(notice->getLineHeight() * 0.6f);
                notice->setPosition(m_panel->getContentSize().width / 2, confirm->getPositionY() + 55);
                m_panel->addChild(notice);
            }
        }
        for (const Item& item : kItems)
            for (const bool on : { false, true })
                if (engine::ui::Button* button = getButton(item.group, on)) {
                    button->setPressedActionEnabled(true);
                    TouchWidget::addTouchWidget(button, [this](engine::ui::Widget* widget) { callBackButton(widget); },
                        nullptr, nullptr, TouchSe::Select);
                }
    }
    const Define define = DefineUtil::getDefine();
    for (const std::int32_t cycle : { define.DEF_PUSH_RECIEVE_CYCLE1, define.DEF_PUSH_RECIEVE_CYCLE2,
             define.DEF_PUSH_RECIEVE_CYCLE3, define.DEF_PUSH_RECIEVE_CYCLE4, define.DEF_PUSH_RECIEVE_CYCLE5,
             define.DEF_PUSH_RECIEVE_CYCLE6 })
        m_cycles.push_back(static_cast<std::uint32_t>(cycle));
    PartnerFrame::add(this, "通知設定", [] { returnScene(); });
    buttonEventSetting(true);
    return true;
}

engine::ui::Button* PartnerPushSettingScene::getButton(int groupTag, bool on) const
{
    engine::Node* group = m_panel ? m_panel->getChildByTag(groupTag) : nullptr;
    for (const Item& item : kItems)
        if (item.group == groupTag && group)
            return dynamic_cast<engine::ui::Button*>(group->getChildByTag(on ? item.onTag : item.offTag));
    return nullptr;
}

bool PartnerPushSettingScene::isItemOn(int item) const
{
    // Item n is bit n - 1; an item outside the word has no bit.
    return item >= 1 && item <= 32 && (m_pushState >> (item - 1) & 1u) != 0;
}

void PartnerPushSettingScene::setItem(int item, bool on)
{
    if (item < 1 || item > 32)
        return;
    const std::uint32_t bit = 1u << (item - 1);
    m_pushState = on ? m_pushState | bit : m_pushState & ~bit;
}

void PartnerPushSettingScene::buttonEventSetting(bool first)
{
    const std::array<int, 4> ids = itemIds();
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        const bool on = isItemOn(ids[i]);
        showButton(getButton(kItems[i].group, false), on);
        showButton(getButton(kItems[i].group, true), !on);
    }
    engine::Node* chat = m_panel ? m_panel->getChildByTag(kItems[0].group) : nullptr;
    engine::Node* cycle = chat ? chat->getChildByTag(kCycleTag) : nullptr;
    if (!cycle)
        return;
    if (auto* text = dynamic_cast<engine::ui::Text*>(cycle->getChildByTag(kCycleTextTag)))
        text->setString(DateTime::getSecondStr(m_cycle));
    if (first)
        TouchNode::addTouchNode(cycle, [this](engine::Ref*) { openCyclePicker(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
}

void PartnerPushSettingScene::callBackButton(engine::ui::Widget* button)
{
    if (!button || isSending())
        return;
    const std::array<int, 4> ids = itemIds();
    const int tag = button->getTag();
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        if (tag == kItems[i].offTag)
            setItem(ids[i], false);
        else if (tag == kItems[i].onTag)
            setItem(ids[i], true);
    }
    buttonEventSetting(false);
}

void PartnerPushSettingScene::openCyclePicker()
{
    if (getChildByName(kPickerName) || isSending())
        return;
    DrumRollData column;
    column.drumId = 1;
    column.size = engine::Size(130, 200);
    for (std::size_t i = 0; i < m_cycles.size(); ++i) {
        const std::string text = DateTime::getSecondStr(m_cycles[i]);
        column.vecKey.push_back(text);
        column.list[text] = static_cast<std::int32_t>(i);
    }
    column.nowSelect = DateTime::getSecondStr(m_cycle);
    DrumRollMenu* menu = DrumRollMenu::create(getContentSize(), column, 24);
    if (!menu)
        return;
    menu->setName(kPickerName);
    menu->setPosition(0, 0);
    menu->setOnFinished([this](DrumRollMenu* picked) {
        pickCycle(picked->getSelectIdx(1));
        picked->removeFromParentAndCleanup(true);
    });
    menu->setOnCancel([](DrumRollMenu* picked) { picked->removeFromParentAndCleanup(true); });
    addChild(menu, 100);
}

void PartnerPushSettingScene::pickCycle(std::size_t position)
{
    if (position < m_cycles.size())
        m_cycle = m_cycles[position];
    buttonEventSetting(false);
}

bool PartnerPushSettingScene::isChanged() const
{
    const UserSettingModel* setting = record();
    return !setting || m_pushState != setting->getPartnerPushState()
        || m_cycle != setting->getPartnerChatRecieveCycle();
}

bool PartnerPushSettingScene::isSending() const { return getChildByName(kRequestName) != nullptr; }

void PartnerPushSettingScene::callbackConfirm()
{
    if (isSending())
        return;
    if (!isChanged()) {
        returnScene();
        return;
    }
    UserPartnerPushSettingConnect* request = UserPartnerPushSettingConnect::create();
    if (!request)
        return;
    request->setName(kRequestName);
    request->setEndRemoveFlg(true);
    request->setPartnerPushState(m_pushState);
    request->setPartnerChatRecieveCycle(m_cycle);
    request->setOnFinishedUpdate([] { returnScene(); });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    addChild(request);
    request->connect();
}
