/*
 * Builds the nodes of the two guardian detail pages from a guardian record and layouts whose
 * children are looked up by number tag. Both pages get their foot from
 * GuardianDetailPanel::makeFoot, which fills the page's m_tabs and leaves both tab contents
 * hidden, so the page has to call setIndex afterwards to show one. A tab tap runs through onTab to
 * setParamData and then setIndex. m_tabs, m_mainButton and m_lock are plain pointers into the head
 * and foot built last. On the owned page a main or favourite change goes into the local data first
 * and is then handed to m_connect.
 */
#include "guardian/screens/GuardianDetailPart.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/GuardianSkillBase.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "reward/requests/ItemDetailGuardianConnect.h"
#include "reward/screens/ItemDetailListView.h"

#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NewIcon.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Color4B kDeepBrown(183, 90, 0, 255);
const engine::Color4B kYellow(255, 255, 0, 255);
const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kWhite(255, 255, 255, 255);
const engine::Color4B kBlack(0, 0, 0, 255);

// The result can be null, so callers test it before they style or place it.
engine::Label* label(const std::string& text, float size)
{
    return engine::Label::createWithTTF(text, kFont, size);
}

// Finds a node two levels down: the child tagged holder in the layout, then the child tagged tag
// inside that. A null layout or a missing level gives null, which setText and setImage accept, so
// a layout lacking a field just leaves that field out.
engine::Node* inHolder(engine::Node* layout, int holder, int tag)
{
    engine::Node* group = layout ? layout->getChildByTag(holder) : nullptr;
    return group ? group->getChildByTag(tag) : nullptr;
}

// The cast gives null for a missing node as well as for one that is not a text, and in both cases
// nothing is written.
void setText(engine::Node* layout, int holder, int tag, const std::string& text)
{
    if (auto* node = dynamic_cast<engine::ui::Text*>(inHolder(layout, holder, tag)))
        node->setString(text);
}

// Layouts may hold a picture either as an ImageView or as a Sprite, and each loads a file through
// a different call. A null node or one of another type is left alone.
void setImage(engine::Node* node, const std::string& file)
{
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        image->loadTexture(file);
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(file);
}

// The tribe ids are read from Define at run time, so they are compared one by one instead of in a
// switch. An id that matches none gives an empty string, which leaves the tribe field blank.
std::string tribeName(std::uint8_t tribe)
{
    const Define d = DefineUtil::getDefine();
    if (tribe == d.DEF_GUARDIAN_TRIBE_HUMAN)
        return d.DEF_NAME_GUARDIAN_TRIBE_HUMAN;
    if (tribe == d.DEF_GUARDIAN_TRIBE_DOG)
        return d.DEF_NAME_GUARDIAN_TRIBE_DOG;
    if (tribe == d.DEF_GUARDIAN_TRIBE_BIRD)
        return d.DEF_NAME_GUARDIAN_TRIBE_BIRD;
    if (tribe == d.DEF_GUARDIAN_TRIBE_FLOAT)
        return d.DEF_NAME_GUARDIAN_TRIBE_FLOAT;
    return "";
}

// The stars, the rarity badge and the name along the frame's top.
void addTitle(engine::Node* frame, const BaseGuardian* guardian)
{
    const float height = frame->getContentSize().height;
    const float width = frame->getContentSize().width;
    // x is the left edge of the next star and moves on by the star's width plus 1. After the loop
    // it marks where the stars end, and a long name starts there.
    float x = 23;
    // Draws DEF_RARE_MAX stars, of which the first getRareId() are lit: a rare id of 3 lights i =
    // 0, 1 and 2, and the rest use the empty mount.
    for (int i = 0; i < DefineUtil::getDefine().DEF_RARE_MAX; ++i) {
        engine::Sprite* star = Layout::createSpriteOrEmpty(i < guardian->getRareId()
                ? "Parts/Equipment/Detail/IconRarityStar.png"
                : "Parts/Equipment/Detail/IconRarityStarMount.png");
        star->setName(i < guardian->getRareId() ? "starOn" : "starOff");
        star->setAnchorPoint(engine::Vec2(0, 0.5f));
        star->setPosition(x, height - 20);
        frame->addChild(star);
        x += star->getContentSize().width + 1;
    }
    if (engine::Sprite* rare = Thum::getRareIcon(guardian->getRareId())) {
        rare->setAnchorPoint(engine::Vec2(0, 0.5f));
        rare->setPosition(8, height);
        frame->addChild(rare);
    }
    if (engine::Label* name = label(guardian->getGuardianName(), 14)) {
        name->setName("name");
        name->setTextColor(kDeepBrown);
        // A name of up to 140 wide is centred on the frame. A wider one would run back over the
        // stars if centred, so it is anchored at its left edge and begins at x.
        if (name->getContentSize().width > GuardianDetailPanel::kNameMaxWidth) {
            name->setAnchorPoint(engine::Vec2(0, 0.5f));
            name->setPosition(x, height - 26);
        } else {
            name->setPosition(width / 2, height - 26);
        }
        frame->addChild(name);
    }
}

