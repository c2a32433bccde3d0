/*
 * Builds one row of the chat log from a ChatLogData entry. init() chooses the kind of message,
 * lets makeMessage(), makeDeleteMessage() or makeSystemMessage() build the balloon, and then lines
 * up thumbnail, balloon and date from the left, or from the right for own messages. These builders
 * share a pattern: make the pieces, add up their sizes, have makeBalloon() clamp the result, then
 * place the pieces with stack(). Screens opened by a tap come from two functions shared by all
 * cells, set through setStatusScenes() and setJoinScene(), or from ChatImgScaleScene for posted
 * pictures.
 */
#include "room/screens/ChatLogCell.h"

#include "avatar/AvatarAppearanceThum.h"
#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/UserData.h"
#include "room/data/ChatStamp.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatImgScaleScene.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr engine::Color4B kBrown { 144, 84, 0, 255 };
constexpr engine::Color4B kDeepGrey { 61, 52, 46, 255 };
constexpr engine::Color4B kWhite { 255, 255, 255, 255 };
constexpr engine::Color4B kDeepBlue { 0, 120, 144, 255 };
constexpr engine::Color3B kGrey { 128, 128, 128 };
constexpr const char* kAdminName = "運営";

// A local static is constructed on first use, so a setter may run during start-up in any order.
// Until one is set the function is empty and tests false, which the tap handler checks before
// calling it.
ChatLogCell::StatusScenes& statusScenes()
{
    static ChatLogCell::StatusScenes s_scenes;
    return s_scenes;
}

ChatLogCell::JoinScene& joinScene()
{
    static ChatLogCell::JoinScene s_scene;
    return s_scene;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as an empty one is found at every
// position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size::ZERO; }

// Both ids have to be set; with only one of them the entry is treated as a picture or text
// message.
bool isStamp(const ChatLogData& entry) { return entry.stamp_id != 0 && entry.stamp_img_id != 0; }

} // namespace

void ChatLogCell::setStatusScenes(StatusScenes scenes) { statusScenes() = std::move(scenes); }

void ChatLogCell::setJoinScene(JoinScene scene) { joinScene() = std::move(scene); }

ChatLogCell* ChatLogCell::create(MyTableViewLayer* table, ChatUtil::ChatPlace place, float width,
    const ChatLogData& entry, const engine::Size&, const engine::Size&, bool statusMenuFlg)
{
    auto* cell = new ChatLogCell();
    return engine::autoreleaseIfInitialised(cell, cell->init(table, place, width, entry, statusMenuFlg));
}

// The minimum wins over the maximum: with a maximum of 200, widths of 60 and 300 become 80 and
// 200, but with a maximum of 50 the result is 80. Height has only a lower bound, so long texts may
// grow freely.
engine::Size ChatLogCell::clampBalloon(const engine::Size& size, float maxWidth)
{
    return { std::min(std::max(size.width, kMinBalloonWidth), std::max(maxWidth, kMinBalloonWidth)),
        std::max(size.height, kMinBalloonHeight) };
}

// Missing keys read as an empty string or 0. The kind is narrowed to 8 bits and the ranks to 16,
// so larger values wrap around.
ChatLogCell::Join ChatLogCell::readJoin(const VariantMap& invitation)
{
    Join join;
    const std::string lockKey = ServerResponse::getString(invitation, "lock_key", "");
    join.byLockKey = !lockKey.empty();
    join.roomNameOrKey = join.byLockKey ? lockKey : ServerResponse::getString(invitation, "room_name", "");
    join.questKind = static_cast<std::uint8_t>(ServerResponse::getIVal(invitation, "quest_kind", 0));
    join.rankMin = static_cast<std::uint16_t>(ServerResponse::getIVal(invitation, "rank_min", 0));
    join.rankMax = static_cast<std::uint16_t>(ServerResponse::getIVal(invitation, "rank_max", 0));
    return join;
}

// Null when no join function is installed or when that function returns null; the button's handler
// then pushes nothing.
MyScene* ChatLogCell::makeJoinScene(const VariantMap& invitation)
{
    return joinScene() ? joinScene()(readJoin(invitation)) : nullptr;
}

