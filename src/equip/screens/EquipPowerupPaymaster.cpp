/*
 * Builds the confirmation popup from a layout file, fills its tagged places with the outcome a
 * local selection predicts, and turns the player's choice into one number written through the
 * caller's pointer. The owned-equipment manager is made early in init, because the preview, the
 * thumbnails, the rarity check and the detail pager all look records up in it by uid. Confirming
 * either closes with 1 or, for a rare material, pushes a second popup and reads its answer in a
 * scheduled step. Both popups end in a guarded close, so the first answer stands.
 */
#include "equip/screens/EquipPowerupPaymaster.h"

#include "equip/data/EquipPowerupSelection.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipScreenParts.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "reward/screens/ItemDetailListView.h"

#include "avatar/data/UserAvatar.h"
#include "core/Debug.h"
#include "core/Str.h"
#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kCaveatText = "R以上の装備が消費素材に含まれています";

engine::Label* text(const std::string& value, const engine::Color3B& colour)
{
    return EquipScreenParts::label(value, 12, colour);
}

// "now→" in white, then "next(+rise)" in sky blue, from (58, 2.5).
void comparison(engine::Node* node, std::int64_t now, std::int64_t next)
{
    if (!node)
        return;
    engine::Label* left = text(std::to_string(now) + "→", NamedColor::WHITE);
    left->setAnchorPoint({ 0, 0 });
    left->setPosition(58, 2.5f);
    node->addChild(left);
    engine::Label* right = text(std::to_string(next) + "(+" + std::to_string(next - now) + ")", NamedColor::SKYBLUE);
    right->setName("after");
    right->setAnchorPoint({ 0, 0 });
    // The second label starts where the first one ends, whatever its number of digits. For 10 and
    // 15 the two read "10→" and "15(+5)"; an unchanged 10 still shows "10(+0)".
    right->setPosition(58 + left->getContentSize().width, 2.5f);
    node->addChild(right);
}

void rightText(engine::Node* node, const std::string& value)
{
    if (!node)
        return;
    engine::Label* label = text(value, NamedColor::WHITE);
    label->setAnchorPoint({ 1, 0 });
    // Anchored at its right edge, 3 inside the place, so longer amounts grow to the left.
    label->setPosition(node->getContentSize().width - 3, 2.5f);
    node->addChild(label);
}

engine::Sprite* thumbOf(const UserEquipment& item)
{
    return Thum::makeEquipThum(
        item.getImgId(), item.getEquipKind(), item.getAttrId(), item.getRareId(), item.getKind(), item.getLv(), 0);
}

// Connects a button of the layout by its name. A name that is missing or is not a widget is passed
// over silently, so a renamed button in the layout leaves the popup open but without that action.
void wireButton(engine::Node* root, const char* name, TouchSe se, std::function<void()> action)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(engine::layout::findNodeByName(root, name));
    if (!button)
        return;
    if (auto* pressable = dynamic_cast<engine::ui::Button*>(button))
        pressable->setPressedActionEnabled(true);
    TouchWidget::addTouchWidget(button, [action = std::move(action)](engine::ui::Widget*) { action(); }, nullptr, nullptr, se);
}

} // namespace

MyScene* EquipPowerupPaymaster::scene(engine::Node* below, std::uint32_t baseUid,
    const std::vector<std::uint32_t>& materials, std::int32_t gold, std::uint32_t* answer, std::uint8_t breaks,
    const std::string& notes)
{
    return sceneOf(new EquipPowerupPaymaster(), "EquipPowerupPaymaster", below, baseUid, materials, gold, answer, breaks, notes);
}

