#pragma once

// A message: the speaker, the characters in focus and the text with its
// inline tags. The plain form (tags gone, line breaks as "\n") is what the
// log shows.
//
// Threads: main thread only.

#include "story/data/AdvMessageLog.h"
#include "story/data/AdvNode.h"

#include <string>
#include <vector>

class AdvMessageLabel;

class AdvMessageNode : public AdvNode {
public:
    static AdvMessageNode* create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element);

    AdvNodeKind getNodeKind() const override { return AdvNodeKind::Message; }
    AdvPlayResult run() override;
    AdvPlayResult skip() override;
    bool parse(const tinyxml2::XMLElement* element) override;

    virtual const std::string& getCharaName() const { return m_charaName; }
    virtual const std::vector<std::string>& getFocusTag() const { return m_focusTags; }
    virtual const std::string& getMessageBase() const { return m_messageBase; }
    virtual const std::string& getMessagePlain() const { return m_messagePlain; }
    virtual const std::vector<std::string>& getSpTag() const { return m_spTags; }
    // Retained by the node, released with it.
    virtual AdvMessageLabel* getMessageLabel() const { return m_label; }
    AdvMessageLog getMessageLog() const { return { m_charaName, m_messagePlain }; }

    // Base, tags and plain form of a message text.
    void makeMessage(const std::string& text);
    // The typing is over.
    void callbackEndMessage();
    ~AdvMessageNode() override;

private:
    std::string m_charaName;
    std::vector<std::string> m_focusTags;
    std::string m_messageBase;
    std::string m_messagePlain;
    std::vector<std::string> m_spTags;
    AdvMessageLabel* m_label = nullptr;
};
