/*
 * Offers a revival and shows its price, built as a column of text and a before-and-after view
 * inside the popup's frame. The items manager decides between the two forms: a revive item if it
 * returns one, else the paid currency. The yes answer runs the caller's callback or sends the
 * request itself; the no answer opens the retire confirmation as a second popup and leaves this
 * one standing until that is answered.
 */
#include "battle/flow/BattleRevivalScene.h"

#include "battle/flow/BattleRetireScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleUsefulItem.h"

#include "data/Define.h"
#include "data/DefineBattle.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kIconHeight = 23;

engine::Label* consumeLabel(const std::string& text, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 12);
    label->setLineHeight(27);
    label->setTextColor(colour);
    return label;
}

// The item's thumbnail 23 points high, smoothly filtered, in an empty
// sprite of its scaled size.
engine::Sprite* itemIcon(std::uint32_t imgId)
{
    engine::Sprite* thum = Thum::makeItemThumNoDL(imgId);
    engine::Sprite* icon = engine::Sprite::create();
    // Without a thumbnail the caller still gets the empty sprite, so the layout has a node to
    // place.
    if (thum == nullptr || icon == nullptr)
        return icon;
    const engine::Size size = thum->getContentSize();
    // A picture 46 wide and 92 high is scaled by 0.25 to 11.5 by 23. One of no height keeps its
    // scale, as the division would be by zero.
    if (size.height > 0)
        thum->setScale(kIconHeight / size.height);
    if (engine::Texture2D* texture = thum->getTexture())
        texture->setAntiAliasTexParameters();
    // A node's content size does not include its own scale. The outer sprite therefore carries the
    // scaled size, which is what a layout has to reckon with.
    const engine::Size scaled(size.width * thum->getScale(), size.height * thum->getScale());
    icon->setContentSize(scaled);
    thum->setPosition(scaled.width / 2, scaled.height / 2);
    icon->addChild(thum);
    return icon;
}

} // namespace

BattleRevivalScene* BattleRevivalScene::create(
    BattleRoom* room, BattleAvatar* avatar, BattleUsefulItemManager* items, Revival revival)
{
    auto* popup = new BattleRevivalScene();
    return engine::autoreleaseIfInitialised(popup, popup->init(room, avatar, items, std::move(revival)));
}

BattleRevivalScene* BattleRevivalScene::addNowScene(
    engine::Node* parent, BattleRoom* room, BattleAvatar* avatar, BattleUsefulItemManager* items, Revival revival)
{
    BattleRevivalScene* popup = create(room, avatar, items, std::move(revival));
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

bool BattleRevivalScene::init(BattleRoom* room, BattleAvatar* avatar, BattleUsefulItemManager* items, Revival revival)
{
    if (avatar == nullptr || items == nullptr)
        return false;
    // The id, not the avatar: the revival may run after the popup has gone.
    engine::RefPtr<BattleUsefulItemManager> heldItems(items);
    const std::uint32_t avatarId = avatar->getAvatarId();
    // The caller's callback replaces the direct request and does not precede it; doing both would
    // ask for two revivals. The captured reference keeps the manager alive until the answer, and
    // the id is copied for the same reason.
    std::function<void()> yes = [revival = std::move(revival), heldItems, avatarId] {
        if (revival) {
            revival();
            return;
        }
        BattleConnect::getInstance()->connectConsumeRevive(heldItems.get(), avatarId, nullptr);
    };
    // The no action is empty because callbackNo is overridden below. This call also has to come
    // before getFrame, which is asked for the frame further down.
    if (!BattlePopup::init(engine::Size(300, 320), "確認", "はい", std::move(yes), "いいえ", nullptr))
        return false;
    m_room = room;
    m_items = items;

    const std::uint32_t itemCost = DefineBattleUtil::getDefine().DEF_BATTLE_REVIVE_CONSUME_ITEM;
    const std::int32_t price = DefineBattleUtil::getDefine().DEF_BATTLE_REVIVE_CONSUME_REAL_MONEY;
    m_consume = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked { FlexibleLayerChildData::kVerticalCenter };
    FlexibleLayerChildData spaced = stacked;
    spaced.top = 10;
    if (BattleUsefulItem* item = items->getConsumeItemRevive()) {
        m_consume->nodePush(
            localCreateConsumeLabelView(item->getItemName() + std::to_string(itemCost) + "個", false), stacked);
        // Both numbers are made signed before the subtraction, so a shortfall would come out
        // negative and not wrap round. With 5 held and a cost of 2 the view gets 5 and 3.
        const auto held = static_cast<std::int32_t>(item->getNum());
        m_consume->nodePush(Layout::createAdjustmentView(held, held - static_cast<std::int32_t>(itemCost),
                                itemIcon(item->getImgId())),
            spaced);
    } else {
        m_consume->nodePush(
            localCreateConsumeLabelView(DefineUtil::getDefine().DEF_NAME_REAL_MONEY + std::to_string(price) + "個", true),
            stacked);
        m_consume->nodePush(
            Layout::createAdjustmentPointView(items->getFreePoint(), items->getPurchasePoint(), price, true), spaced);
    }
    if (PopupBase* frame = getFrame()) {
        const engine::Size size = frame->getContentSize();
        m_consume->setPosition(size.width / 2, size.height * 0.55f);
        frame->addChild(m_consume, 10);
    }
    setName(LAYER_NAME);
    return true;
}

engine::Node* BattleRevivalScene::localCreateConsumeLabelView(const std::string& text, bool paid)
{
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked { FlexibleLayerChildData::kVerticalCenter };
    FlexibleLayer* first = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData inRow { FlexibleLayerChildData::kHorizontalCenter };
    // A row lays its first pushed node on the right.
    first->nodePush(consumeLabel("を消費して", NamedColor::WHITE_4B), inRow);
    // Pushed second, the amount stands to the left of "を消費して", so the row reads as one sentence.
    first->nodePush(consumeLabel(text, NamedColor::YELLOW_4B), inRow);
    column->nodePush(first, stacked);
    column->nodePush(consumeLabel("復活しますか？", NamedColor::WHITE_4B), stacked);
    if (paid) {
        FlexibleLayerChildData below = stacked;
        below.top = 5;
        column->nodePush(consumeLabel("無償分から先に消費されます", NamedColor::YELLOW_4B), below);
    }
    return column;
}

void BattleRevivalScene::callbackNo(engine::Ref*)
{
    // Held by the confirmation's answers, which close this popup too.
    engine::RefPtr<BattleRevivalScene> self(this);
    // Both answers share this function, and each copy holds the popup. It can therefore still be
    // called if the scene has removed the popup in the meantime.
    auto close = [self] { self->removeFromParent(); };
    // The confirmation goes to the parent layer, not onto this popup, so removing this popup does
    // not take it along. On a yes, this popup closes first and the retire event follows.
    BattleRetireScene::addNowScene(getParentLayer(), m_room.get(), false, close, close);
}
