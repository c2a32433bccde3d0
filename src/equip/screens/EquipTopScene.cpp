/*
 * Builds the equipment hub: header and footer, four small buttons, three large ones, a notice for
 * locked buttons and a guide who talks. init() runs the add steps once, and later steps read
 * members that earlier ones set, so their order matters. Buttons leave through leaveFor(), mostly
 * with a callback from openers(), which setOpeners() fills from outside. Locks, caution marks and
 * the badge are worked out while the buttons are built, so a later change in unlocks or tours
 * shows only when the scene is built anew.
 */
#include "equip/screens/EquipTopScene.h"

#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/UserEquipmentRepository.h"
#include "equip/screens/EquipChangeScene.h"

#include "avatar/NpcBase.h"
#include "avatar/OfficialCharaVoice.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/LimitedTimeBadgeAnim.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kCaution = "Parts/General/IconCaution.png";
// Width asked for each large button's frame; addLargeButtons() also uses it to place the frames,
// so both must share this value.
constexpr float kFrameWidth = 125;
constexpr float kBalloonWidth = 160, kBalloonHeight = 55;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// One shared set, created on first use and then kept at the same address. The small buttons hold
// pointers to its members, so it must stay in place for as long as they can be tapped.
EquipTopScene::Openers& openers()
{
    static EquipTopScene::Openers installed;
    return installed;
}

// Puts the mark's position on the button's top right corner. Its z of 5 keeps it above the icon
// and texts of a large button, which use 1 and 2.
void addCaution(engine::Node* button)
{
    engine::Sprite* mark = Layout::createSpriteOrEmpty(kCaution);
    if (!mark)
        return;
    const engine::Size size = button->getContentSize();
    mark->setPosition(size.width, size.height);
    mark->setName("caution");
    button->addChild(mark, 5);
}

// Missing tutorial data counts as a tour not done, so an unlocked button then carries the caution
// mark.
bool tourDone(const UserTutorialData* tutorial, std::int64_t mask)
{
    return tutorial && tutorial->getEachFlg(mask);
}

} // namespace

void EquipTopScene::setOpeners(Openers given)
{
    // Replaces the whole set in place: a member left empty in the new set is empty afterwards, and
    // leaveFor() then stays on the hub.
    openers() = std::move(given);
}

// The tour matters only once the feature is unlocked: locked gives grey without a mark, unlocked
// with the tour pending gives the mark, unlocked with it done gives a plain button.
EquipTopScene::ButtonLook EquipTopScene::lookFor(bool unlocked, bool done)
{
    return unlocked ? ButtonLook { false, !done } : ButtonLook { true, false };
}

// Maps a locked button's tag to the kind unlockSystemPopView() takes; 0 means there is no notice
// for that tag.
std::uint8_t EquipTopScene::noticeKind(int tag)
{
    switch (tag) {
    case kOutfitTag:
        return 4;
    case kStampTag:
        return 3;
    case kRepositoryTag:
        return 5;
    default:
        return 0;
    }
}

// Only the parity counts, so every index is valid: 0 and 2 give the first text, 1 and 3 the
// second. npcTalk() picks the motion by the same parity, which keeps text and motion paired.
const char* EquipTopScene::talkText(std::uint8_t index)
{
    return index % 2 == 0 ? "装備の強化は、\nここで行えるぞ" : "ノラルモを退治するなら\n装備を整えることが重要だ";
}

// The rate must be strictly above 1: 1.0 shows nothing, 1.5 shows the badge.
bool EquipTopScene::showsPowerupBadge(bool beginDone, float rate)
{
    return beginDone && rate > 1.0f;
}

MyScene* EquipTopScene::scene(bool walkIn)
{
    MyScene* scene = MyScene::create();
    scene->setName("EquipTopScene");
    if (EquipTopScene* layer = create(walkIn))
        scene->addChild(layer);
    return scene;
}

