/*
 * Confirms a guild coin investment, sends it, and shows the level-ups that the answer brings. The
 * state from before the request travels by value in a GuildEquipmentBefore through each step;
 * finished() and callbackClose() compare it with the data singletons, which must hold the answer
 * by then. A facility rise is handled first, and the guild level is compared only after its popup
 * closes. Popups are pushed over the running scene, while the last step replaces the root scene.
 * The flags m_sent, m_closed and m_ended each let their step run once.
 */
#include "guild/screens/GuildEquipmentChargePopups.h"

#include "guild/data/GuildEquipmentData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "guild/requests/GuildEquipmentConnect.h"
#include "guild/screens/GuildEquipmentScene.h"
#include "guild/screens/GuildReturn.h"

#include "core/SoundManager.h"
#include "core/Str.h"
#include "data/UserSetting.h"
#include "guild/data/GuildEquipmentImageData.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "anim/AnimNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// A missing tag and a node of another type both give null from the cast, so the call then changes
// nothing.
void setText(engine::Node* parent, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(parent, tag)))
        label->setString(text);
}

// The new scene reads levels, progress and coins again in its init, so only the facility id is
// carried over. If no scene could be made, the current one stays.
void toFreshCharge(std::uint8_t facilityId)
{
    if (MyScene* next = GuildEquipmentChargeScene::scene(facilityId))
        engine::Director::getInstance()->replaceRootScene(next);
}

void push(MyScene* next)
{
    if (next)
        engine::Director::getInstance()->pushScene(next);
}

// The marks around the new value are the ones the popup's rows pass to Str::bracketsConversion, so
// both places must use the same pair. Levels 3 and 4 give "3 → 「4」".
std::string levelPair(std::uint32_t before, std::uint32_t now)
{
    return std::to_string(before) + " → 「" + std::to_string(now) + "」";
}

} // namespace

// Works in one pass and never scans inserted text again, so a name that itself contains "%d" stays
// as it is. "%s: %d" with the name "A" and 500 gives "A: 500".
std::string GuildEquipmentChargeCheckPopup::fillQuestion(
    const std::string& format, const std::string& name, std::uint32_t amount)
{
    std::string out;
    bool nameDone = false;
    bool amountDone = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The bound check keeps format[i + 1] in range; a '%' at the very end is copied like any
        // other character.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const char next = format[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next == 's' && !nameDone) {
            out += name;
            nameDone = true;
            ++i;
        } else if (next == 'd' && !amountDone) {
            out += std::to_string(amount);
            amountDone = true;
            ++i;
        } else {
            // Only the '%' is written and i is not moved further, so the next turn copies the
            // character after it: a second "%s" comes out as "%s".
            out += '%';
        }
    }
    return out;
}

// init() copies the levels into the popup, so the caller may pass a temporary, as decide() does.
MyScene* GuildEquipmentChargeCheckPopup::scene(const GuildEquipmentBefore& before, std::uint32_t amount)
{
    auto* popup = new GuildEquipmentChargeCheckPopup();
    return namedSceneOver(popup, popup->init(before, amount), "GuildEquipmentChargeCheckPopup");
}

bool GuildEquipmentChargeCheckPopup::init(const GuildEquipmentBefore& before, std::uint32_t amount)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_before = before;
    m_amount = amount;
    engine::Node* node = engine::layout::createNode(kLayout);
    if (!node)
        return false;
    node->setAnchorPoint({ 0.5f, 0.5f });
    setFrame(node, visibleCentre());
    engine::Node* body = node->getChildByTag(1);
    if (!body)
        return true;
    // The text set in the layout serves as the format and is overwritten by the filled result.
    if (auto* question = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(body, 2)))
        question->setString(fillQuestion(question->getString(), GuildEquipmentData::getEquipmentName(before.facilityId), amount));
    const std::uint32_t owned = UserGuild::getInstance()->getData().now_gc;
    if (engine::Node* coins = engine::layout::findNodeByTag(body, 3)) {
        setText(coins, 4, std::to_string(owned) + "GC");
        // The amounts are unsigned, so a plain subtraction would wrap when fewer coins are owned
        // than asked. 800 owned and 500 asked shows 300GC; 300 owned and 500 asked shows 0GC.
        setText(coins, 5, std::to_string(owned >= amount ? owned - amount : 0) + "GC");
    }
    const std::pair<int, std::function<void()>> buttons[] = {
        { 6, [this] { callbackNo(); } },
        { 7, [this] { callbackYes(); } },
    };
    for (const auto& [tag, action] : buttons) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(body, tag))) {
            button->setPressedActionEnabled(true);
            // The listener needs its own copy of the action, because the array is local and gone
            // once init() returns. The init-capture is there because a structured binding cannot
            // be captured by its plain name in C++17.
            button->addClickEventListener([action = action](engine::Ref*) { action(); });
        }
    }
    // The Android back key takes the same path as the No button, including its m_sent check.
    KeyBoardBase* keys = KeyBoardBase::create(0);
    keys->setCallBackAndroidBackKey([this] { callbackNo(); });
    addChild(keys);
    return true;
}

