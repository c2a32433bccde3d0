/*
 * Turns one record of a player list into a finished row node by loading a layout and filling its
 * nodes, which are found by numeric tags. Nothing is kept between calls, so a row does not follow
 * later changes to the list. Text, stance icon, thumbnail and comment nodes that the layout lacks
 * are skipped one by one, while a missing root or main panel yields null. The button is built in
 * code and takes the place of a marker node in the layout.
 */
#include "partner/screens/PartnerMainInfoView.h"

#include "guild/data/StanceName.h"

#include "avatar/AvatarThumTouch.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// A null node or one of another type fails the cast and is ignored, so the result of at can be
// passed in unchecked.
void setText(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(node))
        label->setString(text);
}

// The path lists tags from the panel downwards: { 2, 3 } means the child tagged 3 inside the child
// tagged 2.
engine::Node* at(engine::Node* panel, std::initializer_list<int> path)
{
    return engine::layout::getChildByTagPath(panel, path);
}

} // namespace

engine::Size PartnerMainInfoView::getMainInfoNodeCellSize()
{
    engine::Node* root = engine::layout::createNode(kLayout);
    // Without the layout the size is zero by zero, so a caller that adds a margin is left with the
    // margin alone.
    return root ? root->getContentSize() : engine::Size();
}

engine::Node* PartnerMainInfoView::createMainInfoTableCellView(
    const BasePartnerNotEntryData& list, std::size_t index, bool blue, const std::string& text, const Action& tap)
{
    const std::vector<BasePartnerNotEntryData::Data> records = list.getData();
    // This must come before records[index], which does no range check. Three records allow indexes
    // 0 to 2, and an empty list refuses every index.
    if (index >= records.size())
        return nullptr;
    const BasePartnerNotEntryData::Data player = records[index];
    engine::Node* root = engine::layout::createNode(kLayout);
    engine::Node* panel = root ? root->getChildByTag(1) : nullptr;
    if (!panel)
        return nullptr;
    root->setAnchorPoint({ 0.5f, 0.5f });
    // While a node ignores its anchor, setPosition places its lower left corner. Switching that
    // off makes the middle anchor above take effect.
    root->setIgnoreAnchorPointForPosition(false);

    setText(at(panel, { 2, 3 }), player.user_name);
    setText(at(panel, { 4, 5 }), "Rank." + std::to_string(player.user_rank));
    setText(at(panel, { 8 }), std::to_string(player.avatar_id));
    setText(at(panel, { 9 }), std::to_string(player.user_total_point));
    if (engine::Node* holder = at(panel, { 6, 7 })) {
        if (AvatarThumTouch* thum = AvatarThumTouch::create(
                player.avatar_id, player.avatar_appear_data, kMount, kFrame, nullptr, nullptr, nullptr)) {
            // A drag that starts on the face still scrolls the list the row stands in.
            if (TouchNode* touch = thum->getTouchNode())
                touch->setSwallowTouch(false);
            thum->setScale(1.5f);
            thum->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(thum);
        }
    }
    setText(at(panel, { 10 }), BasePartnerNotEntryData::getLastLoginAgoString(player.user_last_login_date));
    setText(at(panel, { 11 }), BasePartnerNotEntryData::getUsualLoginTimeString(player.user_usual_login_time));
    struct Stance {
        int row, icon, text;
        std::uint8_t kind, value;
    };
    // The first three numbers are tags: for the battle stance, the icon is node 13 and the name
    // node 14, both inside node 12. The kind alone picks the icon, while kind and value together
    // pick the name.
    for (const Stance& stance : { Stance { 12, 13, 14, StanceName::Battle, player.battle_stance_id },
             Stance { 15, 16, 17, StanceName::Chat, player.chat_stance_id } }) {
        if (auto* icon = dynamic_cast<engine::Sprite*>(at(panel, { stance.row, stance.icon })))
            icon->setTexture(StanceName::getIconPath(stance.kind));
        setText(at(panel, { stance.row, stance.text }), StanceName::getName(stance.kind, stance.value));
    }
    if (engine::Node* area = at(panel, { 18 })) {
        const engine::Size size = area->getContentSize();
        // A height of 0 leaves the label free to grow while it wraps at the given width: an area
        // 200 wide wraps at 188. The top left anchor set below makes further lines extend
        // downwards from a fixed top edge.
        engine::Label* comment = engine::Label::createWithTTF(BasePartnerNotEntryData::getShortComment(player.comment),
            kFont, 10, engine::Size(size.width - 12, 0), engine::TextHAlignment::Left);
        comment->setTextColor(engine::Color4B::WHITE);
        comment->setLineHeight(comment->getLineHeight() * 0.6f);
        comment->setAnchorPoint({ 0, 1 });
        comment->setPosition(9, size.height - 10);
        comment->setName("comment");
        area->addChild(comment);
    }
    if (engine::Node* place = panel->getChildByTag(kButtonTag)) {
        const engine::Size size(190, 40);
        engine::Scale9Sprite* button = blue ? Layout::makeThickSquareBlue(size) : Layout::makeThickSquareRed(size);
        // The marker's position is read before it is removed, as removal may destroy it. The
        // button then takes over its tag, so a lookup by kButtonTag finds the button.
        button->setPosition(place->getPosition());
        place->removeFromParent();
        panel->addChild(button, 0, kButtonTag);
        TouchNode::addTouchNode(
            button, [tap](engine::Ref* node) { if (tap) tap(dynamic_cast<engine::Node*>(node)); }, nullptr, nullptr,
            nullptr, nullptr, nullptr, TouchSe::Select);
        engine::Label* caption = engine::Label::createWithTTF(text, kFont, 14);
        caption->enableOutline(blue ? NamedColor::DEEPBLUE_4B : NamedColor::DEEPRED_4B, 1);
        caption->setLineHeight(caption->getLineHeight() / 2);
        // The caption sits 20 right of the middle, at x 115 of 190, to leave room for the icon at
        // the left edge.
        caption->setPosition(size.width / 2 + 20, size.height / 2 + 2);
        caption->setName("caption");
        button->addChild(caption);
        engine::Sprite* icon = Layout::createSpriteOrEmpty(blue ? "Parts/General/MailIcon.png" : "Parts/General/MarkNo.png");
        const float margin = blue ? 6 : 10;
        icon->setPosition(margin + icon->getContentSize().width / 2, size.height / 2 + 3);
        button->addChild(icon);
    }
    return root;
}
