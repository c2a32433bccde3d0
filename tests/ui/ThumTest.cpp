// Thumbnails whose packs are present (composed before the call returns),
// the icon tables, and the panels around thumbnails.

#include "ui/KitTest.h"

#include "ui/LoadingIcon.h"
#include "ui/Thum.h"

#include "ui/ChatStampImage.h"
#include "ui/TouchNode.h"

#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserSetting.h"
#include "support/TestImages.h"
#include "support/WritableDir.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The numbers stand for the game's defined constants: SetUp installs the same values under their
// DEF names, so a test can pass kHair and have the tested code recognise it as hair. The equipment
// kind also names the pack's directory, as in img/avatar/4/20/ for hair 20.
constexpr int kWeapon = 1, kClothes = 2, kAccessory = 3, kHair = 4, kMouth = 7, kSkin = 8, kSpecial = 9;
constexpr int kRareN = 1, kRareSR = 3;
// Side in pixels of a test frame and the height of each test sheet. partsOn recognises a pack's
// picture by this size, so changing it changes both the files written and the sprites found.
constexpr int kCell = 8;

// Fixture that lays out fake unpacked packs in the writable directory and looks into the composed
// node trees. The tests share singletons (defines, settings, frame cache, avatar source), which is
// why both set-up and tear-down put them back to a known state.
class ThumTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        support::wipeWritable();
        // The tested code looks these constants up by name, so they have to be in place before the
        // first Thum call of a test. The sub correction of 70 is the percentage behind the reduced
        // stats of sub slots.
        DefineUtil::getInstance()->setDefineContents({
            { "DEF_EQUIPMENT_WEAPON", Variant(kWeapon) },
            { "DEF_EQUIPMENT_CLOTHES", Variant(kClothes) },
            { "DEF_EQUIPMENT_ACCESSORY", Variant(kAccessory) },
            { "DEF_EQUIPMENT_HAIR", Variant(kHair) },
            { "DEF_EQUIPMENT_EYEBROW", Variant(5) },
            { "DEF_EQUIPMENT_EYE", Variant(6) },
            { "DEF_EQUIPMENT_MOUTH", Variant(kMouth) },
            { "DEF_EQUIPMENT_SKIN_COLOR", Variant(kSkin) },
            { "DEF_EQUIPMENT_SPECIAL", Variant(kSpecial) },
            { "DEF_EQUIPMENT_MAIN_SLOT", Variant(1) },
            { "DEF_EQUIPMENT_SUB_CORRECTION", Variant(70) },
            { "DEF_RARE_N", Variant(kRareN) },
            { "DEF_RARE_R", Variant(2) },
            { "DEF_RARE_SR", Variant(kRareSR) },
            { "DEF_RARE_UR", Variant(4) },
            { "DEF_ATTR_FIRE", Variant(1) },
            { "DEF_WEAPON_KIND_SWORD", Variant(1) },
            { "DEF_HAIR_KIND_BACK", Variant(1) },
            { "DEF_HAIR_KIND_NECK_LINE", Variant(2) },
            { "DEF_HAIR_KIND_PONY_TAIL", Variant(3) },
            { "DEF_HAIR_KIND_TWIN_FRONT", Variant(4) },
            { "DEF_HAIR_KIND_TWIN_BACK", Variant(5) },
            { "DEF_HAIR_KIND_LONG", Variant(6) },
            { "DEF_HAIR_KIND_FRONT", Variant(7) },
            { "DEF_CLOTHES_KIND_CLOTHES", Variant(1) },
            { "DEF_CLOTHES_KIND_SHOES", Variant(2) },
            { "DEF_CLOTHES_THUM_VIEW_CLOTHES", Variant(2) },
            { "DEF_CLOTHES_THUM_VIEW_SHOES", Variant(3) },
            { "DEF_ITEMFRAME_GRAY", Variant(1) },
            { "DEF_ITEMFRAME_BLUE", Variant(2) },
            { "DEF_ITEMFRAME_GOLD", Variant(3) },
            { "DEF_REWARD_KIND_GAME_MONEY", Variant(1) },
            { "DEF_REWARD_KIND_REAL_MONEY", Variant(2) },
            { "DEF_REWARD_KIND_FRIEND_POINT", Variant(3) },
            { "DEF_REWARD_KIND_ITEM", Variant(4) },
        });
        // Zero means that no clothes view is chosen, which is the state in which clothes may
        // alternate between their pictures. One test sets 3 to fix the view on the shoes.
        UserSetting::getInstance()->getSetting()->setClothesView(0);
    }
    void TearDown() override
    {
        // The source's functions may refer to local variables of the test that has just ended,
        // such as unlockRank, so they are dropped before anything else runs.
        Thum::setAvatarSource({});
        ResourceSimple::delInstance();
        UserSetting::delInstance();
        DefineUtil::delInstance();
        // Frames are cached by name. Left in the cache, a frame from this test's pack could still
        // be found after its files are wiped.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        support::wipeWritable();
        KitTest::TearDown();
    }

    // An unpacked avatar-part pack with a sheet of 8 x 8 frames side by side,
    // frame i at x = 8 i; an empty list leaves the pack without a sheet.
    static void avatarPack(int kind, int id, const std::vector<std::string>& frames)
    {
        // The sheet's base name is the id plus _thum, so weapon 10 gets
        // img/avatar/1/10/10_thum.plist and its picture beside it.
        const std::string dir = "img/avatar/" + std::to_string(kind) + "/" + std::to_string(id) + "/";
        sheet(dir, std::to_string(id) + "_thum", frames);
    }
    // Writes a sheet under any directory and base name, so that a test can also give a pack a
    // sheet whose frame names do not belong to it.
    static void sheet(const std::string& dir, const std::string& base, const std::vector<std::string>& frames)
    {
        const std::string full = support::writablePath() + dir;
        std::filesystem::create_directories(full);
        // The directory has already been created at this point, so an empty list still gives a
        // pack that exists on disk. It also avoids making a picture of width zero.
        if (frames.empty())
            return;
        const int width = kCell * static_cast<int>(frames.size());
        // The whole sheet has one colour, so frames cannot be told apart by their pixels. partsOn
        // therefore goes by the rectangle within the texture.
        std::vector<std::uint8_t> png = support::makePng(width, kCell, 200, 100, 50, 255);
        // The temporary stream closes at the end of the statement, so the picture is complete on
        // disk before the property list is begun.
        std::ofstream(full + base + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream plist(full + base + ".plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>frames</key><dict>";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Offset zero and a source size equal to the frame mean untrimmed frames. Frame 2, for
            // example, gets the rectangle {{16,0},{8,8}}.
            plist << "<key>" << frames[i] << "</key><dict><key>frame</key><string>{{" << i * kCell << ",0},{" << kCell
                  << "," << kCell << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  << "<key>sourceSize</key><string>{" << kCell << "," << kCell << "}</string></dict>";
        }
        plist << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
              << "<string>" << base << ".png</string><key>size</key><string>{" << width << "," << kCell
              << "}</string></dict></dict></plist>\n";
    }
    // The frames of the pack's sheet laid on the canvas, by frame index, with their z orders.
    static std::map<int, int> partsOn(engine::Node* canvas, std::vector<engine::Node*>* nodes = nullptr)
    {
        // Keyed by frame index, so two sprites showing the same frame collapse into one entry
        // here, while the nodes list would hold both.
        std::map<int, int> parts;
        for (engine::Node* child : canvas->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Mounts, frames and icons are skipped because their textures do not have a sheet's
            // measures: exactly 8 pixels high and a multiple of 8 wide. Sprites without a texture
            // are skipped first, as there is nothing to measure.
            if (!sprite || !sprite->getTexture() || sprite->getTexture()->getPixelsWide() % kCell != 0
                || sprite->getTexture()->getPixelsHigh() != kCell)
                continue;
            // The texture rectangle is in points, with two pixels to a point, hence the doubling.
            // Frame 3 starts at pixel 24, which reads as 12 points; 12 * 2 / 8 gives 3 again.
            parts[static_cast<int>(sprite->getTextureRect().origin.x * 2) / kCell] = child->getLocalZOrder();
            if (nodes)
                nodes->push_back(child);
        }
        return parts;
    }
    static std::vector<std::string> textsOf(engine::Node* node)
    {
        // Looks at direct children only and keeps their order, so the expected lists in the tests
        // also fix the order in which labels are added.
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                texts.push_back(label->getString());
        return texts;
    }
    // The loading icon is found by its child name. Its absence shows that the thumbnail did not go
    // into a waiting state.
    static bool spinning(const engine::Node* node) { return node->getChildByName(LoadingIcon::kChildName) != nullptr; }
};

