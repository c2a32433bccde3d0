// The avatar info panel: its thumbnail from the avatar feature's builder,
// the text column, and the grey tint that reaches the whole panel.

#include "ui/KitTest.h"

#include "ui/AvatarInfoLayer.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Stands for the avatar feature's appearance record.
struct Appearance {
    std::uint32_t frontHair { 0 };
};

// Each test installs its own thumbnail builder and then reads the finished panel through its
// getters. The builder is set through a static call, so it outlives the panel that used it and has
// to be taken out between tests.
class AvatarInfoLayerTest : public kittest::KitTest {
protected:
    void TearDown() override
    {
        // The tests' builders capture locals by reference. One left installed would be called by a
        // later test after those locals are gone.
        AvatarInfoLayer::setThumSource(nullptr);
        KitTest::TearDown();
    }
    // Looks at direct children only and keeps their order, so the caller can match labels to rows
    // by index. The cast yields null for the thumbnail, which is skipped that way.
    static std::vector<engine::Label*> labels(engine::Node* node)
    {
        std::vector<engine::Label*> found;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child))
                found.push_back(label);
        }
        return found;
    }
};

TEST_F(AvatarInfoLayerTest, ThePanelShowsTheBuiltThumbnailAndTheTextColumn)
{
    // One entry is added per call, so comparing the whole list also proves that the builder ran
    // exactly once.
    std::vector<std::string> asked;
    engine::Node* background = nullptr;
    AvatarInfoLayer::setThumSource([&](std::uint32_t owner, const std::any& appearance, std::uint8_t frameKind,
                                       const std::string& mount, const std::string& frame) {
        // The pointer form of any_cast gives null on a wrong type instead of throwing. A lost
        // record would then be written as 0 and fail the comparison with 7.
        const auto* record = std::any_cast<Appearance>(&appearance);
        asked.push_back(std::to_string(owner) + " " + std::to_string(record ? record->frontHair : 0) + " "
            + std::to_string(frameKind) + " " + mount + " " + frame);
        engine::Sprite* thum = engine::Sprite::create(mount);
        thum->addChild(engine::Sprite::create(frame));
        // Kept so the test can check that the panel uses this very node. Here it fills both
        // members of the result; the grey test below returns two different nodes.
        background = thum;
        return AvatarInfoLayer::Thum { thum, thum };
    });
    const std::string name = "とても長い名前のアバターさんです";
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so a power handled as a
    // signed int would come out negative in the last row.
    AvatarInfoLayer* panel = AvatarInfoLayer::create(42, Appearance { 7 }, 3, 120, name, 3000000000u);
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    EXPECT_EQ(asked, std::vector<std::string> {
        "42 7 3 Parts/Thum/RoundThumbnailMountBlue.png Parts/Thum/RoundThumbnailFrameBlue.png" });

    EXPECT_EQ(panel->getContentSize(), AvatarInfoLayer::kSize);
    EXPECT_EQ(panel->getPosition(), Vec2(117.5f, 30.5f));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
    engine::Node* frame = panel->getBase();
    EXPECT_EQ(frame->getContentSize(), AvatarInfoLayer::kSize);
    engine::Node* thum = panel->getAvatarThum();
    ASSERT_EQ(thum, background);
    EXPECT_EQ(thum->getParent(), frame);
    // A sprite is anchored at its centre, so x = 31 puts the left edge of the mount at 6.
    EXPECT_EQ(thum->getPosition(), Vec2(6 + 25, 30.5f)); // a 50-point mount

    const std::vector<engine::Label*> column = labels(frame);
    ASSERT_EQ(column.size(), 3u);
    // The mount ends at 6 + 50 = 56, and a gap of 5 starts the text at 61.
    const float x = 6 + 50 + 5;
    struct Expect {
        std::string text;
        float size;
        float y;
    };
    // Rows run from top to bottom, 16 points apart. The middle one shares its y of 30.5 with the
    // thumbnail.
    const std::vector<Expect> expect { { "Rank120", 13, 46.5f }, { name, 12, 30.5f }, { "総合力：3000000000", 10, 14.5f } };
    for (std::size_t i = 0; i < column.size(); ++i) {
        SCOPED_TRACE(expect[i].text);
        EXPECT_EQ(column[i]->getString(), expect[i].text);
        EXPECT_EQ(column[i]->getTTFConfig().fontSize, expect[i].size);
        EXPECT_EQ(column[i]->getPosition(), Vec2(x, expect[i].y));
        // Anchored at the left middle, a row starts at x whatever the length of its text.
        EXPECT_EQ(column[i]->getAnchorPoint(), Vec2(0, 0.5f));
        // Compared with the label's own default, so the one check fits all three font sizes.
        EXPECT_FLOAT_EQ(column[i]->getLineHeight(), column[i]->getDefaultLineHeight() * 0.5f);
    }
    EXPECT_EQ(column[0]->getEffectColor(), NamedColor::DEEPBLUE_4B);
    EXPECT_EQ(column[1]->getEffectColor(), NamedColor::DEEPYELLOW_4B);
    EXPECT_EQ(column[2]->getTextColor(), (engine::Color4B { 151, 68, 0, 255 }));
    // A long name is neither cut nor shrunk: it runs past the frame.
    EXPECT_EQ(column[1]->getScale(), 1);
    EXPECT_GT(x + column[1]->getContentSize().width, AvatarInfoLayer::kSize.width);
}

TEST_F(AvatarInfoLayerTest, GreyReachesTheLabelsAndTheThumbnail)
{
    engine::Sprite* picture = nullptr;
    AvatarInfoLayer::setThumSource([&](std::uint32_t, const std::any&, std::uint8_t, const std::string& mount,
                                       const std::string&) {
        // Here the thumbnail is a plain holder with the background sprite inside it, and the
        // picture lies one level deeper. The tint has to get through both.
        engine::Node* thum = engine::Node::create();
        thum->setContentSize({ 50, 50 });
        engine::Sprite* bg = engine::Sprite::create(mount);
        picture = engine::Sprite::create("Parts/General/IconInfo.png");
        bg->addChild(picture);
        thum->addChild(bg);
        return AvatarInfoLayer::Thum { thum, bg };
    });
    AvatarInfoLayer* panel = AvatarInfoLayer::create(1, Appearance {}, 0, 1, "名前", 10);
    scene->addChild(panel);
    panel->changeGray();
    EXPECT_EQ(panel->getBase()->getColor(), NamedColor::GRAY);
    // The base is checked for its own colour, the labels for the displayed one, which includes
    // what a parent passes down.
    for (engine::Label* label : labels(panel->getBase()))
        EXPECT_EQ(label->getDisplayedColor(), NamedColor::GRAY);
    EXPECT_EQ(picture->getDisplayedColor(), NamedColor::GRAY);
}

TEST_F(AvatarInfoLayerTest, WithoutTheAvatarBuilderTheEmptyMountStandsIn)
{
    // The start-up installs the avatar feature's builder.
    AvatarInfoLayer::setThumSource(nullptr);
    // The empty braces make an empty std::any, so there is no appearance record to draw from
    // either.
    AvatarInfoLayer* panel = AvatarInfoLayer::create(1, {}, 0, 1, "名前", 10);
    ASSERT_NE(panel, nullptr);
    auto* mount = dynamic_cast<engine::Sprite*>(panel->getAvatarThum());
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->getTexture()->getName(), "Parts/Thum/RoundThumbnailMountBlue.png");
    ASSERT_EQ(mount->getChildrenCount(), 1u);
    panel->changeGray();
    EXPECT_EQ(mount->getColor(), NamedColor::GRAY);
}

} // namespace
