/*
 * Builds the popups around an equipment change: the confirmation that compares the old and new
 * item and sends the change, the caveat asked before it, and a question and a closing notice for
 * filling the sub slots. Each is wrapped into a scene by sceneOver, which the caller gets back.
 * The caveat and the question report by writing to a variable the caller owns and then closing.
 * The confirmation reports nothing: when its request finishes it pops itself and the scene below
 * it, and on an error it leaves for the lobby.
 */
#include "equip/screens/EquipChangePopupScene.h"

#include "equip/data/AbilityBase.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/SkillBase.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/requests/EquipmentChangeConnent.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"
#include "ui/SceneTable.h"
#include "ui/Thum.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* text(const std::string& value, float size, const engine::Color3B& colour = engine::Color3B::WHITE)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    if (label)
        label->setColor(colour);
    return label;
}

// What a skill mount shows of an item: its skill, else its ability, else "---".
std::pair<std::string, std::string> skillLines(const UserEquipment* item)
{
    if (item && item->getSkill())
        return { item->getSkill()->getSkillName() + "　Lv" + std::to_string(item->getSkillLv()), item->getSkill()->getDetail() };
    if (item && item->getAbility())
        return { item->getAbility()->getAbilityName(), item->getAbility()->getDetail() };
    return { "---", "---" };
}

// Replaces the root scene instead of popping, so a failed change does not return to a list whose
// data may no longer match the server.
void toLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

} // namespace

EquipChangePopupScene::~EquipChangePopupScene() = default;

// The popup comes back without its content. The caller finds it under kLayerTag and calls init
// with the uids and slot before pushing the scene.
MyScene* EquipChangePopupScene::scene(engine::Node* layer)
{
    EquipChangePopupScene* popup = create();
    if (!popup)
        return nullptr;
    MyScene* scene = sceneOver(popup, RenderSceneBase::getSceneRender(layer), kLayerTag);
    if (scene)
        scene->setName("EquipChangePopupScene");
    return scene;
}

// A sub slot gets the Sub note whatever the items are. In the main slot a note appears only when a
// weapon of another kind replaces the present one and at least one sub weapon is worn, since those
// come off with the change. With no sub weapon worn the result is None.
EquipChangePopupScene::Note EquipChangePopupScene::noteFor(
    std::uint8_t equipKind, std::uint8_t slot, const UserEquipment* next, const UserEquipment* now)
{
    const Define define = DefineUtil::getDefine();
    if (slot > define.DEF_EQUIPMENT_MAIN_SLOT)
        return Note::Sub;
    if (equipKind != define.DEF_EQUIPMENT_WEAPON || !next || !now || next->getKind() == now->getKind())
        return Note::None;
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::createWithNowAvatar());
    if (!worn)
        return Note::None;
    for (const auto& [number, entry] : worn->getData(equipKind)) {
        if (number > define.DEF_EQUIPMENT_MAIN_SLOT && entry && entry->getUId() != 0)
            return Note::SubWeapon;
    }
    return Note::None;
}

