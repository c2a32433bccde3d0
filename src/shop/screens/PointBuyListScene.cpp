/*
 * Shows the stone packs and leads a chosen one through to its purchase. init only sends the
 * settlement request; its answer triggers buildPopup, which makes the frame once and calls
 * buildTable for the rows. Touching a row runs callbackSelect, the limit check, onConfirmed and
 * then the purchase run. Back on the list, refresh either closes it or requests the packs again
 * and rebuilds just the table. Rows are addressed by their index in m_rows, so cells and m_rows
 * have to be made together.
 */
#include "shop/screens/PointBuyListScene.h"

#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/requests/SettlementConnect.h"
#include "shop/requests/SettlementLimitCheckConnect.h"
#include "shop/screens/PaymentCampaignAnim.h"
#include "shop/screens/PointBuyListConnectScene.h"
#include "shop/screens/PointBuyWarningPopup.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kBaseGrowth = 150;
constexpr float kTitleFromTop = 26;
const engine::Size kListFrameSize(260, 298);
constexpr const char* kInfoText
    = "ルモストーンを使用すると、ガチャの利用、枠の拡\n張、アイテムの購入などすることができます";

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setColor(colour);
    return made;
}

engine::Label* outlined(const std::string& text)
{
    engine::Label* made = label(text, 12, NamedColor::WHITE);
    made->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
    return made;
}

// Gives 0 without a current avatar. It is read again after a purchase run, since the avatar's data
// may have changed by then.
std::int64_t currentStones()
{
    const UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    return avatar ? static_cast<std::int64_t>(avatar->getPoint()) : 0;
}

bool campaignHeld() { return !PaymentCampaign::getInstance()->getBaseAllData().empty(); }

// The plate's height in points: the picture's, or a standing size without it.
float plateHeight()
{
    // Loads the picture just to measure it. The 50 keeps rows at a usable height when the picture
    // cannot be loaded.
    engine::Sprite* plate = engine::Sprite::create(PointBuyListScene::kPlateImage);
    return plate ? plate->getContentSize().height : 50;
}

} // namespace

// Returns null when init fails, leaving out unset. A scene returned here still has no frame or
// rows, as these wait for the request's answer.
MyScene* PointBuyListScene::scene(PointBuyListScene** out)
{
    auto* list = new PointBuyListScene();
    if (!engine::autoreleaseIfInitialised(list, list->init()))
        return nullptr;
    if (out)
        *out = list;
    MyScene* scene = sceneOver(list, RenderSceneBase::getNowSceneRender(), kSceneTag);
    scene->setName("PointBuyListScene");
    return scene;
}

// Puts the first-limited pack ahead of the others in two passes over the map, each keeping the
// map's order. Packs numbered 1, 2, 3 with the id "3" come out as 3, 1, 2. With an empty id the
// first pass takes nothing and the second takes them all, so no pack is lost or doubled.
std::vector<SettlementData> PointBuyListScene::makeRowList(const SettlementMap& packs, const std::string& firstLimitedId)
{
    std::vector<SettlementData> rows;
    for (const auto& [key, pack] : packs) {
        if (!firstLimitedId.empty() && std::to_string(pack.no) == firstLimitedId)
            rows.push_back(pack);
    }
    for (const auto& [key, pack] : packs) {
        if (firstLimitedId.empty() || std::to_string(pack.no) != firstLimitedId)
            rows.push_back(pack);
    }
    return rows;
}

// A running campaign is not enough: the pack's own entry must also carry a limit message.
bool PointBuyListScene::hasCampaignBanner(const SettlementData& pack)
{
    return campaignHeld() && !PaymentCampaign::getInstance()->getBaseData(pack.no).limit_msg.empty();
}

// Used both for the cell sizes in buildTable and for the row in makeRow, so the two agree. A plate
// of 50 gives 50 plus the margin, and a banner adds its own height on top.
float PointBuyListScene::rowHeight(const SettlementData& pack, float plate)
{
    return plate + kRowMargin + (hasCampaignBanner(pack) ? kBannerHeight : 0);
}

