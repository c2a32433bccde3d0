/*
 * Stages a guardian's evolution as four animations stacked on the centre of the screen, then shows
 * the old and new values in a popup. init builds all of it and starts play itself; the front
 * motion's sound_9 section or an earlier tap reveals the evolved figure, and a tap after that
 * opens the popup. m_revealed tells the two kinds of tap apart and stops later callbacks from
 * revealing twice. GuardianEvolveAnimSceneData holds the values from before the evolution and the
 * manager's record those after it, so the evolved guardian must be stored before the scene is
 * made. Closing the popup runs m_onEnd.
 */
#include "guardian/screens/GuardianEvolveAnimScene.h"

#include "guardian/GuardianAnimBase.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianEvolveResultScene.h"
#include "reward/data/GlobalItem.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/AnimBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"

#include "engine/actions/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr const char* kEvolveSound = "Se/General/Evolution.ogg";
constexpr const char* kPowerSound = "Se/General/Battle/EnergyMax.ogg";
constexpr const char* kJingle = "Jingle/General/LevelUp.ogg";
// init registers this label on m_evolved and showEnd plays it, so both have to use the same name.
constexpr const char* kEndLabel = "endLabel";
// Common start of the soul part names in the front animation; init adds the number and the
// extension.
constexpr const char* kSoulPart = "EvolutionGuardianFront_122x122";

void playSe(const char* file)
{
    SoundManager::getInstance()->playSe(file);
}

// The result can be null; pushStatusCheck leaves out a row if any of its labels is.
engine::Label* rowLabel(const std::string& text, bool kerning)
{
    engine::Label* label = Layout::createDefaultLabel(text, 12.5f);
    if (label && kerning)
        label->setAdditionalKerning(2.5f);
    return label;
}

} // namespace

MyScene* GuardianEvolveAnimScene::scene(std::uint32_t uid, const GuardianEvolveAnimSceneData& data)
{
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    if (!scene)
        return nullptr;
    scene->setName("GuardianEvolveAnimScene");
    GuardianEvolveAnimScene* layer = create(uid, data, nullptr);
    if (!layer) {
        // Nothing to stage without the evolved guardian (an answer that did
        // not store it): straight to the result, or back to the evolution.
        return GuardianEvolveResultScene::scene(uid);
    }
    // The handler keeps only the uid and not the layer, so it can still run when the layer is
    // gone. If no result scene can be made, the current scene stays.
    layer->setOnEnd([uid] {
        if (MyScene* result = GuardianEvolveResultScene::scene(uid))
            engine::Director::getInstance()->replaceRootScene(result);
    });
    scene->addChild(layer);
    return scene;
}

GuardianEvolveAnimScene* GuardianEvolveAnimScene::create(
    std::uint32_t uid, const GuardianEvolveAnimSceneData& data, std::function<void()> onEnd)
{
    auto* layer = new GuardianEvolveAnimScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(uid, data, std::move(onEnd)));
}

// Builds the path from the attribute word and the size word: the fire attribute with size 2 gives
// "Flash/Guardian/TamashiFireLarge.png". An unknown attribute or size gives an empty string, which
// init takes as a sign to leave the part's picture alone.
std::string GuardianEvolveAnimScene::getSoulIconName(std::uint8_t attrId, std::uint8_t size)
{
    const Define define = DefineUtil::getDefine();
    const std::array<std::pair<std::uint8_t, const char*>, 5> attributes { { { define.DEF_ATTR_FIRE, "Fire" },
        { define.DEF_ATTR_WATER, "Water" }, { define.DEF_ATTR_WOOD, "Wood" }, { define.DEF_ATTR_SHINE, "Light" },
        { define.DEF_ATTR_DARK, "Dark" } } };
    static constexpr std::array<const char*, 3> kSizes { "Small", "Large", "ExtraLarge" };
    // Sizes count from 1, so 0 has to be refused as well: it would index the array at -1.
    if (size < 1 || size > kSizes.size())
        return "";
    for (const auto& [id, word] : attributes) {
        if (id == attrId)
            return std::string("Flash/Guardian/Tamashi") + word + kSizes[size - 1] + ".png";
    }
    return "";
}