// Shared by scene() and by subclasses, which hand in their own new layer. The layer must be fresh
// and not yet initialised, as init and the autorelease both happen here.
MyScene* EquipPowerupPaymaster::sceneOf(EquipPowerupPaymaster* layer, const char* name, engine::Node* below,
    std::uint32_t baseUid, const std::vector<std::uint32_t>& materials, std::int32_t gold, std::uint32_t* answer,
    std::uint8_t breaks, const std::string& notes)
{
    // The picture of the screen below is optional; without a node the popup gets no backdrop.
    engine::RenderTexture* backdrop = below ? getSceneRender(below) : nullptr;
    const bool ready = layer->init(baseUid, materials, gold, answer, breaks, notes);
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, ready), backdrop, kSceneTag);
    if (scene)
        scene->setName(name);
    return scene;
}

bool EquipPowerupPaymaster::init(std::uint32_t baseUid, const std::vector<std::uint32_t>& materials,
    std::int32_t gold, std::uint32_t* answer, std::uint8_t breaks, const std::string& notes)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The answer is written only when the popup closes, long after this call, so the caller's
    // variable must outlive the popup. A null pointer is allowed and drops the answer.
    m_answer = answer;
    m_baseUid = baseUid;
    m_materials = materials;
    engine::Node* root = engine::layout::createNode(kLayout);
    if (!root)
        return false;
    root->setAnchorPoint({ 0.5f, 0.5f });
    root->setIgnoreAnchorPointForPosition(false);
    setFrame(root, visibleCentre());
    m_content = engine::layout::findNodeByName(root, "base_popup");
    // The tagged places below are all children of this node, so nothing can be filled without it.
    if (!m_content)
        return false;
    wireButton(root, "yButton", TouchSe::Yes, [this] { selectConfirm(nullptr); });
    wireButton(root, "nButton", TouchSe::No, [this] { returnScene(); });
    // Kept in a member because the taps after init look up records in it too. It must exist before
    // fillPreview and the material loop.
    m_owned = UserEquipmentManager::createWithNowAvatar();
    fillPreview(breaks);
    if (engine::Node* node = m_content->getChildByTag(5)) {
        engine::Label* label = EquipScreenParts::label(notes, 12, NamedColor::YELLOW);
        label->setName("notes");
        // Notes can run over several lines; the reduced line height packs them closer inside their
        // box.
        label->setLineHeight(label->getLineHeight() * 0.6f);
        label->setAnchorPoint({ 0, 1 });
        label->setPosition(3, node->getContentSize().height - 3);
        node->addChild(label);
    }
    rightText(m_content->getChildByTag(6), std::to_string(gold));
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // Without an avatar the money is shown as 0 instead of failing the popup.
    rightText(m_content->getChildByTag(7), std::to_string(avatar ? avatar->getMoney() : 0));
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        // Material i goes to the place tagged 100 + i, so the third one goes to 102. A material
        // without a place or a usable record gets no thumbnail, but it stays in m_materials and so
        // in what the preview is asked about.
        engine::Node* place = m_content->getChildByTag(kMaterialTag + static_cast<int>(i));
        UserEquipment* item = m_owned ? m_owned->getData(m_materials[i]) : nullptr;
        engine::Sprite* thumb = place && item && item->getUId() != 0 ? thumbOf(*item) : nullptr;
        if (!thumb)
            continue;
        thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
        place->addChild(thumb);
        if (TouchNode* touch = TouchNode::addTouchNode(
                thumb, [this](engine::Ref* sender) { selectMaterial(sender); }, nullptr, nullptr, nullptr, nullptr,
                nullptr, TouchSe::None)) {
            touch->setScaleFlg(false, 0, 1);
            // The thumbnail carries its material index, which selectMaterial reads back to tell
            // the pager which one was tapped.
            touch->setValue(engine::Value(static_cast<int>(i)));
        }
    }
    if (KeyBoardBase* keys = KeyBoardBase::create(0)) {
        // The back key takes the same path as the "no" button and therefore answers 0.
        keys->setCallBackAndroidBackKey([this] { returnScene(); });
        addChild(keys);
    }
    return true;
}

