/*
 * Shows a guild's members in a read-only list, and the members other than the master in two lists
 * whose rows ask a yes/no question. A row travels as a bare index: the tapped table hands it to
 * callbackRow, makeQuestion passes it to a popup, and the popup looks the member up in
 * GuildMainData, once to build the question and again before sending. Table and popups must
 * therefore read the same list in the same order. After a successful send the callbacks lead to a
 * newly made screen.
 */
#include "guild/screens/GuildMemberScenes.h"

#include "guild/requests/GuildManageConnects.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "avatar/AvatarThumTouch.h"
#include "core/Str.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kBarHeight = 24;

// Small pink text for the strip under the header; the line height is halved from whatever the font
// gives, so the factor follows a change of size.
engine::Label* barText(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 10);
    label->setColor(NamedColor::PINK);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

} // namespace

// --- Every member ---

MyScene* GuildMemberScene::scene(const std::vector<BaseGuildMemberData::MemberData>& members, std::uint32_t memberMax)
{
    auto* layer = new GuildMemberScene();
    // init runs while the arguments are evaluated, so guildScreenScene receives the layer together
    // with its success flag, a failed layer included.
    return guildScreenScene(layer, layer->init(members, memberMax), "GuildMemberScene");
}

bool GuildMemberScene::init(const std::vector<BaseGuildMemberData::MemberData>& members, std::uint32_t memberMax)
{
    if (!engine::Layer::init())
        return false;
    // Going back pops, so this scene has to be pushed over the one it returns to; replacing that
    // scene instead would leave nothing to come back to.
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルドメンバー", [] {
        engine::Director::getInstance()->popScene();
    });
    // The table gets the same height as the bar built below, while addOthers passes 0 because its
    // screens have no bar. The null handler leaves the rows without an action.
    m_list = GuildInfoTableLayer::addMembers(this, frame, members, kBarHeight, nullptr);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, kBarHeight));
    // The header's position is taken as its centre, so half its height leads to its lower edge.
    // With a centre at 460 and a height of 40 the edge is 440, and the 24-point bar is centred at
    // 428. Without a header the bar hangs from the top of the visible area.
    const float headerBottom = frame.header ? frame.header->getPositionY() - frame.header->getContentSize().height / 2
                                            : origin.y + visible.height;
    bar->setPosition(origin.x + visible.width / 2, headerBottom - kBarHeight / 2);
    addChild(bar, 1);
    engine::Label* caption = barText("ギルドメンバーの一覧です");
    caption->setAnchorPoint({ 0, 0.5f });
    caption->setPosition(5, kBarHeight / 2);
    bar->addChild(caption);
    // Room for the longest result: 20 digits for a 64-bit size, 10 for a 32-bit maximum, three
    // signs and the terminator make 34. Twenty members of thirty read "[20/30]".
    char count[48];
    std::snprintf(count, sizeof count, "[%zu/%u]", members.size(), static_cast<unsigned>(memberMax));
    engine::Label* counter = barText(count);
    counter->setAnchorPoint({ 1, 0.5f });
    // Positions here are the bar's own, and the bar is as wide as the visible area, so the
    // right-anchored counter ends 5 points from the right edge without adding the origin.
    counter->setPosition(visible.width - 5, kBarHeight / 2);
    bar->addChild(counter);
    return true;
}

// --- The members other than the master ---

namespace {

GuildInfoTableLayer* addOthers(engine::Node* screen, const GuildScreenFrame::Parts& frame, GuildPickListScene* list)
{
    // The row given to the handler is an index into this very list, which otherAt reads again
    // later; filtering or sorting it here alone would make a tap name the wrong member. Both
    // callers pass themselves as screen and list, so the captured pointer is the node the table is
    // built on.
    return GuildInfoTableLayer::addMembers(screen, frame, GuildMainData::getInstance()->getExceptionMasterData(), 0,
        [list](std::size_t row) { list->callbackRow(row); });
}

// The question's view of the member: the row narrowed, its last play moved in.
engine::Node* memberView(const BaseGuildMemberData::MemberData& member)
{
    // A missing view or container skips the resizing, and a null view is returned as it is. Tags 1
    // and 5 must match those GuildInfoView gives the container and the last play.
    engine::Node* view = GuildInfoView::createMemberView(member);
    if (engine::Node* container = view ? view->getChildByTag(1) : nullptr) {
        // A fifth of the width goes, and a quarter of the remainder is that same fifth: 300
        // becomes 240 and the last play moves left by 60, keeping its distance from the right
        // edge.
        const float narrowed = container->getContentSize().width * 0.8f;
        container->setContentSize(engine::Size(narrowed, container->getContentSize().height));
        if (engine::Node* lastPlay = container->getChildByTag(5))
            lastPlay->setPositionX(lastPlay->getPositionX() - narrowed / 4);
    }
    return view;
}

// The member at the row, taken again from the record: the list is the record's now.
bool otherAt(std::uint32_t row, BaseGuildMemberData::MemberData& member)
{
    const std::vector<BaseGuildMemberData::MemberData> members = GuildMainData::getInstance()->getExceptionMasterData();
    // The record may have become shorter since the list was drawn, so the index is checked on
    // every lookup. On false, member keeps its former contents.
    if (row >= members.size())
        return false;
    member = members[row];
    return true;
}

// The question about the member at the row; false without one.
bool aboutOther(std::uint32_t row, const char* text, GuildRowQuestionPopup::Question& question)
{
    BaseGuildMemberData::MemberData member;
    // Checked before anything is written, so a false result leaves the question untouched.
    if (!otherAt(row, member))
        return false;
    question.row = row;
    question.view = memberView(member);
    question.name = member.user_name;
    // The callers' texts begin with さん and so read on from the name set just above.
    question.text = text;
    question.first = "はい";
    question.close = "いいえ";
    return true;
}

} // namespace