TEST_F(ThumTest, KindsThatMatchNoConstantGiveNoIcon)
{
    EXPECT_EQ(Thum::getThumLeftTopTitle(-2), "Parts/Equipment/ThumTextFoppery.png");
    EXPECT_EQ(Thum::getThumLeftTopTitle(1), "Parts/Equipment/ThumTextMain.png");
    EXPECT_EQ(Thum::getThumLeftTopTitle(9), "Parts/Equipment/ThumTextSub.png");
    for (int title : { 0, -5, -128 })
        EXPECT_EQ(Thum::getThumLeftTopTitle(static_cast<std::int8_t>(title)), "") << title;
    // Of these only 1 is a defined item frame, the gray one, and it shares the normal pictures.
    // The others match no definition and fall back to the same ones instead of to an empty path.
    for (int kind : { 0, 1, 9, 255 }) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Thum::getItemThumBgPath(static_cast<std::uint8_t>(kind)), "Parts/Thum/ThumbnailMountNormal.png");
        EXPECT_EQ(Thum::getItemFramePath(static_cast<std::uint8_t>(kind)), "Parts/Thum/ThumbnailFrameNormal.png");
    }
    EXPECT_EQ(Thum::getItemThumBgPath(3), "Parts/Thum/ThumbnailMountUltraRareItem.png");
    EXPECT_EQ(Thum::getRareIconPath(99), "");
    EXPECT_EQ(Thum::getRareIcon(99), nullptr);
    EXPECT_EQ(Thum::getAttrIcon(99), nullptr);
    EXPECT_EQ(Thum::getFopperyIcon(kWeapon), nullptr);
    EXPECT_EQ(Thum::getEquipKindIconPath(kSkin, 0), "Dot.png");
    EXPECT_EQ(Thum::getEquipKindIconPath(kWeapon, 42), "");
    // An unknown rarity still stands on the normal mount.
    ASSERT_NE(Thum::getRareBase(99), nullptr);
    // Each call makes a sprite of its own, so the textures are compared and not the sprites.
    EXPECT_EQ(Thum::getRareBase(99)->getTexture(), Thum::getRareBase(kRareN)->getTexture());

    // Kind 4 is an item reward, and item 7 gives no thumbnail here. Kind 1, game money, gets one
    // even with zeros for the other arguments.
    EXPECT_EQ(Thum::getRewardThum(4, 7, 1), nullptr);
    ASSERT_NE(Thum::getRewardThum(1, 0, 0), nullptr);
}

