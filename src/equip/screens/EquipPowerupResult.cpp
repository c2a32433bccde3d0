/*
 * Compares the base item's state before the power-up with its record in a newly created equipment
 * manager and shows the differences in one popup. init finds the record, derives the notes, then
 * stacks the blocks from top to bottom; the awakening and skill panels are added only when those
 * values changed. The small static helpers turn a before and after pair into text, so the wording
 * can be worked out without any node. Closing does not pop back but replaces the scene with a new
 * power-up screen.
 */
#include "equip/screens/EquipPowerupResult.h"

#include "equip/data/EquipmentExpTable.h"
#include "equip/data/SkillBase.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipPowerupScene.h"
#include "equip/screens/EquipScreenParts.h"

#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

// The shared width of the name plate, the item block, the panels and the notes box, so they line
// up in the stack.
constexpr float kWidth = 260;

engine::Label* text(const std::string& value, float size, const engine::Color3B& colour)
{
    return EquipScreenParts::label(value, size, colour);
}

std::string pair(std::uint32_t level, std::uint32_t maximum) { return std::to_string(level) + "/" + std::to_string(maximum); }

// "before→" in white and "after(+difference)" in sky blue, side by side;
// the value alone in white when unchanged.
void changeLine(engine::Node* bar, std::int64_t before, std::int64_t after)
{
    std::vector<engine::Label*> parts;
    if (before == after) {
        parts.push_back(text(std::to_string(after), 12, NamedColor::WHITE));
    } else {
        parts.push_back(text(std::to_string(before) + "→", 12, NamedColor::WHITE));
        parts.push_back(text(std::to_string(after) + "(+" + std::to_string(after - before) + ")", 12, NamedColor::SKYBLUE));
    }
    // The texts start at 40, to the right of the caption picture, and each next one follows the
    // width of the last plus 1. The height 9 is the middle of the 18 high bar. A rise from 120 to
    // 135 reads "120→" and "135(+15)".
    float x = 40;
    for (engine::Label* part : parts) {
        part->setAnchorPoint({ 0, 0.5f });
        part->setPosition(x, 9);
        bar->addChild(part);
        x += part->getContentSize().width + 1;
    }
}

// A slanted bar with its caption picture at the left; a picture that cannot be made leaves the bar
// usable, only without a caption.
engine::Node* captionBar(const char* caption)
{
    engine::Scale9Sprite* bar = Layout::makeSlantBase(engine::Size(190, 18));
    if (engine::Sprite* image = Layout::createSpriteOrEmpty(caption)) {
        image->setAnchorPoint({ 0, 0.5f });
        image->setPosition(3, 9);
        bar->addChild(image);
    }
    return bar;
}

// True when at least one of the four awakening values differs. The note and the panel both ask
// here, so they appear together or not at all.
bool awakeningChanged(const EquipPowerupBeforeBaseData& before, const UserEquipment& after)
{
    return after.getAwakeningAtk() != before.awakeningAtk || after.getAwakeningDef() != before.awakeningDef
        || after.getAwakeningHp() != before.awakeningHp || after.getAwakeningSp() != before.awakeningSp;
}

} // namespace

// Makes the popup over a picture of the given node; without a node it has no backdrop. The layer
// is initialised before it is handed on, because an item that cannot be found makes init fail.
MyScene* EquipPowerupResult::scene(engine::Node* below, const EquipPowerupBeforeBaseData& before)
{
    engine::RenderTexture* backdrop = below ? getSceneRender(below) : nullptr;
    auto* layer = new EquipPowerupResult();
    const bool ready = layer->init(before);
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, ready), backdrop, kSceneTag);
    if (scene)
        scene->setName("EquipPowerupResult");
    return scene;
}

