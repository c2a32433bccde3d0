/*
 * Plays a tag skill's cut-in from four animations started together: the dimming, one cut-in for
 * each of the two characters, and the text. The node is the listener of all four, and the id given
 * to each tells onAnimSectionEnd which one has ended. The caller's function runs once every layer
 * has reported an end. Layers are reached by id, 1 to 4, in m_layers and m_ended alike.
 */
#include "guardian_battle/staging/GuardianBattleTagSkillAnim.h"

#include "guardian_battle/engine/GuardianBattleChar.h"

#include "guardian/data/GuardianCutinSkin.h"

#include "ui/AnimBase.h"

#include "data/ResourceManager.h"

#include "engine/SpriteFrameCache.h"

namespace {

constexpr const char* kCutin = "GuardianBattle/Guardian_CutIn/Guardian_CutIn.sam";
constexpr const char* kDim = "GuardianBattle/Guardian_CutIn_Dim/Guardian_CutIn_Dim.sam";
constexpr const char* kText = "GuardianBattle/Guardian_CutIn_Text/Guardian_CutIn_Text.sam";
constexpr float kSecondDrop = 130;
// Part names inside the animation, without their ".png".
constexpr const char* kPng = ".png";

} // namespace

GuardianBattleTagSkillAnim* GuardianBattleTagSkillAnim::create(GuardianBattleChar* first, GuardianBattleChar* second, bool flip)
{
    auto* anim = new GuardianBattleTagSkillAnim();
    return engine::autoreleaseIfInitialised(anim, anim->init(first, second, flip));
}

bool GuardianBattleTagSkillAnim::init(GuardianBattleChar* first, GuardianBattleChar* second, bool flip)
{
    // Both characters are required, since each dresses a cut-in of its own.
    if (!Node::init() || !first || !second)
        return false;
    const std::map<std::int8_t, const char*> files { { 1, kDim }, { 2, kCutin }, { 3, kCutin }, { 4, kText } };
    // The second and third layers share one file and differ only in their skin and height.
    for (const auto& [id, file] : files) {
        AnimBase* layer = AnimBase::create(file, 1.0f, id, this);
        if (!layer)
            return false;
        layer->setScale(1.0f);
        addChild(layer, 0, id);
        m_layers[id] = layer;
        m_ended[id] = false;
    }
    // Moves the second character's cut-in 130 below the first, so that both can be seen.
    m_layers[3]->setPositionY(getPositionY() - kSecondDrop);
    skin(m_layers[2], *first);
    skin(m_layers[3], *second);
    // Only the characters are mirrored; the text layer has to stay readable.
    if (flip) {
        m_layers[2]->setFlipX(true);
        m_layers[3]->setFlipX(true);
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.55f));
    return true;
}

// Replaces the picture and the attribute's decoration independently, so either can be missing
// while the other still shows. Image id 12 of tribe 3 gives the sheet "img/guardian/3/12/12_cutin"
// and the frame "guardian_12_cutin.png".
void GuardianBattleTagSkillAnim::skin(AnimBase* layer, const GuardianBattleChar& character)
{
    const std::string img = std::to_string(character.getImgId());
    const std::string sheet = "img/guardian/" + std::to_string(character.getTribeId()) + "/" + img + "/" + img + "_cutin";
    const std::string frame = "guardian_" + img + "_cutin" + kPng;
    // The sheet is loaded first because the frame is then looked up by name in the cache. If
    // either step fails, the animation keeps its own picture.
    if (ResourceManager::getInstance()->addSpriteFrameFromServer(sheet)
        && engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        layer->replaceSprite(std::string("Guardian_CutIn_280x195") + kPng, frame, false);
    if (const GuardianCutinSkin* found = GuardianCutinSkin::find(character.getAttrId())) {
        layer->replaceSprite(std::string("Guardian_CutIn_2x195") + kPng, found->background, false);
        layer->replaceSprite(std::string("Guardian_CutIn_185x36") + kPng, found->frame, false);
    }
}

AnimBase* GuardianBattleTagSkillAnim::getLayer(std::int8_t id) const
{
    // Looked up with find, so asking for an unknown id gives null and adds no entry to the map.
    const auto found = m_layers.find(id);
    return found != m_layers.end() ? found->second : nullptr;
}

// Needs a node made by create: init has filled all four layers, so they are used here without a
// check.
void GuardianBattleTagSkillAnim::playAnim(std::function<void()> onEnd)
{
    setVisible(true);
    m_layers[2]->playMotion("guardian_cutin", true, AnimBase::AnimCallback());
    m_layers[3]->playMotion("guardian_cutin", true, AnimBase::AnimCallback());
    m_layers[1]->playMotion("guardian_cutin_dim", true, AnimBase::AnimCallback());
    m_layers[4]->playMotion("guardian_cutin_text", true, AnimBase::AnimCallback());
    m_onEnd = std::move(onEnd);
}

void GuardianBattleTagSkillAnim::onAnimSectionEnd(int id, const std::string& /*label*/)
{
    // Ends from ids that are not layers of this node are ignored; without this test the assignment
    // below would add them to the map.
    if (!m_ended.count(static_cast<std::int8_t>(id)))
        return;
    m_ended[static_cast<std::int8_t>(id)] = true;
    // The layers may end in any order: after 1, 4 and 2 the loop still returns at 3, and only the
    // end of 3 lets it pass.
    for (std::int8_t layer = kFirstLayer; layer <= kLastLayer; ++layer) {
        if (!m_ended[layer])
            return;
    }
    // Copied: the end may remove this node.
    const std::function<void()> end = m_onEnd;
    // An empty function is allowed, for a caller that needs no notice.
    if (end)
        end();
}