// Ignored once the investment is sent: the request is a child of this popup and its finish
// callback uses this, so the popup has to stay until the answer.
void GuildEquipmentChargeCheckPopup::callbackNo()
{
    if (m_sent)
        return;
    TouchSePlayer::playSe("Se/General/ButtonNo.ogg");
    popOnce(nullptr);
}

void GuildEquipmentChargeCheckPopup::callbackYes()
{
    // One investment per question: the request carries nothing that would
    // tell a second one from a resend.
    if (m_sent)
        return;
    GuildEquipmentConnect* request = GuildEquipmentConnect::create();
    if (!request)
        return;
    // Set only after the request exists, so a failed create() leaves both buttons usable. From
    // here on neither yes nor no does anything.
    m_sent = true;
    TouchSePlayer::playSe("Se/General/Sale.ogg");
    if (TouchNode* shield = TouchNode::addTouchNode(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None))
        shield->setScaleFlg(false, 0, 0);
    // The values and callbacks are all set before connect(), so the answer finds them in place
    // however soon it comes.
    request->setEquipmentId(m_before.facilityId);
    request->setInvestment(m_amount);
    request->setEndRemoveFlg(true);
    request->setOnErr([] { GuildReturn::toLobby(); });
    request->setOnFinishedUpdate([this] { finished(); });
    addChild(request);
    request->connect();
}

// Picks one of three ways on. Facility level 3 to 4 plays the staging and then the facility popup,
// whatever the guild did; facility unchanged and guild 5 to 6 opens the guild popup at once;
// nothing changed goes straight to a fresh investment screen.
void GuildEquipmentChargeCheckPopup::finished()
{
    const std::uint8_t now = GuildEquipmentData::getInstance()->getEquipmentLv(m_before.facilityId);
    if (now != m_before.level) {
        // The closure holds its own copy of the levels instead of this, so it does not depend on
        // the popup's members when the staging calls it later.
        const GuildEquipmentBefore before = m_before;
        const auto popup = [before] { push(GuildEquipmentLvUpPopup::facility(before)); };
        GuildEquipmentLevelUpAnim* staging = GuildEquipmentLevelUpAnim::create(before.facilityId, before.level, now, popup);
        // The closure was passed to create() as a copy, so it can still be called here: without
        // the staging the level-up popup opens directly.
        if (!staging) {
            popup();
            return;
        }
        // Only the popup's body is hidden; this scene must stay visible because the staging is
        // added as its child.
        if (engine::Node* body = getPopupNode())
            body->setVisible(false);
        staging->setPosition(visibleCentre());
        addChild(staging, 1);
        return;
    }
    // Reached only when the facility level is unchanged. After a facility rise, callbackClose()
    // makes this comparison instead, so the guild popup is not opened twice.
    if (GuildMainData::getInstance()->getData().guild_lv != m_before.guildLevel) {
        push(GuildEquipmentLvUpPopup::guild(m_before));
        return;
    }
    toFreshCharge(m_before.facilityId);
}

// Both factories share one init(); the flag chooses the rows and, kept in m_guild, decides whether
// closing may lead on to the guild popup.
MyScene* GuildEquipmentLvUpPopup::facility(const GuildEquipmentBefore& before)
{
    auto* popup = new GuildEquipmentLvUpPopup();
    return namedSceneOver(popup, popup->init(before, false), "GuildEquipmentChargeEquipmentLvUpPopup");
}