MyScene* GuildExpulsionScene::scene()
{
    auto* layer = new GuildExpulsionScene();
    return guildScreenScene(layer, layer->init(), "GuildExpulsionScene");
}

bool GuildExpulsionScene::init()
{
    // addOthers takes this twice: as the node to build on and as the list whose callbackRow
    // receives the tap.
    return initList("メンバー除名", [this](const GuildScreenFrame::Parts& frame) { return addOthers(this, frame, this); });
}

MyScene* GuildExpulsionScene::makeQuestion(std::size_t row)
{
    return GuildExpulsionCheckPopup::scene(this, static_cast<std::uint32_t>(row));
}

MyScene* GuildMasterChangeScene::scene()
{
    auto* layer = new GuildMasterChangeScene();
    return guildScreenScene(layer, layer->init(), "GuildMasterChangeScene");
}

bool GuildMasterChangeScene::init()
{
    return initList(
        "ギルドマスター変更", [this](const GuildScreenFrame::Parts& frame) { return addOthers(this, frame, this); });
}

MyScene* GuildMasterChangeScene::makeQuestion(std::size_t row)
{
    return GuildMasterChangeCheckPopup::scene(static_cast<std::uint32_t>(row));
}

MyScene* GuildExpulsionCheckPopup::scene(engine::Node* /*layer*/, std::uint32_t row)
{
    Question question;
    const bool found = aboutOther(row, "さんを\nギルドから除名します\n\n本当によろしいですか？", question);
    // A row without a member reaches asked as a null question, so the decision about that case is
    // made there for both popups.
    return asked(new GuildExpulsionCheckPopup(), found ? &question : nullptr, "GuildExpulsionCheckPopup");
}

void GuildExpulsionCheckPopup::callbackFirst()
{
    BaseGuildMemberData::MemberData member;
    // The member is looked up again because the popup keeps just the row. A row past the end, or a
    // request that cannot be created, ends here with nothing sent.
    GuildExpulsionConnect* request = otherAt(getRow(), member) ? GuildExpulsionConnect::create() : nullptr;
    if (!request)
        return;
    request->setExpulsionOwnId(member.own_id);
    request->setExpulsionAvatarId(member.avatar_id);
    // The callback captures nothing, so it does not depend on this popup or its list still
    // existing. It asks the record when it runs: in a guild of the master and one other, expelling
    // that one leaves nobody to list and the master menu opens.
    send(request, [] {
        // In place of the list, the question dropped: no old list is left under the new one.
        MyScene* next = GuildMainData::getInstance()->isExceptionMasterData() ? GuildExpulsionScene::scene()
                                                                               : GuildManagementMasterScene::scene();
        if (next)
            engine::Director::getInstance()->replaceRootScene(next);
    });
}

MyScene* GuildMasterChangeCheckPopup::scene(std::uint32_t row)
{
    Question question;
    const bool found = aboutOther(row, "さんに\nギルドマスターを変更します\n\n本当によろしいですか？", question);
    return asked(new GuildMasterChangeCheckPopup(), found ? &question : nullptr, "GuildMasterChangeCheckPopup");
}

void GuildMasterChangeCheckPopup::callbackFirst()
{
    BaseGuildMemberData::MemberData member;
    GuildMasterChangeConnect* request = otherAt(getRow(), member) ? GuildMasterChangeConnect::create() : nullptr;
    if (!request)
        return;
    request->setNewMasterOwnId(member.own_id);
    request->setNewMasterAvatarId(member.avatar_id);
    // The player has handed the master role over by now, so unlike after an expulsion there is no
    // master's screen to return to.
    send(request, [] { GuildReturn::toGuildEntry(); });
}
