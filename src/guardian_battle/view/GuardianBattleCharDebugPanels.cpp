/*
 * Builds text pages about one guardian and keeps them current through events. The base panel owns
 * a column of labels and a parallel list of pointers to them; the derived pages fill it with
 * addLine and then follow one of two patterns. The status and AI pages keep pointers to single
 * labels and rewrite those in place, while the damage and skill pages clear the column and build
 * it again on an event. The listeners are children of their page, because their callbacks capture
 * it. The AI page also recomputes its cool time in update.
 */
#include "guardian_battle/view/GuardianBattleCharDebugPanels.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "guardian/data/GuardianOperation.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/DefineGuardianBattle.h"
#include "ui/FlexibleLayer.h"

#include "engine/Label.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFontSize = 8;
constexpr std::uint8_t kPanelOpacity = 150;
const engine::Color4B kWhite(255, 255, 255, 255);

// "%.2f", or "%f" with six places.
std::string fixed(double value, bool twoPlaces)
{
    // snprintf cuts the text at 63 characters and still ends it with a null, so a huge value is
    // shortened and cannot overrun the buffer.
    char text[64];
    if (twoPlaces)
        std::snprintf(text, sizeof text, "%.2f", value);
    else
        std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string num(std::int64_t value) { return std::to_string(value); }

std::string percentOf(const GuardianBattleChar& c)
{
    // Multiplied before the division to keep the whole per cent: 45 of 200 gives 4500 / 200 = 22,
    // the fraction being dropped. A maximum of 0 gives "0" and avoids dividing by zero.
    return c.getHpMax() > 0 ? num(c.getHp() * 100 / c.getHpMax()) : "0";
}

// A rate from its base and the emotional value's share, in tenths of a per cent.
std::string rate(std::uint16_t base, std::int32_t emotion, float coefficient)
{
    // The cast drops the fraction of a tenth. A base of 50 with an emotional value of 30 and a
    // coefficient of 0.5 makes 65 tenths, shown as "6.50%".
    const auto tenths = static_cast<std::int16_t>(static_cast<float>(base) + static_cast<float>(emotion) * coefficient);
    return fixed(tenths * 0.1, true) + "%";
}

// Finishes a create(): takes a panel made with new and the result of its init. On success the
// panel goes to the autorelease pool, so the caller must add it to a parent or retain it; on
// failure it is deleted and null is returned.
template <class Panel> Panel* made(Panel* panel, bool ok)
{
    if (ok) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

} // namespace

// Must succeed before a derived page calls addLine, which uses m_column without a check. A null
// character is refused here, so the callbacks and update can use m_character unchecked. It is kept
// as a bare pointer and not retained, so the character has to outlive the panel.
bool GuardianBattleCharDebugPanel::init(GuardianBattleChar* character, const engine::Color3B& colour)
{
    if (!character || !LayerColor::init())
        return false;
    m_character = character;
    setColor(colour);
    setOpacity(kPanelOpacity);
    setContentSize(engine::Size(kWidth, kHeight));
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_column = FlexibleLayer::create(FlexibleLayerData {});
    if (!m_column)
        return false;
    m_column->setIgnoreAnchorPointForPosition(false);
    // Anchor (0, 1) at the height of the panel pins the column's top left corner to the panel's
    // top left corner.
    m_column->setAnchorPoint(engine::Vec2(0, 1));
    m_column->setPosition(0, kHeight);
    addChild(m_column);
    return true;
}

engine::Label* GuardianBattleCharDebugPanel::addLine(const std::string& text, float lineHeight, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    // A height of 0 leaves the label's own line height in place; the AI page uses this for its
    // denser lines.
    if (lineHeight > 0)
        label->setLineHeight(lineHeight);
    label->setTextColor(colour);
    m_column->nodePush(label, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalLeft });
    m_labels.push_back(label);
    return label;
}

// Column and list are emptied together, as m_labels holds bare pointers and getLines would
// otherwise read labels that may be gone. For the same reason a page that keeps a label pointer of
// its own, such as m_hpLine, must not call this.
void GuardianBattleCharDebugPanel::clearLines()
{
    m_column->reset();
    m_labels.clear();
}