TEST_F(ThumTest, APresentPackIsComposedBeforeTheCallReturns)
{
    avatarPack(kWeapon, 10, { "avatar_10_thum.png" });
    engine::Sprite* mount = Thum::getRareBase(kRareSR);
    // The last argument lets a thumbnail animate, but a weapon has nothing to alternate, so the
    // result is still a flat picture.
    engine::Sprite* thumb = Thum::makeEquipThumBase(10, kWeapon, 1, kRareSR, 1, 12, 0, true, 1, true);
    EXPECT_FALSE(spinning(thumb));
    // The parts have been rendered into one texture that replaces the mount's. The sprite thus has
    // no children, yet keeps the mount's size, so layouts around it do not shift.
    EXPECT_TRUE(thumb->getChildren().empty());
    EXPECT_NE(thumb->getTexture(), mount->getTexture());
    EXPECT_EQ(thumb->getContentSize(), mount->getContentSize());

    // The canvas it was rendered from: picture, frame, icons, level, lock, title.
    engine::Node* canvas = Thum::composeEquipThum(thumb, 10, kWeapon, 1, kRareSR, 1, 12, 0, true, 1, true);
    EXPECT_NE(canvas, thumb);
    // The weapon's only frame has index 0 and lies at z 6, below the rarity frame at 10, the icons
    // at 20 and the title at 40.
    EXPECT_EQ(partsOn(canvas), (std::map<int, int> { { 0, 6 } }));
    std::vector<int> zs;
    for (engine::Node* child : canvas->getChildren())
        zs.push_back(child->getLocalZOrder());
    EXPECT_EQ(std::count(zs.begin(), zs.end(), 40), 1) << "title";
    EXPECT_EQ(std::count(zs.begin(), zs.end(), 10), 1) << "rarity frame";
    EXPECT_EQ(std::count(zs.begin(), zs.end(), 20), 6) << "rarity, element, kind, level number and mark, lock";
}

