/*
 * Builds the check popup around one layout: it copies the guardian's values, builds three detail
 * pages once, stacks them in one holder and lets the tabs switch which is visible. The two evolve
 * buttons differ by one flag, which travels from EvolveReady() through the confirmation popup into
 * the request of sendEvolve(). That confirmation is pushed as a scene of its own, so this one
 * stays below it and gets the request's answer. On success updateSuccess() hands the copied values
 * to the animation scene; on error the sending flag drops and "はい" works again.
 */
#include "guardian/screens/GuardianEvolveCheckScene.h"

#include "avatar/data/UserAvatar.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianEvolveUpdateController.h"
#include "guardian/screens/GuardianEvolveAnimScene.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/Item.h"

#include "ui/FlexibleLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>
#include <utility>

namespace {

using engine::layout::getChildByTagPath;

// The tags are a path from root downwards, as in { 410, 412 }: node 412 below node 410. A null
// root, a missing node or one that is no Text leaves the layout as it is.
void setText(engine::Node* root, std::initializer_list<int> tags, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(root ? getChildByTagPath(root, tags) : nullptr))
        label->setString(text);
}

// The node's anchor point lands on the middle of the holder, so a node looks centred only with an
// anchor of (0.5, 0.5); the pages and the gold row set theirs before they come here. With a null
// holder the node gets no parent.
void putCentred(engine::Node* holder, engine::Node* node)
{
    if (!holder || !node)
        return;
    node->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(node);
}

engine::Label* label(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
}

// The values of one guardian on a panel of the values page.
void fillParam(engine::Node* panel, const BaseGuardian& guardian)
{
    setText(panel, { 410, 412 }, guardian.getGuardianName());
    setText(panel, { 395, 397 }, std::to_string(guardian.getLv()) + "/" + std::to_string(guardian.getLvMax()));
    setText(panel, { 398, 400 }, std::to_string(guardian.getAtk()));
    setText(panel, { 401, 403 }, std::to_string(guardian.getHp()));
    setText(panel, { 404, 406 }, std::to_string(guardian.getSp()));
    setText(panel, { 407, 409 }, GuardianOperation::getParsonalityName(guardian.getPersonalityId()));
}

// Ties a slot number of the guardian's skill map to layout tags: group is a child of the panel,
// name and icon lie below that group. The tags follow no formula (slot 4 uses 773 to 775, between
// 810 and 811), so they have to be kept in step with the layout by hand.
struct SkillSlot {
    std::uint32_t slot;
    int group;
    int name;
    int icon;
};
constexpr std::array<SkillSlot, 5> kSkillSlots { { { 1, 802, 804, 803 }, { 2, 805, 807, 806 }, { 3, 808, 810, 809 },
    { 4, 773, 775, 774 }, { 5, 811, 813, 812 } } };

// Null when the slot has no entry. The pointer is borrowed from the guardian's map and must not
// outlive that entry.
GuardianSkillBase* skillOf(const BaseGuardian& guardian, std::uint32_t slot)
{
    const auto found = guardian.getSkill().find(slot);
    return found == guardian.getSkill().end() ? nullptr : found->second.get();
}

// Slots 1 to 4 of the panel's own guardian; slot 5, starred, is the
// guardian's before the evolution on both panels.
void fillSkills(engine::Node* panel, const BaseGuardian& own, const BaseGuardian& target)
{
    if (!panel)
        return;
    for (const SkillSlot& slot : kSkillSlots) {
        GuardianSkillBase* skill = skillOf(slot.slot == 5 ? target : own, slot.slot);
        // An entry with skill id 0 counts as an empty slot, just like a missing entry: the name
        // reads "なし" and the icon keeps the texture from the layout.
        const bool has = skill && skill->getSkillId() != 0;
        setText(panel, { slot.group, slot.name }, has ? skill->getSkillName() : "なし");
        auto* icon = dynamic_cast<engine::Sprite*>(getChildByTagPath(panel, { slot.group, slot.icon }));
        if (!icon)
            continue;
        if (has)
            icon->setTexture(skill->getSkillIconName());
        // The star marks the slot itself and so appears even if the slot is empty. It is a child
        // of the icon, centred on its upper left corner when the sprite has the usual middle
        // anchor.
        if (slot.slot == 5) {
            engine::Sprite* star = Layout::createSpriteOrEmpty(GuardianEvolveCheckScene::kStarIcon);
            star->setPosition(0, icon->getContentSize().height);
            icon->addChild(star);
        }
    }
}

// Without a current avatar the gold counts as 0, so the consume page can still be built.
std::uint32_t avatarGold()
{
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    return avatar ? avatar->getMoney() : 0;
}

} // namespace