bool EquipChangePopupScene::init(std::uint32_t newUid, std::uint32_t oldUid, std::uint8_t slot)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_owned = UserEquipmentManager::createWithNowAvatar();
    if (!m_owned)
        return false;
    // Both lookups have to yield an object, uid 0 included: emptying a slot passes 0 as the new
    // uid and filling an empty one passes 0 as the old. A null on either side fails init, and the
    // list then pushes nothing.
    m_new = m_owned->getData(newUid);
    UserEquipment* old = m_owned->getData(oldUid);
    if (!m_new || !old)
        return false;
    m_slot = slot;
    // The old item's kind is preferred and the new one's used only when that is 0, so both
    // emptying a slot and filling an empty one have a kind to send.
    m_equipKind = old->getEquipKind() != 0 ? old->getEquipKind() : m_new->getEquipKind();
    m_note = noteFor(m_equipKind, slot, m_new.get(), old);
    // The note decides the popup's height, so it has to be settled before the frame is created.
    m_height = m_note == Note::Sub ? kHeightSub : m_note == Note::SubWeapon ? kHeightSubWeapon : kHeightPlain;

    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, m_height), "装備変更", "決定",
        [this](engine::Ref* sender) { changeCallBack(sender); }, "やめる",
        [this](engine::Ref* sender) { cancellCallBack(sender); }, "", PopupBase::Callback {});
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // Without a base there is nothing to draw on, yet the frame and its buttons stand, so init
    // still succeeds.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const bool main = slot == DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT;
    drawSkill(base, old, size.height - 190, main);
    drawSkill(base, m_new.get(), size.height - 270, main);
    // The arrows sit at 230 below the top, midway between the old item's skill mount at 190 and
    // the new one's at 270.
    for (const float dx : { -60.0f, 0.0f, 60.0f }) {
        if (engine::Sprite* arrow = engine::Sprite::create("Parts/General/ArrowBrown.png")) {
            arrow->setPosition(size.width / 2 + dx, size.height - 230);
            base->addChild(arrow);
        }
    }
    // When the slot is being emptied, picture and name are those of the item coming off. drawStats
    // still gets the new and old item in their own roles, so its figures describe the slot after
    // the change.
    const UserEquipment* shown = newUid != 0 ? m_new.get() : old;
    if (engine::Sprite* thumb = Thum::makeEquipThum(shown->getImgId(), shown->getEquipKind(), shown->getAttrId(),
            shown->getRareId(), shown->getKind(), shown->getLv(), 0)) {
        thumb->setScale(0.95f);
        engine::Scale9Sprite* mount = Layout::makeLightBrownBase(thumb->getContentSize());
        thumb->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
        mount->addChild(thumb);
        mount->setPosition(thumb->getContentSize().width - 8, size.height - 117.5f);
        base->addChild(mount);
    }
    engine::Scale9Sprite* nameBar = Layout::makeLightBrownBase(engine::Size(size.width * 0.85f, 21));
    nameBar->setPosition(size.width / 2, size.height - 70);
    if (engine::Label* name = text(shown->getEquipmentName(), 12)) {
        name->setAnchorPoint({ 0, 0.5f });
        name->setPosition(5, 5);
        nameBar->addChild(name);
    }
    base->addChild(nameBar);
    drawStats(base, m_new.get(), old, main);

    if (m_note != Note::None) {
        const Define define = DefineUtil::getDefine();
        const bool sub = m_note == Note::Sub;
        const std::string note = sub ? "サブ装備は" + std::to_string(define.DEF_EQUIPMENT_SUB_CORRECTION)
                + "%の能力が反映されます\nサブ装備の"
                + (m_equipKind == define.DEF_EQUIPMENT_ACCESSORY ? "アビリティ" : "スキル") + "は発動しません"
                                     : "サブの武器が違う種類になるので外れます";
        // The Sub note runs over two lines and gets a bar 37 high; the sub weapon note is a single
        // line and needs 20.
        engine::Scale9Sprite* mount = Layout::makeDarkBrownBase(engine::Size(size.width * 0.85f, sub ? 37 : 20));
        mount->setPosition(size.width / 2, size.height - 270 - (sub ? 55 : 53));
        if (engine::Label* label = text(note, 12, engine::Color3B(255, 255, 0))) {
            label->setName("note");
            label->setAnchorPoint({ 0, 0.5f });
            label->setPosition(2, mount->getContentSize().height / 2);
            mount->addChild(label);
        }
        base->addChild(mount);
    }
    return true;
}

// A sub slot shows "---" for both items even if they have a skill or ability, because neither
// takes effect there, as the Sub note tells the player.
void EquipChangePopupScene::drawSkill(engine::Node* base, const UserEquipment* item, float y, bool main)
{
    const float width = base->getContentSize().width * 0.85f;
    engine::Scale9Sprite* mount = Layout::makeScale9Sprite(engine::Size(width, 54), engine::Size(50, 82),
        engine::Vec2(22, 60), engine::Size(1, 1), "Telescopic/General/MountHalfDarkBrownLightBrown.png");
    if (!mount)
        return;
    mount->setPosition(base->getContentSize().width / 2, y);
    const auto [title, detail] = main ? skillLines(item) : std::pair<std::string, std::string> { "---", "---" };
    if (engine::Label* label = text(title, 12, engine::Color3B(0, 255, 0))) {
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(1, 54 - label->getContentSize().height / 2 - 3.3f);
        mount->addChild(label);
    }
    if (engine::Label* label = text(detail, 12)) {
        label->setAnchorPoint({ 0, 1 });
        label->setPosition(1, 30);
        mount->addChild(label);
    }
    base->addChild(mount);
}