TEST_F(ThumTest, HairLayersStackInTheirOrder)
{
    // Sub-kinds 1 to 7: back, neck line, pony tail, twin front, twin back, long, front.
    std::vector<std::string> frames;
    // The frames are written in sub-kind order, so in the maps below the index is the sub-kind
    // minus one: index 0 is the back hair and index 6 the front hair.
    for (int sub = 1; sub <= 7; ++sub)
        frames.push_back("avatar_20_thum_" + std::to_string(sub) + ".png");
    avatarPack(kHair, 20, frames);
    engine::Sprite* placeholder = Thum::getRareBase(kRareN);
    // Read by z order, the twin back hair (index 4, z 0) lies lowest and the twin front hair
    // (index 3, z 8) covers the rest, including the front hair at 7.
    EXPECT_EQ(partsOn(Thum::composeEquipThum(placeholder, 20, kHair, 0, kRareN, 0, 0, 0, false, 0, true)),
        (std::map<int, int> { { 0, 5 }, { 1, 1 }, { 2, 2 }, { 3, 8 }, { 4, 0 }, { 5, 3 }, { 6, 7 } }));
    // Seen from the back: no back layer below the neck line, the back hair at 5.
    EXPECT_EQ(partsOn(Thum::composeEquipThum(placeholder, 20, kHair, 0, kRareN, 0, 0, 1, false, 0, true)),
        (std::map<int, int> { { 0, 5 }, { 1, 1 }, { 2, 2 }, { 3, 8 }, { 4, 0 }, { 5, 3 } }));
    // With sub-kind 7 the front hair is drawn alone, and at z 6 instead of the 7 it has among the
    // other layers.
    EXPECT_EQ(partsOn(Thum::composeEquipThum(placeholder, 20, kHair, 0, kRareN, 0, 0, 7, false, 0, true)),
        (std::map<int, int> { { 6, 6 } }));
}