// Fills the parameters layout. Name, level, attack, tribe and the like come from guardian in both
// cases; owned, when not null, adds what only an owned guardian has, and fixed values stand in for
// it otherwise. Returns null if the layout cannot be loaded, and makeFoot then goes on without
// this content.
engine::Node* makeParams(const BaseGuardian* guardian, const UserGuardian* owned, bool newFlag)
{
    engine::Node* layout = engine::layout::createNode(GuardianDetailPanel::kParamLayout);
    if (!layout)
        return nullptr;
    const Define d = DefineUtil::getDefine();
    setText(layout, 12, 21, std::to_string(guardian->getLv()));
    if (owned) {
        if (auto* level = dynamic_cast<engine::ui::Text*>(inHolder(layout, 12, 21)))
            level->setTextColor(owned->getLevelFontColor());
    }
    setText(layout, 43, 45, std::to_string(guardian->getAtk()));
    setText(layout, 46, 48, std::to_string(guardian->getHp()));
    setText(layout, 49, 51, std::to_string(guardian->getSp()));
    setText(layout, 52, 54, tribeName(guardian->getTribeId()));
    setText(layout, 55, 57, guardian->getParsonalityName());
    setText(layout, 58, 60, owned ? std::to_string(owned->getEmotionally()) : "0");
    setImage(inHolder(layout, 61, 64),
        GuardianOperation::getConditionIconFileName(static_cast<std::int8_t>(owned ? owned->getMotivationId() : 3)));
    // The thumbnail is centred in its holder. The new mark is a child of the thumbnail, not of the
    // holder, so it sits at the thumbnail's lower right corner whatever size that has, and it
    // appears only for an owned guardian with newFlag set.
    if (engine::Node* holder = inHolder(layout, 2, 4)) {
        engine::Sprite* thum = owned ? owned->createThum(0) : guardian->createThum();
        if (thum) {
            thum->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            holder->addChild(thum);
            if (owned && newFlag) {
                if (NewIcon* mark = NewIcon::create(1.8f, NewIcon::OpenAndLoop)) {
                    mark->setScale(0.5f);
                    mark->setAnchorPoint(engine::Vec2(1, 0));
                    mark->setPosition(thum->getContentSize().width, 0);
                    thum->addChild(mark, 300);
                }
            }
        }
    }
    setImage(inHolder(layout, 2, 5),
        GuardianOperation::getGradeImagePath(
            owned ? owned->getGrade() : static_cast<std::uint8_t>(d.DEF_GUARDIAN_GRADE_C_ID)));
    if (engine::Node* area = layout->getChildByTag(6)) {
        auto* box = engine::Node::create();
        // The text box is nine tenths of the area in both directions and centred in it: an area of
        // 200 by 100 gives a box of 180 by 90 at (100, 50), with the text hanging from y = 88.
        const engine::Size size(area->getContentSize().width * 0.9f, area->getContentSize().height * 0.9f);
        box->setContentSize(size);
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setPosition(area->getContentSize().width / 2, area->getContentSize().height / 2);
        // A fixed width with height 0 makes the label wrap at the box's width and grow as tall as
        // the text needs. The anchor at the top left keeps the first line in place however many
        // lines follow.
        if (engine::Label* detail = engine::Label::createWithTTF(guardian->getDetail(), kFont, 12,
                engine::Size(size.width, 0), engine::TextHAlignment::Left, engine::TextVAlignment::Top)) {
            detail->setName("detail");
            detail->setAnchorPoint(engine::Vec2(0, 1));
            detail->setPosition(0, size.height - 2);
            detail->setLineHeight(35);
            box->addChild(detail);
        }
        area->addChild(box);
    }
    return layout;
}