// Rebuilds the choice in a local selection from the uids and asks it for the outcome, so the
// numbers come from the selection's own preview and not from a second formula here. If the base
// cannot be found, the name, thumbnail, values and bars stay empty while the popup itself still
// opens.
void EquipPowerupPaymaster::fillPreview(std::uint8_t breaks)
{
    EquipPowerupSelection selection;
    selection.setSources(m_owned.get(), nullptr, {});
    selection.setBase(static_cast<std::int32_t>(m_baseUid));
    for (std::uint32_t uid : m_materials)
        selection.addMaterial(uid);
    UserEquipment* base = selection.getBase();
    if (!base)
        return;
    const EquipPowerupPreview preview = selection.preview(breaks);
    if (engine::Node* name = m_content->getChildByTag(0)) {
        engine::Label* label = text(base->getEquipmentName(), NamedColor::WHITE);
        label->setPosition(name->getContentSize().width / 2, name->getContentSize().height - 16);
        name->addChild(label);
    }
    if (engine::Node* place = m_content->getChildByTag(1)) {
        if (engine::Sprite* thumb = thumbOf(*base)) {
            thumb->setPosition(place->getContentSize().width / 2, place->getContentSize().height / 2);
            place->addChild(thumb);
        }
    }
    comparison(m_content->getChildByTag(2), base->getLv(), preview.level);
    comparison(m_content->getChildByTag(3), base->getAtk(), preview.atk);
    comparison(m_content->getChildByTag(4), base->getDef(), preview.def);
    if (engine::Node* level = m_content->getChildByTag(2)) {
        const float width = level->getContentSize().width + 2.5f;
        // The left end of the bar is the level place's left edge less 1, and its height is the top
        // edge plus 2.5, whatever the anchor. With anchor x 0.5, width 100 and position x 60, the
        // edge is at 10 and the bar starts at 9 with a length of 102.5.
        const engine::Vec2 at(level->getPositionX() - level->getAnchorPoint().x * level->getContentSize().width - 1,
            level->getPositionY() + (1 - level->getAnchorPoint().y) * level->getContentSize().height + 2.5f);
        engine::Scale9Sprite* grey = Layout::makeBarGry(engine::Size(width, 3));
        grey->setAnchorPoint({ 0, 0.5f });
        grey->setPosition(at);
        m_content->addChild(grey);
        if (preview.totalExp != 0) {
            // The ratio is the part still missing, so it is taken off the full length: with width
            // 100 and ratio 0.25 the green bar is 75 long. It lies on the grey one through its
            // higher z order.
            engine::Scale9Sprite* green = Layout::makeBarGreen(engine::Size(width - width * preview.ratio, 3));
            green->setName("exp_green");
            green->setAnchorPoint({ 0, 0.5f });
            green->setPosition(at);
            m_content->addChild(green, 1);
        }
    }
    if (Debug::getInstance()->getDebugUserFlg()) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::Label* label = EquipScreenParts::label("今の経験値は\n" + std::to_string(base->getExp()) + "\nもらえる経験値は\n"
                + std::to_string(preview.totalExp - base->getExp()),
            30, NamedColor::WHITE);
        label->setName("debug_exp");
        label->setLineHeight(label->getLineHeight() * 0.6f);
        label->setOpacity(200);
        label->setPosition(visible.width / 2, visible.height / 2 - 60);
        addChild(label, 1000);
    }
}

// Ends the popup with the given answer, once. The flag is set first, so a second tap or the back
// key can neither overwrite the answer nor pop another scene.
void EquipPowerupPaymaster::close(std::uint32_t answer)
{
    if (m_closed)
        return;
    m_closed = true;
    // The answer is stored before the pop, so it is already in place when the screen below
    // continues.
    if (m_answer)
        *m_answer = answer;
    popOnce(nullptr);
}

void EquipPowerupPaymaster::returnScene() { close(0); }

void EquipPowerupPaymaster::nextScene() { close(1); }

