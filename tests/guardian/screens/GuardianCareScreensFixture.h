#pragma once

// The care screens (evolution, feeding, farewell) against the stand-in
// server with --guardian-care: the fixture's constants, the device's value
// store, and what the tests read of the screens.

#include "guardian/requests/GuardianServerFixture.h"
#include "guardian/screens/GuardianCareTour.h"
#include "support/FixtureCodes.h"
#include "tutorial/data/UserTutorialData.h"

#include "avatar/NpcMessageWindow.h"

#include "data/Database.h"
#include "ui/BarPointedArrow.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace guardian_test {

class GuardianCareScreensFixture : public GuardianServerFixture {
protected:
    static void SetUpTestSuite() { startServer({ "--guardian-care" }); }

    void SetUp() override
    {
        GuardianServerFixture::SetUp();
        support::loadFixtureGeneral();
        ASSERT_TRUE(Database::getInstance()->execQuery("create table simple_table (file_name text primary key, data text)"));
    }
    void TearDown() override
    {
        engine::Director::getInstance()->popToRootScene();
        step(2);
        GuardianServerFixture::TearDown();
    }

    // A label's or a layout text's string; "?" for another node.
    static std::string textOf(engine::Node* node)
    {
        if (auto* text = dynamic_cast<engine::ui::Text*>(node))
            return text->getString();
        if (auto* label = dynamic_cast<engine::Label*>(node))
            return label->getString();
        return "?";
    }
    // The sprite's texture was loaded by a name ending with the file.
    static bool shows(engine::Node* node, const std::string& file)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        const std::string name = sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
        return !file.empty() && name.size() >= file.size()
            && name.compare(name.size() - file.size(), file.size(), file) == 0;
    }
    // The labels of a row read together, left to right.
    static std::string rowText(engine::Node* row)
    {
        std::string text;
        if (row)
            for (engine::Node* child : row->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child))
                    text += label->getString();
        return text;
    }
    // The device's finished tours: the tour's bit, or none.
    static void tourDone(std::int64_t tour, bool done)
    {
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg", done ? static_cast<std::int32_t>(tour) : 0 } }));
    }
    // The tour's talk moved on by taps, each once the talk is there.
    static void talkOn(GuardianCareTour* tour, std::size_t taps)
    {
        for (std::size_t i = 0; i < taps; ++i) {
            ASSERT_TRUE(waitFor([tour] { return tour->getTalk() != nullptr; }));
            tour->getTalk()->nextMsg();
            step(2);
        }
    }
    // The tour's arrow stands on the node's centre with its picture on the
    // side of the angle (compass degrees, 0 above), distance plus the gap away.
    static void expectPointsAt(GuardianCareTour* tour, engine::Node* node, float angle, float distance)
    {
        BarPointedArrow* arrow = tour->getArrow();
        ASSERT_TRUE(arrow && node && arrow->getParent() && arrow->getPicture());
        const engine::Vec2 centre = arrow->getParent()->convertToNodeSpace(Layout::getGlobalPos(node));
        EXPECT_NEAR(arrow->getPositionX(), centre.x, 0.5f);
        EXPECT_NEAR(arrow->getPositionY(), centre.y, 0.5f);
        const double radians = angle * std::numbers::pi / 180.0;
        const double reach = distance + BarPointedBase::kPictureGap;
        EXPECT_NEAR(arrow->getPicture()->getPositionX(), reach * std::sin(radians), 0.5);
        EXPECT_NEAR(arrow->getPicture()->getPositionY(), reach * std::cos(radians), 0.5);
    }
    static std::string runningName() { return runningScene() ? runningScene()->getName() : ""; }
    // The popup of the popup scene on top.
    static PopupBase* shownPopup()
    {
        auto* layer = childOf<PopupBaseScene>(runningScene());
        return layer ? dynamic_cast<PopupBase*>(layer->getPopupNode()) : nullptr;
    }
};

} // namespace guardian_test