EquipTopScene* EquipTopScene::create(bool walkIn)
{
    auto* layer = new EquipTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(walkIn));
}

EquipTopScene::~EquipTopScene() = default;

bool EquipTopScene::init(bool walkIn)
{
    if (!PopViewScene::init())
        return false;
    // The notice frame stays hidden, its contents with it, until a locked
    // button is held.
    closePopView();
    m_walkIn = walkIn;
    // One draw chooses both the voice and, by its parity, the text and motion, so they stay
    // matched. The remainder keeps it a valid index into kVoices.
    m_talkIndex = static_cast<std::uint8_t>(engine::Random::shared().next32() % kVoices.size());
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgEquipTop.png")) {
        background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    // The order is needed: the small buttons read the footer height and the guide both heights,
    // the outfit tutorial needs the layer made with the large buttons, and the guide must come
    // last because speak() stays silent when the tutorial overlay exists.
    addHeaderAndFooter();
    addSmallButtons();
    addLargeButtons();
    addOutfitTutorial();
    addGuide();
    return true;
}

void EquipTopScene::addHeaderAndFooter()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    HeaderEx* header = HeaderEx::create("装備", [] {
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
    });
    m_headerHeight = header->getContentSize().height;
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_headerHeight / 2);
    if (HeaderTitle* title = header->getHeaderTitle()) {
        title->addMoney();
        // While the outfit tour is pending the way back stays shut.
        title->setIsCallback([] { return UserTutorialData::getTutorialKind() != UserTutorialData::kKindFoppery; });
    }
    addChild(header, 10);
    Footer* footer = TutorialBaseScene::createTutorialBranchFooter();
    m_footerHeight = footer->getContentSize().height;
    footer->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight / 2);
    // Header and footer at z 10 lie over the buttons at z 2 and under the two tutorial layers.
    addChild(footer, 10, "footer");
}

// Three cases: without a figure only the voice is left, and only when walking in; standing, she is
// placed at once with her balloon; walking in, she moves to the same place and speaks on arrival.
void EquipTopScene::addGuide()
{
    // A figure whose motion has not been downloaded is left out.
    m_npc = NpcAnim::hasMotion(kNpcId) ? NpcAnim::create(kNpcId, 1.0f) : nullptr;
    if (!m_npc) {
        // Her voice needs no figure.
        if (m_walkIn)
            speak();
        return;
    }
    m_npc->setFlipX(true);
    const engine::Size visible = visibleSize();
    const float width = m_npc->getContentSize().width;
    // The middle of the space between footer and header, lowered by 40: with a height of 568, a
    // footer of 60 and a header of 48 this is 230 + 60 - 40 = 250.
    const float y = (visible.height - m_footerHeight - m_headerHeight) * 0.5f + m_footerHeight - 40;
    // Half her width left of the screen's middle, moved back by 40: a visible width of 320 and a
    // figure 200 wide give 160 - 100 + 40 = 100.
    const float rest = visible.width * 0.5f - width * 0.5f + 40;
    addChild(m_npc);
    if (!m_walkIn) {
        m_npc->setPosition(rest, y);
        npcTalk(m_talkIndex);
        return;
    }
    m_npc->setPosition(-width * 0.5f, y);
    m_npc->playMotionHappy();
    // The sequence holds back speak() until the move has ended, so balloon and voice do not start
    // during the walk.
    m_npc->runAction(engine::Sequence::create(engine::MoveTo::create(kWalkTime, engine::Vec2(rest, y)),
        engine::CallFunc::create([this] { speak(); })));
}

// The balloon is shown in any case when there is a figure; the voice is dropped while the outfit
// tutorial's overlay exists.
void EquipTopScene::speak()
{
    npcTalk(m_talkIndex);
    if (m_tutorialOverlay)
        return;
    // Sound effects still playing are stopped first so that they do not run over the voice.
    SoundManager::getInstance()->stopSe();
    OfficialCharaVoice::playCharaVoice(
        DefineUtil::getDefine().DEF_NPC_ID_MITSUKI, std::string(kVoices[m_talkIndex % kVoices.size()]) + ".ogg");
}