// Picks which souls fly in. Each material is repeated as often as its count, the list is shuffled,
// and at most kSoulSprites are kept. Ten of A and five of B make 15 entries, so A is twice as
// likely as B to fill a place.
std::vector<std::uint32_t> GuardianEvolveAnimScene::drawSouls(const std::string& material)
{
    std::vector<std::uint32_t> souls;
    for (const auto& [itemId, count] : BaseGuardian::parseEvolutionMaterial(material)) {
        // A broken count cannot fill more sprites than there are.
        const std::int32_t times = std::clamp<std::int32_t>(count, 0, 1000);
        // The clamp has already turned a negative count into 0; cast directly, -1 would become an
        // enormous size.
        souls.insert(souls.end(), static_cast<std::size_t>(times), itemId);
    }
    // Has to come before the cut below, which would otherwise keep only the materials listed
    // first.
    std::shuffle(souls.begin(), souls.end(), engine::Random::shared());
    if (souls.size() > kSoulSprites)
        souls.resize(kSoulSprites);
    return souls;
}

// The tribe id names both the folder and the file: 2 gives
// "GuardianEvolve/EvolutionGuardian2/EvolutionGuardian2.sam".
std::string GuardianEvolveAnimScene::figureFile(std::int32_t tribeId)
{
    const std::string tribe = std::to_string(tribeId);
    return "GuardianEvolve/EvolutionGuardian" + tribe + "/EvolutionGuardian" + tribe + ".sam";
}

// Builds the stage and starts it. Returns false if the uid has no record or one of the four
// animations cannot be loaded.
bool GuardianEvolveAnimScene::init(std::uint32_t uid, const GuardianEvolveAnimSceneData& data, std::function<void()> onEnd)
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianEvolveAnimScene");
    m_onEnd = std::move(onEnd);
    m_data = data;
    MyUserGuardianManager* manager = MyUserGuardianManager::create();
    m_guardian = manager ? manager->getData(uid, true) : nullptr;
    if (!m_guardian)
        return false;
    // The manager becomes a child so that it stays alive with the layer.
    addChild(manager);
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    // The old figure has to be made from data, because the record for this uid already describes
    // the evolved guardian. The two may differ in tribe, so each takes its file and folder from
    // its own tribe id.
    const std::string oldTribe = std::to_string(data.tribeId);
    m_old = GuardianAnimBase::create(figureFile(data.tribeId), 1.5f, data.imgId, static_cast<std::int8_t>(data.tribeId),
        "GuardianEvolve/EvolutionGuardian" + oldTribe + "/", "EvolutionGuardian");
    const std::string newTribe = std::to_string(m_guardian->getTribeId());
    m_evolved = m_guardian->createAnimBase(
        figureFile(m_guardian->getTribeId()), "GuardianEvolve/EvolutionGuardian" + newTribe + "/", "EvolutionGuardian", 2.0f);
    m_back = AnimBase::create(kBackFile, 1.0f, 0, nullptr);
    m_front = AnimBase::create(kFrontFile, 1.0f, 0, nullptr);
    if (!m_old || !m_evolved || !m_back || !m_front)
        return false;
    // The z orders stack the background at 0, the old figure at 1, the evolved one at 2, the front
    // effects at 3 and the touch node at 10. The effects therefore cover the moment when the
    // figures are swapped.
    m_old->setScale(1.0f);
    m_old->setPosition(centre);
    addChild(m_old, 1);
    m_evolved->setScale(1.0f);
    m_evolved->setVisible(false);
    m_evolved->setPosition(centre);
    addChild(m_evolved, 2);
    m_back->replaceSprite("EvolutionGuardianBack_852x1136.jpg", "Bg/BgDetail.png", false);
    m_back->setPosition(centre);
    addChild(m_back, 0);
    m_front->setPosition(centre);
    addChild(m_front, 3);

    const std::vector<std::uint32_t> souls = drawSouls(data.evolutionMaterial);
    for (std::size_t i = 0; i < souls.size(); ++i) {
        // A soul without item data or icon is skipped, but i still moves on, so the later souls
        // keep their places. A skipped place keeps the picture it has in the animation.
        const ItemData* item = GlobalItem::getInstance()->getBaseData(souls[i]);
        const std::string icon = item ? getSoulIconName(item->attr_id, item->detail_kind) : "";
        if (icon.empty())
            continue;
        // The part names of the eight soul places: "_122x122", then "_122x122_2" on.
        const std::string sprite = std::string(kSoulPart) + (i == 0 ? "" : "_" + std::to_string(i + 1)) + ".png";
        m_front->replaceSprite(sprite, icon, false);
    }

    // The rarity chooses between two power-up sections. The name is kept in m_powerup because play
    // hangs a sound on that section and skip jumps to its repeat part.
    const bool ultra = m_guardian->getRareId() == DefineUtil::getDefine().DEF_RARE_UR;
    m_powerup = ultra ? "powerup2" : "powerup1";
    const std::string repeat = m_powerup + "_repeat";
    // Joins sections into one motion under a single label. The repeat section comes last in all
    // three lists because the motions are played with RepeatLast.
    m_evolved->setCombolabel(kEndLabel, { m_powerup, repeat });
    m_back->setCombolabel(kMotion, { "start", "atk2", m_powerup, repeat });
    // The front motion has twelve sections: start, sound_1 to sound_9, the power-up and its
    // repeat. play attaches its callbacks by these names, so a renamed section would lose its
    // sound or the reveal.
    std::vector<std::string> front { "start" };
    for (int i = 1; i <= 9; ++i)
        front.push_back("sound_" + std::to_string(i));
    front.push_back(m_powerup);
    front.push_back(repeat);
    m_front->setCombolabel(kMotion, front);

    // The touch covers the whole visible area and reads m_revealed at the time of the tap. A tap
    // during the animation skips to the end, and the next one opens the popup; if the animation
    // has revealed the figure by itself, the first tap already opens it.
    m_touch = TouchNode::create(size, [this](engine::Ref*) {
        if (m_revealed)
            pushStatusCheck();
        else
            skip();
    }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    if (m_touch) {
        m_touch->setName("evolveTouch");
        m_touch->setScaleFlg(false, 0, 0);
        m_touch->setPosition(centre);
        addChild(m_touch, 10);
    }
    // Comes last because play uses all the figures, their labels and m_powerup.
    play();
    return true;
}