// One text when neither the level nor its maximum moved, otherwise two; itemBlock relies on that
// count to choose the colours. From 10/40 to 15/40 gives "10/40→" and "15/40(+5)". If only the
// maximum rises, from 40/40 to 40/50, the second text is "40/50" without a rise.
std::vector<std::string> EquipPowerupResult::levelLine(const EquipPowerupBeforeBaseData& before, const UserEquipment& after)
{
    if (before.lv == after.getLv() && before.lvMax == after.getLvMax())
        return { pair(after.getLv(), after.getLvMax()) };
    std::string next = pair(after.getLv(), after.getLvMax());
    if (after.getLv() > before.lv)
        next += "(+" + std::to_string(after.getLv() - before.lv) + ")";
    return { pair(before.lv, before.lvMax) + "→", next };
}

// Gives at most three notes, in the fixed order limit break, awakening, skill level. An empty list
// means that none of these happened, as with a power-up that only raised the level.
std::vector<std::string> EquipPowerupResult::notesFor(const EquipPowerupBeforeBaseData& before, const UserEquipment& after)
{
    std::vector<std::string> notes;
    const std::uint8_t step = DefineUtil::getDefine().DEF_EXCEED_NUM;
    // The number of limit breaks is worked back from the rise of the maximum level: from 40 to 50
    // with a step of 5 makes 2. The check for a step of 0 avoids a division by zero and leaves the
    // note out.
    if (after.getLvMax() > before.lvMax && step != 0)
        notes.push_back("・" + std::to_string((after.getLvMax() - before.lvMax) / step) + "回限界突破しました Lv上限"
            + std::to_string(before.lvMax) + "→" + std::to_string(after.getLvMax()));
    if (awakeningChanged(before, after))
        notes.push_back("・覚醒しました");
    if (after.getSkillLv() > before.skillLv)
        notes.push_back("・スキルレベルがアップしました Lv" + std::to_string(before.skillLv) + "→"
            + std::to_string(after.getSkillLv()));
    return notes;
}

bool EquipPowerupResult::init(const EquipPowerupBeforeBaseData& before)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The manager is held only for the length of init, so the record taken from it must not be
    // kept in a member; the blocks turn what they need into texts and pictures at once.
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
    UserEquipment* after = owned ? owned->getData(before.uid) : nullptr;
    // The store answers an empty record for a uid it does not hold.
    if (!after || before.uid == 0 || after->getUId() != before.uid)
        return false;
    // Must come before notesBox, which reads the notes from the member.
    m_notes = notesFor(before, *after);
    FlexibleLayerData data;
    data.top = 4;
    data.bottom = 4;
    FlexibleLayer* stack = FlexibleLayer::create(data);
    if (!stack)
        return false;
    // Kept so that partNames can list the blocks later.
    m_stack = stack;
    engine::Scale9Sprite* plate = Layout::makeLightBrownBase(engine::Size(kWidth, 22));
    plate->setName("name_plate");
    engine::Label* name = text(after->getEquipmentName(), 12, NamedColor::WHITE);
    name->setPosition(kWidth / 2, 11);
    plate->addChild(name);
    stack->nodePush(plate, FlexibleLayerChildData {});
    stack->nodePush(itemBlock(before, *after), FlexibleLayerChildData {});
    // The order of the pushes is the order of the blocks in the popup. The optional panels sit
    // between the item and the notes, and the stack closes up when they are left out.
    if (awakeningChanged(before, *after))
        stack->nodePush(awakeningPanel(before, *after), FlexibleLayerChildData {});
    if (after->getSkillLv() > before.skillLv)
        stack->nodePush(skillPanel(before, *after), FlexibleLayerChildData {});
    stack->nodePush(notesBox(), FlexibleLayerChildData {});
    PopupBase* frame = PopupBase::createWithNode(
        stack, "強化結果", "閉じる", [this](engine::Ref* sender) { selectConfirm(sender); }, "", nullptr, "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    return true;
}

// Names of the stack's direct children in their order, which tells which optional panels were
// added. Children without a name are left out, and the list is empty if init stopped before the
// stack was made.
std::vector<std::string> EquipPowerupResult::partNames() const
{
    std::vector<std::string> names;
    if (!m_stack)
        return names;
    for (engine::Node* child : m_stack->getChildren())
        if (!child->getName().empty())
            names.push_back(child->getName());
    return names;
}