void EquipTopScene::npcTalk(std::uint8_t index)
{
    if (!m_npc)
        return;
    // Removing by tag keeps at most one balloon on the figure, however often this is called.
    m_npc->removeChildByTag(kBalloonTag);
    if (index % 2 == 0)
        m_npc->playMotionFun2();
    else
        m_npc->playMotionFun();
    engine::Node* balloon = Layout::makeBalloonAnim(engine::Size(kBalloonWidth, kBalloonHeight));
    if (!balloon)
        return;
    engine::Label* words = engine::Label::createWithTTF(talkText(index), kFont, 10);
    words->setName("words");
    words->setColor(NamedColor::BLACK);
    // Lines are drawn closer together, at 60% of the font's own height, to fit two of them into
    // the balloon.
    words->setLineHeight(words->getLineHeight() * 0.6f);
    words->setAlignment(engine::TextHAlignment::Center);
    words->setPosition(kBalloonWidth / 2, kBalloonHeight / 2);
    balloon->addChild(words);
    const engine::Size size = m_npc->getContentSize();
    // Measured from the figure's top right corner, 32.5 to the right and 30 down: a figure of 200
    // by 300 puts it at (232.5, 270). As her child the balloon moves along with her.
    balloon->setPosition(size.width + 32.5f, size.height - 30);
    m_npc->addChild(balloon, 0, kBalloonTag);
}

// An empty callback and one that returns null are treated alike: the hub stays and the name is
// logged. Being static, it lets the buttons' lambdas work without holding the layer.
void EquipTopScene::leaveFor(const std::function<engine::Scene*()>& open, const char* what)
{
    engine::Scene* next = open ? open() : nullptr;
    if (!next) {
        // Remembers the names already logged, so repeated taps on the same button print one line
        // per run.
        static std::set<std::string> told;
        if (told.insert(what).second) {
            std::printf("[equip] %s has no screen yet\n", what);
            std::fflush(stdout);
        }
        return;
    }
    engine::Director::getInstance()->replaceRootScene(next);
}

// Makes a greyed button answer a hold with its notice instead of opening a screen. The tag must be
// on the node because caveatPopupOpen() reads it from there. One callback opens the notice and the
// other three close it.
void EquipTopScene::lockButton(engine::Node* node, int tag)
{
    node->setTag(tag);
    TouchNode* touch = TouchNode::addTouchNode(
        node, [this](engine::Ref*) { caveatPopupClose(); }, nullptr, nullptr,
        [this, node](engine::Ref*) { caveatPopupOpen(node); }, [this](engine::Ref*) { caveatPopupClose(); },
        [this](engine::Ref*) { caveatPopupClose(); }, TouchSe::None);
    if (touch)
        touch->setScaleFlg(true, 0, 1.2f);
}

void EquipTopScene::caveatPopupOpen(engine::Node* sender)
{
    // No sender or a tag without a notice gives 0, and nothing opens.
    const std::uint8_t kind = sender ? noticeKind(sender->getTag()) : 0;
    if (kind != 0)
        unlockSystemPopView(kind);
}

void EquipTopScene::caveatPopupClose()
{
    closePopView();
}