// Adds the small explanation beside a skill name. It is a child of the name text at a fixed x of
// 115, so notes line up from row to row and do not shift with the length of the name.
void addNote(engine::Node* nameText, const std::string& text)
{
    if (!nameText)
        return;
    if (engine::Label* note = label(text, 12)) {
        note->setName("note");
        note->setAnchorPoint(engine::Vec2(0, 0.5f));
        note->setPosition(115, nameText->getContentSize().height / 2);
        nameText->addChild(note);
    }
}

// Fills the five skill rows from a map keyed by row number, 1 to 5. Rows 1 to 4 without a skill
// say that there is none; row 5 is the expedition skill, and when empty it says that it is not
// learnt yet and where to get it.
engine::Node* makeSkills(const BaseGuardian* guardian)
{
    engine::Node* layout = engine::layout::createNode(GuardianDetailPanel::kSkillLayout);
    if (!layout)
        return nullptr;
    const BaseGuardian::SkillMap& skills = guardian->getSkill();
    for (std::uint32_t row = 1; row <= 5; ++row) {
        // Each row takes three tags in sequence: the panel, its icon and its name. Row 1 uses 140,
        // 141 and 142, and row 5 uses 152, 153 and 154.
        const int panel = 140 + 3 * static_cast<int>(row - 1);
        engine::Node* icon = inHolder(layout, panel, panel + 1);
        auto* name = dynamic_cast<engine::ui::Text*>(inHolder(layout, panel, panel + 2));
        const auto found = skills.find(row);
        // A key that is absent and a key that holds a null pointer both count as an empty row.
        const GuardianSkillBase* skill = found == skills.end() ? nullptr : found->second.get();
        if (skill) {
            setImage(icon, skill->getSkillIconName());
            if (name)
                name->setString("【" + skill->getSkillName() + "】");
            addNote(name, skill->getDetail());
        } else if (row < 5) {
            if (name)
                name->setString("【無し】");
        } else {
            if (name)
                name->setString("【探検技未習得】");
            addNote(name, "探検で入手可能");
        }
        // The star marks row 5 whether or not the skill is learnt, at the upper left corner of its
        // icon.
        if (row == 5 && icon) {
            engine::Sprite* star = Layout::createSpriteOrEmpty("Parts/Guardian/Battle/SmallStarIcon.png");
            star->setName("expeditionStar");
            star->setPosition(0, icon->getContentSize().height);
            icon->addChild(star);
        }
    }
    return layout;
}