bool PointBuyListScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    setInsertFlg(true);
    m_request = SettlementConnect::create();
    if (!m_request)
        return false;
    // Both callbacks are set before connect, so neither outcome can arrive without a handler.
    // refresh later swaps the first one for buildTable.
    m_request->setOnFinishedUpdate([this] { buildPopup(); });
    m_request->setOnErr([this] { leaveForLobby(); });
    addChild(m_request);
    m_request->connect();
    return true;
}

// The error popup that gave up is still the running scene; the fade starts
// once the list shows again.
void PointBuyListScene::leaveForLobby()
{
    scheduleOnce(
        [](float) { MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); }); }, 0,
        "leaveForLobby");
}

void PointBuyListScene::buildPopup()
{
    PopupBase* frame
        = PopupBase::createTitlePopupOpen(kTitle, "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return;
    // The base grows before anything is placed, as the positions below are taken from this size. A
    // height of 300 becomes 450, and the title goes to 424.
    engine::Size size = base->getContentSize();
    size.height += kBaseGrowth;
    base->setContentSize(size);
    frame->setHeadTitlePosY(size.height - kTitleFromTop);

    // The owned stones on a slanted plate at the popup's top edge.
    engine::Scale9Sprite* possession = Layout::makeSlantBase(engine::Size(130, 18));
    possession->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The y position is the top edge itself, so with its anchor at half height the plate straddles
    // the border of the popup.
    possession->setPosition(20, size.height);
    base->addChild(possession);
    engine::Sprite* text = Layout::createSpriteOrEmpty("Parts/Equipment/TextPossession.png");
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(5, 9);
    possession->addChild(text);
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/StoneIconSmall.png");
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(text->getPositionX() + text->getContentSize().width + 3, 9);
    possession->addChild(icon);
    m_stoneLabel = label(std::to_string(currentStones()), 12, NamedColor::WHITE);
    m_stoneLabel->setName("stones");
    // Anchored at its right edge 5 points inside the 130 wide plate, so the number grows to the
    // left when refresh sets a longer one.
    m_stoneLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    m_stoneLabel->setPosition(125, 9);
    possession->addChild(m_stoneLabel);

    const engine::Vec2 listCentre(size.width / 2, size.height / 2 - 20);
    engine::Scale9Sprite* info = Layout::makeLightBrownBase(engine::Size(kListFrameSize.width, 45));
    // The list frame reaches 149 above its centre and the info box is 45 high, so an offset of 28
    // leaves 28 - 22.5 = 5.5 points between them.
    info->setPosition(size.width / 2, listCentre.y + kListFrameSize.height / 2 + 28);
    base->addChild(info);
    engine::Label* infoText = label(kInfoText, 11, NamedColor::DEEPGRAY);
    infoText->setScale(0.97f);
    infoText->setLineHeight(infoText->getLineHeight() * 0.8f);
    infoText->setPosition(kListFrameSize.width / 2, 22.5f);
    info->addChild(infoText);

    m_listFrame = Layout::makeSquareFrameBrown(kListFrameSize);
    m_listFrame->setName("listFrame");
    m_listFrame->setPosition(listCentre);
    base->addChild(m_listFrame);
    // Must be set before buildTable, which uses it for the cell widths and passes it on to the
    // rows.
    m_rowWidth = kListFrameSize.width;

    engine::Scale9Sprite* legal = Layout::makeBlueBtn2(engine::Size(150, 30));
    legal->setName("tradingText");
    // Half the button's height of 30 plus 12, which leaves 12 points below the button.
    legal->setPosition(size.width / 2, 12 + 15);
    base->addChild(legal);
    engine::Label* legalText = label("特定商取引法", 12, NamedColor::WHITE);
    legalText->enableOutline(engine::Color4B(60, 92, 127, 255), 1);
    legalText->setLineHeight(legalText->getLineHeight() * 0.6f);
    legalText->setPosition(75, 15);
    legal->addChild(legalText);
    TouchNode* legalTouch = TouchNode::addTouchNode(
        legal,
        [](engine::Ref*) {
            if (engine::Scene* trading = SceneTable::create(SceneTable::Screen::TradingText))
                engine::Director::getInstance()->pushScene(trading);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (legalTouch)
        legalTouch->setScaleFlg(true, 0, 1.2f);

    // Comes after m_listFrame exists, because the table is added to it. The insert flag is cleared
    // and the scaling started only when the popup is filled.
    buildTable();
    setInsertFlg(false);
    onScaling();
}

// Called for the first filling and again after each refresh. It takes the packs from the finished
// request, so it must not run before that request has been answered.
void PointBuyListScene::buildTable()
{
    m_packs = m_request->getSettlementData();
    // Replaced as a whole before the cells are made; a row looks its pack up here by index when
    // the table asks for it.
    m_rows = makeRowList(m_packs, FirstLimitedBuyModel::getFirstLimitedBuyData());
    m_request->removeWaitLayer();
    if (!m_listFrame)
        return;
    const float plate = plateHeight();
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    for (const SettlementData& pack : m_rows) {
        cells.push_back({ engine::Size(m_rowWidth, rowHeight(pack, plate)),
            [this](int index) { return makeRow(index); } });
    }
    // The old table's cells were sized for the former rows, so it goes before the new one takes
    // its place under the same tag.
    if (m_table)
        m_table->removeFromParent();
    // Takes 6.2 off the frame's height and starts 3.1 up, which leaves an equal gap of 3.1 at top
    // and bottom so the rows stay inside the border.
    const engine::Size tableSize(kListFrameSize.width, kListFrameSize.height - 6.2f);
    m_table = MyTableViewLayer::create(tableSize, cells);
    if (!m_table)
        return;
    m_table->setPosition(0, 3.1f);
    m_listFrame->addChild(m_table, 1, kTableTag);
}

engine::Node* PointBuyListScene::makeRow(int index)
{
    // The sign is tested before the cast, as a negative index would become a huge unsigned one. An
    // index out of range gets an empty node, so the table still receives a row.
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return engine::Node::create();
    const SettlementData& pack = m_rows[static_cast<std::size_t>(index)];
    const float plateH = plateHeight();
    const bool banner = hasCampaignBanner(pack);
    const float height = rowHeight(pack, plateH);

    engine::Node* row = engine::Node::create();
    row->setContentSize(engine::Size(m_rowWidth, height));
    engine::Sprite* plate = Layout::createSpriteOrEmpty(kPlateImage);
    // Children of the plate are stretched with it, while the banner is a child of the row and has
    // to allow for the 1.1 in its own width.
    plate->setScaleX(1.1f);
    plate->setTag(index);
    plate->setName("plate");
    // The plate sits half a margin above the row's bottom, so the extra height of a row with a
    // banner is free above it.
    plate->setPosition(m_rowWidth / 2, kRowMargin / 2 + plateH / 2);
    row->addChild(plate);
    const engine::Size plateSize = plate->getContentSize();

    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/StoneIconLarge.png");
    icon->setScale(0.7f);
    icon->setAnchorPoint(engine::Vec2(0, 0.5f));
    icon->setPosition(4, plateSize.height / 2);
    plate->addChild(icon);
    // The content size ignores the icon's scale, so the 0.7 is applied by hand. An icon 40 wide
    // gives 4 + 28 + 2 = 34 as the left edge of the texts.
    const float textLeft = 4 + icon->getContentSize().width * 0.7f + 2;
    engine::Label* name = outlined(DefineUtil::getDefine().DEF_NAME_REAL_MONEY);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(textLeft, plateSize.height / 2 + 4);
    plate->addChild(name);
    engine::Label* stones = outlined(std::to_string(static_cast<std::int64_t>(pack.pt) + pack.bonus) + "個");
    // The sum is made in 64 bits and includes the bonus: 100 with a bonus of 20 shows as 120個, and
    // the bonus line below splits it into 100個+20個おまけ.
    stones->setName("stones");
    stones->setAnchorPoint(engine::Vec2(1, 0.5f));
    stones->setPosition(plateSize.width - 10, plateSize.height / 2 + 4);
    plate->addChild(stones);
    // Deep brown, as the bonus line on the same light plate.
    engine::Label* price = label("¥" + std::to_string(pack.pr), 12, NamedColor::DEEPBROWN);
    price->setName("price");
    price->setAnchorPoint(engine::Vec2(1, 0));
    price->setPosition(plateSize.width - 10, 8);
    plate->addChild(price);
    engine::Label* bonus = label(pack.bonus != 0 ? std::to_string(pack.pt) + "個+" + std::to_string(pack.bonus) + "個おまけ" : "　",
        10, NamedColor::DEEPBROWN);
    bonus->setName("bonus");
    bonus->setAnchorPoint(engine::Vec2(0, 0));
    bonus->setPosition(textLeft, 9);
    plate->addChild(bonus);

    if (banner) {
        const PaymentCampaignData campaign = PaymentCampaign::getInstance()->getBaseData(pack.no);
        // Uses the plate's stretched width less 10: a plate 200 wide gives a banner of 210.
        const engine::Size bannerSize(plateSize.width * 1.1f - 10, kBannerHeight);
        engine::Scale9Sprite* white = Layout::makeScale9Sprite(bannerSize, engine::Size(216, 38), engine::Vec2(32, 12),
            engine::Size(1, 1), "Telescopic/General/HalhFrameWhite.png");
        white->setName("campaignBanner");
        white->setPosition(m_rowWidth / 2, height - kBannerHeight / 2 - 6 + kBannerHeight / 2);
        row->addChild(white);
        engine::Scale9Sprite* pink = Layout::makeScale9Sprite(engine::Size(70, kBannerHeight), engine::Size(216, 38),
            engine::Vec2(32, 12), engine::Size(1, 1), "Telescopic/General/HalhFramePink.png");
        pink->setAnchorPoint(engine::Vec2(0, 0));
        white->addChild(pink);
        engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/Shop/IconCampaignSmall.png");
        mark->setAnchorPoint(engine::Vec2(0, 0.5f));
        mark->setPosition(10, kBannerHeight / 2);
        white->addChild(mark);
        engine::Label* limit = label(campaign.limit_msg, 10, NamedColor::WHITE);
        limit->setAnchorPoint(engine::Vec2(0, 1));
        limit->setPosition(10 + mark->getContentSize().width, kBannerHeight);
        white->addChild(limit);
        // The detail is split at its first colon, and the colon itself is not shown. "A:B:C" gives
        // the head "A" and the tail "B:C". Without a colon, substr up to npos takes the whole text
        // as the head and the tail stays empty.
        const std::size_t colon = campaign.detail.find(':');
        engine::Label* head = label(campaign.detail.substr(0, colon), 10, NamedColor::MAGENTA);
        head->setName("detailHead");
        head->setAnchorPoint(engine::Vec2(0, 1));
        head->setPosition(74, kBannerHeight);
        white->addChild(head);
        engine::Label* tail
            = label(colon == std::string::npos ? "" : campaign.detail.substr(colon + 1), 10, NamedColor::BLACK);
        tail->setName("detailTail");
        tail->setAnchorPoint(engine::Vec2(0, 1));
        // Follows the measured width of the head, so both parts read as one line in two colours.
        tail->setPosition(74 + head->getContentSize().width + 1, kBannerHeight);
        white->addChild(tail);
    }

    // The same comparison as in makeRowList, so the mark lands on the pack that was moved to the
    // front. A number never turns into an empty string, so no row is marked when no id is set.
    if (std::to_string(pack.no) == FirstLimitedBuyModel::getFirstLimitedBuyData()) {
        if (PaymentCampaignAnim* mark = PaymentCampaignAnim::create(1)) {
            mark->setName("firstLimited");
            mark->setScale(0.5f);
            mark->setPosition(10, plateSize.height / 2 + 10);
            plate->addChild(mark);
            mark->playAnim();
        }
    }

    // The handler keeps the index and not the pack; callbackSelect looks the pack up when the
    // touch comes.
    TouchNode* touch = TouchNode::addTouchNode(
        plate,
        [this, index](engine::Ref*) {
            // A table that moved in its last sample is scrolling; the touch
            // that ends on a row is itself the table's drag, which is no scroll.
            if (m_table && m_table->getScrollFlg())
                return;
            callbackSelect(index);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch) {
        touch->setEffectiveRangeNode(m_listFrame);
        touch->setScaleFlg(true, 0, 1.2f);
    }
    return row;
}

void PointBuyListScene::callbackSelect(int index)
{
    // Tested again here because the index comes from a cell and m_rows may have been replaced
    // since that cell was made.
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return;
    m_selectIndex = static_cast<std::uint8_t>(index);
    // A copy, as the check answers later and buildTable may have replaced m_rows by then. The
    // callback takes its own copy along.
    const SettlementData pack = m_rows[static_cast<std::size_t>(index)];
    SettlementLimitCheckConnect* check = SettlementLimitCheckConnect::create();
    if (!check)
        return;
    // The id and the callbacks have to be set before connect. The purchase goes on only from the
    // finished callback; an error leads to the lobby.
    check->setSettlementId(pack.id);
    check->setEndRemoveFlg(true);
    check->setOnFinishedUpdate([this, pack] { onConfirmed(pack); });
    check->setOnErr([this] { leaveForLobby(); });
    addChild(check);
    check->connect();
}

// The limit check passed: the confirmation, and once the list shows again
// after it, the purchase run when it was answered yes.
void PointBuyListScene::onConfirmed(const SettlementData& pack)
{
    engine::Director* director = engine::Director::getInstance();
    PointBuyWarningPopup* warning = nullptr;
    MyScene* popup = PointBuyWarningPopup::scene(director->getRunningScene(), &warning);
    if (!popup)
        return;
    warning->setInfoMessage(pack.pt, pack.bonus, pack.pt + pack.bonus);
    director->pushScene(popup);
    // The reference keeps the popup alive after its scene has been popped, so that its answer can
    // still be read.
    engine::RefPtr<PointBuyWarningPopup> answer(warning);
    scheduleOnce(
        [this, answer, pack](float) {
            // Answered no: nothing is bought or refreshed, and the list stays open even when it
            // was asked to close after a purchase.
            if (!answer->getAnswerFlg())
                return;
            // A negative price is raised to 0 before the cast, since -1 would turn into
            // 4294967295.
            if (MyScene* run = PointBuyListConnectScene::scene(pack.id, static_cast<std::uint32_t>(std::max(0, pack.pr))))
                engine::Director::getInstance()->pushScene(run);
            // Scheduled on the list, so it is due when the list runs again after the purchase run.
            // It does not depend on how that run ended.
            scheduleOnce([this](float) { refresh(); }, 0, kUpdateKey);
        },
        0, "confirmed");
}

void PointBuyListScene::refresh()
{
    // Closes the list without asking whether stones were granted; the screen below then shows
    // again and can do its own check of the count.
    if (m_closeAfterBuyFlg) {
        engine::Director::getInstance()->popScene();
        return;
    }
    // The frame already exists, so the answer must rebuild just the table. Left on buildPopup, it
    // would create a second frame.
    m_request->setOnFinishedUpdate([this] { buildTable(); });
    m_request->connect();
    // The count comes from the avatar's data on the device, so the label can change at once
    // without waiting for the request.
    if (m_stoneLabel)
        m_stoneLabel->setString(std::to_string(currentStones()));
}

void PointBuyListScene::callbackClose(engine::Ref*) { engine::Director::getInstance()->popScene(); }
