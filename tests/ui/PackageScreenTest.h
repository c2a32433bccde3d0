#pragma once

// Screens drawn from the application package: the scene framework's fixture
// with the package as the resource root, its pictures and layouts on the
// search paths and a running scene; the root put back afterwards.

#include "ui/UiTest.h"
#include "support/TempDir.h"

#include "settings/Settings.h"

#include "engine/FileUtils.h"
#include "engine/Label.h"

#include <string>

namespace uitest {

class PackageScreenTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Layouts" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        runScene();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // The first label at or below node that shows the text.
    static engine::Label* findLabel(engine::Node* node, const std::string& text)
    {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
            return label;
        for (engine::Node* child : node->getChildren()) {
            if (engine::Label* found = findLabel(child, text))
                return found;
        }
        return nullptr;
    }

private:
    std::string m_oldRoot;
};

} // namespace uitest
