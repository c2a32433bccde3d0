/*
 * Builds the overview of the guild's facilities and the investment screen of one facility. Both
 * read the data singletons once in init(), so a changed level shows only in a newly made scene.
 * Moves between the two replace the scene, whereas the confirmation is pushed on top. On the
 * investment screen the amount popup calls changeAmount(), which stores the limited amount in
 * m_chosen and redraws the gauge and its text. decide() then hands m_chosen and the levels read in
 * init() to the confirmation, which measures level-ups against them.
 */
#include "guild/screens/GuildEquipmentScene.h"

#include "guild/data/GuildEquipmentImageData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildEquipmentChargePopups.h"
#include "guild/screens/GuildScreenFrame.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/InvestmentLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupInvestmentSelect.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kCoinLarge = "Parts/General/IconGuildCoinLarge.png";
constexpr const char* kCoinLetter = "Parts/Letter/IconCoinGuild.png";
constexpr const char* kCoinSmall = "Parts/General/IconGuildCoinSmall.png";

engine::Label* text(const std::string& content, float size)
{
    return engine::Label::createWithTTF(content, kFont, size);
}

engine::Label* outlined(const std::string& content, float size, const engine::Color4B& outline)
{
    engine::Label* label = text(content, size);
    label->enableOutline(outline, 1);
    return label;
}

// Gives the y of the header's lower edge, from which the content below is placed. With an origin
// of 0, a visible height of 568 and a header of 60 it is 508; without a header it is the top of
// the visible area.
float headerBottom(HeaderEx* header)
{
    engine::Director* director = engine::Director::getInstance();
    return director->getVisibleOrigin().y + director->getVisibleSize().height
        - (header ? header->getContentSize().height : 0);
}

// A scene that could not be made leaves the current one running.
void replaceBy(MyScene* next)
{
    if (next)
        engine::Director::getInstance()->replaceScene(next);
}

} // namespace

MyScene* GuildEquipmentScene::scene()
{
    auto* layer = new GuildEquipmentScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(), "GuildEquipmentScene");
}

