/*
 * Steps through the shots of a story script and tells a listener when the preset or a shot has
 * ended. AdvScript::parse() fills m_preset and m_shots from XML, run() and skip() drive the shot
 * at m_currentShot, and runEnd() moves that index on. Since run() does not advance the index
 * itself, the end notification has to arrive before the next shot can start. m_presetRunning tells
 * runEnd() whose end it is handling.
 */
#include "story/data/AdvRoot.h"

#include "story/data/AdvMessageNode.h"
#include "story/data/AdvShotNode.h"

#include <tinyxml2.h>

bool AdvRoot::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    clearTree();
    m_listener = nullptr;
    m_scriptError = false;
    m_scriptEnd = false;
    m_presetRunning = false;
    return true;
}

bool AdvRoot::init(AdvNodeListener* listener, const std::string& script)
{
    // init() comes first because it clears the listener, the tree and the error flag; run later,
    // it would wipe what the next lines set.
    if (!init() || listener == nullptr) {
        return false;
    }
    m_listener = listener;
    // The result is dropped on purpose of the flag: a malformed script still initialises, with no
    // shots and getScriptError() true.
    parse(script);
    m_currentShot = 0;
    return true;
}

void AdvRoot::clearTree()
{
    if (m_preset != nullptr) {
        m_preset->removeFromParent();
        m_preset = nullptr;
    }
    for (AdvShotNode* shot : m_shots) {
        shot->removeFromParent();
    }
    m_shots.clear();
    // The history points at the same shot nodes as m_shots, so it must be emptied along with them.
    m_history.clear();
    m_messageLog.clear();
    m_currentShot = 0;
}

bool AdvRoot::parse(const std::string& /*script*/) { return true; }

void AdvRoot::runPreset()
{
    // Set before anything runs, since the preset's end may come during the call below.
    m_presetRunning = true;
    if (m_preset == nullptr) {
        runEnd();
        return;
    }
    m_preset->run();
}

AdvPlayResult AdvRoot::run()
{
    if (m_scriptEnd || m_currentShot >= m_shots.size()) {
        m_listener->onAdvShotEnd();
        return AdvPlayResult::Next;
    }
    AdvShotNode* shot = m_shots[m_currentShot];
    // A shot that has played through (a jump back) plays again from its
    // first command instead of ending at once.
    if (shot->getAdvRun() && shot->isAtEnd()) {
        shot->rewind();
    }
    const AdvPlayResult result = shot->run();
    if (result == AdvPlayResult::Stop) {
        m_scriptError = true;
    } else if (result == AdvPlayResult::Next) {
        m_listener->onAdvShotEnd();
    }
    return result;
}

AdvPlayResult AdvRoot::run(const std::string& shotTag)
{
    for (std::size_t index = 0; index < m_shots.size(); ++index) {
        if (m_shots[index]->getAdvTag() == shotTag) {
            m_currentShot = index;
            return run();
        }
    }
    // An unknown label moves the index past the last shot, so isEnd() holds from here on.
    m_currentShot = m_shots.size();
    m_listener->onAdvShotEnd();
    return AdvPlayResult::Next;
}

void AdvRoot::runEnd()
{
    if (m_presetRunning) {
        // Cleared before the listener is told, so that a shot started from within the callback is
        // not taken for the preset when it ends.
        m_presetRunning = false;
        m_listener->onAdvPresetEnd();
        return;
    }
    if (m_currentShot < m_shots.size()) {
        AdvShotNode* shot = m_shots[m_currentShot];
        m_history.push_back(shot);
        // The log is copied before the index moves on, so a later rewind of the shot leaves these
        // entries alone.
        const std::vector<AdvMessageLog> log = shot->getMessageLog();
        m_messageLog.insert(m_messageLog.end(), log.begin(), log.end());
        ++m_currentShot;
    }
    m_listener->onAdvShotEnd();
}

AdvPlayResult AdvRoot::skip()
{
    if (m_currentShot >= m_shots.size()) {
        m_listener->onAdvShotEnd();
        return AdvPlayResult::Next;
    }
    const AdvPlayResult result = m_shots[m_currentShot]->skip();
    // As in run(), a result other than Stop or Next goes back to the caller without a
    // notification.
    if (result == AdvPlayResult::Stop) {
        m_scriptError = true;
    } else if (result == AdvPlayResult::Next) {
        m_listener->onAdvShotEnd();
    }
    return result;
}

bool AdvRoot::isEnd() const { return m_scriptEnd || m_currentShot >= m_shots.size(); }

AdvScript* AdvScript::create(AdvNodeListener* listener, const std::string& script)
{
    auto* object = new AdvScript();
    return engine::autoreleaseIfInitialised(object, object->init(listener, script));
}

bool AdvScript::parse(const std::string& script)
{
    clearTree();
    // The document lives only for this call, so the nodes must read what they need from their
    // elements during create() and keep no pointer to them.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(script.data(), script.size()) != tinyxml2::XML_SUCCESS) {
        m_scriptError = true;
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("root");
    // Well-formed XML without a "root" is no error: the script has no shots and isEnd() is true at
    // once.
    if (root == nullptr) {
        return true;
    }
    if (const tinyxml2::XMLElement* preset = root->FirstChildElement("preset")) {
        m_preset = AdvShotNode::create(this, nullptr, preset);
        if (m_preset != nullptr) {
            addChild(m_preset);
        }
    }
    const tinyxml2::XMLElement* scene = root->FirstChildElement("scene");
    // Only the first "scene" is read; without one the loop starts at null and adds nothing.
    for (const tinyxml2::XMLElement* element = scene != nullptr ? scene->FirstChildElement("shot") : nullptr;
         element != nullptr; element = element->NextSiblingElement("shot")) {
        if (AdvShotNode* shot = AdvShotNode::create(this, nullptr, element)) {
            addChild(shot);
            m_shots.push_back(shot);
        }
    }
    return true;
}