TEST_F(ThumTest, ClothesAnimateOnlyWithoutAChosenView)
{
    avatarPack(kClothes, 30, { "avatar_30_thum_clothes.png", "avatar_30_thum_shoes.png" });
    // An animated thumbnail cannot be flattened into one texture, so its pictures remain children
    // and partsOn can read them straight from the result.
    engine::Sprite* live = Thum::makeEquipThum(30, kClothes, 0, kRareN, false, 0);
    // The actions that change the pictures advance only while the node is on the running scene.
    scene->addChild(live);
    std::vector<engine::Node*> pictures;
    EXPECT_EQ(partsOn(live, &pictures), (std::map<int, int> { { 0, 6 }, { 1, 6 } }));
    ASSERT_EQ(pictures.size(), 2u);
    // Both pictures lie at the same z order, so the opacity decides which one is seen: the clothes
    // first, with the shoes fully transparent.
    EXPECT_EQ(pictures[0]->getOpacity(), 255);
    EXPECT_EQ(pictures[1]->getOpacity(), 0);
    // 169 frames, at 60 a second a little over 2.8 seconds. By then the first change is complete
    // and the two opacities have swapped, while the change back has not begun.
    step(60 * 2 + 48 + 1);
    EXPECT_EQ(pictures[0]->getOpacity(), 0);
    EXPECT_EQ(pictures[1]->getOpacity(), 255);

    // Still: the animate flag clear, or the player's clothes view set.
    engine::Sprite* placeholder = Thum::getRareBase(kRareN);
    // With the last argument false only the clothes, index 0, are laid on the canvas; the shoes
    // are not added even as a hidden picture.
    EXPECT_EQ(partsOn(Thum::composeEquipThum(placeholder, 30, kClothes, 0, kRareN, 0, 0, 0, false, 0, false)),
        (std::map<int, int> { { 0, 6 } }));
    UserSetting::getInstance()->getSetting()->setClothesView(3);
    engine::Sprite* shoes = Thum::getRareBase(kRareN);
    pictures.clear();
    // The animate flag is true here, so it is the player's setting of 3, the shoes view, that
    // leaves index 1 as the only picture.
    EXPECT_EQ(partsOn(Thum::composeEquipThum(shoes, 30, kClothes, 0, kRareN, 0, 0, 0, false, 0, true), &pictures),
        (std::map<int, int> { { 1, 6 } }));
    ASSERT_EQ(pictures.size(), 1u);
    // A single picture with a running action would keep the thumbnail live, so the absence of
    // actions matters as well as the count.
    EXPECT_EQ(pictures[0]->getNumberOfRunningActions(), 0u);
}

// Unpacked packs are outside input: whatever they hold, the thumbnail keeps
// its mount and decoration and shows no picture.
TEST_F(ThumTest, APackWithoutItsPictureLeavesTheMountAndDecoration)
{
    // One broken pack. The files are written from plist and png, except for the case named
    // "another frame", which the loop builds through sheet.
    struct Case {
        const char* name;
        std::string plist; // empty: no sheet at all
        bool png;
    };
    // The cases fail at different stages: no files, a valid sheet without the wanted frame, text
    // that is no property list, frames of the wrong type, a list without its picture, and a
    // picture file of zero bytes.
    const std::vector<Case> cases {
        { "no sheet", "", false },
        { "another frame", "", true },
        { "not a property list", "not a property list", true },
        { "no frames", "<plist version=\"1.0\"><dict><key>frames</key><string>x</string></dict></plist>", true },
        { "sheet without its picture", "<plist version=\"1.0\"><dict></dict></plist>", false },
        { "empty picture file", "<plist version=\"1.0\"><dict></dict></plist>", true },
    };
    std::uint32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an id of its own, 41 to 46, so nothing cached for one broken pack can
        // answer for the next.
        ++id;
        const std::string base = std::to_string(id) + "_thum";
        const std::string dir = "img/avatar/" + std::to_string(kAccessory) + "/" + std::to_string(id) + "/";
        if (std::string(c.name) == "another frame") {
            // The sheet itself is valid, but its frame is named for id 1, so the lookup by this
            // pack's id finds nothing.
            sheet(dir, base, { "avatar_1_thum.png" });
        } else {
            std::filesystem::create_directories(support::writablePath() + dir);
            if (!c.plist.empty())
                std::ofstream(support::writablePath() + dir + base + ".plist") << c.plist;
            if (c.png)
                std::ofstream(support::writablePath() + dir + base + ".png")
                    << (c.name == std::string("empty picture file") ? "" : "png?");
        }
        engine::Sprite* thumb = Thum::makeEquipThum(id, kAccessory, 0, kRareN, false, 0);
        // The pack's directory exists, so a broken pack counts as present. The thumbnail is
        // finished at once and does not wait under a loading icon.
        EXPECT_FALSE(spinning(thumb));
        engine::Node* canvas
            = Thum::composeEquipThum(Thum::getRareBase(kRareN), id, kAccessory, 0, kRareN, 0, 3, 0, false, 0, true);
        EXPECT_TRUE(partsOn(canvas).empty());
        // The decoration is counted loosely, as the exact set is checked elsewhere; with partsOn
        // empty, these children can only be mount and decoration.
        EXPECT_GE(canvas->getChildrenCount(), 3u);
        EXPECT_EQ(Thum::getThumImage(id, kAccessory, 0), nullptr);
    }
    // An item without a picture still yields a sprite, one without a texture, so the caller gets a
    // node it can place.
    EXPECT_EQ(Thum::makeItemThumNoDL(99)->getTexture(), nullptr);
}