void EquipChangePopupScene::drawStats(
    engine::Node* base, const UserEquipment* next, const UserEquipment* now, bool main)
{
    const engine::Size size = base->getContentSize();
    // In a sub slot attack and defence are shown as they will count, after the sub correction. A
    // negative value is raised to 0 first, because the cast to unsigned would make -1 into
    // 4294967295.
    auto corrected = [main](std::int32_t value) {
        return main ? value : static_cast<std::int32_t>(EquipmentData::getSubCorrectionStatus(static_cast<std::uint32_t>(std::max(value, 0))));
    };
    // Cost is compared uncorrected, since a sub slot uses up an item's full cost, and it alone is
    // inverted, being the figure where less is better.
    const struct {
        const char* caption;
        float y;
        std::int32_t next;
        std::int32_t now;
        bool inverted;
    } lines[] = {
        { "Parts/Equipment/TextAtk.png", size.height - 95, corrected(next->getAtk()), corrected(now->getAtk()), false },
        { "Parts/Equipment/TextDef.png", size.height - 117.5f, corrected(next->getDef()), corrected(now->getDef()), false },
        { "Parts/Equipment/TextCost.png", size.height - 140, next->getCost(), now->getCost(), true },
    };
    for (const auto& line : lines) {
        engine::Scale9Sprite* bar = Layout::makeSlantBase(engine::Size(5 + 0.6f * size.width, 18));
        bar->setPosition(33 + size.width / 2, line.y);
        if (engine::Sprite* caption = engine::Sprite::create(line.caption)) {
            caption->setAnchorPoint({ 0, 0.5f });
            caption->setPosition(3, 9);
            bar->addChild(caption);
        }
        float x = 58;
        // Lays the pieces out from left to right by moving x on by each width: after a first
        // number 20 wide, the bracket starts at 78. A piece that could not be made is skipped and
        // takes no room.
        auto place = [&](engine::Node* node) {
            if (!node)
                return;
            node->setAnchorPoint({ 0, 0.5f });
            node->setPosition(x, 2);
            bar->addChild(node);
            x += node->getContentSize().width;
        };
        place(text(std::to_string(line.next), 12));
        place(text("(", 12));
        place(Layout::makeComparisonNumber(line.next, line.now, 12, line.inverted));
        place(text(")", 12));
        base->addChild(bar);
    }
}

EquipmentChangeConnent* EquipChangePopupScene::createEquipChangeConnect()
{
    return EquipmentChangeConnent::create();
}

void EquipChangePopupScene::changeCallBack(engine::Ref*)
{
    // One change per popup: a second tap while it is on its way sends nothing.
    if (m_sent)
        return;
    EquipmentChangeConnent* request = createEquipChangeConnect();
    if (!request)
        return;
    // Set only once a request exists, so a failed create leaves the button usable. It is not
    // cleared afterwards, because both outcomes leave this popup.
    m_sent = true;
    // As a child the request lives as long as the popup, whose members its finish callback uses.
    // Kind, slot, uid and callbacks all have to be in place before connect.
    addChild(request);
    request->setKind(m_equipKind);
    request->setSlot(m_slot);
    request->setUId(m_new->getUId());
    request->setOnFinishedUpdate([this] { endConnectCallBack(); });
    request->setOnErr(toLobby);
    request->connect();
}

// The first pop removes this popup and the second the candidate list that opened it, so the player
// lands on the screen from which the list was entered. Pushing another scene between the two would
// break this count.
void EquipChangePopupScene::endConnectCallBack()
{
    engine::Director* director = engine::Director::getInstance();
    director->popScene();
    director->popScene();
}

void EquipChangePopupScene::cancellCallBack(engine::Ref* sender)
{
    popOnce(sender);
}

MyScene* EquipChangeCaveat::scene(engine::Node* layer, std::uint32_t cardCell, std::uint32_t* answer)
{
    auto* popup = new (std::nothrow) EquipChangeCaveat();
    if (!popup)
        return nullptr;
    // init needs arguments, so the object is made by hand instead of through create(). autorelease
    // comes before the result is tested, so that a popup whose init failed is released as well.
    const bool ready = popup->init(cardCell, answer);
    popup->autorelease();
    if (!ready)
        return nullptr;
    MyScene* scene = sceneOver(popup, RenderSceneBase::getSceneRender(layer), kSceneTag);
    if (scene)
        scene->setName("EquipChangeCaveat");
    return scene;
}