bool GuildEquipmentScene::init()
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "設備", [this] { callbackReturn(); });
    // The coin display is optional here: without a header or its title the screen is still built.
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildCoin();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    if (engine::Scale9Sprite* line = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 24))) {
        line->setPosition(origin.x + visible.width / 2, headerBottom(frame.header) + 1 - line->getContentSize().height / 2);
        addChild(line, 1);
        engine::Label* hint = text("投資したい施設を選択してください", 12);
        hint->setTextColor(NamedColor::PINK_4B);
        hint->setAnchorPoint({ 0, 0.5f });
        hint->setPosition(5, line->getContentSize().height / 2);
        line->addChild(hint);
    }

    // Icon centres in the order of the ids: upper left, upper right, lower left, lower right. They
    // are relative to the visible area, whose origin is added on use, and there must be one for
    // each id of the loop below.
    const engine::Vec2 places[] = {
        { visible.width / 2 - 80, visible.height / 2 + 125 },
        { visible.width / 2 + 80, visible.height / 2 + 125 },
        { visible.width / 2 - 80, visible.height / 2 - 95 },
        { visible.width / 2 + 80, visible.height / 2 - 95 },
    };
    const GuildEquipmentData* data = GuildEquipmentData::getInstance();
    const GuildEquipmentExpData* table = GuildEquipmentExpData::getInstance();
    // Ids start at 1 and the places at 0, hence the id - 1 below. The level read here chooses the
    // icon, the level label and the effect value, so the three agree.
    for (std::uint8_t id = 1; id <= 4; ++id) {
        const std::uint8_t level = data->getEquipmentLv(id);
        engine::Sprite* icon
            = Layout::createSpriteOrEmpty(GuildEquipmentImageData::getInstance()->getImagePath(id, level));
        // The scale also applies to the plate and labels added under the icon: a plate 170 wide
        // takes up 144.5 on screen, which fits the 160 between the two columns.
        icon->setScale(0.85f);
        icon->setPosition(origin + places[id - 1]);
        // The id doubles as the child tag, by which getIcon() finds the icon again.
        addChild(icon, 0, id);
        // The tap is added before the plate, so an icon whose plate cannot be made still opens its
        // investment screen. The id is captured by value because the loop variable changes.
        TouchNode::addTouchNode(
            icon, [id](engine::Ref*) { replaceBy(GuildEquipmentChargeScene::scene(id)); }, nullptr, nullptr, nullptr,
            nullptr, nullptr, TouchSe::Select);

        engine::Scale9Sprite* plate = Layout::makeSelectButtonYellowBrownShort(engine::Size(170, 60));
        if (!plate)
            continue;
        const engine::Size plateSize = plate->getContentSize();
        // Centred on the icon's lower edge, so the plate covers the foot of the icon and hangs
        // below it by half its height.
        plate->setPosition(icon->getContentSize().width / 2, 0);
        icon->addChild(plate);
        engine::Label* name = outlined(GuildEquipmentData::getEquipmentName(id), 14, NamedColor::DEEPYELLOW_4B);
        // The name and the level are centred at 28% and 72% of the width, equally far from the
        // middle: at 47.6 and 122.4 on a plate 170 wide.
        name->setPosition(plateSize.width * 0.28f, plateSize.height - 11);
        plate->addChild(name);
        engine::Label* lv = outlined("Lv." + std::to_string(level), 14, NamedColor::DEEPYELLOW_4B);
        lv->setPosition(plateSize.width * 0.72f, plateSize.height - 11);
        plate->addChild(lv);
        // For a plate of 170 by 60 this gives a base of 158 by 24, which fits below the two
        // labels.
        engine::Scale9Sprite* base
            = Layout::makeDarkBrownBase(engine::Size(plateSize.width - 12, plateSize.height * 0.5f - 6));
        if (!base)
            continue;
        // Keeps the base's lower edge 8 above the plate's: a base 24 high has its centre at 20.
        base->setPosition(plateSize.width / 2, 8 + base->getContentSize().height / 2);
        plate->addChild(base);
        // The effect's name, then its value in sky blue.
        engine::Label* effect = text(GuildEquipmentExpData::getEffectNameString(id), 10);
        engine::Label* value = text(table->getEffectValueString(id, level), 10);
        value->setTextColor(NamedColor::SKYBLUE_4B);
        // The two labels are centred as one text. With widths of 40 and 20 the name starts 30 left
        // of the middle and the value follows directly, 10 right of it.
        const float width = effect->getContentSize().width + value->getContentSize().width;
        effect->setAnchorPoint({ 0, 0.5f });
        effect->setPosition(base->getContentSize().width / 2 - width / 2, base->getContentSize().height / 2);
        value->setAnchorPoint({ 0, 0.5f });
        value->setPosition(effect->getPositionX() + effect->getContentSize().width, effect->getPositionY());
        effect->setName("effect");
        value->setName("effect_value");
        base->addChild(effect);
        base->addChild(value);
    }
    return true;
}

void GuildEquipmentScene::callbackReturn() { replaceBy(GuildEntryScene::scene(false)); }

MyScene* GuildEquipmentChargeScene::scene(std::uint8_t facilityId)
{
    auto* layer = new GuildEquipmentChargeScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(facilityId), "GuildEquipmentChargeScene");
}