// Takes plain values and the material string, no pointer to the guardian, because the scene that
// owns the copy goes away when the animation replaces it. The personality id is narrowed to eight
// bits and has to lie within -128 to 127 to survive.
GuardianEvolveAnimSceneData GuardianEvolveAnimSceneData::from(const BaseGuardian& before)
{
    GuardianEvolveAnimSceneData data;
    data.imgId = static_cast<std::int32_t>(before.getImgId());
    data.tribeId = before.getTribeId();
    data.lvMax = before.getLvMax();
    data.atk = before.getAtk();
    data.hp = before.getHp();
    data.sp = before.getSp();
    data.evolutionMaterial = before.getEvolutionMaterialString();
    data.personalityId = static_cast<std::int8_t>(before.getPersonalityId());
    return data;
}

MyScene* GuardianEvolveCheckScene::scene(UserGuardian* target, BaseGuardian* evolved, std::function<void()> onUpdated)
{
    auto* layer = new GuardianEvolveCheckScene();
    return namedSceneOver(layer, layer->init(target, evolved, std::move(onUpdated)), "GuardianEvolveCheckScene");
}

GuardianEvolveCheckScene* GuardianEvolveCheckScene::create(
    UserGuardian* target, BaseGuardian* evolved, std::function<void()> onUpdated)
{
    auto* layer = new GuardianEvolveCheckScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(target, evolved, std::move(onUpdated)));
}

// The evolved form is read while the pages are built and not kept; the target is held by m_target,
// since the confirmation and the request need it later.
bool GuardianEvolveCheckScene::init(UserGuardian* target, BaseGuardian* evolved, std::function<void()> onUpdated)
{
    if (!target || !evolved)
        return false;
    m_target = target;
    m_targetUid = target->getUId();
    m_onUpdated = std::move(onUpdated);
    // This copy has to be made here, before an evolution can be sent: updateSuccess() reads the
    // old values from it and not from m_target.
    m_before = BaseGuardian::create(target);
    m_layout = engine::layout::createNode(kLayout);
    if (!m_before || !m_layout)
        return false;
    PopupBase* popup = PopupBase::createWithNode(
        m_layout, "確認", "", nullptr, "", nullptr, "閉じる", [this](engine::Ref* sender) { returnScene(sender); });
    if (!popup || !PopupBaseScene::init(popup))
        return false;
    // m_before is a raw pointer; being a child of the scene is what keeps it alive until
    // updateSuccess() reads it.
    addChild(m_before);
    putCentred(getChildByTagPath(m_layout, { 413, 561 }), target->createThumSimple());
    putCentred(getChildByTagPath(m_layout, { 558, 563 }), evolved->createThumSimple());
    engine::Node* holder = getChildByTagPath(m_layout, { 565 });
    // A page whose layout fails to load is stored as null. The loops here and in setDetail() skip
    // it, and the other pages still work.
    m_pages = { { Param, makeParamPage(evolved) }, { Skill, makeSkillPage(evolved) }, { Consume, makeConsumePage() } };
    for (auto& [tag, page] : m_pages) {
        if (page && holder)
            putCentred(holder, page);
    }
    const std::array<std::pair<DetailTag, int>, 3> tabs { { { Param, 421 }, { Skill, 564 }, { Consume, 422 } } };
    for (const auto& [tag, nodeTag] : tabs) {
        engine::Node* tab = getChildByTagPath(m_layout, { nodeTag });
        m_tabs[tag] = tab;
        if (auto* button = dynamic_cast<engine::ui::Button*>(tab)) {
            button->setPressedActionEnabled(true);
            // A plain copy, because a structured binding cannot be captured by a lambda in C++17;
            // keep further down is there for the same reason.
            const DetailTag chosen = tag;
            TouchWidget::addTouchWidget(
                button, [this, chosen](engine::ui::Widget*) { setDetail(chosen); }, nullptr, nullptr, TouchSe::Select);
        }
    }
    // Has to come after the pages and tabs are stored: until then all pages are visible on top of
    // each other and no tab has a frame.
    setDetail(Param);
    // Both buttons open the same confirmation; tag 566 passes false (new look), tag 723 passes
    // true (current look stays).
    for (const auto& [nodeTag, stay] : { std::pair { kNormalButtonTag, false }, std::pair { kStayButtonTag, true } }) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(getChildByTagPath(m_layout, { nodeTag }))) {
            button->setPressedActionEnabled(true);
            const bool keep = stay;
            TouchWidget::addTouchWidget(
                button, [this, keep](engine::ui::Widget*) { EvolveReady(keep); }, nullptr, nullptr, TouchSe::Select);
        }
    }
    return true;
}

