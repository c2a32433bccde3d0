/*
 * Fetches the equipment data for a posted avatar look, then lays out a pop-up with the avatar
 * picture on top and a scrolling table of thumbnails below it. scene() puts the layer over a
 * render of the current screen, and init() stores the entry and sends the request; the pop-up
 * itself is built in downloadEnd() once the answer has come. That method fills m_items and
 * m_subKinds in step and then m_rows, and makeRow() reads all three when the table asks for a
 * cell. close() shrinks the container and pops the scene, so the scene has to be pushed on top of
 * another one.
 */
#include "room/screens/ChatImgScaleScene.h"

#include "avatar/AvatarAppearanceThum.h"
#include "avatar/data/AvatarAppear.h"
#include "data/Define.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/EquipmentOperation.h"
#include "room/data/ChatImgScaleData.h"
#include "room/requests/ChatImgScaleConnect.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cmath>

namespace {

using Parts = EquipmentOperation::AppearanceParts;

engine::Director* director() { return engine::Director::getInstance(); }

// Unwinds the scene stack before the replace, so that the lobby takes the place of the root and no
// chat scene stays below it. When the lobby can't be created, the root scene is left showing.
void toLobby()
{
    director()->popToRootScene();
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director()->replaceScene(lobby);
}

} // namespace

MyScene* ChatImgScaleScene::scene(const ChatLogData& entry)
{
    // Rendered before the new scene is made, so it shows the screen the viewer opens over. It is
    // added at -1 to lie behind the layer.
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatImgScaleScene* layer = create(entry);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (snapshot)
        scene->addChild(snapshot, -1);
    scene->addChild(layer);
    return scene;
}

ChatImgScaleScene* ChatImgScaleScene::create(const ChatLogData& entry)
{
    auto* layer = new ChatImgScaleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(entry));
}

// Equal hair ids, two zeros included, give a single HairFront entry with sub-kind 0, so one hair
// isn't shown twice. Ids 7 and 7 start the list with HairFront, Eyebrow; ids 7 and 9 start it with
// HairFront, HairBack, Eyebrow.
std::vector<ChatImgScaleScene::Part> ChatImgScaleScene::listParts(std::uint32_t hairFront, std::uint32_t hairBack)
{
    const Define d = DefineUtil::getDefine();
    const bool onePiece = hairFront == hairBack;
    std::vector<Part> parts;
    parts.push_back({ Parts::HairFront, onePiece ? std::uint8_t(0) : d.DEF_HAIR_KIND_FRONT });
    if (!onePiece)
        parts.push_back({ Parts::HairBack, d.DEF_HAIR_KIND_BACK });
    for (const std::uint8_t part : { Parts::Eyebrow, Parts::Eye, Parts::Mouth, Parts::Skin, Parts::Weapon })
        parts.push_back({ part, 0 });
    parts.push_back({ Parts::Clothes, d.DEF_CLOTHES_KIND_CLOTHES });
    parts.push_back({ Parts::Shoes, d.DEF_CLOTHES_KIND_SHOES });
    // Relies on BodyAcc to HeadAccSecond being consecutive values: a part inserted between them in
    // the enum is listed as well.
    for (std::uint8_t part = Parts::BodyAcc; part <= Parts::HeadAccSecond; ++part)
        parts.push_back({ part, 0 });
    return parts;
}

// For 9 items, an inner width of 206 and a 50 by 50 unit, the scaled unit is 45 and the usable
// width 200. That gives 4 to a row, a left margin of (200 - 180) / 2 = 10, cells 50 high and 3
// rows.
ChatImgScaleScene::Rows ChatImgScaleScene::rowsFor(std::size_t items, float innerWidth, const engine::Size& unit)
{
    Rows rows;
    const float unitWidth = unit.width * kUnitScale;
    const float width = innerWidth - 6;
    const float perRow = unitWidth > 0 ? std::floor(width / unitWidth) : 0;
    // At least one to a row: a frame narrower than one thumbnail still lists.
    rows.perRow = static_cast<std::uint8_t>(std::clamp(perRow, 1.0f, 255.0f));
    rows.cellSize = engine::Size(width, 5 + unit.height * kUnitScale);
    rows.leftMargin = (width - static_cast<float>(rows.perRow) * unitWidth) / 2;
    // Rounds up, so a part-filled last row counts; no items give no rows. The clamp above keeps
    // the divisor at 1 or more.
    rows.rows = (items + rows.perRow - 1) / rows.perRow;
    return rows;
}