// The animation does not wait for the transition, since init has already started it.
void GuardianEvolveAnimScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
}

// m_played lets the sequence start only once, however often this is called.
void GuardianEvolveAnimScene::play()
{
    if (m_played)
        return;
    m_played = true;
    m_old->playMotion("start", AnimBase::Once, nullptr);
    m_back->playMotion(kMotion, AnimBase::RepeatLast, AnimBase::CallbackMap {}, AnimBase::CallbackMap {});
    AnimBase::CallbackMap starts;
    // The old figure swells to 1.18 times its size over two thirds of a second. After a skip it is
    // hidden, so the action is not started.
    starts["start"] = [this](engine::Node*, const std::string&) {
        if (!m_revealed)
            m_old->runAction(engine::ScaleTo::create(0.6666667f, 1.18f));
    };
    // The ninth section brings the reveal with its jingle, which is why the loop below gives the
    // evolution sound only to sections 1 to 8. If a tap has already revealed the figure, neither
    // happens again.
    starts["sound_9"] = [this](engine::Node*, const std::string&) {
        if (!m_revealed)
            reveal(true);
    };
    AnimBase::CallbackMap ends;
    for (int i = 1; i <= 8; ++i)
        ends["sound_" + std::to_string(i)] = [](engine::Node*, const std::string&) { playSe(kEvolveSound); };
    ends[m_powerup] = [](engine::Node*, const std::string&) { playSe(kPowerSound); };
    m_front->playMotion(kMotion, AnimBase::RepeatLast, starts, ends);
}

// Common end of reveal and skip: swaps the old figure for the evolved one and plays its closing
// motion. Setting m_revealed sends the next tap to the popup.
void GuardianEvolveAnimScene::showEnd()
{
    m_revealed = true;
    m_old->setVisible(false);
    m_evolved->setVisible(true);
    m_evolved->playMotion(kEndLabel, AnimBase::RepeatLast, nullptr);
}

void GuardianEvolveAnimScene::reveal(bool jingle)
{
    if (jingle)
        playSe(kJingle);
    showEnd();
}

// Ends the show early and without the jingle. showEnd runs first, so a callback set off by the
// section change already finds m_revealed set. The section name must match the last entry of the
// lists given to m_front and m_back in init.
void GuardianEvolveAnimScene::skip()
{
    const std::string last = m_powerup + "_repeat";
    showEnd();
    m_front->changeSection(kMotion, last);
    m_back->changeSection(kMotion, last);
}

