// The package's avatar figure fills its rig: dressed in the stand-in world's
// part packs, what a rig draws lies inside its content size and reaches each
// edge of it. The screens place plates, balloons and status icons by that
// size and stand it on floors by its bottom, so a canvas much larger than the
// figure floats those over its head and the figure above its floor.

#include "avatar/AvatarRigTestEnv.h"

#include "anim/AnimNode.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;

class AvatarFigureBoundsTest : public rigtest::AvatarRigTestEnv {
protected:
    void SetUp() override
    {
        AvatarRigTestEnv::SetUp();
        // The stand-in world's packs, unpacked where the pack downloader leaves
        // them, under this test's kind codes (the skin's folder is always "0").
        const int kinds[] = { 0, rigtest::kWeapon, rigtest::kClothes, rigtest::kAccessory, rigtest::kHair,
            rigtest::kEyebrow, rigtest::kEye, rigtest::kMouth };
        const std::string writable = settings::Settings::get(settings::Setting::WritableDir);
        for (int kind = 0; kind < 8; ++kind) {
            const fs::path from = fs::path(support::packageDir()) / "Downloads/img/avatar" / std::to_string(kind);
            ASSERT_TRUE(fs::is_directory(from)) << from;
            for (const auto& pack : fs::directory_iterator(from)) {
                const fs::path to = fs::path(writable) / "img/avatar" / std::to_string(kinds[kind]) / pack.path().stem();
                fs::create_directories(to);
                fs::copy(pack.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            }
        }
        files()->purgeCachedEntries();
    }

    // The box, in the rig's space, of the pixels its parts draw in the first
    // frame of the wait motion: a sheet frame draws its trimmed rectangle, an
    // image file its whole picture; the placeholders' own pictures are clear.
    static engine::Rect drawnBox(AvatarAnim* rig)
    {
        anim::AnimNode* node = rig->getAnimNode();
        EXPECT_TRUE(node->showSectionFirstFrame("wait"));
        float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
        for (const std::string& name : node->getPartNames()) {
            const auto* part = dynamic_cast<const engine::Sprite*>(node->getPartNode(name));
            const anim::AnimNode::PartSource source = node->getPartSource(name);
            if (!part || !part->isVisible() || part->getOpacity() == 0 || !node->isPartReplaced(name)
                || (source != anim::AnimNode::PartSource::Frame && source != anim::AnimNode::PartSource::File))
                continue;
            const engine::Vec2 at = part->getOffsetPosition();
            const engine::Size size = part->getTextureRect().size;
            for (const engine::Vec2& corner : { at, engine::Vec2(at.x + size.width, at.y + size.height) }) {
                const engine::Vec2 p = rig->convertToNodeSpace(part->convertToWorldSpace(corner));
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        }
        return engine::Rect(left, bottom, right - left, top - bottom);
    }
};

// The plain (lobby) rig and a weapon rig, dressed from head to foot: a dress
// with shoes, the hair with locks at both sides, a sword and a head ornament
// on top, at the outfit screens' scale of 2.
TEST_F(AvatarFigureBoundsTest, ADressedFigureFillsItsRigsContentSize)
{
    // Within this of each edge, in points: a plate 16 over the content's top
    // then stands 16 over the head, give or take the hair.
    constexpr float kClose = 3;
    for (const AvatarAnim::AnimKind kind : { AvatarAnim::AnimKind(10), AvatarAnim::AnimKind(1) }) {
        engine::RefPtr<AvatarAnim> rig = AvatarAnim::create(kind, 2);
        ASSERT_NE(rig.get(), nullptr) << int(kind);
        scene->addChild(rig.get());
        rig->changeSkin(1);
        rig->changeEye(301);
        rig->changeMouth(401);
        rig->changeEyebrow(201);
        rig->changeFrontHair(102);
        rig->changeBackHair(102);
        rig->changeClothes(511);
        rig->changeClothesSkin(511, 1);
        rig->changeShoes(511);
        rig->changeWeapon(1001);
        rig->changeHeadAccFirst(3001);
        const engine::Size canvas = rig->getContentSize();
        const engine::Rect drawn = drawnBox(rig.get());
        SCOPED_TRACE("rig of kind " + std::to_string(int(kind)) + ": content " + std::to_string(canvas.width) + " x "
            + std::to_string(canvas.height) + ", drawn from (" + std::to_string(drawn.getMinX()) + ", "
            + std::to_string(drawn.getMinY()) + ") to (" + std::to_string(drawn.getMaxX()) + ", "
            + std::to_string(drawn.getMaxY()) + ")");
        ASSERT_GT(drawn.size.height, 0) << "the dressed figure draws nothing";
        EXPECT_GE(drawn.getMinX(), -0.5f);
        EXPECT_GE(drawn.getMinY(), -0.5f);
        EXPECT_LE(drawn.getMaxX(), canvas.width + 0.5f);
        EXPECT_LE(drawn.getMaxY(), canvas.height + 0.5f);
        EXPECT_LE(drawn.getMinX(), kClose) << "the figure stands clear of its left edge";
        EXPECT_LE(drawn.getMinY(), kClose) << "the figure's feet float over its bottom";
        EXPECT_GE(drawn.getMaxX(), canvas.width - kClose) << "the figure stands clear of its right edge";
        EXPECT_GE(drawn.getMaxY(), canvas.height - kClose) << "the figure's head stands below its top";
        // Centred across, so that a flipped figure stands where it stood.
        EXPECT_NEAR(drawn.getMidX(), canvas.width / 2, 1.0f);
        rig->removeFromParent();
    }
}

} // namespace