// Null stands both for an unknown tag and for a page whose layout did not load.
engine::Node* GuardianEvolveCheckScene::getPage(DetailTag tag) const
{
    const auto found = m_pages.find(tag);
    return found == m_pages.end() ? nullptr : found->second;
}

engine::Node* GuardianEvolveCheckScene::makeParamPage(BaseGuardian* evolved) const
{
    engine::Node* page = engine::layout::createNode(kParamLayout);
    if (!page)
        return nullptr;
    // putCentred() places the anchor point, so without this the page would sit off the middle of
    // its holder.
    page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    fillParam(getChildByTagPath(page, { 788 }), *m_target);
    fillParam(getChildByTagPath(page, { 413 }), *evolved);
    return page;
}

engine::Node* GuardianEvolveCheckScene::makeSkillPage(BaseGuardian* evolved) const
{
    engine::Node* page = engine::layout::createNode(kSkillLayout);
    if (!page)
        return nullptr;
    page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The panel before the evolution shows one guardian throughout, so it is passed twice; the
    // panel after it takes slots 1 to 4 from the evolved form.
    fillSkills(getChildByTagPath(page, { 788 }), *m_target, *m_target);
    fillSkills(getChildByTagPath(page, { 819 }), *evolved, *m_target);
    return page;
}

engine::Node* GuardianEvolveCheckScene::makeConsumePage() const
{
    engine::Node* page = engine::layout::createNode(kConsumeLayout);
    if (!page)
        return nullptr;
    page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const std::uint32_t gold = avatarGold();
    // Computed in signed 64 bits so that too little gold shows as a negative number: 100 held and
    // 300 needed give -200, where unsigned 32-bit arithmetic would wrap to 4294967096.
    const std::int64_t left = static_cast<std::int64_t>(gold) - static_cast<std::int64_t>(m_target->getEvolveGold());
    if (engine::Node* goldHolder = getChildByTagPath(page, { 474 })) {
        // The row is pushed from right to left. With 500 held and 200 needed it reads: icon, 500,
        // arrow, icon, 300. Changing the order of the pushes changes the reading order.
        FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData {});
        const auto text = [](const std::string& value, const std::string& name) {
            engine::Label* made = label(value, 12);
            made->setName(name);
            made->setAnchorPoint(engine::Vec2(0.5f, 0.75f));
            return made;
        };
        FlexibleLayerChildData data;
        data.kind = FlexibleLayerChildData::kHorizontalCenter;
        // The first pushed ends on the right.
        row->nodePush(text(std::to_string(left), "goldLeft"), data, true);
        row->nodePush(Layout::createSpriteOrEmpty(kGoldIcon), data);
        FlexibleLayerChildData arrow = data;
        arrow.left = 20;
        row->nodePush(text("→", "arrow"), arrow, true);
        row->nodePush(text(std::to_string(gold), "goldHeld"), data, true);
        row->nodePush(Layout::createSpriteOrEmpty(kGoldIcon), data);
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The row must be placed by its anchor point for putCentred() to centre it.
        row->setIgnoreAnchorPointForPosition(false);
        putCentred(goldHolder, row);
    }
    // Slot tags in the order they are filled, which is not ascending: the first material goes to
    // 486, the second to 478. Materials beyond the eighth are not shown.
    constexpr std::array<int, 8> kSlots { 486, 478, 481, 480, 479, 483, 484, 485 };
    std::size_t at = 0;
    for (const auto& [itemId, count] : m_target->getEvolutionMaterial()) {
        if (at >= kSlots.size())
            break;
        // The index advances before the checks below, so a material without item data or thumbnail
        // leaves its slot empty and the next one does not move up.
        engine::Node* slot = getChildByTagPath(page, { 477, kSlots[at++] });
        const ItemData* item = GlobalItem::getInstance()->getBaseData(itemId);
        engine::Sprite* thumb = item ? Item::getItemThumImg(*item) : nullptr;
        if (!slot || !thumb)
            continue;
        putCentred(slot, thumb);
        // A single piece shows no number. The label is anchored at its right edge, 2 units inside
        // the thumbnail: on one 60 wide it ends at x = 58 and longer counts grow to the left.
        if (count > 1) {
            engine::Label* times = label("×" + std::to_string(count), 12);
            times->setName("count");
            times->enableOutline(engine::Color4B(112, 42, 0, 255), 1);
            times->setAnchorPoint(engine::Vec2(1, 0.5f));
            times->setPosition(thumb->getContentSize().width - 2, 10);
            thumb->addChild(times);
        }
    }
    return page;
}

