/*
 * Plays two sprite animations as nodes: one swaps digit images into its placeholders, plays once
 * and takes itself off its parent, the other loops. Each node passes itself to its AnimNode as the
 * listener, so the end of a section comes back through onAnimSectionEnd. An animation that cannot
 * be loaded makes init fail, and create hands that result to autoreleaseIfInitialised.
 */
#include "login/lobby/LobbyNiceAnim.h"

#include "core/SoundManager.h"
#include "core/Str.h"

#include "anim/AnimNode.h"

#include <algorithm>
#include <cstdio>

LobbyNiceAnim* LobbyNiceAnim::create(std::uint16_t amount)
{
    auto* node = new LobbyNiceAnim();
    return engine::autoreleaseIfInitialised(node, node->init(amount));
}

std::string LobbyNiceAnim::placeholder(int k)
{
    return k == 1 ? std::string("Nice/Nice_27x27.png") : "Nice/Nice_27x27_" + std::to_string(k) + ".png";
}

bool LobbyNiceAnim::init(std::uint16_t amount)
{
    if (!Node::init())
        return false;
    m_anim = anim::AnimNode::create(kFile, 0, this);
    if (!m_anim)
        return false;
    addChild(m_anim);
    setContentSize(m_anim->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The lowest digit has to come first, as placeholder 1 is the rightmost. An amount of 1200 is
    // cut to 999 and fills all three places.
    const Str::StringList digits = Str::splitNumStr(std::min(amount, kMaxShown));
    for (std::size_t k = 0; k < digits.size(); ++k) {
        char image[96];
        std::snprintf(image, sizeof image, kDigitFormat, digits[k].c_str());
        m_anim->replacePart(placeholder(static_cast<int>(k) + 1), image);
    }
    m_anim->setVisible(true);
    // The section is chosen by the digit count: 45 has two digits and plays "nice_2". The name
    // must be one that onAnimSectionEnd tests for, or the node would stay.
    m_anim->playSection("nice_" + std::to_string(digits.size()), false);
    SoundManager::getInstance()->playSe(kSe);
    return true;
}

void LobbyNiceAnim::onAnimSectionEnd(int, const std::string& label)
{
    if (label == "nice_1" || label == "nice_2" || label == "nice_3")
        removeFromParent();
}

LobbyNaviEventAnim* LobbyNaviEventAnim::create()
{
    auto* node = new LobbyNaviEventAnim();
    return engine::autoreleaseIfInitialised(node, node->init());
}

bool LobbyNaviEventAnim::init()
{
    if (!Node::init())
        return false;
    m_anim = anim::AnimNode::create(kFile, 0, this);
    if (!m_anim)
        return false;
    // The runtime's node has its anchor at its corner: at the origin it fills this node.
    const engine::Size size = m_anim->getContentSize();
    addChild(m_anim);
    m_anim->setVisible(true);
    m_anim->playSection(kSection, true);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// The section loops, so its end removes nothing.
void LobbyNaviEventAnim::onAnimSectionEnd(int, const std::string&) { }