// Deleted goes before system and system before own, and teaser counts only for system messages.
// The returned node has the clamped size, so callers must take the width from it and not from the
// size they passed. m_maxWidth has to be set first.
engine::Node* ChatLogCell::makeBalloon(bool own, bool system, bool teaser, bool deleted, const engine::Size& size)
{
    const engine::Size clamped = clampBalloon(size, m_maxWidth);
    // The frame is a child of a plain holder, so that mirroring it for own messages doesn't flip
    // the texts and pictures added to the holder. At -1 it stays behind them.
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(clamped);
    holder->setAnchorPoint({ 0.5f, 0.5f });
    engine::Scale9Sprite* frame = nullptr;
    if (deleted)
        frame = Layout::makeGrayBalloonTipLeft(clamped);
    else if (system)
        frame = teaser ? Layout::makeGreenBalloonTipLeft(clamped) : Layout::makeBlueBalloonTipLeft(clamped);
    else if (own)
        frame = Layout::makeOrangeBalloonTipLeft(clamped);
    else
        frame = Layout::makeWhiteBalloonTipLeft(clamped);
    frame->setPosition(clamped.width / 2, clamped.height / 2);
    // Mirrored, so that the tip of the own balloon points right.
    if (own && !system && !deleted)
        frame->setScaleX(-1);
    holder->addChild(frame, -1);
    holder->setName(kBalloonName);
    return holder;
}

// The label is kept in m_labels and reused, so a second call changes the text of the same label
// instead of giving a new one.
engine::Label* ChatLogCell::makeName(const std::string& text)
{
    engine::RefPtr<engine::Label>& kept = m_labels[CellResources::Name];
    if (!kept)
        kept = engine::Label::createWithTTF(text, kFont, 8);
    else
        kept->setString(text);
    return kept.get();
}

engine::Label* ChatLogCell::makeDate(const std::string& text)
{
    engine::RefPtr<engine::Label>& kept = m_labels[CellResources::Date];
    if (!kept) {
        kept = engine::Label::createWithTTF(text, kFont, 8);
        // Applied only on creation: on each reuse it would shrink the line height by another 0.7.
        kept->setLineHeight(kept->getLineHeight() * 0.7f);
    } else {
        kept->setString(text);
    }
    return kept.get();
}

engine::Label* ChatLogCell::makeComment(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 11);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    // Lets text without spaces, such as Japanese, wrap at the set width.
    label->setLineBreakWithoutSpace(true);
    // The width is fixed only for text that is too long. Shorter text keeps its natural width, and
    // the balloon can close tightly around it.
    if (label->getContentSize().width > kCommentWidth)
        label->setWidth(kCommentWidth);
    return label;
}

// Works down from the top edge, with one gap above each piece and none added below the last. In a
// balloon 60 high with a gap of 5, pieces 10 and 30 high get their centres at 50 and 25. An
// anchorX of 0 aligns their left edges at x, 1 their right edges.
void ChatLogCell::stack(engine::Node* balloon, const std::vector<engine::Node*>& pieces, float x, float anchorX, float gap)
{
    float top = balloon->getContentSize().height - gap;
    for (engine::Node* piece : pieces) {
        const float height = sizeOf(piece).height;
        piece->setAnchorPoint({ anchorX, 0.5f });
        piece->setPosition(x, top - height / 2);
        top -= height + gap;
        balloon->addChild(piece);
    }
}