// Reads the text from the labels themselves, in the order they were added, so later setString
// changes are included.
std::vector<std::string> GuardianBattleCharDebugPanel::getLines() const
{
    std::vector<std::string> lines;
    for (const engine::Label* label : m_labels)
        lines.push_back(label->getString());
    return lines;
}

// ---- Status ----

GuardianBattleCharDebugViewStatus* GuardianBattleCharDebugViewStatus::create(GuardianBattleChar* character)
{
    auto* panel = new GuardianBattleCharDebugViewStatus();
    return made(panel, panel->init(character));
}

bool GuardianBattleCharDebugViewStatus::init(GuardianBattleChar* character)
{
    if (!GuardianBattleCharDebugPanel::init(character, engine::Color3B(80, 0, 0)))
        return false;
    const GuardianBattleChar& c = *character;
    addLine("名前:" + c.getGuardianName());
    // This label is kept for the listener below; the other lines hold the values read when the
    // page was created.
    m_hpLine = addLine("HP:" + num(c.getHp()) + "/" + num(c.getHpMax()) + "(" + percentOf(c) + "%)");
    addLine("攻撃力:" + num(c.getAtk()));
    addLine("命中力:" + num(c.getDex()));
    addLine("属性:" + num(c.getAttrId()) + "  種族:" + num(c.getTribeId()));
    addLine("なつき度:" + num(c.getEmotionally()));
    addLine("やる気:" + num(c.getMotivation()));
    // The coefficient is a fraction, so 0.05 is shown as "5.00%".
    addLine("やる気命中補正:" + fixed(static_cast<double>(c.getDexCoef()) * 100, true) + "%");
    addLine("クリティカル発生率:" + rate(c.getBaseCritical(), c.getEmotionally(), c.getCoefCritical()));
    addLine("我慢発生率:" + rate(c.getBaseStand(), c.getEmotionally(), c.getCoefStand()));
    const GuardianBattlePlayer* player = c.getPlayer();
    addLine("プレイヤールモ力:" + num(player ? player->getPatron() : 0));

    MyListener* listener = MyListener::create(character);
    listener->setCallBack(GuardianBattleEvent::kSetHp, std::function<void(VariantMap)>([this](VariantMap payload) {
        // Current and maximum HP are read from the character; the payload supplies just the change
        // in brackets, 0 when "add" is absent.
        const GuardianBattleChar& ch = *m_character;
        m_hpLine->setString("HP:" + num(ch.getHp()) + "/" + num(ch.getHpMax()) + "(" + percentOf(ch) + "%)" + "["
            + num(ServerResponse::getIVal(payload, "add", 0)) + "]");
        // Dark red at 0 HP. The colour is set on each event, so the line turns white again if HP
        // rises above 0.
        m_hpLine->setTextColor(ch.getHp() == 0 ? engine::Color4B(100, 0, 0, 255) : kWhite);
    }));
    addChild(listener);
    return true;
}

// ---- Damage ----

GuardianBattleCharDebugViewDamage* GuardianBattleCharDebugViewDamage::create(GuardianBattleChar* character)
{
    auto* panel = new GuardianBattleCharDebugViewDamage();
    return made(panel, panel->init(character));
}

// The page has no lines until the first HP event arrives.
bool GuardianBattleCharDebugViewDamage::init(GuardianBattleChar* character)
{
    if (!GuardianBattleCharDebugPanel::init(character, engine::Color3B(0, 0, 80)))
        return false;
    MyListener* listener = MyListener::create(character);
    listener->setCallBack(GuardianBattleEvent::kSetHp, std::function<void(VariantMap)>([this](VariantMap payload) {
        m_history.push_back("HP:" + num(m_character->getHp()) + "/" + num(m_character->getHpMax()) + "["
            + num(ServerResponse::getIVal(payload, "add", 0)) + "]");
        // Checked after the push: the 13th entry removes the oldest, leaving 12. The column is
        // then rebuilt from the history, since addLine can only append.
        if (m_history.size() > kHistory)
            m_history.pop_front();
        clearLines();
        for (const std::string& line : m_history)
            addLine(line);
    }));
    addChild(listener);
    return true;
}

// ---- Skill ----

GuardianBattleCharDebugViewSkill* GuardianBattleCharDebugViewSkill::create(GuardianBattleChar* character)
{
    auto* panel = new GuardianBattleCharDebugViewSkill();
    return made(panel, panel->init(character));
}