// Opens the popup with the values before and after. The name line appears only if the image id
// changed, and the personality row only if the personality did; the popup's height grows for each.
void GuardianEvolveAnimScene::pushStatusCheck()
{
    const bool lookChanged = static_cast<std::uint32_t>(m_data.imgId) != m_guardian->getImgId();
    const bool personalityChanged = static_cast<std::uint8_t>(m_data.personalityId) != m_guardian->getPersonalityId();
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // With both extras and a content scale of 2 the height is (580 + 60) / 2 = 320; with neither
    // it is 530 / 2 = 265. A scale of 0 or less counts as 1, which avoids dividing by zero.
    const float height = ((lookChanged ? 580.0f : 530.0f) + (personalityChanged ? 60.0f : 0.0f)) / (scale > 0 ? scale : 1);
    // The close handler works from its own copy of the callback, so it does not reach into this
    // layer when it runs.
    std::function<void()> onEnd = m_onEnd;
    PopupBase* popup = PopupBase::createPopupSizeSpecification(engine::Size(300, height), "進化結果", "", nullptr, "",
        nullptr, "閉じる", [onEnd](engine::Ref*) {
            // The popup's scene is popped first, so the callback acts on the scene that was below
            // it.
            engine::Director::getInstance()->popScene();
            if (onEnd)
                onEnd();
        });
    if (!popup)
        return;
    if (engine::Node* close = popup->getCloseButton())
        close->setPositionY(50);
    // A popup without a base node takes the lines directly.
    engine::Node* base = popup->getBase() ? popup->getBase() : popup;
    if (lookChanged) {
        if (engine::Label* line = Layout::createDefaultLabel(m_guardian->getGuardianName() + "に進化しました", 12.5f)) {
            line->setName("evolvedName");
            line->setAnchorPoint({ 0.5f, 0.5f });
            line->setPosition(150, height - 67.5f);
            base->addChild(line);
        }
    }
    struct Row {
        std::string title;
        std::string before;
        std::string after;
    };
    // Each row pairs the value saved in m_data with the one the record has now.
    std::vector<Row> rows { { "Lv上限", std::to_string(m_data.lvMax), std::to_string(m_guardian->getLvMax()) },
        { "攻撃力", std::to_string(m_data.atk), std::to_string(m_guardian->getAtk()) },
        { "体　力", std::to_string(m_data.hp), std::to_string(m_guardian->getHp()) },
        { "気　力", std::to_string(m_data.sp), std::to_string(m_guardian->getSp()) } };
    if (personalityChanged) {
        rows.push_back({ "性　格", GuardianOperation::getParsonalityName(static_cast<std::uint8_t>(m_data.personalityId)),
            m_guardian->getParsonalityName() });
    }
    struct Made {
        engine::Label* title;
        engine::Label* centre;
        engine::Label* value;
        float width;
    };
    // The rows are measured in a first pass and placed in a second, because the column position
    // depends on the widest title of all. A row with a failed label is left out, and the rows
    // after it move up.
    std::vector<Made> made;
    float widestRow = 0;
    float widestTitle = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Made one { rowLabel(rows[i].title, i != 0), rowLabel("：" + rows[i].before + "→", true),
            rowLabel(rows[i].after, true), 0 };
        if (!one.title || !one.centre || !one.value)
            continue;
        one.value->setTextColor(engine::Color4B(0, 242, 255, 255));
        one.width = one.title->getContentSize().width + one.centre->getContentSize().width + one.value->getContentSize().width;
        widestRow = std::max(widestRow, one.width);
        widestTitle = std::max(widestTitle, one.title->getContentSize().width);
        made.push_back(one);
    }
    // Rows are 29.5 apart. Four rows from 187.5 end at 99, and five from 217.5 end at 99.5, so the
    // last row stays at nearly the same height above the close button.
    const float firstY = personalityChanged ? 217.5f : 187.5f;
    for (std::size_t i = 0; i < made.size(); ++i) {
        engine::Scale9Sprite* mount = Layout::makeDarkBrownBase(engine::Size(220, 25));
        if (!mount)
            continue;
        mount->setName("resultRow");
        mount->setPosition(150, firstY - static_cast<float>(i) * 29.5f);
        base->addChild(mount);
        // Holds the three labels in a strip as wide as the widest row, centred on the mount of 220
        // by 25.
        auto* line = engine::Node::create();
        line->setContentSize(engine::Size(widestRow, 25));
        line->setAnchorPoint({ 0.5f, 0.5f });
        line->setIgnoreAnchorPointForPosition(false);
        line->setPosition(110, 12.5f);
        mount->addChild(line);
        // Works out to the widest title's width, or 0 if nothing has a width: 160 and 50 give 160
        // * 0.3125 = 50. Titles end at this x and the old values start there, so the colons line
        // up in every row.
        const float centreX = widestRow * (widestRow > 0 ? widestTitle / widestRow : 0);
        Made& one = made[i];
        one.title->setAnchorPoint({ 1, 0.5f });
        one.title->setPosition(centreX, 12.5f);
        one.centre->setAnchorPoint({ 0, 0.5f });
        one.centre->setPosition(centreX, 12.5f);
        one.value->setAnchorPoint({ 0, 0.5f });
        one.value->setPosition(centreX + one.centre->getContentSize().width, 12.5f);
        for (engine::Label* label : { one.title, one.centre, one.value })
            line->addChild(label);
    }
    // The popup gets a scene of its own on top of this one, which stays below until the close
    // button pops it.
    if (MyScene* shown = PopupBaseScene::scene(popup, nullptr)) {
        shown->setName("GuardianEvolveResultPopup");
        engine::Director::getInstance()->pushScene(shown);
    }
}