// The item's picture at the left and, beside it, the experience bar over the level, attack and
// defence lines. The frame is 64 wide around x 34 and ends at 66, so everything else starts at 70.
engine::Node* EquipPowerupResult::itemBlock(const EquipPowerupBeforeBaseData& before, UserEquipment& after)
{
    engine::Node* block = engine::Node::create();
    block->setName("item_block");
    block->setContentSize(engine::Size(kWidth, 72));
    engine::Scale9Sprite* frame = Layout::makeLightBrownBase(engine::Size(64, 64));
    frame->setPosition(34, 36);
    block->addChild(frame);
    if (engine::Sprite* thumb = Thum::makeEquipThum(after.getImgId(), after.getEquipKind(), after.getAttrId(),
            after.getRareId(), after.getKind(), after.getLv(), 0)) {
        thumb->setPosition(32, 32);
        frame->addChild(thumb);
    }
    engine::Scale9Sprite* grey = Layout::makeBarGry(engine::Size(190, 3));
    grey->setAnchorPoint({ 0, 0.5f });
    grey->setPosition(70, 68);
    block->addChild(grey);
    // Without experience only the grey bar is drawn. The ratio is the part still missing to the
    // next level, so 0.4 leaves 190 - 76 = 114 of green.
    if (after.getExp() != 0) {
        const float ratio = EquipmentExpTableOperation::getExpRatio(
            after.getLv(), after.getLvMax(), after.getExp(), after.getExpTable());
        engine::Scale9Sprite* green = Layout::makeBarGreen(engine::Size(190 - 190 * ratio, 3));
        green->setName("exp_green");
        green->setAnchorPoint({ 0, 0.5f });
        green->setPosition(70, 68);
        block->addChild(green, 1);
    }
    engine::Node* level = captionBar("Parts/Equipment/TextLv.png");
    level->setName("level");
    level->setAnchorPoint({ 0, 0.5f });
    level->setPosition(70, 56);
    block->addChild(level);
    float x = 40;
    const std::vector<std::string> line = levelLine(before, after);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Sky blue marks the new value, which exists only when levelLine gave two texts; a single,
        // unchanged one stays white.
        engine::Label* part = text(line[i], 12, line.size() == 2 && i == 1 ? NamedColor::SKYBLUE : NamedColor::WHITE);
        part->setAnchorPoint({ 0, 0.5f });
        part->setPosition(x, 9);
        level->addChild(part);
        x += part->getContentSize().width + 1;
    }
    engine::Node* attack = captionBar("Parts/Equipment/TextAtk.png");
    attack->setName("attack");
    attack->setAnchorPoint({ 0, 0.5f });
    attack->setPosition(70, 36);
    block->addChild(attack);
    changeLine(attack, before.atk, after.getAtk());
    engine::Node* defence = captionBar("Parts/Equipment/TextDef.png");
    defence->setName("defence");
    defence->setAnchorPoint({ 0, 0.5f });
    defence->setPosition(70, 16);
    block->addChild(defence);
    changeLine(defence, before.def, after.getDef());
    return block;
}