TEST_F(ThumTest, AGuardianPanelHasAPersonalityRowOnlyWithAPersonality)
{
    // Only the third function, which turns a personality id into its name, is given; the panel has
    // to manage without the other two.
    Thum::setAvatarSource({ nullptr, nullptr, [](std::uint8_t id) { return "性格" + std::to_string(id); } });
    std::filesystem::create_directories(support::writablePath() + "img/guardian/1/50");
    engine::Node* three = Thum::makeGuardianThumStatus(50, 1, 0, kRareN, 3, 10, 20, 30, 0, false, 0, false);
    // Personality 5 in place of 0 is what adds the row: the three stats are the same in both
    // panels.
    engine::Node* four = Thum::makeGuardianThumStatus(50, 1, 0, kRareN, 3, 10, 20, 30, 5, false, 0, true);
    // Rows are recognised by their measures, the panel's full width of 60 and a height of at most
    // 12. This keeps the taller thumbnail out of the count.
    const auto rows = [](engine::Node* panel) {
        std::vector<engine::Node*> out;
        for (engine::Node* child : panel->getChildren())
            if (child->getContentSize().width == 60 && child->getContentSize().height <= 12)
                out.push_back(child);
        return out;
    };
    EXPECT_EQ(rows(three).size(), 3u);
    ASSERT_EQ(rows(four).size(), 4u);
    std::vector<std::string> names;
    for (engine::Node* row : rows(four))
        for (const std::string& text : textsOf(row))
            names.push_back(text);
    // The labels of all four rows are collected, yet only the name turns up, so the stat rows show
    // their numbers by something other than a direct label child.
    EXPECT_EQ(names, std::vector<std::string>({ "性格5" }));
    EXPECT_EQ(three->getContentSize().width, 60);
    EXPECT_GT(four->getContentSize().height, three->getContentSize().height);
}

