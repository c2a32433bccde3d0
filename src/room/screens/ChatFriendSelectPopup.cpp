/*
 * Builds a popup with a scrolling list of friends and passes the chosen avatar id to one
 * process-wide callback. init copies the friend ids first, then stacks the frame's parts from top
 * to bottom and gives the table one cell factory per friend. Cells and taps refer to a friend by
 * index into that copy, so m_friends must not change while the popup is open. selectFriend reports
 * the id and then pops the scene, while the close button pops it without reporting.
 */
#include "room/screens/ChatFriendSelectPopup.h"

#include "avatar/AvatarThumTouch.h"
#include "room/data/ChatUnreadData.h"
#include "room/data/ChatUtil.h"
#include "ui/AvatarInfoLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// One slot shared by all popups, created on first use. It outlives each popup, so setChoice may
// run before any popup exists, and whatever the stored function captures must stay valid as long.
ChatFriendSelectPopup::Choice& choice()
{
    static ChatFriendSelectPopup::Choice s_choice;
    return s_choice;
}

engine::Label* textLabel(const std::string& text)
{
    return engine::Label::createWithTTF(text, kFont, 12);
}

} // namespace

void ChatFriendSelectPopup::setChoice(Choice value) { choice() = std::move(value); }

ChatFriendSelectPopup* ChatFriendSelectPopup::create()
{
    auto* popup = new ChatFriendSelectPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

MyScene* ChatFriendSelectPopup::scene()
{
    // Taken in a statement of its own so that it surely comes before create(); as arguments of one
    // call the two would have no fixed order.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(), snapshot, kSceneTag);
}

bool ChatFriendSelectPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Must come before the cells are made, as their number is taken from this list.
    m_friends = ChatUnreadData::currentParents().friendAvatarIds;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(kFrameSize, "フレンド選択", "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();

    engine::Scale9Sprite* plate = Layout::makeLightBrownBase({ size.width * 0.86f, 25 });
    const engine::Size plateSize = plate->getContentSize();
    // Each part below is placed from the one above it, so moving the plate moves the note and the
    // list too. With a base 555 high and a plate 25 high the centre is 555 - 12.5 - 64 = 478.5.
    plate->setPosition(size.width / 2, size.height - plateSize.height / 2 - 44 - 20);
    base->addChild(plate);
    engine::Label* question = textLabel("誰に話しかけますか？");
    question->setPosition(plateSize.width / 2, plateSize.height / 2 - question->getSystemFontSize() / 2);
    plate->addChild(question);
    engine::Label* note = textLabel("フレンド一覧の並び順が適用されています");
    note->setTextColor(NamedColor::YELLOW_4B);
    const float noteHeight = note->getContentSize().height;
    note->setPosition(size.width / 2,
        plate->getPositionY() - plateSize.height / 2 - noteHeight / 2 - note->getSystemFontSize() / 2 - 5 - 4);
    base->addChild(note);
    engine::Scale9Sprite* inner = Layout::makeInLineFrame({ size.width * 0.86f, size.height - 232 });
    const engine::Size innerSize = inner->getContentSize();
    inner->setPosition(size.width / 2, note->getPositionY() - noteHeight / 2 - innerSize.height / 2 - 5);
    base->addChild(inner);

    const engine::Size cellSize(AvatarInfoLayer::kSize.width, AvatarInfoLayer::kSize.height + 14);
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // i is captured by value, since the loop variable is gone by the time a factory runs later.
    // The factory ignores its own argument and uses the captured index.
    for (std::size_t i = 0; i < m_friends.size(); ++i)
        cells.push_back({ cellSize, [this, i](int) { return makeFriendCell(i); } });
    // Being 8 shorter than the frame and raised by 4, the table leaves a margin of 4 at the top
    // and the bottom.
    MyTableViewLayer* table = MyTableViewLayer::create({ innerSize.width, innerSize.height - 8 }, cells);
    if (!table)
        return false;
    table->setPosition(0, 4);
    table->setName("friends");
    inner->addChild(table);
    if (engine::Node* bar = ScrollBar::createBarNode(table->getTableView())) {
        bar->setPosition(innerSize.width + 7, innerSize.height / 2);
        inner->addChild(bar);
    }
    return true;
}

// Reads the unread count anew on each call, so a rebuilt cell shows the current number. An index
// past the end throws from at(). If the view can't be made, an empty node stands in for it and the
// table still gets a cell.
engine::Node* ChatFriendSelectPopup::makeFriendCell(std::size_t index)
{
    const std::uint32_t avatarId = m_friends.at(index);
    AvatarInfoLayer* view = AvatarInfoLayer::create(
        avatarId, ChatUtil::getAvatarAppear(avatarId), 0, 0, ChatUtil::getAvatarName(avatarId), 0);
    if (!view)
        return engine::Node::create();
    const engine::RefPtr<ChatUnreadData> unread = ChatUnreadData::create();
    const std::uint32_t count = unread ? unread->getFriendNoreadDataCnt(avatarId) : 0;
    if (count > 0)
        if (engine::Sprite* badge = Layout::makeEmphaisIcon(count)) {
            badge->setPosition(view->getContentSize().width * 0.95f, view->getContentSize().height * 0.95f);
            view->addChild(badge, 1, kBadgeTag);
        }
    // Silent here, because selectFriend plays the sound itself and only for a tap it accepts. Not
    // swallowing the touch lets it reach other listeners as well, such as the thumbnail in the
    // cell.
    TouchNode* touch = TouchNode::addTouchNode(
        view, [this, index](engine::Ref*) { selectFriend(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::None);
    touch->setSwallowTouch(false);
    view->setTag(static_cast<int>(index));
    return view;
}

void ChatFriendSelectPopup::selectFriend(std::size_t index)
{
    // A thumbnail in the cell has just opened the avatar's detail.
    if (AvatarThumTouch::getChangeAvatarDetailSceneFlg() || index >= m_friends.size())
        return;
    // The choice runs before the scene is popped, so the new friend is already handed over when
    // the scene below returns. With no choice set the popup just closes.
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    if (choice())
        choice()(m_friends[index]);
    engine::Director::getInstance()->popScene();
}
