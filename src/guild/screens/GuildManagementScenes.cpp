/*
 * Builds the guild management menus for the master and for ordinary members, plus the notice that
 * explains why leaving or disbanding is refused. Both menus use the same helpers, which hang
 * panels and buttons on one popup frame from the top down, each placed from the lower edge of the
 * one before. Tags on the buttons let the scenes find them again. A tap either pushes a popup or
 * screen over the menu or replaces the menu. Guild and battle data decide which master entries are
 * inert and whether disbanding or leaving opens the confirmation or the notice.
 */
#include "guild/screens/GuildManagementScenes.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildInviteSearchScenes.h"
#include "guild/screens/GuildProfileChangePopups.h"
#include "guild/screens/GuildPushSettingScene.h"
#include "guild/screens/GuildProfileSettingPopups.h"
#include "guild/screens/GuildScreenFrame.h"
#include "guild/screens/GuildLeavePopups.h"
#include "guild/screens/GuildMemberScenes.h"
#include "guild/screens/GuildPlayerListScenes.h"

#include "data/Define.h"
#include "ui/HubMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFrameWidth = 300;

// lineScale tightens the spacing between lines, which shows in captions broken over two lines; the
// grid passes 0.6, the one-line captions 0.5.
engine::Label* outlined(const std::string& content, float size, const engine::Color3B& outline, float lineScale)
{
    engine::Label* label = engine::Label::createWithTTF(content, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    label->setLineHeight(label->getLineHeight() * lineScale);
    return label;
}

// A null scene is ignored, so a screen that could not be built leaves the player on the current
// one.
void replaceRunning(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

void backToTheHome()
{
    replaceRunning(GuildEntryScene::scene(false));
}

// A tap that swallows its touch, pressed at 1.2.
void makeButton(engine::Node* button, const TouchNode::Callback& tap)
{
    if (TouchNode* touch
        = TouchNode::addTouchNode(button, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select)) {
        touch->setScaleFlg(true, 1, 1.2f);
        touch->setSwallowTouch(true);
    }
}

// The frame centred in the visible area, raised by `rise`.
engine::Scale9Sprite* addFrame(engine::Node* screen, float height, float rise)
{
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(kFrameWidth, height));
    if (!frame)
        return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    frame->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2 + rise));
    screen->addChild(frame);
    return frame;
}

// A titled panel, centred across the frame, its top `top` from the frame's bottom.
engine::Scale9Sprite* addPanel(engine::Node* frame, float height, float top, const char* title)
{
    const engine::Size frameSize = frame->getContentSize();
    engine::Scale9Sprite* panel = Layout::makeHalfBase2(engine::Size(frameSize.width - 24, height));
    // top is an upper edge and the panel is positioned by its middle: in the 455 high frame the
    // common panel has top 445 and height 100, so its centre is 395 and its lower edge 345.
    panel->setPosition(frameSize.width / 2, top - height / 2);
    frame->addChild(panel);
    engine::Label* caption = outlined(title, 12, engine::Color3B(60, 53, 47), 0.5f);
    caption->setAnchorPoint({ 0.5f, 1 });
    caption->setPosition(panel->getContentSize().width / 2, height - 2);
    panel->addChild(caption);
    return panel;
}

void openMemberList();

// The common menu: notifications, then the members.
engine::Scale9Sprite* addCommonMenu(engine::Node* frame, int tagBase)
{
    const float top = frame->getContentSize().height - 10;
    engine::Scale9Sprite* panel = addPanel(frame, 100, top, "共通メニュー");
    const engine::Size size = panel->getContentSize();
    const char* captions[] = { "通知設定", "ギルドメンバー" };
    for (int i = 0; i < 2; ++i) {
        engine::Scale9Sprite* button = Layout::makeBlueBtn2(engine::Size(size.width - 14, 32));
        // In the 100 high panel the centres fall at 58 and 22; with 32 high buttons that leaves 4
        // between them and 6 under the lower one.
        button->setPosition(size.width / 2, size.height - 42 - 36.0f * static_cast<float>(i));
        panel->addChild(button, 0, tagBase + i);
        engine::Label* caption = outlined(captions[i], 14, NamedColor::DEEPBLUE, 0.5f);
        caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 + 2);
        button->addChild(caption);
        makeButton(button, [i](engine::Ref*) {
            if (i == 0)
                push(GuildPushSettingScene::scene());
            else
                openMemberList();
        });
    }
    return panel;
}

// The member list and the limit are read at the tap, so they are as fresh as GuildMainData is
// then.
void openMemberList()
{
    const GuildMainData* guild = GuildMainData::getInstance();
    push(GuildMemberScene::scene(guild->getMemberData(), guild->getData().guild_member_max));
}