TEST_F(ThumTest, SubSlotsOpenAtTheirRankAndShowCorrectedStats)
{
    // Captured by reference below, so the test can raise the rank needed for a slot midway without
    // setting the source again. The player's own rank stays at 20.
    std::uint32_t unlockRank = 20;
    Thum::setAvatarSource(
        { [] { return 20u; }, [&unlockRank](std::uint8_t, std::uint8_t) { return unlockRank; }, nullptr });
    avatarPack(kWeapon, 60, {});
    Thum::EquipValues sword;
    sword.imageId = 60;
    sword.equipKind = kWeapon;
    sword.rarity = kRareN;
    sword.attack = 100;
    sword.defence = 1;
    sword.cost = 9;
    // Slots 1 and 2 wear equipment 7, and slot 3 holds id 0, which means open but empty. Slot 4 is
    // left out, so the lookup returns no value at all, which is a different case from 0.
    const std::map<int, std::optional<std::uint64_t>> worn { { 1, 7 }, { 2, 7 }, { 3, 0 } };
    const Thum::WornLookup wornLookup = [&worn](std::uint8_t, std::uint8_t slot) {
        const auto found = worn.find(slot);
        return found == worn.end() ? std::nullopt : found->second;
    };
    const Thum::OwnedLookup ownedLookup
        = [&sword](std::uint64_t id) { return id == 7 ? std::optional<Thum::EquipValues>(sword) : std::nullopt; };
    const auto slot = [&](int id) {
        return Thum::makeEquipSlotStatusThum(
            kWeapon, static_cast<std::uint8_t>(id), wornLookup, ownedLookup, [](engine::Ref*) {}, nullptr);
    };
    const auto touchable = [](engine::Node* panel) {
        for (engine::Node* child : panel->getChildren())
            if (dynamic_cast<TouchNode*>(child))
                return true;
        return false;
    };

    engine::Node* main = slot(1);
    EXPECT_EQ(textsOf(main), std::vector<std::string>({ "100", "1", "9" }));
    EXPECT_TRUE(touchable(main));
    // 70 % of the attack; a defence of 1 keeps 1; the cost unchanged.
    EXPECT_EQ(textsOf(slot(2)), std::vector<std::string>({ "70", "1", "9" }));
    // Id 0 is taken as an empty slot before the owned equipment matters; the lookup knows only id
    // 7.
    EXPECT_EQ(textsOf(slot(3)), std::vector<std::string>({ "空き", "スロット" }));

    engine::Node* missing = slot(4);
    // Rank 20 meets the required 20, so it is the lookup without a value that shows slot 4 as
    // locked. Such a panel has no touch node and cannot be pressed.
    EXPECT_EQ(textsOf(missing), std::vector<std::string>({ "RANK20", "で解放" }));
    EXPECT_FALSE(touchable(missing));
    unlockRank = 21;
    // The required rank is now one above the player's, so slot 2 shows as locked although
    // equipment 7 is still worn there.
    EXPECT_EQ(textsOf(slot(2)), std::vector<std::string>({ "RANK21", "で解放" }));
    EXPECT_EQ(slot(2)->getContentSize(), engine::Size(60, 100));

    EXPECT_EQ(Thum::getSubCorrectionStatus(0), 0);
    // 70 % of 3 is 2.1, shown as 2. Zero stays zero, while -10, whose share would be -7, comes out
    // as 1.
    EXPECT_EQ(Thum::getSubCorrectionStatus(3), 2);
    EXPECT_EQ(Thum::getSubCorrectionStatus(-10), 1);
}

} // namespace

// The stamp's picture is the chat's (ChatStampImage), on the stamp mount.
TEST_F(ThumTest, AChatStampThumbnailDrawsTheChatsStampPicture)
{
    std::vector<std::uint32_t> asked;
    // The recorded ids show both that the stamp's id is passed on unchanged and that the source is
    // asked just once for a thumbnail.
    ChatStampImage::setSource([&asked](std::uint32_t id) {
        asked.push_back(id);
        return engine::Sprite::create("Parts/General/IconInfo.png");
    });
    auto* mount = dynamic_cast<engine::Sprite*>(Thum::makeChatStampImage(7));
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->getTexture()->getName(), "Parts/Thum/ThumbnailMountStamp.png");
    EXPECT_EQ(asked, std::vector<std::uint32_t> { 7 });
    ASSERT_GE(mount->getChildrenCount(), 1u);
    auto* stamp = dynamic_cast<engine::Sprite*>(mount->getChildren().front());
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->getTexture()->getName(), "Parts/General/IconInfo.png");
    EXPECT_FLOAT_EQ(stamp->getScaleX(), 0.6f);

    // Without a source a blank of the stamp's size stands in.
    ChatStampImage::setSource(nullptr);
    // The child is still there without a source, so code that takes the mount's first child keeps
    // working.
    auto* blank = dynamic_cast<engine::Sprite*>(Thum::makeChatStampImage(7)->getChildren().front());
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getContentSize(), engine::Size(67, 67));
}