bool ChatImgScaleScene::init(const ChatLogData& entry)
{
    if (!RenderSceneBase::init())
        return false;
    // Copied because downloadEnd() reads it after the request, when the caller's entry may be
    // gone.
    m_entry = entry;
    ChatImgScaleConnect* request = ChatImgScaleConnect::create();
    if (!request)
        return false;
    request->setEndRemoveFlg(true);
    request->setImgPostData(entry.img_post_data);
    // Both callbacks are set before connect(), so that either outcome finds its handler.
    request->setOnFinishedUpdate([this] { downloadEnd(); });
    request->setOnErr(toLobby);
    addChild(request);
    request->connect();
    return true;
}

// Meant to run once per scene, as the success callback: it appends to m_items and adds children
// without clearing earlier ones.
void ChatImgScaleScene::downloadEnd()
{
    const Define d = DefineUtil::getDefine();
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    m_answer = ChatImgScaleData::create();
    // Being a child keeps the answer alive for the raw pointer in m_answer.
    addChild(m_answer);
    AvatarAppear* appear = AvatarAppear::create(m_entry.img_post_data);
    addChild(appear);
    const std::map<int, std::uint32_t> ids = appear->getUIdListFormatData();
    // A part missing from the look reads as id 0, which the loop below treats as nothing worn.
    const auto idOf = [&ids](int part) {
        const auto found = ids.find(part);
        return found == ids.end() ? 0u : found->second;
    };

    engine::Sprite* image = AvatarAppearanceThum::makeThum(m_entry.u_id, appear->getAvatarAppearanceData(), 1, 1, 1.5f,
        "Parts/General/AvatarBackgroundHorizontal.png", 1);
    const engine::Size imageSize = image->getContentSize();
    engine::Scale9Sprite* frame = Layout::makePopupFrame({ imageSize.width + 10, kFrameHeight });
    const engine::Size frameSize = frame->getContentSize();
    m_container = engine::Sprite::create();
    // The container is exactly as high as picture and frame together: the frame fills the bottom,
    // the picture the top. Children are placed in its own coordinates, so the opening scale moves
    // them as one.
    m_container->setContentSize({ imageSize.width, imageSize.height + frameSize.height });
    m_container->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(m_container);
    const engine::Size containerSize = m_container->getContentSize();
    frame->setPosition(containerSize.width / 2, frameSize.height / 2);
    m_container->addChild(frame);

    engine::Scale9Sprite* band = Layout::makeHeaderOptionBaseWhite({ frameSize.width - 9, 24 });
    const engine::Size bandSize = band->getContentSize();
    band->setPosition(frameSize.width / 2, frameSize.height - bandSize.height / 2 - 6);
    frame->addChild(band);
    engine::Label* caption = engine::Label::createWithTTF("おしゃれで着用している装備です", "FOT-RodinPro-B.otf", 10);
    caption->setTextColor(engine::Color4B(NamedColor::PINK, 255));
    caption->setAnchorPoint({ 0, 0.5f });
    caption->setLineHeight(caption->getLineHeight() * 0.5f);
    caption->setPosition(5, bandSize.height / 2);
    band->addChild(caption);
    // With a frame 230 high and a band of 24, the inner frame is 190 high. Its top meets the lower
    // edge of the band at 200 and its bottom lies at 10; the close areas further down are measured
    // to match.
    engine::Scale9Sprite* inner
        = Layout::makeInLineFrame({ bandSize.width - 4, frameSize.height - bandSize.height - 16 });
    const engine::Size innerSize = inner->getContentSize();
    inner->setPosition(frameSize.width / 2, band->getPositionY() - bandSize.height / 2 - innerSize.height / 2);
    frame->addChild(inner);

    for (const Part& part : listParts(appear->getHairFront(), appear->getHairBack())) {
        EquipmentBase* item = nullptr;
        if (part.part == Parts::Skin) {
            // The skin is no equipment: a swatch of its colour stands for it.
            item = EquipmentBase::create(VariantMap { { "img_id", static_cast<std::int64_t>(appear->getSkin()) },
                { "equip_kind", static_cast<std::int64_t>(d.DEF_EQUIPMENT_SKIN_COLOR) } });
        } else if (const std::uint32_t id = idOf(part.part); id != 0) {
            item = m_answer->getEquipData(id);
        }
        // Skipping before both pushes keeps m_items and m_subKinds the same length, so one index
        // serves both and the table shows no gaps.
        if (!item)
            continue;
        m_items.emplace_back(item);
        m_subKinds.push_back(part.subKind);
    }

    // The empty thumbnail is made only to measure the unit.
    const engine::Size unit = Thum::makeEquipEmptyThum()->getContentSize();
    m_rows = rowsFor(m_items.size(), innerSize.width, unit);
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // Each cell holds just its row number and builds its content on request, so m_items and m_rows
    // must be final before the table is created.
    for (std::size_t row = 0; row < m_rows.rows; ++row)
        cells.push_back({ m_rows.cellSize, [this, row](int) { return makeRow(row); } });
    m_table = MyTableViewLayer::create({ innerSize.width - 6, innerSize.height - 8 }, cells);
    if (m_table) {
        m_table->setPosition(0, 4);
        inner->addChild(m_table);
        if (engine::Node* bar = ScrollBar::createBarNode(m_table->getTableView())) {
            bar->setPosition(innerSize.width - 8, innerSize.height / 2);
            inner->addChild(bar);
        }
    }

    image->setPosition(containerSize.width / 2, containerSize.height - imageSize.height / 2 - 2);
    m_container->addChild(image);
    // Starts at nothing so that the action can grow it to full size about its centre.
    m_container->setScale(0);
    m_container->runAction(engine::ScaleTo::create(kOpenSeconds, 1));

    // The free height above and below the centred container. The upper area reaches down over
    // picture and band, the lower one up to the bottom edge of the inner frame, which leaves the
    // list between them free for scrolling.
    const float side = (visible.height - containerSize.height) / 2;
    const float upperHeight = side + imageSize.height + bandSize.height + 7;
    addCloseArea({ visible.width, upperHeight }, { origin.x, origin.y + visible.height - upperHeight });
    addCloseArea({ visible.width, 10 + side }, origin);
}