engine::Node* ChatLogCell::makeMessage(const ChatLogData& entry)
{
    // Has to agree with the test in init(), which picks the side of the row; otherwise the
    // balloon's tip would point away from the thumbnail.
    const bool own = entry.my_message_flg || entry.avatar_id == UserData::getInstance()->getAvatarId();
    const engine::Color4B colour = own ? kBrown : kDeepGrey;
    engine::Label* name = makeName(ChatUtil::getAvatarName(entry.avatar_id));
    name->setTextColor(colour);
    const engine::Size nameSize = sizeOf(name);
    std::vector<engine::Node*> pieces { name };
    engine::Size size;
    float gap = 5;
    if (isStamp(entry)) {
        engine::Sprite* stamp = ChatStamp::getStampImg(entry.stamp_img_id);
        pieces.push_back(stamp);
        size = { std::max(nameSize.width, sizeOf(stamp).width) + kAddWidth,
            nameSize.height + sizeOf(stamp).height + kAddHeight };
    } else if (!entry.img_post_data.empty()) {
        engine::Sprite* picture = AvatarAppearanceThum::makeThum(entry.u_id,
            AvatarAppearance::setData(entry.img_post_data), 0.45f, 0.95f, 1.5f,
            "Parts/General/AvatarBackgroundHorizontal.png", 1);
        engine::Label* comment = makeComment(entry.message);
        comment->setTextColor(colour);
        // The picture's square frame reaches past its edges; the balloon makes
        // room for it, so that it lies over neither the name nor the message.
        engine::Node* framed = engine::Node::create();
        const engine::Size pictureSize = sizeOf(picture);
        framed->setContentSize({ pictureSize.width + AvatarAppearanceThum::kFrameMargin,
            pictureSize.height + AvatarAppearanceThum::kFrameMargin });
        picture->setPosition(framed->getContentSize().width / 2, framed->getContentSize().height / 2);
        framed->addChild(picture);
        pieces.push_back(framed);
        pieces.push_back(comment);
        size = { std::max(nameSize.width, sizeOf(framed).width) + kAddWidth,
            nameSize.height + sizeOf(framed).height + sizeOf(comment).height + kAddHeight };
        // Three pieces need three gaps, and 3 times 10/3 uses up exactly the 10 of kAddHeight.
        // With the usual 5 the gaps would take 15 and push the message 5 past the bottom.
        gap = 10.0f / 3;
    } else {
        engine::Label* comment = makeComment(entry.message);
        comment->setTextColor(colour);
        pieces.push_back(comment);
        size = { std::max(nameSize.width, sizeOf(comment).width) + kAddWidth, sizeOf(comment).height + 22 };
    }
    engine::Node* balloon = makeBalloon(own, false, false, false, size);
    const float width = balloon->getContentSize().width;
    // Uses the balloon's real width, as the clamp may have changed it. A 40 wide comment under a
    // shorter name asks for 68 and gets 80, so the pieces of an own message end at 80 - 17 = 63.
    stack(balloon, pieces, own ? width - kSideMargin : kSideMargin, own ? 1.0f : 0.0f, gap);
    return balloon;
}

engine::Node* ChatLogCell::makeDeleteMessage()
{
    engine::Label* name = makeName(kAdminName);
    name->setTextColor(kDeepGrey);
    engine::Label* text = makeComment("不適切な内容が含まれていた為、メッセージを削除しました");
    text->setTextColor(kDeepGrey);
    const engine::Size size { std::max(sizeOf(name).width, sizeOf(text).width) + kAddWidth,
        sizeOf(name).height + sizeOf(text).height + kAddHeight };
    // Passed as not own, so the balloon is never mirrored, whoever wrote the deleted message.
    engine::Node* balloon = makeBalloon(false, false, false, true, size);
    stack(balloon, { name, text }, kSideMargin, 0, 5);
    return balloon;
}