void GuardianEvolveCheckScene::setDetail(DetailTag tag)
{
    m_detail = tag;
    // The frame is a child of the previously chosen tab. It is removed and the pointer cleared
    // first, so that two tabs are never framed and no stale pointer is left if the new tab turns
    // out to be missing.
    if (m_activeFrame) {
        m_activeFrame->removeFromParent();
        m_activeFrame = nullptr;
    }
    for (auto& [pageTag, page] : m_pages) {
        if (page)
            page->setVisible(pageTag == tag);
    }
    // Asks count() first because operator[] would insert a null entry for an unknown tag.
    engine::Node* tab = m_tabs.count(tag) ? m_tabs[tag] : nullptr;
    if (!tab)
        return;
    m_activeFrame = Layout::makeActiveBtn(tab->getContentSize());
    m_activeFrame->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
    tab->addChild(m_activeFrame);
}

std::string GuardianEvolveCheckScene::questionText(const std::string& name, bool stayImg)
{
    return stayImg ? name + "を\n見た目を変えずに\n進化させます\n本当によろしいですか？"
                   : name + "を\n進化させます\n本当によろしいですか？";
}

// Sends nothing itself; "はい" calls sendEvolve() with the flag captured here. The callback holds a
// bare this, which relies on the check scene staying on the stack beneath the pushed popup.
void GuardianEvolveCheckScene::EvolveReady(bool stayImg)
{
    engine::Label* question = label(questionText(m_target->getGuardianName(), stayImg), 18);
    question->setName("question");
    question->setHorizontalAlignment(engine::TextHAlignment::Center);
    engine::Label* warning = label("一度進化させたペルモを\n元に戻すことはできません", 12);
    warning->setName("warning");
    warning->setHorizontalAlignment(engine::TextHAlignment::Center);
    warning->setTextColor(engine::Color4B(255, 255, 0, 255));
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    FlexibleLayerChildData top;
    top.kind = FlexibleLayerChildData::kVerticalCenter;
    top.top = 20;
    top.bottom = 10;
    column->nodePush(question, top);
    FlexibleLayerChildData below;
    below.kind = FlexibleLayerChildData::kVerticalCenter;
    column->nodePush(warning, below);
    // Pops the confirmation alone and so returns to the check; the Android back key does the same.
    const auto no = [](engine::Ref*) { engine::Director::getInstance()->popScene(); };
    PopupBase* popup = PopupBase::createWithNode(column, "確認", "はい", [this, stayImg](engine::Ref*) { sendEvolve(stayImg); },
        "いいえ", no, "", nullptr);
    if (!popup)
        return;
    MyScene* scene = PopupBaseScene::scene(popup, nullptr);
    if (!scene)
        return;
    scene->setName("GuardianEvolveConfirm");
    KeyBoardBase* back = KeyBoardBase::create(0);
    back->setCallBackAndroidBackKey([] { engine::Director::getInstance()->popScene(); });
    scene->addChild(back);
    engine::Director::getInstance()->pushScene(scene);
}

// The request is fully set up and attached before connect(), so both callbacks are in place
// whenever the answer comes. It hangs on this scene and not on the confirmation popup, and its
// callbacks point back to this scene.
void GuardianEvolveCheckScene::sendEvolve(bool stayImg)
{
    // One evolution per popup: a second "はい" while the first is on its way
    // sends nothing.
    if (m_sending)
        return;
    m_sending = true;
    GuardianEvolveUpdateController* request = GuardianEvolveUpdateController::create();
    request->setTarget(m_target.get());
    request->setStayImgFlg(stayImg);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { updateSuccess(); });
    // After an error the flag is lowered, so the same popup can send again.
    request->setOnErr([this] { m_sending = false; });
    addChild(request, kRequestTag);
    request->connect();
}

// The sender is disabled before the pop so that a second tap on it cannot pop another scene from
// the stack. It may be a TouchNode or a widget; for another kind or null the scene is popped
// without disabling anything.
void GuardianEvolveCheckScene::returnScene(engine::Ref* sender)
{
    if (auto* touch = dynamic_cast<TouchNode*>(sender))
        touch->setEnabled(false);
    else if (auto* widget = dynamic_cast<engine::ui::Widget*>(sender))
        widget->setTouchEnabled(false);
    engine::Director::getInstance()->popScene();
}

// Uses the uid stored by init() to name the guardian, while the figures come from the copy made
// before the evolution.
void GuardianEvolveCheckScene::updateSuccess()
{
    const GuardianEvolveAnimSceneData data = GuardianEvolveAnimSceneData::from(*m_before);
    if (MyScene* next = GuardianEvolveAnimScene::scene(m_targetUid, data))
        engine::Director::getInstance()->replaceRootScene(next);
}
