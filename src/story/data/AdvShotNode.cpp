/*
 * Builds command nodes from a shot's XML and runs them in order through one shared loop. run() and
 * skip() differ only in the call they make on each child, and m_current remembers where the loop
 * paused. When a child reports its end, childRunEnd() steps past it and enters the loop again.
 */
#include "story/data/AdvShotNode.h"

#include "story/data/AdvMessageNode.h"

#include "story/data/AdvControlNode.h"
#include "story/data/AdvMessageNode.h"
#include "story/data/AdvObjectNode.h"
#include "story/data/AdvRoot.h"
#include "story/data/AdvSoundNode.h"

#include <tinyxml2.h>

#include <cstring>

AdvShotNode* AdvShotNode::create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element)
{
    auto* object = new AdvShotNode();
    return engine::autoreleaseIfInitialised(object, object->init(root, parent, element));
}

bool AdvShotNode::parse(const tinyxml2::XMLElement* element)
{
    if (element == nullptr) {
        return true;
    }
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const char* name = child->Name();
        AdvNode* node = nullptr;
        if (std::strcmp(name, "control") == 0) {
            node = AdvControlNode::create(m_root, this, child);
        } else if (std::strcmp(name, "sound") == 0) {
            node = AdvSoundNode::create(m_root, this, child);
        } else if (std::strcmp(name, "object") == 0) {
            node = AdvObjectNode::create(m_root, this, child);
        } else if (std::strcmp(name, "message") == 0) {
            node = AdvMessageNode::create(m_root, this, child);
        }
        // Unknown elements leave the node null and never enter m_children, so m_current counts
        // recognised commands only.
        if (node != nullptr) {
            addAdvChild(node);
        }
    }
    return true;
}

AdvPlayResult AdvShotNode::runCommon(const std::function<AdvPlayResult(AdvNode*)>& apply)
{
    markRun();
    while (m_current < m_children.size()) {
        const AdvPlayResult result = apply(m_children[m_current]);
        if (result != AdvPlayResult::Next) {
            // m_current stays on the command that held the loop up, so childRunEnd() can recognise
            // it. If the third of five commands waits, m_current is 2 until that child reports,
            // then 3.
            return result;
        }
        ++m_current;
    }
    runEnd();
    return AdvPlayResult::Next;
}

AdvPlayResult AdvShotNode::run()
{
    return runCommon([](AdvNode* child) { return child->run(); });
}

AdvPlayResult AdvShotNode::skip()
{
    return runCommon([](AdvNode* child) { return child->skip(); });
}

void AdvShotNode::childRunEnd(AdvNode* child)
{
    if (m_current >= m_children.size()) {
        runEnd();
        return;
    }
    // A notification from another child does not move the index, so the waiting command is not
    // passed over.
    if (m_children[m_current] == child) {
        ++m_current;
    }
    // The rest continues with run() even if the pause came during skip(). No caller receives this
    // result, so a Stop is recorded on the root directly.
    if (run() == AdvPlayResult::Stop) {
        m_root->setScriptError(true);
    }
}

std::vector<AdvMessageLog> AdvShotNode::getMessageLog() const
{
    std::vector<AdvMessageLog> log;
    // Messages not reached yet are left out; the kind test is what makes the downcast valid.
    for (AdvNode* child : m_children)
        if (child->getNodeKind() == AdvNodeKind::Message && child->getAdvRun())
            log.push_back(static_cast<AdvMessageNode*>(child)->getMessageLog());
    return log;
}