// Looks for the first material at or above the rarity threshold; one is enough to ask, so several
// rare ones still bring a single question. If the threshold were 3, materials of rarity 1 and 2
// would go straight on, while 2 and 4 would ask. Materials without a usable record are skipped.
void EquipPowerupPaymaster::selectConfirm(engine::Ref*)
{
    if (m_closed)
        return;
    const std::uint8_t rare = DefineUtil::getDefine().DEF_RARE_R;
    for (std::uint32_t uid : m_materials) {
        UserEquipment* item = m_owned ? m_owned->getData(uid) : nullptr;
        if (!item || item->getUId() == 0 || item->getRareId() < rare)
            continue;
        // Reset before each question, so an answer from an earlier one cannot count. It is a
        // member because the second popup writes to it after this function has returned.
        m_caveatAnswer = 0;
        EquipScreenParts::push(EquipPowerupCaveatScene::scene(kCaveatText, &m_caveatAnswer));
        // The answer is not known yet when push returns, so the decision is left to a scheduled
        // step; calling branchCaveat directly here would read the 0 just set.
        scheduleOnce([this](float) { branchCaveat(); }, 0, "caveat_branch");
        return;
    }
    nextScene();
}

// A yes goes through the virtual nextScene, so a subclass's own way on is kept. A no calls close
// directly and does not pass through an override of returnScene.
void EquipPowerupPaymaster::branchCaveat()
{
    if (m_caveatAnswer != 0)
        nextScene();
    else
        close(0);
}

// Opens the detail pager over the materials. The index is held by the touch node attached to the
// thumbnail, not by the thumbnail itself, hence the lookup by name.
void EquipPowerupPaymaster::selectMaterial(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    TouchNode* touch = node ? dynamic_cast<TouchNode*>(node->getChildByName(TouchNode::kName)) : nullptr;
    if (!touch || !m_owned)
        return;
    ItemDetailListView::Pages pages;
    // At most 255 pages are made, for the indices 0 to 254.
    for (std::size_t i = 0; i < m_materials.size() && i < 255; ++i) {
        UserEquipment* item = m_owned->getData(m_materials[i]);
        if (item && item->getUId() != 0)
            pages.push_back(EquipmentDetailPart::create(static_cast<std::uint32_t>(i), item));
    }
    if (!pages.empty())
        EquipScreenParts::push(ItemDetailListView::scene(
            pages, static_cast<std::uint32_t>(touch->getValue().asInt()), nullptr, false, false, 0));
}

MyScene* EquipPowerupCaveatScene::scene(const std::string& text, std::uint8_t* answer)
{
    auto* layer = new EquipPowerupCaveatScene();
    return namedSceneOver(layer, layer->init(text, answer), "EquipPowerupCaveatScene");
}

// Puts the question under the given text and builds a yes/no frame around it. The answer pointer
// follows the same rule as in the first popup: it must live until this one closes, or be null.
bool EquipPowerupCaveatScene::init(const std::string& text, std::uint8_t* answer)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_answer = answer;
    engine::Label* label = makeText(text + "\n「本当によろしいですか？」", 12);
    label->setName("text");
    Str::bracketsConversion(label, "「", "」");
    FlexibleLayerData data;
    data.top = 2;
    data.bottom = 2;
    data.left = 10;
    data.right = 10;
    FlexibleLayer* stack = FlexibleLayer::create(data);
    if (!stack)
        return false;
    stack->nodePush(label, FlexibleLayerChildData {});
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 0), " 確認 ", "はい",
        [this](engine::Ref*) { callbackExec(); }, "いいえ", [this](engine::Ref*) { callBackCancel(); }, "", nullptr);
    engine::Node* base = nullptr;
    // The text is placed on the node that setCentredFrame hands back through base, so init also
    // fails when there is none.
    if (!setCentredFrame(frame, base) || !base)
        return false;
    stack->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 15);
    base->addChild(stack);
    return true;
}

// The same one-time close as in the first popup, with a one-byte answer; only this popup is popped
// here, and branchCaveat then closes the one below.
void EquipPowerupCaveatScene::close(std::uint8_t answer)
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_answer)
        *m_answer = answer;
    popOnce(nullptr);
}

void EquipPowerupCaveatScene::callbackExec() { close(1); }

void EquipPowerupCaveatScene::callBackCancel() { close(0); }
