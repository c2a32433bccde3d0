#pragma once

// The data flows against the stand-in game server: the HTTP client's server
// fixture plus a director with a view and a running screen, a writable
// directory of the test's own (value maps, the database, the table SQL), the
// application package as the resource root (popups can be built), and the
// constant records, the server clock and the database dropped after each test.

#include "support/ConnectServerFixture.h"

#include "support/FixtureCodes.h"
#include "support/TempDir.h"

#include "engine/Node.h"
#include "engine/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace datatest {

class DataFlowServerFixture : public coretest::ConnectServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& writable() const { return m_dir->path(); }
    // The screen layer of the running scene (the popups' snapshot source).
    engine::Node* screen() const { return m_screen; }
    static void step(int frames = 1);
    // A tap at the centre of the node, then a frame.
    static void press(engine::Node* button);
    // The first child of that class (none without a parent).
    template <class T> static T* childOf(engine::Node* parent)
    {
        if (!parent)
            return nullptr;
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    // The first node of that class below the node (depth first) for which
    // the predicate holds; none without one.
    template <class T, class Predicate> static T* findBelow(engine::Node* node, const Predicate& predicate)
    {
        if (!node)
            return nullptr;
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child); found && predicate(found))
                return found;
            if (T* deeper = findBelow<T>(child, predicate))
                return deeper;
        }
        return nullptr;
    }
    // Waits for a popup in the running scene and gives the request up by its
    // "いいえ", as a player at an error popup would; false when none came or
    // it has no such button.
    static bool giveUpAtTheErrorPopup();
    // A popup of that class in the running scene.
    template <class T> static T* topPopup() { return childOf<T>(runningScene()); }
    static engine::Scene* runningScene();
    // The result-code record as the constant download brings it.
    static void loadCodes() { support::loadFixtureCodes(); }
    // The scripted answer of the endpoint for its next request.
    static void scriptAnswer(const std::string& path, const std::string& answerJson);
    // The parameters the server received with the n-th request of the path.
    static VariantMap postedParams(const std::string& path, std::size_t index = 0);

private:
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_oldWritable;
    std::string m_oldRoot;
    std::vector<std::string> m_oldSearchPaths;
    engine::Node* m_screen { nullptr };
};

} // namespace datatest