MyScene* GuildEquipmentLvUpPopup::guild(const GuildEquipmentBefore& before)
{
    auto* popup = new GuildEquipmentLvUpPopup();
    return namedSceneOver(popup, popup->init(before, true), "GuildEquipmentChargeGuildLvUpPopup");
}

// Collects a headline and rows of key and value for the chosen kind first, then lays them out with
// the same code. The old values come from before, the new ones from the singletons at the time the
// popup is built.
bool GuildEquipmentLvUpPopup::init(const GuildEquipmentBefore& before, bool guild)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_before = before;
    m_guild = guild;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        engine::Size(300, 250), "確認", "", nullptr, "", nullptr, "閉じる", [this](engine::Ref*) { callbackClose(); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    const engine::Size size = frame->getContentSize();
    const std::string name = GuildEquipmentData::getEquipmentName(before.facilityId);
    std::vector<std::pair<std::string, std::string>> rows;
    std::string headline;
    if (guild) {
        const BaseGuildMainData::Data& now = GuildMainData::getInstance()->getData();
        headline = "ギルドLvが上がりました！";
        rows.emplace_back("ギルドLv :", levelPair(before.guildLevel, now.guild_lv));
        // The member limit does not have to change with the guild level, so the guild popup has
        // one or two rows, while the facility popup has two.
        if (now.guild_member_max != before.memberMax)
            rows.emplace_back("最大ギルド員 :", levelPair(before.memberMax, now.guild_member_max));
    } else {
        const std::uint8_t now = GuildEquipmentData::getInstance()->getEquipmentLv(before.facilityId);
        const GuildEquipmentExpData* table = GuildEquipmentExpData::getInstance();
        headline = name + "Lvが上がりました！";
        rows.emplace_back(name + "Lv :", levelPair(before.level, now));
        rows.emplace_back("効果値 :", table->getEffectValueString(before.facilityId, before.level) + " → 「"
                + table->getEffectValueString(before.facilityId, now) + "」");
    }
    engine::Label* head = engine::Label::createWithTTF(headline, kFont, 12);
    // Puts the headline's upper edge 69 below the frame's top: at 181 for a content height of 250.
    // Half the label's height is subtracted because the position is that of its centre.
    head->setPosition(size.width / 2, size.height - 44 - 25 - head->getContentSize().height / 2);
    frame->addChild(head);
    // The base grows with the rows, 24 for each: 48 high for two rows, 24 for one.
    engine::Scale9Sprite* base
        = Layout::makeDarkBrownBase(engine::Size(size.width - 30, 24 * static_cast<float>(rows.size())));
    if (base) {
        base->setPosition(size.width / 2, size.height / 2);
        frame->addChild(base);
        const engine::Size baseSize = base->getContentSize();
        // The first row's centre lies 12, half a row, below the base's top: at 36 in a base 48
        // high.
        float y = baseSize.height - 12;
        for (const auto& [key, value] : rows) {
            engine::Label* k = engine::Label::createWithTTF(key, kFont, 12);
            // Keys are right-aligned and end 35 left of the middle, values are left-aligned and
            // start 10 left of it, so the gap stays 25 whatever the text lengths.
            k->setAnchorPoint({ 1, 0.5f });
            k->setPosition(baseSize.width / 2 - 35, y);
            Str::bracketsConversion(k, "「", "」");
            base->addChild(k);
            engine::Label* v = engine::Label::createWithTTF(value, kFont, 12);
            v->setAnchorPoint({ 0, 0.5f });
            v->setPosition(baseSize.width / 2 - 10, y);
            Str::bracketsConversion(v, "「", "」");
            base->addChild(v);
            y -= k->getContentSize().height;
        }
    }
    TouchSePlayer::playSe("Se/General/Fireworks.ogg");
    return true;
}

// A second call is ignored. The m_guild test ends the chain: the guild level still differs from
// m_before in the guild popup too, so without it that popup would push itself again at each close.
void GuildEquipmentLvUpPopup::callbackClose()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_guild && GuildMainData::getInstance()->getData().guild_lv != m_before.guildLevel)
        push(GuildEquipmentLvUpPopup::guild(m_before));
    else
        toFreshCharge(m_before.facilityId);
}

