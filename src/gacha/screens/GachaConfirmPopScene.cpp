/*
 * Takes a tapped price button to a shortfall popup or a yes/no confirmation, and on yes replaces
 * the confirmation with the run screen. pointCheckPop judges the price against the holdings, and
 * only the Confirm outcome goes on to scene(). From there the order is all that connects the
 * steps: init stores it and loads the gacha again from its id, makeContent reads the price block
 * through its multiFlg, and nextScene hands a copy on. Price and holdings are thus read twice,
 * once to judge and once to display, both times through GachaPriceCheck.
 */
#include "gacha/screens/GachaConfirmPopScene.h"

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaPriceCheck.h"
#include "gacha/screens/GachaRunScene.h"
#include "gacha/screens/GachaScreenParts.h"
#include "gacha/screens/GachaSideScreens.h"
#include "shop/screens/PointBuyCheckPopup.h"

#include "data/Define.h"
#include "reward/data/GlobalItem.h"
#include "ui/FlexibleLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr const char* kFont = GachaScreenParts::kFont;

engine::Label* line(const std::string& text, float size, float lineHeight, const engine::Color3B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setLineHeight(lineHeight);
    label->setColor(colour);
    return label;
}

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kSkyBlue(135, 206, 250);

} // namespace

// False does not mean that nothing happened: the three shortfall outcomes push their own popup and
// still return false. A null gacha and the Nothing outcome return false without opening a screen.
bool GachaConfirmPopScene::pointCheckPop(GachaData* gacha, bool multi, float scrollOffset)
{
    if (!gacha)
        return false;
    const GachaDataEach block = GachaPriceCheck::blockOf(*gacha, multi);
    const GachaHoldings holdings = GachaPriceCheck::collect(*gacha, block);
    engine::Director* director = engine::Director::getInstance();
    switch (GachaPriceCheck::judge(block, holdings)) {
    case GachaPriceCheck::Outcome::Nothing:
        return false;
    case GachaPriceCheck::Outcome::StoneShortfall:
        // The price is read as an unsigned 16-bit number, 0 to 65535, just as makeContent reads
        // it, so the prompt and the confirmation agree on the amount.
        if (MyScene* popup = PointBuyCheckPopup::scene(static_cast<std::uint16_t>(block.priceValue)))
            director->pushScene(popup);
        return false;
    case GachaPriceCheck::Outcome::PointShortfall:
        GachaSideScreens::pushPointShortfall(holdings.recyclePoint);
        return false;
    case GachaPriceCheck::Outcome::ChipShortfall:
        GachaSideScreens::pushChipShortfall();
        return false;
    // The one outcome that leaves the switch; the others have returned by now, so the code below
    // may take the price as payable.
    case GachaPriceCheck::Outcome::Confirm:
        break;
    }
    MyScene* confirm = scene(GachaPriceCheck::makeOrder(*gacha, multi, scrollOffset));
    if (!confirm)
        return false;
    director->pushScene(confirm);
    return true;
}

MyScene* GachaConfirmPopScene::scene(const GachaConnectData& order)
{
    auto* layer = new GachaConfirmPopScene();
    // init runs while the arguments are evaluated, so the helper receives a layer that is already
    // built, or false for one that failed.
    return namedSceneOver(layer, layer->init(order), "GachaConfirmPopScene");
}

// The order of steps matters: makeContent reads both m_order and m_gacha, so both must be set
// before the frame is created. Each failed step returns false, and scene() passes that on.
bool GachaConfirmPopScene::init(const GachaConnectData& order)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_order = order;
    // Loaded afresh from the id, so the popup does not depend on how long the caller's GachaData
    // lives. The member keeps a reference besides the one held through addChild.
    m_gacha = GachaData::createWithFile(order.gachaId);
    if (!m_gacha)
        return false;
    addChild(m_gacha.get());
    m_frame = PopupBase::createWithNode(makeContent(), "確認", "はい", [this](engine::Ref*) { nextScene(); },
        "いいえ", [this](engine::Ref*) { returnScene(); }, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    KeyBoardBase* keys = KeyBoardBase::create(0);
    // The back key does the same as "いいえ", so leaving this way never starts a draw.
    keys->setCallBackAndroidBackKey([this] { returnScene(); });
    addChild(keys);
    return true;
}

