/*
 * Builds the confirmation popup for a feeding and sends the request once it is accepted. init
 * copies everything the result will need, fills the layout and hands it to the popup, whose
 * buttons lead to confirm or returnScene. confirm goes through connectReady, where m_sending
 * blocks a second request, and a successful answer reaches updateSuccess, which queues the result
 * callback and pops the popup.
 */
#include "guardian/screens/GuardianFoodCheckSceneEx.h"

#include "guardian/data/GuardianCareOperation.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianFoodUpdateController.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"

#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <utility>

namespace {

using engine::layout::getChildByTagPath;

void setText(engine::Node* node, const std::string& text)
{
    // Accepts null, so the result of a tag path lookup can be passed in unchecked.
    if (auto* label = dynamic_cast<engine::ui::Text*>(node))
        label->setString(text);
}

// The candy icon and "count個", left to right from x, in the colour.
float addCount(engine::Node* row, float x, std::int64_t count, const engine::Color4B& colour)
{
    // Grows to the tallest part, counting what an earlier call left in the row, so the second
    // count never shrinks it.
    float height = row->getContentSize().height;
    if (engine::Sprite* icon = engine::Sprite::create(GuardianFoodCheckSceneEx::kCandyIcon)) {
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPositionX(x);
        row->addChild(icon);
        x += icon->getContentSize().width;
        height = std::max(height, icon->getContentSize().height);
    }
    if (engine::Label* label = engine::Label::createWithTTF(std::to_string(count) + "個", "FOT-RodinPro-B.otf", 12)) {
        label->setTextColor(colour);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPositionX(x);
        row->addChild(label);
        x += label->getContentSize().width;
        height = std::max(height, label->getContentSize().height);
    }
    // The row ends at the right edge of the last part. With x at 20, an icon 16 wide and a label
    // 30 wide, the row becomes 66 wide and 66 is returned as the next free position.
    row->setContentSize(engine::Size(x, height));
    return x;
}

} // namespace

MyScene* GuardianFoodCheckSceneEx::scene(
    std::uint32_t itemId, UserGuardian* target, std::int32_t num, UpdatedCallback onUpdated)
{
    auto* layer = new GuardianFoodCheckSceneEx();
    return namedSceneOver(layer, layer->init(itemId, target, num, std::move(onUpdated)), "GuardianFoodCheckSceneEx");
}

