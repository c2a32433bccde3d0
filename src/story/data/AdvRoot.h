#pragma once

// The root of a story script: the preset, the shots in document order and
// the runner's state. `AdvRoot` sequences; `AdvScript` reads the document.
//
// Threads: main thread only.

#include "story/data/AdvMessageLog.h"
#include "story/data/AdvNode.h"

#include "engine/Node.h"

#include <string>
#include <vector>

class AdvShotNode;

class AdvRoot : public engine::Node {
public:
    using engine::Node::init;
    bool init() override;
    // Resets, keeps the listener (false without one), parses the text and
    // places the current shot at the first. Parse failures show only in the
    // script-error flag.
    virtual bool init(AdvNodeListener* listener, const std::string& script);

    // Runs the preset; without one the preset's end comes at once.
    virtual void runPreset();
    // Runs the current shot.
    virtual AdvPlayResult run();
    // Runs the first shot with the label; without one the script ends.
    virtual AdvPlayResult run(const std::string& shotTag);
    // The end notification of the preset or of the current shot.
    virtual void runEnd();
    // Finishes the current shot at once, up to a wait or a fade.
    virtual AdvPlayResult skip();
    virtual bool parse(const std::string& script);

    virtual AdvNodeListener* getListener() const { return m_listener; }
    virtual bool getScriptError() const { return m_scriptError; }
    virtual void setScriptError(bool error) { m_scriptError = error; }
    virtual bool getScriptEnd() const { return m_scriptEnd; }
    virtual void setScriptEnd(bool end) { m_scriptEnd = end; }
    bool isEnd() const;

    AdvShotNode* getPreset() const { return m_preset; }
    const std::vector<AdvShotNode*>& getShots() const { return m_shots; }
    // The shots in the order they ended, repeats included.
    const std::vector<AdvShotNode*>& getHistory() const { return m_history; }
    std::size_t getCurrentShotIndex() const { return m_currentShot; }
    // The messages of every shot that has ended, in the order they ended,
    // each shot as it was when it ended: a shot played again after a jump
    // back is listed again, and what was read after its first end stays.
    const std::vector<AdvMessageLog>& getMessageLog() const { return m_messageLog; }

protected:
    void clearTree();

    AdvNodeListener* m_listener = nullptr;
    AdvShotNode* m_preset = nullptr;
    std::vector<AdvShotNode*> m_shots;
    std::vector<AdvShotNode*> m_history;
    std::vector<AdvMessageLog> m_messageLog;
    std::size_t m_currentShot = 0;
    bool m_scriptError = false;
    bool m_scriptEnd = false;
    bool m_presetRunning = false;
};

class AdvScript : public AdvRoot {
public:
    static AdvScript* create(AdvNodeListener* listener, const std::string& script);
    bool parse(const std::string& script) override;
};
