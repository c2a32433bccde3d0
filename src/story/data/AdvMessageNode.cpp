/*
 * Splits a message text into base, tags and plain form, builds its label and plays it. Running
 * hands the node to the listener, starts the typing and waits; the label's callback then requests
 * the end notification. Skipping runs the node first if needed, then completes the typing at once.
 */
#include "story/data/AdvMessageNode.h"

#include "story/data/AdvMessageLabel.h"
#include "story/data/AdvRoot.h"
#include "story/data/AdvScriptValue.h"

#include <tinyxml2.h>

AdvMessageNode* AdvMessageNode::create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element)
{
    auto* object = new AdvMessageNode();
    return engine::autoreleaseIfInitialised(object, object->init(root, parent, element));
}

AdvMessageNode::~AdvMessageNode()
{
    if (m_label != nullptr) {
        m_label->release();
    }
}

bool AdvMessageNode::parse(const tinyxml2::XMLElement* element)
{
    if (element == nullptr) {
        makeMessage("");
        return true;
    }
    if (const char* name = element->Attribute("name")) {
        m_charaName = name;
    }
    if (const char* focus = element->Attribute("focus")) {
        m_focusTags = AdvScriptValue::splitList(focus);
    }
    const char* text = element->GetText();
    makeMessage(text != nullptr ? text : "");
    return true;
}

void AdvMessageNode::makeMessage(const std::string& text)
{
    m_messageBase.clear();
    for (const char c : text) {
        if (c != '\t' && c != '\n') {
            m_messageBase += c;
        }
    }
    m_spTags = AdvScriptValue::findSpecialTags(m_messageBase);
    m_messagePlain.clear();
    std::size_t from = 0;
    for (const std::string& tag : m_spTags) {
        // Searching from the end of the last tag keeps repeated tags apart. With {br} as a line
        // break, "A{br}B" becomes "A\nB"; other tags leave no trace.
        const std::size_t at = m_messageBase.find(tag, from);
        m_messagePlain.append(m_messageBase, from, at - from);
        if (AdvScriptValue::isLineBreak(tag)) {
            m_messagePlain += '\n';
        }
        from = at + tag.size();
    }
    m_messagePlain.append(m_messageBase, from, std::string::npos);

    // A second call replaces the label, so the reference held on the old one is given up first.
    if (m_label != nullptr) {
        m_label->release();
    }
    m_label = AdvMessageLabel::create(m_messageBase, m_spTags);
    if (m_label != nullptr) {
        m_label->retain();
    }
}

void AdvMessageNode::callbackEndMessage() { runEnd(); }

AdvPlayResult AdvMessageNode::run()
{
    markRun();
    m_root->getListener()->onAdvMessage(this);
    // Without a label no callback will come, so the node requests its own end; otherwise the wait
    // would not finish.
    if (m_label == nullptr) {
        runEnd();
        return AdvPlayResult::Wait;
    }
    m_label->playStart([this]() { callbackEndMessage(); });
    return AdvPlayResult::Wait;
}

AdvPlayResult AdvMessageNode::skip()
{
    if (!getAdvRun()) {
        run();
    }
    if (m_label != nullptr) {
        m_label->playEnd();
    }
    return AdvPlayResult::Next;
}