// Starts empty and is filled by the first kSetSkill event.
bool GuardianBattleCharDebugViewSkill::init(GuardianBattleChar* character)
{
    if (!GuardianBattleCharDebugPanel::init(character, engine::Color3B(0, 80, 0)))
        return false;
    MyListener* listener = MyListener::create(character);
    listener->setCallBack(GuardianBattleEvent::kSetSkill, std::function<void()>([this] { rebuild(); }));
    addChild(listener);
    return true;
}

// Clears before it looks for the skill, so the page goes blank when none is running.
void GuardianBattleCharDebugViewSkill::rebuild()
{
    clearLines();
    const GuardianBattleSkill* skill = m_character->getRunSkillData();
    if (!skill)
        return;
    const GuardianBattleChar& c = *m_character;
    addLine("名称:" + skill->getSkillName());
    // The rate is held in tenths of a per cent: 955 is shown as 95%, without the rest.
    addLine("スキル命中率:" + num(skill->getdex() / 10) + "%");
    addLine("やる気命中率補正:" + fixed(static_cast<double>(c.getDexCoef()), false));
    addLine("計算後命中率:" + num(skill->getUseDex() / 10) + "%");
    const std::int32_t spAttack = DefineGuardianBattleUtil::getDefine().DEF_GUARDIAN_BATTLE_SKILL_SP_ATTACK;
    int n = 1;
    for (const GuardianBattleSkill::SkillEffectData& effect : skill->getSkillEffect()) {
        addLine("効果" + num(n++) + ":" + num(effect.type));
        addLine("┗ 威力:" + num(effect.param));
        addLine("┗ 範囲:" + num(effect.range));
        double low = 0;
        double high = 0;
        // The range is 10 per cent either side of a base. For this type the base is the effect's
        // parameter alone, so 200 gives 180 ~ 220. For the others it is attack times correction
        // times parameter: 100 * 1.5 * 2 = 300 gives 270 ~ 330.
        if (effect.type == spAttack) {
            low = effect.param * 0.9;
            high = effect.param * 1.1;
        } else {
            const double base = static_cast<double>(c.getAtkPlus()) * skill->getAtkCorrectionValue() * effect.param;
            low = base * 0.9;
            high = base * 1.1;
        }
        addLine("ダメージ計算範囲:" + num(static_cast<std::int64_t>(low)) + " ~ " + num(static_cast<std::int64_t>(high)));
        addLine("クリティカル確率:"
            + num(static_cast<std::int64_t>(static_cast<float>(c.getBaseCritical()) + static_cast<float>(c.getEmotionally()) * c.getCoefCritical())));
    }
}

// ---- AI ----

GuardianBattleCharDebugViewAi* GuardianBattleCharDebugViewAi::create(GuardianBattleChar* character)
{
    auto* panel = new GuardianBattleCharDebugViewAi();
    return made(panel, panel->init(character));
}

std::string GuardianBattleCharDebugViewAi::aiTypeName(std::uint8_t aiType)
{
    // The constants are read at run time, so the table is built anew on each call. If two of them
    // share a value, the earlier entry wins.
    const DefineGuardianBattle d = DefineGuardianBattleUtil::getDefine();
    const std::pair<std::uint8_t, const char*> names[] = {
        { d.DEF_GUARDIAN_BATTLE_BALANCE1, "バランス型１" }, { d.DEF_GUARDIAN_BATTLE_BALANCE2, "バランス型２" },
        { d.DEF_GUARDIAN_BATTLE_BALANCE3, "バランス型３" }, { d.DEF_GUARDIAN_BATTLE_MAIN_LARGE1, "大攻撃メイン１" },
        { d.DEF_GUARDIAN_BATTLE_MAIN_LARGE2, "大攻撃メイン２" }, { d.DEF_GUARDIAN_BATTLE_MAIN_LARGE3, "大攻撃メイン３" },
        { d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM1, "中攻撃メイン１" }, { d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM2, "中攻撃メイン２" },
        { d.DEF_GUARDIAN_BATTLE_MAIN_MIDIUM3, "中攻撃メイン３" }, { d.DEF_GUARDIAN_BATTLE_MAIN_SMALL1, "小攻撃メイン１" },
        { d.DEF_GUARDIAN_BATTLE_MAIN_SMALL2, "小攻撃メイン２" }, { d.DEF_GUARDIAN_BATTLE_MAIN_SMALL3, "小攻撃メイン３" },
        { d.DEF_GUARDIAN_BATTLE_MAIN_ATTR1, "属性メイン１" }, { d.DEF_GUARDIAN_BATTLE_MAIN_ATTR2, "属性メイン２" },
        { d.DEF_GUARDIAN_BATTLE_MAIN_ATTR3, "属性メイン３" },
    };
    for (const auto& [type, name] : names)
        if (type == aiType)
            return name;
    return std::string();
}