bool EquipChangeCaveat::init(std::uint32_t cardCell, std::uint32_t* answer)
{
    if (!PopupBaseScene::init(nullptr) || !answer)
        return false;
    // Kept as a pointer to the caller's variable, which has to stay valid until a button is
    // pressed. Until then its value is untouched, so the caller sets the default.
    m_answer = answer;
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(" 確認 ", "はい", "いいえ",
        [this](engine::Ref* sender) { selectConfirm(sender); }, [this](engine::Ref* sender) { returnScene(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    auto add = [base](engine::Label* label, float x, float y) {
        if (!label)
            return;
        label->setPosition(x, y);
        base->addChild(label);
    };
    // The card text takes precedence: an item that is on a card and also worn in the main slot is
    // described by its card only. Cell 0 means no card, which leaves the main slot as the reason
    // for asking.
    if (cardCell != 0) {
        add(text("ルモスタカードの[" + std::to_string(cardCell) + "]\b番に設置されています", 12), size.width / 2, size.height / 2 + 20);
        add(text("選択してよろしいですか？", 12), size.width / 2, size.height / 2);
        add(text("選択時にスタンプから解除されます", 10, engine::Color3B(255, 255, 0)), size.width / 2, size.height / 2 - 14);
    } else {
        add(text("メインに装備しています", 14), size.width / 2, size.height / 2 + 20);
        add(text("選択してよろしいですか？", 14), size.width / 2, size.height / 2 - 14);
    }
    return true;
}

void EquipChangeCaveat::answer(engine::Ref* sender, std::uint32_t value)
{
    // The first tap answers; a second one before the popup has gone does nothing.
    if (m_answered)
        return;
    m_answered = true;
    *m_answer = value;
    // The value has to be in place before the popup closes, as the list acts on it afterwards.
    popOnce(sender);
}

void EquipChangeCaveat::selectConfirm(engine::Ref* sender) { answer(sender, 1); }

void EquipChangeCaveat::returnScene(engine::Ref* sender) { answer(sender, 0); }

// Weapons get four lines, the first saying that only the main weapon's kind is considered; other
// kinds get three. init relies on the question being last.
std::vector<std::string> EquipChangeSubSettingCheckPopupScene::lines(std::uint8_t kind)
{
    std::vector<std::string> out;
    if (kind == DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON)
        out.emplace_back("メイン武器と同じ種類から");
    out.emplace_back("「攻撃力と防御力の合計値」が");
    out.emplace_back("高い順にサブ装備します");
    out.emplace_back("よろしいですか？");
    return out;
}

MyScene* EquipChangeSubSettingCheckPopupScene::scene(bool& answer, std::uint8_t kind)
{
    EquipChangeSubSettingCheckPopupScene* popup = create(answer, kind);
    MyScene* scene = popup ? sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag) : nullptr;
    if (scene)
        scene->setName("EquipChangeSubSettingCheckPopupScene");
    return scene;
}

// Hands the popup out only if init succeeds, so scene() needs just one null check for both kinds
// of failure.
EquipChangeSubSettingCheckPopupScene* EquipChangeSubSettingCheckPopupScene::create(bool& answer, std::uint8_t kind)
{
    auto* popup = new (std::nothrow) EquipChangeSubSettingCheckPopupScene();
    return popup ? engine::autoreleaseIfInitialised(popup, popup->init(answer, kind)) : nullptr;
}

bool EquipChangeSubSettingCheckPopupScene::init(bool& answer, std::uint8_t kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The caller's bool is written by the button callbacks long after this returns, so it has to
    // outlive the popup.
    m_answer = &answer;
    engine::Node* stack = engine::Node::create();
    const std::vector<std::string> texts = lines(kind);
    float y = 0;
    for (std::size_t i = texts.size(); i-- > 0;) {
        engine::Label* label = makeText(texts[i], 12);
        if (!label)
            continue;
        if (texts[i].find("「") != std::string::npos)
            Str::bracketsConversion(label, "「", "」");
        label->setAnchorPoint({ 0.5f, 0 });
        label->setPosition(0, y);
        stack->addChild(label);
        y += label->getContentSize().height + (i + 1 == texts.size() ? 20 : 0);
    }
    // Width 0 suits labels anchored at their middle on x 0: they spread evenly to both sides of
    // the stack's position.
    stack->setContentSize(engine::Size(0, y));
    PopupBase* frame = PopupBase::createWithNode(
        stack, "確認", "はい",
        [this](engine::Ref* sender) {
            *m_answer = true;
            popOnce(sender);
        },
        "いいえ",
        [this](engine::Ref* sender) {
            *m_answer = false;
            popOnce(sender);
        },
        "", PopupBase::Callback {});
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

MyScene* EquipChangeSubSettingPopupScene::scene()
{
    EquipChangeSubSettingPopupScene* popup = create();
    MyScene* scene = popup ? sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag) : nullptr;
    if (scene)
        scene->setName("EquipChangeSubSettingPopupScene");
    return scene;
}

// A notice with a single button: nothing is reported back, and closing it is all the button does.
bool EquipChangeSubSettingPopupScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        " 確認 ", "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addCentredText(frame->getBase(), "サブ装備を設定しました", 12);
    return true;
}