// The balloon of one evolution stage: the level it needs and its materials.
engine::Node* makeStagePop(const GuardianEvolveProtoData& before, float width)
{
    // before is the record of the rank just below the stage shown, because the level cap to reach
    // and the materials to spend belong to the form that evolves. The balloon starts hidden and is
    // shown by the touch handlers set in addEvolutionStages.
    engine::Node* pop = engine::layout::createNode(GuardianDetailPanel::kPopLayout);
    if (!pop)
        return nullptr;
    pop->setName("evolutionPop");
    pop->setAnchorPoint(engine::Vec2(0.5f, 0));
    pop->setPosition(width / 2, GuardianDetailPanel::kFootHeight + 45);
    pop->setVisible(false);
    if (engine::Node* holder = inHolder(pop, 84, 85)) {
        auto* row = engine::Node::create();
        row->setName("levelRow");
        float x = 0;
        // Lays parts from left to right: each one is set at x, which then grows by the part's
        // width. A null part is skipped and takes no room. x ends as the width of the whole row
        // and is used to centre it.
        const auto place = [&](engine::Node* part) {
            if (!part)
                return;
            part->setAnchorPoint(engine::Vec2(0, 0.5f));
            part->setPosition(x, 0);
            row->addChild(part);
            x += part->getContentSize().width;
        };
        place(label("レベル", 16));
        engine::Label* level = label(std::to_string(before.lvMax), 16);
        if (level) {
            level->setName("level");
            level->setTextColor(kYellow);
            const engine::Size size = level->getContentSize();
            // The plate is sized from the number, 20 wider and 10 lower than its label, so it
            // follows the digit count. It is the plate, with the label already inside, that
            // place() puts in the row.
            engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(size.width + 20, size.height - 10));
            level->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
            plate->addChild(level);
            place(plate);
        }
        place(label("で進化", 16));
        row->setContentSize(engine::Size(x, 0));
        // Shifts the row left by half its length to centre it: parts of 48, 40 and 36 give x =
        // 124, so in a holder 200 wide the row starts at 100 - 62 = 38.
        row->setPosition(holder->getContentSize().width / 2 - x / 2, holder->getContentSize().height / 2);
        holder->addChild(row);
    }
    // Layout tags of the material icons in filling order, which is not the numeric order: the
    // sixth material goes to tag 83, and the seventh and eighth to 81 and 82. A ninth material or
    // later is not drawn.
    static constexpr int kSlots[] { 76, 77, 78, 79, 80, 83, 81, 82 };
    std::size_t slot = 0;
    for (const auto& [itemId, count] : BaseGuardian::parseEvolutionMaterial(before.evolutionMaterial)) {
        if (slot >= std::size(kSlots))
            break;
        // slot moves on even when the node is missing, so the materials after it keep their own
        // places.
        engine::Node* node = inHolder(pop, 74, kSlots[slot++]);
        if (!node)
            continue;
        const ItemData* item = GlobalItem::getInstance()->getBaseData(itemId);
        // Without item data the icon keeps the layout's picture, but the needed count is still
        // written below it.
        if (item)
            setImage(node, GlobalItem::getSoulIconName(item->attr_id, item->detail_kind));
        if (engine::Label* need = label("×" + std::to_string(count), 8)) {
            need->setName("count");
            // The count turns red while the player holds fewer than needed: for a need of 5,
            // holding 4 is red and holding 5 is white.
            const bool short_ = UserItem::getInstance()->getData(itemId).num < count;
            need->setTextColor(short_ ? kRed : kWhite);
            need->enableOutline(kBlack, 1);
            need->setPosition(node->getContentSize().width / 2, -2);
            node->addChild(need);
        }
    }
    return pop;
}

// Adds an icon above the frame for each later stage that the chain contains, lit once the guardian
// has reached that rank, and gives each its own balloon. An empty chain adds nothing.
void addEvolutionStages(engine::Node* frame, const BaseGuardian* guardian)
{
    const BaseGuardian::EvolveChain& chain = guardian->getEvolutionGroupProtoData();
    if (chain.empty())
        return;
    const float width = frame->getContentSize().width;
    const float height = frame->getContentSize().height;
    float x = width - 68;
    struct Stage {
        const char* name;
        std::uint8_t rank;
        const char* on;
        const char* off;
    };
    // Listed from the highest stage down because the icons are placed from right to left, which
    // puts the second evolution to the right of the first.
    const Stage stages[] {
        { "Second", 3, "Parts/Guardian/Detail/SecondEvolutionIconOn.png", "Parts/Guardian/Detail/SecondEvolutionIconOff.png" },
        { "First", 2, "Parts/Guardian/Detail/FirstEvolutionIconOn.png", "Parts/Guardian/Detail/FirstEvolutionIconOff.png" },
    };
    for (const auto& [name, rank, on, off] : stages) {
        // A stage that is not in the chain leaves x unchanged, so a guardian with only rank 2 has
        // that icon at the right end with no gap beside it.
        if (chain.find(rank) == chain.end())
            continue;
        const bool reached = guardian->getEvolutionRank() >= rank;
        engine::Sprite* icon = Layout::createSpriteOrEmpty(reached ? on : off);
        icon->setName(std::string(name) + (reached ? "On" : "Off"));
        icon->setPosition(x, height + icon->getContentSize().height / 2 + 5);
        frame->addChild(icon);
        // The balloon needs the record one rank lower: the icon for rank 3 reads rank 2. If the
        // chain lacks that entry, a default record is used.
        const auto before = chain.find(static_cast<std::uint8_t>(rank - 1));
        engine::Node* pop = makeStagePop(before == chain.end() ? GuardianEvolveProtoData {} : before->second, width);
        // The higher z order keeps the balloon above the tabs and contents of the same frame when
        // it opens.
        if (pop)
            frame->addChild(pop, 5);
        // The handlers keep this pointer to the balloon, which has the same parent as the icon
        // they belong to. When the balloon could not be made, touching the icon does nothing.
        const auto show = [pop](bool visible) {
            if (pop)
                pop->setVisible(visible);
        };
        // The first callback, the one for a plain tap, stays empty. The fourth shows the balloon,
        // and the fifth and sixth both hide it, so it does not stay open whichever of the two ends
        // the touch.
        TouchNode* touch = TouchNode::addTouchNode(
            icon, nullptr, nullptr, nullptr, [show](engine::Ref*) { show(true); }, [show](engine::Ref*) { show(false); },
            [show](engine::Ref*) { show(false); }, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(false, 0, 0);
        // Moves left for the next icon: with a frame 640 wide and icons 60 wide, the first is
        // centred at 572 and the next at 507.
        x -= icon->getContentSize().width + 5;
    }
}

} // namespace