// The equipment list and sale are always open and sit in a menu as items. The stamp card and
// repository can be locked, so they are sprites with touch nodes, which can also answer a hold.
void EquipTopScene::addSmallButtons()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const Define d = DefineUtil::getDefine();
    const UnlockSystemModel unlock = UserUnlockSystem::getInstance()->getModel();
    // May be null; tourDone() checks for that. The RefPtr keeps the data alive for the whole
    // method.
    const engine::RefPtr<UserTutorialData> tutorial(UserTutorialData::createWithFile());
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 2);

    engine::MenuItemSprite* list = Layout::createMenuItemSpriteScale("Parts/Equipment/IconEquipList.png",
        [](engine::Ref*) { leaveFor(openers().list, "equipment list"); }, true, 1.2f, TouchSe::Select);
    engine::MenuItemSprite* sale = Layout::createMenuItemSpriteScale("Parts/Equipment/IconEquipSell.png",
        [](engine::Ref*) { leaveFor(openers().sale, "equipment sale"); }, true, 1.2f, TouchSe::Select);
    // The list icon sets the spacing and height for all four buttons; 60 by 60 stands in when its
    // image cannot be made, so the others still get a place.
    const engine::Size icon = list ? list->getContentSize() : engine::Size(60, 60);
    const float y = m_footerHeight + icon.height * 0.5f + 5 + origin.y;
    // k counts icon steps from the screen's middle. With a width of 320, icons of 60 and origin 0,
    // the steps -1.5, -0.5, 0.5 and 1.5 give 62.5, 127.5, 192.5 and 257.5.
    const auto xAt = [&](float k) { return visible.width * 0.5f + k * (icon.width + 5) + origin.x; };
    if (list) {
        list->setName("list");
        list->setPosition(xAt(-1.5f), y);
        menu->addChild(list);
    }
    if (sale) {
        sale->setName("sale");
        sale->setPosition(xAt(-0.5f), y);
        menu->addChild(sale);
    }

    struct Gated {
        const char* image;
        const char* name;
        bool unlocked;
        std::int64_t tour;
        int tag;
        // Points at the installed opener rather than copying it, so a later setOpeners() reaches
        // buttons that are already built.
        const std::function<engine::Scene*()>* open;
        float k;
    };
    const Gated gated[] = {
        { "Parts/Equipment/IconEquipStampCard.png", "stamp", unlock.equipStampState != 0,
            d.DEF_TUTORIAL_EACH_EQUIP_STAMP13, kStampTag, &openers().stamp, 0.5f },
        { "Parts/Equipment/IconEquipWarehouse.png", "repository",
            UserEquipmentRepository::getInstance()->getRepositoryUnlockFlg(), d.DEF_TUTORIAL_EACH_EQUIP_REPOSITORY11,
            kRepositoryTag, &openers().repository, 1.5f },
    };
    for (const Gated& entry : gated) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(entry.image);
        if (!button)
            continue;
        button->setName(entry.name);
        button->setPosition(xAt(entry.k), y);
        addChild(button, 2);
        const ButtonLook look = lookFor(entry.unlocked, tourDone(tutorial.get(), entry.tour));
        if (look.locked) {
            button->setColor(NamedColor::GRAY);
            lockButton(button, entry.tag);
            continue;
        }
        // Copied out of the entry because the table ends with this method while the touch callback
        // lives on. Both pointers stay valid: one leads into the static openers, the other to a
        // string literal.
        const std::function<engine::Scene*()>* open = entry.open;
        const char* what = entry.name;
        TouchNode::addTouchNode(
            button, [open, what](engine::Ref*) { leaveFor(*open, what); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        if (look.caution)
            addCaution(button);
    }
}

// Builds a frame with its parts as named children; addLargeButtons() finds "icon" and "caption" by
// these names. The frame is 25 lower than the icon, so an icon of 100 gives a height of 75 and
// sticks out above and below. Without an icon image, 100 is assumed.
engine::Node* EquipTopScene::makeLargeButton(const char* iconName, const char* caption, const char* greenText)
{
    engine::Sprite* icon = Layout::createSpriteOrEmpty(iconName);
    const float iconHeight = icon ? icon->getContentSize().height : 100;
    engine::Scale9Sprite* frame = Layout::makeSelectYellowFrame(engine::Size(kFrameWidth, iconHeight - 25));
    const engine::Size size = frame->getContentSize();
    if (icon) {
        icon->setName("icon");
        // Centred on the frame's left edge, so half of the icon hangs outside. Callers add that
        // half when they place the button.
        icon->setPosition(0, size.height * 0.5f);
        frame->addChild(icon, 1);
    }
    engine::Label* label = engine::Label::createWithTTF(caption, kFont, 16);
    label->setName("caption");
    label->setColor(NamedColor::DEEPYELLOW);
    label->setPosition(10 + size.width * 0.5f, size.height * 0.5f - 8);
    frame->addChild(label, 1);
    if (engine::Sprite* green = Layout::createSpriteOrEmpty(greenText)) {
        green->setName("green");
        // Adding half its own width keeps the text's left edge at 37 whatever the image's width.
        green->setPosition(37 + green->getContentSize().width * 0.5f, size.height);
        frame->addChild(green, 2);
    }
    return frame;
}

