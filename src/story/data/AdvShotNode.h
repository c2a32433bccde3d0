#pragma once

// The preset or one shot: its command nodes run in document order until one
// waits; each child's end notification moves the shot on.
//
// Threads: main thread only.

#include "story/data/AdvMessageLog.h"
#include "story/data/AdvNode.h"

#include <functional>
#include <vector>

class AdvShotNode : public AdvNode {
public:
    static AdvShotNode* create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element);

    AdvNodeKind getNodeKind() const override { return AdvNodeKind::Shot; }
    AdvPlayResult run() override;
    AdvPlayResult skip() override;
    // Every "control", "sound", "object" and "message" child; others are
    // ignored. Always succeeds.
    bool parse(const tinyxml2::XMLElement* element) override;
    void childRunEnd(AdvNode* child) override;

    // The messages that have run, in document order.
    std::vector<AdvMessageLog> getMessageLog() const;
    bool isAtEnd() const { return m_current >= m_children.size(); }

    AdvPlayResult runCommon(const std::function<AdvPlayResult(AdvNode*)>& apply);
};