void ChatImgScaleScene::addCloseArea(const engine::Size& size, const engine::Vec2& lowerLeft)
{
    engine::Node* area = engine::Node::create();
    area->setContentSize(size);
    // Makes the position the lower left corner, as the callers pass it.
    area->setAnchorPoint(engine::Vec2::ZERO);
    area->setPosition(lowerLeft);
    addChild(area, 1);
    TouchNode* touch = TouchNode::addTouchNode(
        area, [this](engine::Ref*) { close(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch)
        touch->setScaleFlg(false, 0, 0);
}

void ChatImgScaleScene::close()
{
    // A second tap during the shrinking would otherwise pop one more scene, the one underneath.
    // Before downloadEnd() there is no container to shrink.
    if (m_closing || !m_container)
        return;
    m_closing = true;
    // The pop waits for the end of the sequence, so the shrinking is seen in full.
    m_container->runAction(engine::Sequence::create(engine::ScaleTo::create(kOpenSeconds, 0),
        engine::CallFunc::create([] { director()->popScene(); })));
}

engine::Node* ChatImgScaleScene::makeRow(std::size_t row)
{
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(m_rows.cellSize);
    float x = m_rows.leftMargin;
    // With 4 to a row and 9 items, row 2 starts at index 8 and the upper bound stops it after that
    // one thumbnail.
    const std::size_t first = row * m_rows.perRow;
    for (std::size_t i = first; i < std::min(first + m_rows.perRow, m_items.size()); ++i) {
        const EquipmentBase* item = m_items[i].get();
        engine::Sprite* thumb = Thum::makeEquipThum(item->getImgId(), item->getEquipKind(), item->getAttrId(),
            item->getRareId(), item->getKind(), 0, m_subKinds[i]);
        // A missing thumbnail leaves x as it is, so the next one closes up to its neighbour.
        if (!thumb)
            continue;
        thumb->setScale(kUnitScale);
        const float width = thumb->getContentSize().width * kUnitScale;
        thumb->setPosition(x + width / 2, m_rows.cellSize.height / 2);
        cell->addChild(thumb);
        x += width;
    }
    return cell;
}