bool GuardianFoodCheckSceneEx::init(std::uint32_t itemId, UserGuardian* target, std::int32_t num, UpdatedCallback onUpdated)
{
    // Refused before any member is set; the rest of init uses target without a check.
    if (!target || itemId == 0 || num <= 0)
        return false;
    m_onUpdated = std::move(onUpdated);
    m_itemId = itemId;
    m_target = target;
    m_targetUid = target->getUId();
    m_num = num;
    // Read before the request is sent, because the result callback reports the values from before
    // the feeding.
    m_prevEmotion = static_cast<std::int32_t>(target->getEmotionally());
    m_prevMotivation = target->getMotivation();
    const ItemData* item = GlobalItem::getInstance()->getBaseData(itemId);
    // A food without item data never counts as a match.
    m_match = item && GuardianCareOperation::isFoodMatch(item->personality, target->getPersonalityId());

    m_layout = engine::layout::createNode(kLayout);
    if (!m_layout)
        return false;
    PopupBase* popup = PopupBase::createWithNode(m_layout, "確認", "はい", [this](engine::Ref*) { confirm(); }, "いいえ",
        [this](engine::Ref* sender) { returnScene(sender); }, "", nullptr);
    if (!popup)
        return false;

    // The layout's node only marks the place: it is swapped for the food's thumb, and stays as it
    // is when there is no item data or no thumb. The guardian's place below works alike.
    if (engine::Node* place = m_layout->getChildByTag(1020); place && item) {
        if (engine::Sprite* thumb = Item::getItemThumImg(*item))
            engine::layout::replaceNode(place, thumb);
    }
    if (engine::Node* place = m_layout->getChildByTag(1021)) {
        if (engine::Sprite* thumb = target->createThum())
            engine::layout::replaceNode(place, thumb);
    }
    for (int tag : { 239, 237 }) {
        if (engine::Node* pulse = m_layout->getChildByTag(tag)) {
            // One beat lasts a second: half a second up to full size, half a second down to 0.9,
            // repeated for as long as the popup lives.
            pulse->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.9f))));
        }
    }
    setText(getChildByTagPath(m_layout, { 108, 1007 }), item ? item->name : "");
    setText(getChildByTagPath(m_layout, { 1011, 1014 }), target->getGuardianName());

    if (engine::Node* holder = m_layout->getChildByTag(1008)) {
        const std::int32_t owned = UserItem::getInstance()->getNum(itemId);
        auto* row = engine::Node::create();
        row->setName("foodCounts");
        // The 20 is the gap before the arrow; the second count follows the arrow directly. Holding
        // 10 and feeding 3 reads 10個 in white, the arrow, then 7個 in yellow.
        float x = addCount(row, 0, owned, engine::Color4B(255, 255, 255, 255)) + 20;
        if (engine::Label* arrow = engine::Label::createWithTTF("→", "FOT-RodinPro-B.otf", 12)) {
            arrow->setAnchorPoint(engine::Vec2(0, 0.5f));
            arrow->setPositionX(x);
            row->addChild(arrow);
            x += arrow->getContentSize().width;
        }
        addCount(row, x, std::int64_t(owned) - num, engine::Color4B(255, 255, 0, 255));
        // Done last because the row's height is final only after both counts are in. Each part has
        // its anchor at half height, so this lines them up on one middle line.
        for (engine::Node* part : row->getChildren())
            part->setPositionY(row->getContentSize().height / 2);
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        row->setIgnoreAnchorPointForPosition(false);
        row->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(row);
    }
    return PopupBaseScene::init(popup);
}

void GuardianFoodCheckSceneEx::confirm() { connectReady(); }

void GuardianFoodCheckSceneEx::connectReady()
{
    // One feeding per popup: a second "はい" while it is on its way sends nothing.
    if (m_sending)
        return;
    // Cleared only by the error callback, which lets the player try again. After a success it
    // stays set while the popup goes away.
    m_sending = true;
    GuardianFoodUpdateController* request = GuardianFoodUpdateController::create();
    request->setItemId(static_cast<std::int32_t>(m_itemId));
    // m_target holds a reference, so the guardian remains valid while the request is under way.
    request->setTarget(m_target.get());
    request->setNum(m_num);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { updateSuccess(); });
    request->setOnErr([this] { m_sending = false; });
    addChild(request, kRequestTag);
    request->connect();
}

void GuardianFoodCheckSceneEx::updateSuccess()
{
    // The callback and its values are copied into locals and captured without this, since the
    // popup may be gone by the time they are used. With no callback set, the popup is just popped.
    if (ResultCallback result = m_onResult) {
        const std::uint32_t uid = m_targetUid;
        const bool match = m_match;
        const std::int32_t emotion = m_prevEmotion;
        const auto motivation = static_cast<std::int32_t>(m_prevMotivation);
        // After the pop: the callback pushes over the screen, not over this popup.
        engine::Director::getInstance()->performOnMainThread(
            [result, uid, match, emotion, motivation] { result(uid, match, emotion, motivation); });
    }
    engine::Director::getInstance()->popScene();
}

void GuardianFoodCheckSceneEx::returnScene(engine::Ref* sender)
{
    // Disables the pressed button, whichever of the two kinds it is, before popping. A second tap
    // would otherwise pop the screen beneath as well.
    if (auto* touch = dynamic_cast<TouchNode*>(sender))
        touch->setEnabled(false);
    else if (auto* widget = dynamic_cast<engine::ui::Widget*>(sender))
        widget->setTouchEnabled(false);
    engine::Director::getInstance()->popScene();
}