// A red button across the panel, `gap` under it, with its caption.
engine::Scale9Sprite* addRedButton(engine::Node* frame, const engine::Node* panel, int tag, const char* text,
    const TouchNode::Callback& tap)
{
    const engine::Size panelSize = panel->getContentSize();
    engine::Scale9Sprite* button = Layout::makeRedBtn2(engine::Size(panelSize.width - 14, 32));
    // The button is a child of the frame, not of the panel, so the panel's own position in the
    // frame serves directly. A panel whose lower edge is at 90 puts a 32 high button at 90 - 10 -
    // 16 = 64.
    button->setPosition(panel->getPositionX(),
        panel->getPositionY() - panelSize.height / 2 - 10 - button->getContentSize().height / 2);
    frame->addChild(button, 0, tag);
    engine::Label* caption = outlined(text, 14, NamedColor::DEEPRED, 0.5f);
    caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 + 2);
    button->addChild(caption);
    makeButton(button, tap);
    return button;
}

// Looks exactly three levels down: screen, frame, panel, button. The red button hangs on the frame
// itself and is therefore not found this way. The first match wins, so the entry and common tag
// ranges must not overlap each other or tags used at that depth under the screen's other children.
engine::Node* panelChild(const engine::Node* screen, int tag)
{
    for (engine::Node* child : screen->getChildren())
        for (engine::Node* panel : child->getChildren())
            if (engine::Node* found = panel->getChildByTag(tag))
                return found;
    return nullptr;
}

} // namespace

// --- The master's menu ---

