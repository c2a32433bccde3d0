#pragma once

// The nodes of a story script's tree and the listener that shows them. Every
// node is a child of its parent in the scene graph (shots and the preset are
// children of the root), so the root owns the tree; the children lists hold
// plain pointers beside that ownership.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

class AdvRoot;
class AdvControlNode;
class AdvObjectNode;
class AdvMessageNode;

// What running or skipping a node answers.
enum class AdvPlayResult : std::uint8_t {
    Next = 0, // done for now: go on with the next node
    Wait = 1, // stop here: the node reports its end later
    Stop = 2, // stop here: the script is erroneous
};

// The story player implements it; every operation does nothing by default.
class AdvNodeListener {
public:
    virtual ~AdvNodeListener() = default;
    virtual void onAdvControl(AdvControlNode* /*node*/) {}
    virtual void onAdvObject(AdvObjectNode* /*node*/) {}
    virtual void onAdvMessage(AdvMessageNode* /*node*/) {}
    virtual void onAdvPresetEnd() {}
    virtual void onAdvShotEnd() {}
    virtual void onAdvError() {}
};

enum class AdvNodeKind : std::uint8_t { Shot = 2, Sound = 3, Control = 4, Message = 5, Object = 6 };

class AdvNode : public engine::Node {
public:
    using engine::Node::init;
    bool init() override;
    // Keeps root and parent, reads "tag", parses the element; a failed parse
    // marks the script erroneous but the node stays. False without a root.
    virtual bool init(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element);

    virtual AdvNodeKind getNodeKind() const = 0;
    virtual AdvPlayResult run() = 0;
    virtual AdvPlayResult skip() = 0;
    virtual bool parse(const tinyxml2::XMLElement* element) = 0;

    virtual const std::string& getAdvTag() const { return m_advTag; }
    virtual void setAdvTag(const std::string& tag) { m_advTag = tag; }
    virtual bool getAdvRun() const { return m_advRun; }
    // No node of this format waits for its own children.
    virtual bool getEndWait() const { return false; }

    const std::vector<AdvNode*>& getAdvChildren() const { return m_children; }

    // Requests the end notification: delivered on a later frame; a second
    // request while one is pending is merged into it.
    void runEnd();
    // A child's end notification arrived.
    virtual void childRunEnd(AdvNode* child);
    // Not run yet, from the first child: a shot played again plays whole.
    void rewind();

protected:
    void addAdvChild(AdvNode* child);
    void markRun() { m_advRun = true; }
    // The shared run/skip answer of the commands that finish at once.
    AdvPlayResult skipByRunning();

    AdvRoot* m_root = nullptr;
    AdvNode* m_parent = nullptr;
    std::vector<AdvNode*> m_children;
    std::size_t m_current = 0;

private:
    void deliverRunEnd();

    std::string m_advTag;
    bool m_advRun = false;
};