// Takes the state once and builds the screen from it. The gauge and the amount popup may each be
// missing without init() failing, which is why the later methods check m_gauge and m_progressText
// before use.
bool GuildEquipmentChargeScene::init(std::uint8_t facilityId)
{
    if (!engine::Layer::init())
        return false;
    m_facilityId = facilityId;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(
        this, GuildEquipmentData::getEquipmentName(facilityId), [this] { callbackReturn(); });
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildCoin();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float top = headerBottom(frame.header);
    // The upper edge of the footer, or the bottom of the visible area when there is no footer.
    const float footerTop = origin.y + (frame.footer ? frame.footer->getContentSize().height : 0);

    m_level = GuildEquipmentData::getInstance()->getEquipmentLv(facilityId);
    m_progress = GuildEquipmentProgress::of(facilityId);
    const std::uint32_t owned = UserGuild::getInstance()->getData().now_gc;
    const BaseGuildMainData::Data& guild = GuildMainData::getInstance()->getData();
    // Copied into members, as guild is only a reference into the singleton, whose values can
    // differ after the investment. The confirmation needs the ones from before.
    m_guildLevel = guild.guild_lv;
    m_memberMax = guild.guild_member_max;

    engine::Sprite* plate = Layout::createSpriteOrEmpty("Parts/Guild/GuildLevelBase.png");
    plate->setPosition(origin.x + 50, top - 7 - plate->getContentSize().height / 2);
    addChild(plate, 1);
    engine::Label* lv = outlined("Lv." + std::to_string(m_level), 14, engine::Color4B(0, 0, 0, 255));
    lv->setLineHeight(lv->getLineHeight() * 0.5f);
    lv->setPosition(plate->getContentSize().width / 2 - 16, plate->getContentSize().height / 2);
    plate->addChild(lv);

    engine::Sprite* icon = Layout::createSpriteOrEmpty(
        GuildEquipmentImageData::getInstance()->getImagePath(facilityId, m_level));
    icon->setPosition(origin.x + visible.width / 2, top - 16 - icon->getContentSize().height / 2);
    addChild(icon);

    // The gauge starts at the progress already made within the current level, out of the whole
    // span to the next one.
    m_gauge = InvestmentLayer::create(m_progress.progress, m_progress.span, kCoinLarge);
    if (m_gauge) {
        engine::Label* caption = outlined("次のレベルまで", 8, NamedColor::DEEPGRAY_4B);
        caption->setAnchorPoint({ 0, 0.5f });
        caption->setPosition(62, 43);
        m_gauge->addChild(caption);
        m_progressText = outlined("", 8, NamedColor::DEEPGRAY_4B);
        // Right-aligned at a fixed x, so the text grows to the left as its numbers get longer.
        m_progressText->setAnchorPoint({ 1, 0.5f });
        m_progressText->setPosition(230, 30);
        m_gauge->addChild(m_progressText);
        // Fills the empty label at once: m_chosen is still 0, so a progress of 120 in a span of
        // 500 reads "120/500".
        updateProgressText();
    }
    // The popup reaches the smaller of what the level still needs and the
    // coins owned: nothing at the last level.
    m_select = PopupInvestmentSelect::create(m_gauge, 0, owned, m_progress.remaining, 0, 10,
        Layout::createSpriteOrEmpty(kCoinLetter), kCoinSmall, [this](std::uint32_t amount) { changeAmount(amount); },
        [this](engine::Ref*) { decide(); }, [](engine::Ref*) { replaceBy(GuildEquipmentScene::scene()); }, false);
    if (m_select) {
        // Leaves 8 between the footer's upper edge and the popup's lower one.
        m_select->setPosition(origin.x + visible.width / 2, footerTop + 8 + m_select->getContentSize().height / 2);
        addChild(m_select, 1);
    }
    return true;
}

void GuildEquipmentChargeScene::updateProgressText()
{
    if (!m_progressText)
        return;
    // Summed in 64 bits so that two 32-bit values cannot wrap. A chosen 200 on a progress of 120
    // in a span of 500 reads "320/500".
    const std::uint64_t shown = static_cast<std::uint64_t>(m_chosen) + m_progress.progress;
    m_progressText->setString(std::to_string(shown) + "/" + std::to_string(m_progress.span));
}

// Limits the amount again to what the level still needs, whatever the popup reports, so the gauge,
// the text and the later request all use the same value. 600 with 500 remaining becomes 500; at
// the last level remaining is 0 and so is the choice.
void GuildEquipmentChargeScene::changeAmount(std::uint32_t amount)
{
    m_chosen = std::min(amount, m_progress.remaining);
    if (m_gauge)
        m_gauge->updateBar(m_chosen + m_progress.progress);
    updateProgressText();
}

// Without a chosen amount there is nothing to confirm, so the tap is ignored.
void GuildEquipmentChargeScene::decide()
{
    if (m_chosen == 0)
        return;
    // The braces fill GuildEquipmentBefore by position, so their order must follow its fields:
    // facility id, facility level, guild level, member limit. The scene is pushed, not replaced,
    // so this screen keeps its chosen amount underneath.
    if (MyScene* check = GuildEquipmentChargeCheckPopup::scene({ m_facilityId, m_level, m_guildLevel, m_memberMax }, m_chosen))
        engine::Director::getInstance()->pushScene(check);
}

void GuildEquipmentChargeScene::callbackReturn() { replaceBy(GuildEquipmentScene::scene()); }