MyScene* GuildManagementMasterScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (!scene)
        return nullptr;
    scene->setName("GuildManagementMasterScene");
    if (GuildManagementMasterScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuildManagementMasterScene* GuildManagementMasterScene::create()
{
    auto* layer = new GuildManagementMasterScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuildManagementMasterScene::init()
{
    if (!engine::Layer::init())
        return false;
    // The battle data is a node; as a child it lives as long as the menu, which keeps m_battle
    // valid.
    m_battle = GuildBattleData::create();
    if (m_battle)
        addChild(m_battle);
    const GuildScreenFrame::Parts parts = GuildScreenFrame::build(this, "ギルド管理(マスター用)", backToTheHome);
    m_header = parts.header;
    m_footer = parts.footer;

    engine::Scale9Sprite* frame = addFrame(this, 455, 8);
    if (!frame)
        return true;
    engine::Scale9Sprite* common = addCommonMenu(frame, kCommonTagBase);
    // The master panel starts 10 under the common one: 345 - 10 = 335, and its 245 reach down to
    // 90.
    const float masterTop = common->getPositionY() - common->getContentSize().height / 2 - 10;
    engine::Scale9Sprite* master = addPanel(frame, 245, masterTop, "ギルドマスターメニュー");
    const engine::Size panelSize = master->getContentSize();

    struct Item {
        const char* caption;
        void (GuildManagementMasterScene::*handler)(engine::Ref*);
    };
    // An item's index is its place in the grid, its tag offset and the value the switch below
    // compares with RequestAgree, InviteList, Expulsion and MasterChange, so reordering the list
    // means changing those constants too.
    const Item items[] = {
        { "ギルド名", &GuildManagementMasterScene::callbackNameChange },
        { "ギルドコメント", &GuildManagementMasterScene::callbackCommentChange },
        { "メンバー募集", &GuildManagementMasterScene::callbackRecruitment },
        { "チャット公開", &GuildManagementMasterScene::callbackChatSetting },
        { "スタンス", &GuildManagementMasterScene::callbackStanceChange },
        { "申請承諾", &GuildManagementMasterScene::callbackRequestAgree },
        { "勧誘中の\nプレイヤー", &GuildManagementMasterScene::callbackInviteList },
        { "メンバーを勧誘", &GuildManagementMasterScene::callbackInviteSearch },
        { "メンバーを除名", &GuildManagementMasterScene::callbackExpulsion },
        { "ギルドマスターの\n変更", &GuildManagementMasterScene::callbackMasterChange },
    };
    const GuildMainData* guild = GuildMainData::getInstance();
    // isMember() tells whether anyone besides the master belongs to the guild; the caution popup
    // words the same test that way.
    const bool hasMembers = guild->isMember();
    const bool inBattle = m_battle && m_battle->isBattle();
    for (int position = 0; position < 10; ++position) {
        engine::Scale9Sprite* button = Layout::makeCircleButtonPurple(engine::Size(panelSize.width - 150, 38));
        const engine::Size size = button->getContentSize();
        // Two columns and five rows, even positions on the left. With a 276 by 245 panel the
        // buttons are 126 wide and centred at x 71 and 205. Position 7 is row 3 on the right: y =
        // 245 - 47 - 129 = 69.
        const float row = static_cast<float>(position / 2);
        const float x = position % 2 == 0 ? panelSize.width / 2 - size.width / 2 - 4
                                          : panelSize.width / 2 + size.width / 2 + 4;
        button->setPosition(x, panelSize.height - 47 - 43 * row);
        master->addChild(button, 0, kEntryTagBase + position);
        engine::Label* caption = outlined(items[position].caption, 12, NamedColor::DEEPPURPLE, 0.6f);
        caption->setAlignment(engine::TextHAlignment::Center);
        caption->setPosition(size.width / 2, size.height / 2 + 2);
        button->addChild(caption);
        // The member pointer is copied for the closure, since items is a local array and gone when
        // a tap arrives.
        auto handler = items[position].handler;
        makeButton(button, [this, handler](engine::Ref* node) { (this->*handler)(node); });
        // Comes after makeButton, because isInert means having no touch listener and makeButton
        // adds one.
        switch (position) {
        case RequestAgree:
            HubMenu::showCount(button, GuildEntryRequestData::getInstance()->getDataNum());
            break;
        case InviteList:
            if (GuildEntryInviteData::getInstance()->getDataNum() == 0)
                HubMenu::setInert(button);
            break;
        case Expulsion:
            // Expulsion needs somebody to expel and no battle; changing the master needs members
            // only and stays open during a battle.
            if (!hasMembers || inBattle)
                HubMenu::setInert(button);
            break;
        case MasterChange:
            if (!hasMembers)
                HubMenu::setInert(button);
            break;
        default:
            break;
        }
    }

    engine::Scale9Sprite* disband
        = addRedButton(frame, master, kDisbandTag, "ギルドを解散", [this](engine::Ref* node) { callbackDisband(node); });
    // In UTF-8 the text takes 103 bytes without the number, and an int adds at most 11, so 200 is
    // enough; snprintf would cut a longer text instead of overrunning.
    char notice[200];
    std::snprintf(notice, sizeof notice, "※%d日間ログインしなかった場合は\n他のメンバーがギルドマスターになります",
        static_cast<int>(DefineUtil::getDefine().DEF_GUILD_CHANGE_MASTER_DAY));
    engine::Label* label = engine::Label::createWithTTF(notice, kFont, 11);
    label->setColor(NamedColor::YELLOW);
    label->setAlignment(engine::TextHAlignment::Center);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setAnchorPoint({ 0.5f, 1 });
    label->setPosition(disband->getPositionX(), disband->getPositionY() - disband->getContentSize().height / 2 - 8);
    frame->addChild(label);
    return true;
}

engine::Node* GuildManagementMasterScene::getEntry(int position) const
{
    return panelChild(this, kEntryTagBase + position);
}

engine::Node* GuildManagementMasterScene::getCommonEntry(int position) const
{
    return panelChild(this, kCommonTagBase + position);
}

bool GuildManagementMasterScene::isInert(const engine::Node* button)
{
    // A null button, one without a touch node and one whose node has no listener all count as
    // inert.
    const auto* touch = button ? dynamic_cast<const TouchNode*>(button->getChildByName(TouchNode::kName)) : nullptr;
    return !touch || !touch->hasTouchListener();
}

// The first five entries push popups, so the menu object stays beneath them with the marks it was
// built with.
void GuildManagementMasterScene::callbackNameChange(engine::Ref*) { push(GuildNameChangePopup::scene()); }

void GuildManagementMasterScene::callbackCommentChange(engine::Ref*) { push(GuildCommentChangePopup::scene()); }

void GuildManagementMasterScene::callbackRecruitment(engine::Ref*) { push(GuildRecruitmentPopup::scene()); }

void GuildManagementMasterScene::callbackChatSetting(engine::Ref*) { push(GuildChatSettingPopup::scene()); }

void GuildManagementMasterScene::callbackStanceChange(engine::Ref*) { push(GuildStancePopup::scene()); }

// The remaining grid entries replace the menu instead; its counts and inert marks are worked out
// anew the next time it is opened.
void GuildManagementMasterScene::callbackRequestAgree(engine::Ref*) { replaceRunning(GuildRequestAgreeScene::scene()); }

void GuildManagementMasterScene::callbackInviteList(engine::Ref*) { replaceRunning(GuildInviteListScene::scene()); }

void GuildManagementMasterScene::callbackInviteSearch(engine::Ref*)
{
    replaceRunning(GuildInviteSearchScene::scene(GuildInviteConditions {}, true));
}
void GuildManagementMasterScene::callbackExpulsion(engine::Ref*) { replaceRunning(GuildExpulsionScene::scene()); }

void GuildManagementMasterScene::callbackMasterChange(engine::Ref*) { replaceRunning(GuildMasterChangeScene::scene()); }

void GuildManagementMasterScene::callbackDisband(engine::Ref*)
{
    // Read at the tap, not when the menu was built.
    engine::RefPtr<GuildBattleData> battle(GuildBattleData::create());
    // Other members refuse the disbanding whatever the battle state. A battle refuses only with a
    // matching_id other than 0: a lone master with isBattle() true and matching_id 0 still gets
    // the confirmation. Leaving, in callbackLeave, has no such exception.
    bool refused = GuildMainData::getInstance()->isMember();
    if (!refused && battle)
        refused = battle->isBattle() && battle->getBaseBattleData().matching_id != 0;
    push(refused ? GuildManagementCautionPopup::scene(GuildManagementCautionPopup::Breakup)
                 : GuildBreakupPopup::scene());
}

// --- A member's menu ---

MyScene* GuildManagementMemberScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (!scene)
        return nullptr;
    scene->setName("GuildManagementMemberScene");
    if (GuildManagementMemberScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuildManagementMemberScene* GuildManagementMemberScene::create()
{
    auto* layer = new GuildManagementMemberScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuildManagementMemberScene::init()
{
    if (!engine::Layer::init())
        return false;
    m_battle = GuildBattleData::create();
    if (m_battle)
        addChild(m_battle);
    const GuildScreenFrame::Parts parts = GuildScreenFrame::build(this, "ギルド管理(メンバー用)", backToTheHome);
    m_header = parts.header;
    m_footer = parts.footer;
    // The frame is 160 high for one panel and one button: the panel's top is 150 and its lower
    // edge 50, so the red button is centred at 50 - 10 - 16 = 24.
    engine::Scale9Sprite* frame = addFrame(this, 160, 0);
    if (!frame)
        return true;
    engine::Scale9Sprite* common = addCommonMenu(frame, GuildManagementMasterScene::kCommonTagBase);
    addRedButton(frame, common, kLeaveTag, "ギルドを脱退", [this](engine::Ref* node) { callbackLeave(node); });
    return true;
}

engine::Node* GuildManagementMemberScene::getCommonEntry(int position) const
{
    return panelChild(this, GuildManagementMasterScene::kCommonTagBase + position);
}

void GuildManagementMemberScene::callbackLeave(engine::Ref*)
{
    // Uses the battle data kept since init, but asks isBattle() at the tap. Without battle data
    // the confirmation opens.
    if (m_battle && m_battle->isBattle())
        push(GuildManagementCautionPopup::scene(GuildManagementCautionPopup::Withdrawal));
    else
        push(GuildWithdrawalPopup::scene());
}

// --- Why disbanding or leaving is refused ---

MyScene* GuildManagementCautionPopup::scene(std::uint8_t kind)
{
    auto* popup = new GuildManagementCautionPopup();
    return namedSceneOver(popup, popup->init(kind), "GuildManagementCautionPopup");
}

bool GuildManagementCautionPopup::init(std::uint8_t kind)
{
    const bool breakup = kind == Breakup;
    const char* message = breakup ? "以下のいずれかの条件に該当しているため\nギルドを解散できません"
                                  : "以下の条件に該当しているため\nギルドを脱退できません";
    // Disbanding lists two conditions, leaving only the battle one; the frame below is 25 higher
    // for the extra row.
    std::vector<const char*> conditions;
    if (breakup)
        conditions.push_back("・自分以外にギルドメンバーが1人以上いる");
    conditions.push_back("・ギルドバトル開催期間中");
    if (!initNotice("", 0, breakup ? 250 : 225))
        return false;
    auto* frame = dynamic_cast<PopupBase*>(getPopupNode());
    engine::Node* base = frame ? frame->getBase() : nullptr;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* text = makeText(message, kTextSize);
    text->setAnchorPoint({ 0.5f, 1 });
    text->setPosition(size.width / 2, size.height - 64);
    base->addChild(text);
    const float rowHeight = 24;
    engine::Scale9Sprite* panel = Layout::makeDarkBrownBase(
        engine::Size(size.width - 30, rowHeight * static_cast<float>(conditions.size())));
    const float panelTop = text->getPositionY() - text->getContentSize().height - 15;
    panel->setPosition(size.width / 2, panelTop - panel->getContentSize().height / 2);
    base->addChild(panel);
    float y = panel->getContentSize().height;
    for (const char* condition : conditions) {
        engine::Label* line = engine::Label::createWithTTF(condition, kFont, 12);
        line->setColor(NamedColor::YELLOW);
        line->setAnchorPoint({ 0, 0.5f });
        y -= line->getContentSize().height / 2;
        line->setPosition(6, y);
        y -= line->getContentSize().height / 2;
        panel->addChild(line);
    }
    return true;
}

void GuildManagementCautionPopup::callbackYes(engine::Ref* button) { popOnce(button); }