// The switch first settles three things by currency: the price text, the caution and the holdings
// view. The stack is then filled in a fixed order, and an empty message, an empty caution or a
// null holdings view is left out.
engine::Node* GachaConfirmPopScene::makeContent()
{
    const GachaDataEach block = GachaPriceCheck::blockOf(*m_gacha, m_order.multiFlg);
    // Widened to a signed 32-bit number so that the subtraction in adjustment is signed.
    const std::int32_t price = static_cast<std::uint16_t>(block.priceValue);
    const std::string number = std::to_string(price);
    const GachaHoldings held = GachaPriceCheck::collect(*m_gacha, block);
    std::string priceText;
    std::string caution;
    engine::Node* holdings = nullptr;
    // Shows the holding before and after the draw: 500 held at a price of 300 gives 500 and 200.
    // The holding is narrowed to 32 bits, so it has to fit that range.
    auto adjustment = [price](std::int64_t before, const std::string& icon) {
        const auto from = static_cast<std::int32_t>(before);
        return Layout::createAdjustmentView(from, from - price, icon);
    };
    // There is no default: a kind outside these five leaves the text empty and holdings null, and
    // the null is checked before the view is pushed.
    switch (static_cast<GachaPriceKind>(block.priceKind)) {
    case GachaPriceKind::Stone:
        priceText = "ルモストーン" + number + "個";
        caution = "無償分から先に消費されます";
        // This view is given the price alone, so held plays no part for stones. The flag is true
        // here and false for PaidStone, where only paid stones count.
        holdings = Layout::createAdjustmentPointView(price, true);
        break;
    case GachaPriceKind::RecyclePoint:
        priceText = DefineUtil::getDefine().DEF_NAME_RECYCLE_PT + number + "個";
        holdings = adjustment(held.recyclePoint, "Parts/General/IconLumodamaMiddle.png");
        break;
    case GachaPriceKind::Ticket: {
        const ItemData* item = GlobalItem::getInstance()->getBaseData(block.ticketId);
        // A ticket without item data still gets its count: with a price of 10 the text is just
        // "10枚".
        priceText = (item ? item->name : std::string()) + number + "枚";
        const std::string icon = GachaScreenParts::ticketIcon(block.ticketId);
        const auto from = static_cast<std::int32_t>(held.ticket);
        // Without an icon path the view is made with a null node. The cast names the node overload
        // outright, as the same argument can also be a path string.
        holdings = icon.empty() ? Layout::createAdjustmentView(from, from - price, static_cast<engine::Node*>(nullptr))
                                : adjustment(held.ticket, icon);
        break;
    }
    case GachaPriceKind::EventChip:
        priceText = "チップ" + number + "枚";
        holdings = adjustment(held.chip, "Parts/General/IconChipSmall.png");
        break;
    case GachaPriceKind::PaidStone:
        priceText = "ルモストーン" + number + "個";
        caution = "有償分でのみガチャを引けます";
        holdings = Layout::createAdjustmentPointView(price, false);
        break;
    }
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData column { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 };
    stack->nodePushVoidNode({ 1, 20 });
    if (!block.confirmMsg.empty()) {
        engine::Label* message = engine::Label::createWithTTF(
            block.confirmMsg, kFont, 18, engine::Size(260, 0), engine::TextHAlignment::Center);
        message->setLineHeight(44);
        message->setColor(kSkyBlue);
        message->setName("confirm_msg");
        stack->nodePush(message, { FlexibleLayerChildData::kVerticalCenter, 0, 0, 15, 0 });
    }
    FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData across { FlexibleLayerChildData::kHorizontalCenter, 0, 0, 0, 0 };
    // A row ends with its first node on the right.
    row->nodePush(line("を消費して", 14, 38, kWhite), across);
    // Pushed second, so it lands left of the first label: 300 stones read "ルモストーン300個を消費して".
    engine::Label* priceLabel = line(priceText, 14, 38, kYellow);
    priceLabel->setName("price_text");
    row->nodePush(priceLabel, across);
    stack->nodePush(row, column);
    stack->nodePush(line("ガチャを引きますか？", 12, 32, kWhite), column);
    if (!caution.empty()) {
        engine::Label* note = line(caution, 10, 24, kYellow);
        note->setName("caution");
        stack->nodePush(note, column);
    }
    stack->nodePushVoidNode({ 1, 20 });
    if (holdings)
        stack->nodePush(holdings, { FlexibleLayerChildData::kVerticalCenter, 0, 0, 10, 0 });
    return stack;
}

void GachaConfirmPopScene::nextScene()
{
    // The order outlives this popup only as the copy the run screen takes.
    const GachaConnectData order = m_order;
    engine::Director* director = engine::Director::getInstance();
    // Popping before pushing puts the run screen where the popup was, so leaving it does not lead
    // back to a confirmation already answered. No member is read from here on, since the popup may
    // go with its scene.
    director->popScene();
    if (MyScene* run = GachaRunScene::scene(order))
        director->pushScene(run);
}

void GachaConfirmPopScene::returnScene() { engine::Director::getInstance()->popScene(); }