namespace {

// Read anew at each call, so the volume put back at the end is the setting of that moment. Without
// a setting the default volume is used.
int musicSetting()
{
    const UserSettingModel* model = UserSetting::getInstance()->getSetting();
    return model ? model->getBgmVolume() : UserSettingModel::kDefaultVolume;
}

} // namespace

GuildEquipmentLevelUpAnim* GuildEquipmentLevelUpAnim::create(
    std::uint8_t facilityId, std::uint8_t before, std::uint8_t after, std::function<void()> onEnd)
{
    auto* staging = new GuildEquipmentLevelUpAnim();
    return engine::autoreleaseIfInitialised(staging, staging->init(facilityId, before, after, std::move(onEnd)));
}

bool GuildEquipmentLevelUpAnim::init(
    std::uint8_t facilityId, std::uint8_t before, std::uint8_t after, std::function<void()> onEnd)
{
    if (!engine::Node::init())
        return false;
    m_onEnd = std::move(onEnd);
    // Passing this registers the node as listener; onAnimSectionEnd() drives the remaining
    // sections from there.
    m_anim = anim::AnimNode::create(kFile, 0, this);
    if (!m_anim)
        return false;
    m_anim->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    addChild(m_anim);
    const GuildEquipmentImageData* icons = GuildEquipmentImageData::getInstance();
    std::vector<std::pair<std::string, std::string>> parts = {
        { "GuildLevelUp/GuildLevelUp_360x308.png", icons->getImagePath(facilityId, before) },
        { "GuildLevelUp/GuildLevelUp_360x308_2.png", icons->getImagePath(facilityId, after) },
        { "GuildLevelUp/GuildLevelUp_256x256.png", "Flash/General/Fireworks/1.png" },
    };
    // Adds fireworks 2 to 19. The first part has no number in its name, which is why it stands in
    // the list above: part "..._256x256_2.png" gets "Fireworks/2.png".
    for (int number = 2; number <= 19; ++number)
        parts.emplace_back("GuildLevelUp/GuildLevelUp_256x256_" + std::to_string(number) + ".png",
            "Flash/General/Fireworks/" + std::to_string(number) + ".png");
    for (const auto& [part, image] : parts) {
        // An empty path means there is no image to put in, so the part is restored instead of
        // being replaced by an empty name.
        if (image.empty())
            m_anim->restorePart(part);
        else
            m_anim->replacePart(part, image);
    }
    m_anim->setVisible(true);
    m_anim->playSection("start", false);
    // Only ever lowers the music: a volume of 5 becomes 2, while 1 or 0 stays, so muted music does
    // not become audible.
    if (musicSetting() > 2)
        SoundManager::getInstance()->setVolumeBgm(2);
    return true;
}

// Steps through the sections by the label that just ended: its row in the table names the next
// section and the sound started with it. "sound_4" has no row and so reaches the closing part;
// other unknown labels are ignored.
void GuildEquipmentLevelUpAnim::onAnimSectionEnd(int, const std::string& label)
{
    struct Next {
        const char* ended;
        const char* next;
        const char* sound;
    };
    static constexpr Next kOrder[] = {
        { "start", "sound_1", "Se/General/GuildFacilityPowerUpShake.ogg" },
        { "sound_1", "sound_2", "Se/General/Battle/Heel.ogg" },
        { "sound_2", "sound_3", "Se/General/GuildFacilityPowerUpSmoke.ogg" },
        { "sound_3", "sound_4", "Jingle/General/LevelUp.ogg" },
    };
    for (const Next& step : kOrder) {
        if (label == step.ended) {
            m_anim->playSection(step.next, false);
            SoundManager::getInstance()->playSe(step.sound);
            return;
        }
    }
    if (label != "sound_4" || m_ended)
        return;
    // Set before the end callback runs, so a repeated end of the last section cannot run it again.
    m_ended = true;
    m_anim->setVisible(false);
    // The callback or removeFromParent() may drop the last other reference to this node; this one
    // keeps it alive until the function returns.
    const engine::RefPtr<GuildEquipmentLevelUpAnim> keep(this);
    // Calling an empty std::function would throw, so the staging may also be created without an
    // end action.
    if (m_onEnd)
        m_onEnd();
    SoundManager::getInstance()->setVolumeBgm(musicSetting());
    removeFromParent();
}
