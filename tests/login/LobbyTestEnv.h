/*
 * SetUp redirects the writable-directory setting to a temporary directory and creates a database
 * there to work with; TearDown drops the singletons and then restores the old setting. The static
 * helpers walk from a scene to its popup and from a node to a label by its text.
 */
#pragma once

// The lobby's screen tests: the popup test engine with the package behind
// it, a fresh writable directory with the value-map store's table, and ways
// to find what a popup shows.

#include "login/lobby/IncentiveData.h"
#include "ui/PopupBase.h"
#include "ui/PopupTestEnv.h"

#include "data/Database.h"
#include "data/FileAsync.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lobbytest {

using engine::Node;

class LobbyTestEnv : public popuptest::PopupTestEnv {
protected:
    void SetUp() override
    {
        PopupTestEnv::SetUp();
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir.path()));
        // The name is appended without a separator, so this relies on the temporary path ending in
        // one.
        std::filesystem::create_directories(m_dir.path() + "sysFiles");
        Database* database = Database::createInstance(3);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
    }
    void TearDown() override
    {
        // The singletons go while the setting still names the test's directory; the previous path
        // comes back last.
        IncentiveData::delInstance();
        PopupTestEnv::TearDown();
        Database::delInstance();
        FileAsync::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
    }
    static PopupBase* frameOf(engine::Scene* scene)
    {
        PopupBaseScene* layer = popupLayerIn(scene);
        // Null both when the scene has no popup layer and when its popup node is not a PopupBase.
        return layer ? dynamic_cast<PopupBase*>(layer->getPopupNode()) : nullptr;
    }
    // Every label under the node, depth first.
    static void collect(Node* node, std::vector<engine::Label*>& out)
    {
        for (Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child))
                out.push_back(label);
            collect(child, out);
        }
    }
    // The text must match exactly; of several equal labels the first in depth-first order is
    // returned, and null if there is none.
    static engine::Label* labelOf(Node* node, const std::string& text)
    {
        std::vector<engine::Label*> labels;
        collect(node, labels);
        for (engine::Label* label : labels)
            if (label->getString() == text)
                return label;
        return nullptr;
    }
    const std::string& writable() const { return m_dir.path(); }

    support::TempDir m_dir { "lobby" };
    std::string m_previousWritable;
};

} // namespace lobbytest