// Shows the gain of all four awakening values, also those that did not change, which read "+0". It
// is called only when at least one of them differs.
engine::Node* EquipPowerupResult::awakeningPanel(const EquipPowerupBeforeBaseData& before, const UserEquipment& after)
{
    engine::Scale9Sprite* panel = Layout::makePopupFrame(engine::Size(kWidth, 65));
    panel->setName("awakening_panel");
    if (engine::Sprite* head = Layout::createSpriteOrEmpty("Parts/Equipment/Strengthening/TextAwakenResultPink.png")) {
        head->setPosition(kWidth / 2, 65);
        panel->addChild(head);
    }
    // The order of the rows decides the place in the grid: attack and defence above, the other two
    // below.
    const std::pair<const char*, std::int32_t> rows[] = {
        { "Parts/General/TextAtkYellow.png", after.getAwakeningAtk() - before.awakeningAtk },
        { "Parts/General/TextDefYellow.png", after.getAwakeningDef() - before.awakeningDef },
        { "Parts/General/TextPhysicalYellow.png", after.getAwakeningHp() - before.awakeningHp },
        { "Parts/General/TextMentalYellow.png", after.getAwakeningSp() - before.awakeningSp },
    };
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Scale9Sprite* box = Layout::makeBlackBase(engine::Size(115, 20));
        // Even indices go to the left column and the first two to the upper row, so index 2 lands
        // at (70, 17). The boxes are 115 wide and cover 12.5 to 127.5 and 132.5 to 247.5, which
        // keeps both columns inside the 260 wide panel.
        box->setPosition(i % 2 == 0 ? 70 : 190, i < 2 ? 40 : 17);
        panel->addChild(box);
        if (engine::Sprite* caption = Layout::createSpriteOrEmpty(rows[i].first)) {
            caption->setAnchorPoint({ 0, 0.5f });
            caption->setPosition(3, 10);
            box->addChild(caption);
        }
        engine::Label* value = text("+" + std::to_string(rows[i].second), 10, NamedColor::WHITE);
        value->setAnchorPoint({ 1, 0.5f });
        value->setPosition(112, 10);
        box->addChild(value);
    }
    return panel;
}

// Names the skill with its old and new level and its description. An item without a skill record
// still gets the panel, with an empty name and description but with the levels.
engine::Node* EquipPowerupResult::skillPanel(const EquipPowerupBeforeBaseData& before, const UserEquipment& after)
{
    engine::Scale9Sprite* panel = Layout::makePopupFrame(engine::Size(kWidth, 79));
    panel->setName("skill_panel");
    if (engine::Sprite* head = Layout::createSpriteOrEmpty("Parts/Equipment/Strengthening/TextSkillYellow.png")) {
        head->setPosition(kWidth / 2, 79);
        panel->addChild(head);
    }
    engine::Scale9Sprite* mount = Layout::makeHalfBase(engine::Size(230, 54));
    mount->setPosition(kWidth / 2, 35);
    panel->addChild(mount);
    const SkillBase* skill = after.getSkill();
    engine::Label* title = text((skill ? skill->getSkillName() : std::string()) + " Lv" + std::to_string(before.skillLv)
            + "→" + std::to_string(after.getSkillLv()),
        10, NamedColor::GREEN);
    title->setAnchorPoint({ 0, 1 });
    title->setPosition(5, 50);
    mount->addChild(title);
    engine::Label* detail = text(skill ? skill->getDetail() : std::string(), 10, NamedColor::WHITE);
    // A width of 220 from x 5 leaves 5 free at each side of the 230 wide mount; the height of 0
    // lets the text wrap to as many lines as it needs.
    detail->setDimensions(220, 0);
    detail->setAnchorPoint({ 0, 1 });
    detail->setPosition(5, 30);
    mount->addChild(detail);
    return panel;
}

// The box has a fixed height and is shown even when there are no notes. Lines go down by 13 from
// 34, so three notes sit at 34, 21 and 8; a fourth would fall to -5, outside the box, so a new
// kind of note needs a taller box.
engine::Node* EquipPowerupResult::notesBox() const
{
    engine::Scale9Sprite* box = Layout::makeBlackBase(engine::Size(kWidth, 50));
    box->setName("notes_box");
    float y = 34;
    for (const std::string& note : m_notes) {
        engine::Label* label = text(note, 10, NamedColor::YELLOW);
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(3, y);
        box->addChild(label);
        y -= 13;
    }
    return box;
}

void EquipPowerupResult::selectConfirm(engine::Ref*)
{
    // A second tap during the fade must not start another scene change.
    if (m_closed)
        return;
    m_closed = true;
    // The new screen is made inside the function handed to the transition, not here. As the scene
    // is replaced, the power-up screen starts anew.
    MyTransition::fadeReplace([] { return static_cast<engine::Scene*>(EquipPowerupScene::scene()); });
}