engine::Node* ChatLogCell::makeSystemMessage(const ChatLogData& entry, MyTableViewLayer* table, ChatUtil::ChatPlace place)
{
    engine::Label* name = makeName(kAdminName);
    name->setTextColor(kWhite);
    const engine::Size nameSize = sizeOf(name);
    if (isStamp(entry)) {
        engine::Sprite* stamp = ChatStamp::getStampImg(entry.stamp_img_id);
        engine::Node* balloon = makeBalloon(false, true, false, false,
            { std::max(nameSize.width, sizeOf(stamp).width) + kAddWidth,
                nameSize.height + sizeOf(stamp).height + kAddHeight });
        stack(balloon, { name, stamp }, kSideMargin, 0, 5);
        return balloon;
    }
    // Turns the server's markup into single brackets for bracketsConversion(): "Room
    // <COLOR>A</COLOR>#nopen" becomes "Room <A>", a line break and "open".
    std::string text = replaceAll(entry.message, "#n", "\n");
    text = replaceAll(replaceAll(text, "</COLOR>", ">"), "<COLOR>", "<");
    engine::Label* comment = makeComment(text);
    comment->setTextColor(kWhite);
    Str::bracketsConversion(comment, "<", ">");
    // In a system message this field holds the data of an invitation, not a posted look. The green
    // balloon depends on it alone, so it also appears in the waiting room, where the button is
    // left out.
    const bool invitation = !entry.img_post_data.empty();
    engine::Size size { std::max(nameSize.width, sizeOf(comment).width) + kAddWidth,
        nameSize.height + sizeOf(comment).height + kAddHeight };
    const bool withJoin = invitation && place != ChatUtil::ChatPlace::BattleWait;
    constexpr float kJoinHeight = 22;
    // Added before the balloon is made. As stack() fills from the top, the extra height is left
    // free under the text for the button.
    if (withJoin)
        size.height += kJoinHeight;
    engine::Node* balloon = makeBalloon(false, true, invitation, false, size);
    stack(balloon, { name, comment }, kSideMargin, 0, 5);
    if (!withJoin)
        return balloon;
    const float width = balloon->getContentSize().width;
    engine::Scale9Sprite* button = Layout::makeBlueBtn2({ width - 58, kJoinHeight });
    engine::Label* label = engine::Label::createWithTTF("参加", kFont, 11);
    label->enableOutline(kDeepBlue, 1);
    label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(label);
    button->setName(kJoinButtonName);
    // Valid only after stack() has placed the comment, whose position is its vertical centre. The
    // top of the button ends up 3 below the text.
    const float commentBottom = comment->getPositionY() - sizeOf(comment).height / 2;
    button->setPosition(4 + width / 2, commentBottom - kJoinHeight / 2 - 5 + 2);
    balloon->addChild(button);
    // Copied into the handler, since the entry is only a reference and may be gone when the button
    // is tapped. The table is kept as a bare pointer and must outlive the cell's touches.
    const VariantMap invitationData = entry.img_post_data;
    TouchNode* touch = TouchNode::addTouchNode(
        button,
        [table, invitationData](engine::Ref*) {
            // A touch that belongs to scrolling the log must not open a screen.
            if (table && table->getScrollFlg())
                return;
            if (MyScene* join = makeJoinScene(invitationData))
                engine::Director::getInstance()->pushScene(join);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (table)
        touch->setEffectiveRangeNode(table);
    if (ServerResponse::getIVal(invitationData, "closed_flg", 0) != 0) {
        // Cascading passes the grey on to the label, so the whole button looks disabled along with
        // its touch.
        button->setCascadeColorEnabled(true);
        button->setColor(kGrey);
        touch->setEnabled(false);
    }
    return balloon;
}

bool ChatLogCell::init(
    MyTableViewLayer* table, ChatUtil::ChatPlace place, float width, const ChatLogData& entry, bool statusMenuFlg)
{
    if (!Node::init())
        return false;
    // Set before any balloon is built, because makeBalloon() clamps to it.
    m_maxWidth = width;
    m_avatarId = entry.avatar_id;
    const std::uint32_t ownAvatar = UserData::getInstance()->getAvatarId();
    // System and deleted messages never count as own, so they sit on the left even when the entry
    // carries the player's avatar id.
    const bool own = !entry.system_flg && !entry.delete_flg && (entry.my_message_flg || entry.avatar_id == ownAvatar);
    engine::Node* thum = nullptr;
    engine::Node* balloon = nullptr;
    if (entry.delete_flg || entry.system_flg) {
        thum = Layout::createSpriteOrEmpty(kAdminIcon);
        // Brings the icon to the width of an avatar thumbnail. The lower bound of 1 avoids a
        // division by zero when the sprite is empty.
        thum->setScale(ChatUtil::getChatAvatarThumSize().width / std::max(1.0f, sizeOf(thum).width));
        // A system message that has been deleted shows the deletion text.
        balloon = entry.delete_flg ? makeDeleteMessage() : makeSystemMessage(entry, table, place);
    } else {
        thum = ChatUtil::makeChatThum(entry.avatar_id, own);
        balloon = makeMessage(entry);
        if (table) {
            const std::uint32_t avatarId = entry.avatar_id;
            TouchNode* touch = TouchNode::addTouchNode(
                thum,
                [table, avatarId, own, statusMenuFlg](engine::Ref*) {
                    if (table->getScrollFlg() || !statusScenes())
                        return;
                    if (MyScene* status = statusScenes()(avatarId, own, statusMenuFlg))
                        engine::Director::getInstance()->pushScene(status);
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
            touch->setEffectiveRangeNode(table);
            if (!entry.img_post_data.empty()) {
                // A full copy, as the viewer reads the entry at tap time, long after init() has
                // returned.
                const ChatLogData posted = entry;
                TouchNode* open = TouchNode::addTouchNode(
                    balloon,
                    [table, posted](engine::Ref*) {
                        if (table->getScrollFlg())
                            return;
                        // Created before the flag below is touched, so a viewer that fails to open
                        // leaves _autoConnect as it was.
                        MyScene* viewer = ChatImgScaleScene::scene(posted);
                        if (!viewer)
                            return;
                        // The chat keeps its socket and log under the viewer.
                        ChatFullScreenScene::_autoConnect = false;
                        engine::Director::getInstance()->pushScene(viewer);
                    },
                    nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
                open->setEffectiveRangeNode(table);
            }
        }
    }
    engine::Label* date = makeDate(entry.write_date);
    // The content size ignores scaling, and the admin icon is scaled, so the size on screen is
    // worked out here.
    const engine::Size thumSize(sizeOf(thum).width * thum->getScaleX(), sizeOf(thum).height * thum->getScaleY());
    const engine::Size balloonSize = sizeOf(balloon);
    const engine::Size dateSize = sizeOf(date);
    // The tallest of the three sets the row height, plus 10: heights of 40, 60 and 8 give 70.
    const float h = std::max({ thumSize.height, balloonSize.height, dateSize.height }) + 10;
    engine::Sprite* row = engine::Sprite::create();
    row->setTextureRect({ 0, 0, width, h });
    // Only the backing sprite is invisible; with cascading off, its children keep their own
    // opacity.
    row->setOpacity(0);
    row->setCascadeOpacityEnabled(false);
    if (!own) {
        // Each piece is placed from the edge of the one before, with 5 between them. A thumbnail
        // 40 wide is centred at 25, a balloon 100 wide at 100, and the date begins at 155.
        thum->setPosition(5 + thumSize.width / 2, h - thumSize.height / 2);
        balloon->setPosition(thum->getPositionX() + thumSize.width / 2 + 5 + balloonSize.width / 2, h / 2);
        date->setPosition(balloon->getPositionX() + balloonSize.width / 2 + 5 + dateSize.width / 2, 10 + dateSize.height / 2);
    } else {
        // The same chain from the right edge: in a row 320 wide these sizes give 295 and 220, and
        // the date ends at 165.
        thum->setPosition(width - thumSize.width / 2 - 5, h - thumSize.height / 2);
        balloon->setPosition(thum->getPositionX() - thumSize.width / 2 - 5 - balloonSize.width / 2, h / 2);
        date->setPosition(balloon->getPositionX() - balloonSize.width / 2 - 5 - dateSize.width / 2, 10 + dateSize.height / 2);
    }
    row->addChild(thum);
    row->addChild(balloon);
    row->addChild(date);
    // A plain pointer for getBalloon(); the row owns the balloon as its child.
    m_balloon = balloon;
    setContentSize({ width, h });
    setAnchorPoint({ 0.5f, 0.5f });
    row->setPosition(width / 2, h / 2);
    addChild(row);
    return true;
}