bool GuardianBattleCharDebugViewAi::init(GuardianBattleChar* character)
{
    if (!GuardianBattleCharDebugPanel::init(character, engine::Color3B(0, 0, 0)))
        return false;
    const GuardianBattleChar& c = *character;
    addLine(aiTypeName(c.getAiType()), 0);
    addLine(GuardianOperation::getParsonalityName(c.getPersonalityId()), 0);
    // Adds one line per slot even when there is no skill manager, no skill or a skill id of 0, so
    // that the line of slot n stays at index n - 1 of m_slotLines.
    for (std::int8_t slot = 1; slot <= 5; ++slot) {
        const GuardianBattleSkill* skill = c.getSkillManager() ? c.getSkillManager()->getData(slot) : nullptr;
        m_slotLines.push_back(addLine(
            skill && skill->getSkillId() != 0 ? skill->getSkillName() + "[SP:" + num(skill->getSp()) + "]" : std::string("なし"), 0));
    }
    // Has to exist before showCoolTime is called, which writes to it without a check.
    m_coolTimeLine = addLine("", 0, engine::Color4B(135, 206, 235, 255));
    showCoolTime(c.getCoolTimeBase());
    m_messageLine = addLine("", 18, engine::Color4B(255, 200, 200, 255));

    namespace ev = GuardianBattleEvent;
    MyListener* listener = MyListener::create(character);
    listener->setCallBack(ev::kCoolTimeReset, std::function<void(VariantMap)>([this](VariantMap payload) {
        showCoolTime(ServerResponse::getIVal(payload, "coolTime", 0));
    }));
    listener->setCallBack(ev::kSetSkill, std::function<void()>([this] {
        const GuardianBattleSkill* skill = m_character->getRunSkillData();
        // The set id counts from 1, so 3 colours m_slotLines[2]. With no running skill the slot is
        // 0, and the range check leaves the lines alone. The yellow stays until kInitSkill turns
        // all slot lines white.
        const std::int32_t slot = skill ? skill->getSetId() : 0;
        if (slot >= 1 && slot <= static_cast<std::int32_t>(m_slotLines.size()))
            m_slotLines[static_cast<std::size_t>(slot - 1)]->setTextColor(engine::Color4B(255, 255, 0, 255));
    }));
    listener->setCallBack(ev::kInitSkill, std::function<void()>([this] {
        for (engine::Label* line : m_slotLines)
            line->setTextColor(kWhite);
    }));
    listener->setCallBack(ev::kDebug, std::function<void()>([this] {
        // All debug lines go into one label, each closed by a line break, so the text replaces the
        // previous message as a whole.
        std::string text;
        for (const std::string& line : m_character->getDebugLines())
            text += line + "\n";
        m_messageLine->setString(text);
    }));
    addChild(listener);
    // Without this the engine would not call update each frame.
    scheduleUpdate();
    return true;
}

void GuardianBattleCharDebugViewAi::showCoolTime(std::int64_t value) { m_coolTimeLine->setString("クールタイム：" + num(value)); }

void GuardianBattleCharDebugViewAi::update(float)
{
    const GuardianBattlePlayer* player = m_character->getPlayer();
    // For a player with this flag the line keeps what init or the last kCoolTimeReset event wrote.
    if (player && player->getPlayerFlg())
        return;
    // The cast comes before the multiplication, so the shown value falls in steps of 60. With a
    // cool time of 300, a processed value of 2 leaves 180, and 6 would leave -60, which is shown
    // as 0.
    const auto frames = static_cast<std::int64_t>(m_character->getProcessCoolTome()) * 60;
    showCoolTime(std::max<std::int64_t>(0, static_cast<std::int64_t>(m_character->getCoolTime()) - frames));
}