// Returns null for a null guardian or when the animation cannot be made. The touch node is
// attached to the figure itself, and its handler uses that same figure.
GuardianAnim* GuardianDetailPanel::makeFigure(const BaseGuardian* guardian)
{
    GuardianAnim* figure = guardian ? guardian->createAnim(2.0f) : nullptr;
    if (!figure)
        return nullptr;
    figure->playMotionWait(true);
    figure->setFlipX(true);
    if (TouchNode* touch = TouchNode::addTouchNode(
            figure, [figure](engine::Ref*) { figure->playStatusMotion(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(false, 0, 0);
    return figure;
}

// Puts the panel together in a fixed order: title, contents, tab buttons, evolution icons. Returns
// null without a guardian. Both contents are hidden on return, and tabs then points at nodes of
// the new frame, so it must not be used after that frame is gone.
engine::Node* GuardianDetailPanel::makeFoot(const BaseGuardian* guardian, const UserGuardian* owned, bool newFlag,
    Tabs& tabs, const std::function<void(IndexId)>& onTab)
{
    if (!guardian)
        return nullptr;
    engine::Scale9Sprite* frame
        = Layout::makeEquipDetailPopup(engine::Size(engine::Director::getInstance()->getVisibleSize().width, kFootHeight));
    frame->setAnchorPoint(engine::Vec2(0, 0));
    const float width = frame->getContentSize().width;
    const float height = frame->getContentSize().height;
    addTitle(frame, guardian);
    // Drops the entries of the panel built before, whose node pointers do not belong to this
    // frame.
    tabs.clear();
    // The order has to follow IndexId, Param at 0 and Skill at 1, because the button loop below
    // picks the content with contents[index].
    const std::pair<IndexId, engine::Node*> contents[] { { Param, makeParams(guardian, owned, newFlag) },
        { Skill, makeSkills(guardian) } };
    for (const auto& [index, content] : contents) {
        if (!content)
            continue;
        content->setName(index == Param ? "params" : "skills");
        content->setPosition(width / 2 - content->getContentSize().width / 2, index == Param ? 5 : 8);
        content->setVisible(false);
        frame->addChild(content);
    }
    const std::pair<IndexId, const char*> captions[] { { Param, "パラメータ" }, { Skill, "技" } };
    // Both buttons are made even if a layout failed to load. Such a tab has a null content, which
    // setIndex checks for.
    for (const auto& [index, caption] : captions) {
        IndexData data;
        data.content = contents[index].second;
        engine::Scale9Sprite* button = Layout::makeYellowBtn(engine::Size(100, 28));
        button->setName(index == Param ? "paramTab" : "skillTab");
        // The buttons sit 60 to either side of the middle: in a frame 640 wide their centres are
        // at 260 and 380, which leaves 20 between two buttons of 100.
        button->setPosition(width / 2 + (index == Param ? -60 : 60), height - 52);
        if (engine::Label* text = label(caption, 14)) {
            text->setTextColor(kDeepBrown);
            text->setAnchorPoint(engine::Vec2(0.5f, 0.72f));
            text->setPosition(50, 14);
            button->addChild(text);
        }
        engine::Scale9Sprite* active = Layout::makeActiveBtn(engine::Size(100, 28));
        active->setPosition(50, 14);
        active->setVisible(false);
        button->addChild(active);
        frame->addChild(button);
        data.button = button;
        data.activeFrame = active;
        // A structured binding cannot be captured by a lambda before C++20, so the index is copied
        // into a plain variable. The handler also takes onTab by value, since the tap comes long
        // after this call has returned.
        const IndexId tapped = index;
        data.touch = TouchNode::addTouchNode(
            button, [onTab, tapped](engine::Ref*) { onTab(tapped); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        tabs[index] = data;
    }
    addEvolutionStages(frame, guardian);
    return frame;
}

// Shows the content and highlight of the chosen tab and hides the other's. The chosen tab's touch
// is switched off, so tapping it again does nothing until the other tab is chosen.
void GuardianDetailPanel::setIndex(Tabs& tabs, IndexId index)
{
    for (auto& [id, data] : tabs) {
        if (data.activeFrame)
            data.activeFrame->setVisible(id == index);
        if (data.touch)
            data.touch->setEnabled(id != index);
        if (data.content)
            data.content->setVisible(id == index);
    }
}

namespace {

// The value can come from the page shown before, so anything other than Skill falls back to Param
// instead of being cast to a tab that does not exist.
GuardianDetailPanel::IndexId tabOf(ItemDetailPart::ParamData data)
{
    return data == GuardianDetailPanel::Skill ? GuardianDetailPanel::Skill : GuardianDetailPanel::Param;
}

} // namespace

// --- The master page ---

BaseGuardianDetailPart* BaseGuardianDetailPart::create(std::uint32_t detailId, ::BaseGuardian* guardian)
{
    auto* page = new BaseGuardianDetailPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, guardian));
}

// The leading :: is needed because ItemDetailPart has enumerators called BaseGuardian and
// UserGuardian, which hide the classes of the same names inside the pages. m_guardian is a RefPtr,
// so the page holds its own reference to the record.
bool BaseGuardianDetailPart::init(std::uint32_t detailId, ::BaseGuardian* guardian)
{
    if (!ItemDetailPart::init(detailId) || !guardian)
        return false;
    m_guardian = guardian;
    setType(ItemDetailPart::BaseGuardian);
    return true;
}

// A master record cannot be made the main guardian, so this page has no head whatever the flags
// say.
engine::Node* BaseGuardianDetailPart::makeDetailHead(bool, bool) { return nullptr; }

engine::Node* BaseGuardianDetailPart::makeChar() { return GuardianDetailPanel::makeFigure(m_guardian.get()); }

engine::Node* BaseGuardianDetailPart::makeDetailFoot(bool, bool)
{
    engine::Node* frame = GuardianDetailPanel::makeFoot(m_guardian.get(), nullptr, false, m_tabs, [this](IndexId index) {
        setParamData(index);
        setIndex(index);
    });
    // makeFoot leaves both contents hidden; this opens the tab kept in the param data.
    setIndex(tabOf(getParamData()));
    return frame;
}

void BaseGuardianDetailPart::setIndex(IndexId index) { GuardianDetailPanel::setIndex(m_tabs, index); }

// --- The owned page ---

UserGuardianDetailPart* UserGuardianDetailPart::create(std::uint32_t detailId, ::UserGuardian* guardian)
{
    auto* page = new UserGuardianDetailPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, guardian));
}

// Gives null for a null guardian or when the page cannot be made. The guardian's uid serves both
// as the page's detail id and as the id given to the view.
MyScene* UserGuardianDetailPart::scene(::UserGuardian* guardian)
{
    UserGuardianDetailPart* page = guardian ? create(guardian->getUId(), guardian) : nullptr;
    return page ? ItemDetailListView::scene(page, guardian->getUId(), nullptr, false, true, 0) : nullptr;
}

bool UserGuardianDetailPart::init(std::uint32_t detailId, ::UserGuardian* guardian)
{
    if (!ItemDetailPart::init(detailId) || !guardian)
        return false;
    m_guardian = guardian;
    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    if (!share)
        return false;
    // As a child, the share object lives as long as the page, and m_manager, a plain pointer
    // obtained from it, is used for all that time. A null manager does not fail init; the page
    // then shows no main button.
    addChild(share);
    m_manager = share->getManager();
    if (m_manager)
        m_manager->setEnterChacheDelFlg(false);
    setType(ItemDetailPart::UserGuardian);
    return true;
}

// Gives 0 when there is no manager.
std::uint32_t UserGuardianDetailPart::getMainGuardianUid() const
{
    return m_manager ? m_manager->getMainUid() : 0;
}

engine::Node* UserGuardianDetailPart::makeChar() { return GuardianDetailPanel::makeFigure(m_guardian.get()); }

engine::Node* UserGuardianDetailPart::makeDetailHead(bool viewFlg, bool updateFlg)
{
    // Cleared before the early return, so that onMainTap finds no button from an earlier head when
    // this call builds none.
    m_mainButton = nullptr;
    if (viewFlg || !updateFlg || !m_guardian || !m_manager)
        return nullptr;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::LayerColor* head = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), width, GuardianDetailPanel::kHeadHeight);
    const bool isMain = m_guardian->getUId() == m_manager->getMainUid();
    m_mainButton = Layout::createSpriteOrEmpty(isMain ? kMainOn : kMainOff);
    m_mainButton->setName("mainButton");
    const engine::Size size = m_mainButton->getContentSize();
    // Places the button by its centre, 5 from the left and 20 below the top: a button of 100 by 40
    // goes to (55, 110) in the head of height 150.
    m_mainButton->setPosition(5 + size.width / 2, GuardianDetailPanel::kHeadHeight - size.height / 2 - 20);
    head->addChild(m_mainButton);
    // Only a guardian that is neither the main one nor locked gets a touch handler. The main one
    // shows the lit image, and a locked one is greyed.
    if (!isMain) {
        if (m_guardian->getMainLockFlg())
            m_mainButton->setColor(engine::Color3B(166, 166, 166));
        else
            TouchNode::addTouchNode(
                m_mainButton, [this](engine::Ref*) { onMainTap(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select);
    }
    return head;
}

// Runs once per button: after the change the button's touch is disabled, since a main guardian is
// replaced by choosing another, not by tapping again. Without m_connect the manager and the image
// still change, but nothing is passed on.
void UserGuardianDetailPart::onMainTap()
{
    if (!m_guardian || !m_manager || !m_mainButton)
        return;
    m_manager->setMain(m_guardian->getUId());
    m_mainButton->setTexture(kMainOn);
    // The button's touch node is found by name among its children, as no pointer to it was kept
    // when the head was built.
    if (auto* touch = dynamic_cast<TouchNode*>(m_mainButton->getChildByName(TouchNode::kName)))
        touch->setEnabled(false);
    if (m_connect)
        m_connect->setUpdateStockMain(m_guardian->getUId());
}

// Passes the same guardian twice, once as the base record and once as the owned one, which makes
// the panel use its own condition, affection and grade.
engine::Node* UserGuardianDetailPart::makeDetailFoot(bool viewFlg, bool updateFlg)
{
    m_lock = nullptr;
    engine::Node* frame
        = GuardianDetailPanel::makeFoot(m_guardian.get(), m_guardian.get(), m_newFlg, m_tabs, [this](IndexId index) {
              setParamData(index);
              setIndex(index);
          });
    // makeFoot returns null for a null guardian, so past this check m_guardian can be used without
    // another test.
    if (!frame)
        return nullptr;
    setIndex(tabOf(getParamData()));
    if (!viewFlg && updateFlg) {
        m_lock = Layout::createSpriteOrEmpty(m_guardian->getFavoriteFlg() != 0 ? kLockOn : kLockOff);
        m_lock->setName("favoriteLock");
        const engine::Size size = m_lock->getContentSize();
        // Puts the lock just above the frame's upper right corner: a lock of 40 by 40 on a frame
        // of 640 by 220 is centred at (615, 245).
        m_lock->setPosition(frame->getContentSize().width - size.width / 2 - 5,
            frame->getContentSize().height + size.height / 2 + 5);
        frame->addChild(m_lock, 3);
        TouchNode::addTouchNode(
            m_lock, [this](engine::Ref*) { onFavoriteTap(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
    }
    return frame;
}

// Flips the lock on each tap: a flag of 0 becomes 1, and any other value becomes 0. The record,
// the image and the pending request all take the same new state, so they stay in step over
// repeated taps.
void UserGuardianDetailPart::onFavoriteTap()
{
    if (!m_guardian)
        return;
    const bool flag = m_guardian->getFavoriteFlg() == 0;
    m_guardian->setFavoriteFlg(flag ? 1 : 0);
    if (m_lock)
        m_lock->setTexture(flag ? kLockOn : kLockOff);
    if (m_connect)
        m_connect->setUpdateStockFavorite(m_guardian->getUId(), flag);
}

void UserGuardianDetailPart::setIndex(IndexId index) { GuardianDetailPanel::setIndex(m_tabs, index); }