void EquipTopScene::addLargeButtons()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const Define d = DefineUtil::getDefine();
    // A button whose icon image is missing counts as having no overhang.
    const auto iconWidth = [](engine::Node* frame) {
        engine::Node* icon = frame->getChildByName("icon");
        return icon ? icon->getContentSize().width : 0.0f;
    };

    engine::Node* change = makeLargeButton("Parts/Equipment/IconBigEquipChange.png", "装備変更",
        "Parts/Equipment/TextGreenChange.png");
    change->setName("change");
    // Allows for the icon's overhang so that its left edge lies 10 left of the screen's middle
    // whatever its width: with a visible width of 320 and an icon of 90, the frame's centre is
    // 257.5, its left edge 195 and the icon starts at 150.
    change->setPosition(
        visible.width * 0.5f + (iconWidth(change) * 0.5f + kFrameWidth * 0.5f) - 10 + origin.x, origin.y + 400);
    addChild(change, 2);
    TouchNode::addTouchNode(
        change,
        [](engine::Ref*) {
            leaveFor([] { return EquipChangeScene::scene(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON, false, false); },
                "equipment change");
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    // Without an avatar there are no emphasis flags and no status points. Otherwise one newly
    // opened slot of the three kinds, or any status point left, is enough for the mark.
    const std::uint32_t emphasis = avatar ? avatar->getEmphaisFlg() : 0;
    if (AvatarData::getEmphaisFlg(emphasis, d.DEF_EMPHAIS_NEW_WEAPON_SLOT)
        || AvatarData::getEmphaisFlg(emphasis, d.DEF_EMPHAIS_NEW_CLOTHES_SLOT)
        || AvatarData::getEmphaisFlg(emphasis, d.DEF_EMPHAIS_NEW_ACC_SLOT) || (avatar && avatar->getStatusPoint() > 0))
        addCaution(change);

    const UnlockSystemModel unlock = UserUnlockSystem::getInstance()->getModel();
    const engine::RefPtr<UserTutorialData> tutorial(UserTutorialData::createWithFile());
    engine::Node* outfit = makeLargeButton("Parts/Equipment/IconBigDressUp.png", "おしゃれ",
        "Parts/Equipment/TextGreenDressUp.png");
    const engine::Size frameSize = outfit->getContentSize();
    // A fully transparent layer carries the outfit button, so that touches and the tutorial work
    // on an area wider than the frame: a frame of 125 with an icon of 90 gives 125 + 45 - 10 =
    // 160.
    const engine::Size layerSize(frameSize.width + iconWidth(outfit) * 0.5f - 10, frameSize.height);
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), layerSize.width, layerSize.height);
    layer->setName("outfit");
    layer->setPosition(origin.x + visible.width * 0.5f, 330 - layerSize.height * 0.5f + origin.y);
    outfit->setPosition(10 + layerSize.width * 0.5f, layerSize.height * 0.5f);
    layer->addChild(outfit);
    addChild(layer, 2);
    // Kept for addOutfitTutorial(), which points at this layer and floats it.
    m_outfitLayer = layer;
    const ButtonLook outfitLook = lookFor(unlock.fopperyState != 0, tourDone(tutorial.get(), d.DEF_TUTORIAL_EACH_EQUIP_FOPPERY12));
    if (outfitLook.locked) {
        // Caption and icon are greyed one by one besides the frame; the green text is not in this
        // list.
        for (const char* part : { "caption", "icon" }) {
            if (engine::Node* node = outfit->getChildByName(part))
                node->setColor(NamedColor::GRAY);
        }
        outfit->setColor(NamedColor::GRAY);
        lockButton(layer, kOutfitTag);
    } else {
        // lockButton() sets this tag in the other branch, so the layer carries it either way.
        layer->setTag(kOutfitTag);
        TouchNode::addTouchNode(
            layer, [](engine::Ref*) { leaveFor(openers().foppery, "outfit"); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
        if (outfitLook.caution)
            addCaution(outfit);
    }

    engine::Node* powerup = makeLargeButton("Parts/Equipment/IconBigEquipPowerUp.png", "強化",
        "Parts/Equipment/TextGreenPowerUp.png");
    powerup->setName("powerup");
    powerup->setPosition(
        visible.width * 0.5f + (iconWidth(powerup) * 0.5f + kFrameWidth * 0.5f) - 10 + origin.x, origin.y + 260);
    addChild(powerup, 2);
    TouchNode::addTouchNode(
        powerup, [](engine::Ref*) { leaveFor(openers().powerup, "power-up"); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::Select);
    // Missing tutorial data counts as the opening tutorial not being finished, which hides the
    // badge.
    const bool beginDone = tutorial && tutorial->getBeginFlg() >= d.DEF_TUTORIAL_BEGIN_END;
    if (showsPowerupBadge(beginDone, EquipmentPowerupRate::getEquipmentPowerupRate())) {
        if (LimitedTimeBadgeAnim* badge = LimitedTimeBadgeAnim::create(1)) {
            badge->setName("badge");
            // A negative x because the icon reaches left of the frame: an icon of 90 puts the
            // badge at -45, on the icon's left edge.
            badge->setPosition(-(iconWidth(powerup) * 0.5f), powerup->getContentSize().height * 0.8f);
            powerup->addChild(badge, 3);
        }
    }
}

// Prepares the guided tap on the outfit button. It needs tutorial data with this tour still
// pending, the opening tutorial finished, the outfit feature unlocked and the button's layer
// built; if one of these fails, no overlay is made and the guide keeps her voice.
void EquipTopScene::addOutfitTutorial()
{
    const Define d = DefineUtil::getDefine();
    const engine::RefPtr<UserTutorialData> tutorial(UserTutorialData::createWithFile());
    if (!tutorial || tutorial->getEachFlg(d.DEF_TUTORIAL_EACH_EQUIP_FOPPERY12)
        || tutorial->getBeginFlg() < d.DEF_TUTORIAL_BEGIN_END
        || UserUnlockSystem::getInstance()->getModel().fopperyState == 0 || !m_outfitLayer)
        return;
    BubbleNodeLayer* pointerLayer = BubbleNodeLayer::create();
    // Far above the header and footer, yet below the overlay, which takes the highest z there is.
    addChild(pointerLayer, 65535);
    m_finger = BarPointedFinger::create(135, 5);
    if (m_finger) {
        m_finger->setVisible(false);
        pointerLayer->addChild(m_finger);
    }
    // Setting this member is also what silences the voice in speak(), even while the overlay is
    // invisible.
    m_tutorialOverlay = BubbleNodeLayer::create();
    m_tutorialOverlay->setVisible(false);
    addChild(m_tutorialOverlay, std::numeric_limits<int>::max());
    // The finger is optional; without it the button is still floated on the overlay.
    if (m_finger)
        m_finger->setPointMove(m_outfitLayer, 225, 5, false, 0.2f);
    m_tutorialOverlay->floatNode(m_outfitLayer, 0);
}
