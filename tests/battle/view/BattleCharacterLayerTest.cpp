// The battle's field: building every layer through the managers, placing
// the avatars on their lines and the enemies in their half, drawing lower
// subjects over higher ones, and swapping the avatars of a line.

#include "battle/view/BattleCharacterLayer.h"

#include "BattleRigTestEnv.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/view/BattleAvatarLayer.h"
#include "battle/view/BattleAvatarLayerManager.h"
#include "battle/view/BattleEnemyLayer.h"
#include "battle/view/BattleEnemyLayerManager.h"
#include "battle/view/BattleObjectAvatarLineBase.h"
#include "battle/view/BattleStagingBurst.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "battle/view/BattleSubjectAnim.h"

#include "core/MyListener.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace battlerig;
namespace event = BattleEventName;

// Values for the size_id of the enemy records. Only the large one is expected to be placed by a
// rule of its own.
constexpr int kSmall = 1, kMiddle = 2, kLarge = 3;
// The avatar that belongs to the player: SetUp stores this id in UserData, and getMyAvatarLayer()
// must find its layer.
constexpr std::uint32_t kOwn = 30;

// What a test says about one avatar; build() turns it into a server-like record. rear becomes the
// guard flag, and hp 0 makes an avatar that is down. hp_max is fixed at 100, so hp belongs between
// 0 and 100.
struct Avatar {
    std::uint32_t id;
    int line;
    bool rear;
    std::uint32_t hp = 100;
};

// Holds one battle at a time: the room, the world made from it, the field layer over both, and the
// main node that receives the placed layers. A test calls build() first, then places the sides it
// needs, since building alone puts no layer on the field.
class BattleCharacterLayerTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        // The base must be set up first, because the lines below already use its scene.
        BattleRigTestEnv::SetUp();
        useMonsters();
        Variant setting;
        ASSERT_TRUE(RapidJsonEx::parseJson(R"({"avatar": {"energy_max": 100}})", setting));
        BattleSetting::getInstance()->setData(setting.getMap());
        UserData::getInstance()->setAvatarId(kOwn);
        // Placement adds the avatar layers, the enemy layers and the line markers to this node,
        // which is why the tests look for markers among its children.
        main = engine::Node::create();
        scene->addChild(main.get());
    }
    void TearDown() override
    {
        // Let go from the top down: the field layer was created with pointers to the world and the
        // room, and the world with a pointer to the room. The shared instances follow, so the next
        // battle starts with new ones.
        chara = nullptr;
        world = nullptr;
        room = nullptr;
        BattleShare::delInstance();
        BattleSetting::delInstance();
        BattleRigTestEnv::TearDown();
    }
    // A battle of these avatars (armed) and of wave 1's enemies of these
    // sizes, its layers built and its area set.
    void build(const std::vector<Avatar>& avatars, const std::vector<int>& enemySizes, bool buildLayers = true)
    {
        room = BattleRoom::create(VariantMap { { "room_name", "room5" }, { "host_id", static_cast<int>(kOwn) } });
        VariantMap records;
        std::vector<std::uint32_t> entrants;
        for (const Avatar& a : avatars) {
            // Records are keyed by the id as text, with the changing values in a nested status
            // map. The sort id is the remainder by 256, so avatar 30 keeps 30.
            records[std::to_string(a.id)] = VariantMap { { "avatar_id", static_cast<int>(a.id) },
                { "sort_id", static_cast<int>(a.id % 256) }, { "voice_id", kAvatarVoice },
                { "status", VariantMap { { "hp_max", 100 }, { "hp", static_cast<int>(a.hp) }, { "line", a.line },
                                { "guard", a.rear ? 1 : 0 } } } };
            entrants.push_back(a.id);
        }
        // The room knows its entrants before the battle is created from it.
        room->setEntrant(entrants);
        VariantMap members;
        // Enemy ids count up from 1001 in the order of the sizes, so sizes { kSmall, kMiddle }
        // give 1001 small and 1002 middle. The tests rely on these ids.
        for (std::size_t i = 0; i < enemySizes.size(); ++i)
            members[std::to_string(i)] = VariantMap { { "enemy_id", static_cast<int>(1001 + i) }, { "hp_max", 500 },
                { "anim_type", 1 }, { "size_id", enemySizes[i] }, { "kind", 1 }, { "motion_id", 1 }, { "img_id", 9 } };
        VariantMap waves;
        // With no sizes the wave map stays empty, which makes a battle of avatars alone.
        if (!enemySizes.empty())
            waves["1"] = VariantMap { { "view_wave", 1 }, { "data", members } };
        world = BattleCharacter::create(nullptr, room.get(), records, waves);
        ASSERT_TRUE(world);
        for (const Avatar& a : avatars) {
            BattleAvatar* avatar = world->getAvatarManager()->getAvatar(a.id);
            arm(avatar, kSword, kVanguard);
        }
        world->getEnemyManager()->setBeginEnemy();
        BattleShare::getInstance()->init(world.get());
        chara = BattleCharacterLayer::create(room.get(), nullptr, world.get(),
            BattleAvatarLayerManager::create(world->getAvatarManager()),
            BattleEnemyLayerManager::create(world->getEnemyManager()));
        ASSERT_TRUE(chara);
        scene->addChild(chara.get());
        chara->setMainLayer(main.get());
        // The tests of the build order stop here and start the build themselves, to watch it frame
        // by frame. For them the area is not set either, so they must not place anything.
        if (!buildLayers)
            return;
        // The two builds run side by side and each reports its end through its own callback, so
        // both flags are needed before the layers can be used.
        bool avatarsBuilt = false, enemiesBuilt = false;
        chara->createAvatarLayer([&]() { avatarsBuilt = true; });
        chara->createEnemyLayer([&]() { enemiesBuilt = true; });
        // At most 60 frames, so a build that never reports its end fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 60 && !(avatarsBuilt && enemiesBuilt); ++i)
            stepWithLoads();
        ASSERT_TRUE(avatarsBuilt && enemiesBuilt);
        chara->setCharaAreaRect(kArea);
    }
    // A frame after the images asked for so far have decoded, as on a device
    // that decodes faster than it draws.
    void stepWithLoads()
    {
        // Waiting before the step leaves no decode pending when the frame begins, so the number of
        // frames a build takes does not depend on the speed of the machine.
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        step();
    }
    // Starts the build and steps until it ends: the ids in the order their
    // layers appeared, each only after a frame that waited for images.
    std::vector<std::uint32_t> buildInOrder(const std::function<void(std::function<void()>)>& start,
        const std::vector<std::uint32_t>& ids, const std::function<bool(std::uint32_t)>& built)
    {
        // Set by the callback that start() passes on. The loop reads it before each frame, and the
        // frame in which the build ends is still searched for new layers.
        bool done = false;
        start([&]() { done = true; });
        std::vector<std::uint32_t> order;
        for (int i = 0; i < 60 && !done; ++i) {
            // Asked before the step, because stepWithLoads() waits for all pending loads and the
            // answer afterwards would no longer tell whether this frame had any to wait for.
            const bool loading = engine::TextureCache::hasAsyncLoads();
            stepWithLoads();
            for (std::uint32_t id : ids) {
                // A layer stays once it is built, so each id is noted only in the first frame that
                // shows it.
                if (built(id) && std::find(order.begin(), order.end(), id) == order.end()) {
                    EXPECT_TRUE(loading) << id; // it waited for its images
                    order.push_back(id);
                }
            }
        }
        EXPECT_TRUE(done);
        return order;
    }
    // The names from getImageFiles() are used as cache keys as they stand, so this also checks
    // that the images were stored under those names.
    static void expectCached(const std::vector<std::string>& files)
    {
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        for (const std::string& file : files)
            EXPECT_NE(cache->getTextureForKey(file), nullptr) << file;
    }
    // Null when the avatar has no layer yet, since a dynamic_cast of null is null. The build tests
    // use this to see when a layer appears.
    BattleAvatarLayer* avatarLayer(std::uint32_t id) const
    {
        return dynamic_cast<BattleAvatarLayer*>(chara->getAvatarLayers()->getLayer(id));
    }
    // Half of the visible screen, not of the battle's area: it is the distance by which placed
    // avatars wait to the left.
    static float half() { return engine::Director::getInstance()->getVisibleSize().width * 0.5f; }
    // Hits of one group on these targets of a side.
    static BattleAffectManager* hits(SubjectTarget side, const std::vector<std::uint32_t>& targets)
    {
        // One affect for each target, in the order given. The ids are not checked here, so a test
        // can name a target that does not exist.
        BattleAffectManager* made = BattleAffectManager::create();
        for (std::uint32_t target : targets) {
            BattleAffect* affect = BattleAffect::create();
            affect->setTargetKind(side);
            affect->setTargetId(target);
            made->setData(affect);
        }
        return made;
    }
    // Counts direct children only, and only those at exactly this z order, so an effect hung
    // deeper in the tree or at another height is not found.
    template <typename T> static int childrenOf(engine::Node* node, int z)
    {
        int count = 0;
        for (engine::Node* child : node->getChildren())
            count += dynamic_cast<T*>(child) != nullptr && child->getLocalZOrder() == z;
        return count;
    }

    // Splits at x 320: the avatars' half starts at (0, 100), the enemies' at (320, 100), and each
    // is 320 wide and 400 high. The numbers expected in the placement tests come from this
    // rectangle.
    const engine::Rect kArea { 0, 100, 640, 400 };
    engine::RefPtr<engine::Node> main;
    engine::RefPtr<BattleRoom> room;
    engine::RefPtr<BattleCharacter> world;
    engine::RefPtr<BattleCharacterLayer> chara;
};

TEST_F(BattleCharacterLayerTest, TheLayersAreBuiltForEverySubjectAndTheAreaSplitsInHalves)
{
    build({ { 30, 1, false }, { 31, 1, true }, { 32, 2, false } }, { kSmall, kMiddle });
    EXPECT_EQ(chara->getAvatarLayers()->getAllLayer().size(), 3u);
    // Found through the avatar id in UserData, not through the room's host.
    EXPECT_EQ(chara->getMyAvatarLayer(), chara->getAvatarLayers()->getLayer(kOwn));
    ASSERT_NE(chara->getEnemyLayers()->getWaveLayer(1, 1001), nullptr);
    EXPECT_NE(chara->getEnemyLayers()->getWaveLayer(1, 1002), nullptr);
    EXPECT_EQ(chara->getEnemyLayers()->getWaveLayer(2, 1001), nullptr);
    EXPECT_TRUE(chara->getEnemyLayers()->getWaveLayers().count(2) == 0); // asking adds no wave
    EXPECT_EQ(chara->getPlaceableOriginPlayer(), engine::Vec2(0, 100));
    EXPECT_EQ(chara->getPlaceableOriginEnemy(), engine::Vec2(320, 100));
    EXPECT_EQ(chara->getPlaceableSize(), engine::Size(320, 400));
    // An id without a layer gives the zero point.
    EXPECT_EQ(chara->getEnemyAnimPos(999), engine::Vec2());
}

// Each avatar's layer is built, in the avatars' order, once its images have
// been decoded off the main thread and cached; the next avatar's images are
// asked for only then.
TEST_F(BattleCharacterLayerTest, EachAvatarLayerIsBuiltInOrderOnceItsImagesAreCached)
{
    // Built without layers, so that the order of the build can be watched from its first frame.
    build({ { 30, 1, false }, { 31, 2, false } }, {}, false);
    BattleAvatarManager* avatars = world->getAvatarManager();
    // Taken before the build starts, so the list is what the avatar needs and not what the build
    // happened to load.
    const std::vector<std::string> firstImages = BattleAvatarLayer::getImageFiles(avatars->getAvatar(30), avatars);
    ASSERT_FALSE(firstImages.empty());
    const std::vector<std::uint32_t> order = buildInOrder(
        [&](std::function<void()> done) { chara->createAvatarLayer(done); }, { 30, 31 },
        [&](std::uint32_t id) { return avatarLayer(id) != nullptr; });
    EXPECT_EQ(order, (std::vector<std::uint32_t> { 30, 31 }));
    expectCached(firstImages);
}

// The enemies' layers the same way, in the wave's order.
TEST_F(BattleCharacterLayerTest, EachEnemyLayerIsBuiltInOrderOnceItsImagesAreCached)
{
    build({ { 30, 1, false } }, { kMiddle, kMiddle }, false);
    BattleEnemyManager* enemies = world->getEnemyManager();
    std::vector<std::string> images;
    // Collects the images of every enemy, each of which must name at least one; an empty list
    // would let the cache check pass without checking anything.
    for (const auto& enemy : enemies->getAllEnemy()) {
        const std::vector<std::string> own = BattleEnemyLayer::getImageFiles(enemy.get());
        ASSERT_FALSE(own.empty()) << enemy->getSubjectId();
        images.insert(images.end(), own.begin(), own.end());
    }
    const std::vector<std::uint32_t> order = buildInOrder(
        [&](std::function<void()> done) { chara->createEnemyLayer(done); }, { 1001, 1002 },
        [&](std::uint32_t id) { return chara->getEnemyLayers()->getWaveLayer(1, id) != nullptr; });
    EXPECT_EQ(order, (std::vector<std::uint32_t> { 1001, 1002 }));
    expectCached(images);
}

TEST_F(BattleCharacterLayerTest, AvatarLinesStandAtTheirShareOfTheHeight)
{
    build({ { 30, 1, false } }, {});
    // The middle of the avatars' half less 2.5, that is 157.5. It is the same for every line, as
    // only the height tells the lines apart.
    const float x = 320 * 0.5f - 2.5f;
    // Turns each point's y back into a share of the area's height: y 380 gives (380 - 100) / 400 =
    // 0.7.
    auto heights = [&](std::vector<std::uint8_t> lines) {
        BattleCharacterLayer::LineLayers map;
        // The lines have no layers in them, so the points follow from the keys alone.
        for (std::uint8_t line : lines)
            map[line] = {};
        std::vector<float> out;
        for (const auto& [line, point] : chara->deployPlayerBase(map)) {
            EXPECT_FLOAT_EQ(point.x, x);
            out.push_back((point.y - 100) / 400);
        }
        return out;
    };
    EXPECT_TRUE(heights({}).empty());
    const std::vector<float> one = heights({ 4 });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], 0.5f, 1e-5f);
    const std::vector<float> two = heights({ 2, 1 });
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0], 0.7f, 1e-5f);
    EXPECT_NEAR(two[1], 0.1f, 1e-5f);
    // Three points with even steps of 0.43, at y 464, 292 and 120.
    const std::vector<float> four = heights({ 1, 2, 3, 4 });
    ASSERT_EQ(four.size(), 3u); // the fourth line gets no point
    EXPECT_NEAR(four[0], 0.91f, 1e-5f);
    EXPECT_NEAR(four[1], 0.48f, 1e-5f);
    EXPECT_NEAR(four[2], 0.05f, 1e-5f);
}

TEST_F(BattleCharacterLayerTest, PlacedAvatarsWaitHalfAScreenLeftOfTheirLineMarkers)
{
    build({ { 30, 1, false }, { 31, 1, true }, { 32, 2, false } }, {});
    chara->placementAvatarLayer();
    for (std::uint8_t line : { 1, 2 }) {
        auto* marker = dynamic_cast<BattleObjectAvatarLineBase*>(main->getChildByTag(line + 10));
        ASSERT_NE(marker, nullptr) << int(line);
        EXPECT_EQ(marker->getLocalZOrder(), 1);
    }
    auto* line1 = dynamic_cast<BattleObjectAvatarLineBase*>(main->getChildByTag(11));
    EXPECT_FLOAT_EQ(line1->getPositionY(), 100 + 400 * 0.7f);
    for (auto [id, rear] : { std::pair { 30u, false }, { 31u, true } }) {
        BattleAvatarLayer* layer = avatarLayer(id);
        EXPECT_EQ(layer->getParent(), main.get());
        EXPECT_EQ(layer->getLineObject(), line1);
        const engine::Vec2 at = line1->getLayerPos(rear);
        // Only x is moved back; y is already that of the avatar's place on the line.
        EXPECT_FLOAT_EQ(layer->getPositionX(), at.x - half());
        EXPECT_FLOAT_EQ(layer->getPositionY(), at.y);
    }
}

// One large enemy stands right of the centre and lower; three or more are
// stacked with equal gaps and every other one shifted; two are not.
TEST_F(BattleCharacterLayerTest, EnemiesStandInTheRightHalfByTheirNumber)
{
    // Origin and size of the enemies' half, worked out by hand from kArea so that the expectations
    // do not lean on the layer's own answers.
    const engine::Vec2 o(320, 100);
    const engine::Size size(320, 400);
    build({ { 30, 1, false } }, { kLarge });
    chara->placementEnemyLayer();
    BattleEnemyLayer* large = chara->getEnemyLayers()->getWaveLayer(1, 1001);
    ASSERT_EQ(large->getParent(), main.get());
    // Read from the layer, because the height comes from its content and not from the size id.
    const float h = large->getContentSize().height;
    // x is 320 + 160 + 25 = 505. The height in the next check is the middle, 300, lowered by 0.4
    // of the enemy's own height.
    EXPECT_FLOAT_EQ(large->getPositionX(), o.x + size.width * 0.5f + 25);
    EXPECT_FLOAT_EQ(large->getPositionY(), o.y + size.height * 0.5f - 0.4f * h);
    // Once placed, the enemy is also found without naming its wave.
    EXPECT_EQ(chara->getEnemyLayers()->getLayer(1001), large);

    for (std::size_t count : { 2u, 3u }) {
        // Each count needs a new battle, so the fixture is taken down and set up again by hand.
        // Pointers from the battle before, such as large, must not be used after this; the
        // framework's own TearDown closes the last battle.
        TearDown();
        SetUp();
        build({ { 30, 1, false } }, std::vector<int>(count, kSmall));
        chara->placementEnemyLayer();
        std::vector<BattleEnemyLayer*> layers;
        for (std::uint32_t i = 0; i < count; ++i)
            layers.push_back(chara->getEnemyLayers()->getWaveLayer(1, 1001 + i));
        // Worked from the rule: stacked from the last up with equal gaps,
        // then raised by half of what is left above the first one's middle.
        const float height = layers[0]->getContentSize().height;
        const float stack = height * static_cast<float>(count - 1);
        // The free height is shared by one gap more than there are enemies: for three it is
        // divided by 4. A stack that is higher than the area gets no gap.
        const float gap = size.height > stack ? (size.height - stack) / static_cast<float>(count + 1) : 0.0f;
        std::vector<float> ys(count);
        float y = o.y;
        // The test and the decrement are one step because k is unsigned and could never fall below
        // zero. The last enemy gets the area's lower edge and the first ends on top.
        for (std::size_t k = count; k-- > 0;) {
            ys[k] = y;
            y += height + gap;
        }
        const float top = ys[0] + height * 0.5f;
        // With three enemies of height 100, for example, the gap is 50 and the heights are 400,
        // 250 and 100. The first one's top is then 450, 50 below the area's upper edge, so all
        // three are raised by 25 to 425, 275 and 125.
        const float raise = top < o.y + size.height ? (o.y + size.height - top) * 0.5f : 0.0f;
        for (std::size_t k = 0; k < count; ++k) {
            EXPECT_FLOAT_EQ(layers[k]->getPositionY(), ys[k] + raise) << count << "/" << k;
            // Of three, the first and the last stand at x 495 and the second at 480. Of two, both
            // stay at 480.
            const float shift = count > 2 && k % 2 == 0 ? 15.0f : 0.0f;
            EXPECT_FLOAT_EQ(layers[k]->getPositionX(), o.x + size.width * 0.5f + shift) << count << "/" << k;
        }
    }
}

TEST_F(BattleCharacterLayerTest, LowerSubjectsAreDrawnOverHigherOnes)
{
    build({ { 30, 1, false }, { 31, 2, false }, { 32, 3, false } }, { kSmall });
    chara->placementAvatarLayer();
    chara->placementEnemyLayer();
    BattleEnemyLayer* enemy = chara->getEnemyLayers()->getWaveLayer(1, 1001);
    // Hidden layers take no part in the sorting, so the avatars must be shown before it can give
    // them an order.
    for (std::uint32_t id : { 30u, 31u, 32u })
        avatarLayer(id)->setVisible(true);
    enemy->setVisible(false); // hidden: not sorted
    avatarLayer(30)->setPosition(0, 300);
    avatarLayer(31)->setPosition(0, 100);
    avatarLayer(32)->setPosition(0, 200);
    chara->updateBattle(1.0f / 60);
    // Orders count up from 10 by falling y: 300 gets 10, 200 gets 11 and 100 gets 12. The ids play
    // no part, since avatar 32 comes before 31.
    EXPECT_EQ(avatarLayer(30)->getLocalZOrder(), 10);
    EXPECT_EQ(avatarLayer(32)->getLocalZOrder(), 11);
    EXPECT_EQ(avatarLayer(31)->getLocalZOrder(), 12);
}

TEST_F(BattleCharacterLayerTest, AnAgreedChangeSwapsTheTwoAvatarsOfTheLine)
{
    build({ { 30, 1, false }, { 31, 1, true }, { 32, 2, false } }, {});
    chara->placementAvatarLayer();
    BattleAvatarManager* avatars = world->getAvatarManager();
    // Avatar 30 goes from front to rear and 31 from rear to front. The request arrives as an
    // event, so this also covers the layer's listener and its reading of the payload.
    BattleRootEmitter::getInstance()->emitListener(event::ConnectChangeRun,
        VariantMap { { "change_avatar_id_1", 30 }, { "change_avatar_guard_1", 1 }, { "change_avatar_id_2", 31 },
            { "change_avatar_guard_2", 0 }, { "send_avatar_id", 31 }, { "line", 1 } },
        32, 0);
    // The new flags hold as soon as the event returns. The avatars still have to move, so their
    // positions are compared only after the frames below.
    EXPECT_TRUE(avatars->getAvatar(30)->getAfterGuard());
    EXPECT_FALSE(avatars->getAvatar(31)->getAfterGuard());
    step(70);
    auto* line1 = dynamic_cast<BattleObjectAvatarLineBase*>(main->getChildByTag(11));
    EXPECT_EQ(avatarLayer(30)->getPosition(), line1->getLayerPos(true));
    EXPECT_EQ(avatarLayer(31)->getPosition(), line1->getLayerPos(false));
}

// Nothing changes when an avatar is missing or may not change, or the map
// has other than two avatars.
TEST_F(BattleCharacterLayerTest, ASwapWithoutTwoAbleAvatarsChangesNothing)
{
    build({ { 30, 1, false, 0 }, { 31, 1, true, 0 }, { 32, 2, false }, { 33, 2, true } }, {});
    chara->placementAvatarLayer();
    BattleAvatarManager* avatars = world->getAvatarManager();
    const struct {
        std::uint8_t line;
        // The guard flag asked for each avatar, by id.
        std::map<std::uint32_t, bool> wanted;
    } cases[] = {
        { 1, { { 30, true }, { 31, false } } }, // both down, and so is the pair
        { 2, { { 32, true } } }, // one avatar
        { 2, { { 32, true }, { 33, false }, { 30, true } } }, // three
        { 2, { { 32, true }, { 99, false } } }, // no such avatar
        { 3, { { 32, true }, { 33, false } } }, // no marker on that line
    };
    for (const auto& c : cases) {
        const engine::Vec2 before = avatarLayer(32)->getPosition();
        chara->runAvatarGuardChange(32, c.line, c.wanted, false);
        step(70);
        // All four avatars are checked in every case, so a refused swap may not change even one of
        // its two avatars.
        for (std::uint32_t id : { 30u, 31u, 32u, 33u })
            EXPECT_FALSE(avatars->getAvatar(id)->getAfterGuard()) << int(c.line) << "/" << id;
        EXPECT_EQ(avatarLayer(32)->getPosition(), before);
        EXPECT_EQ(avatars->getAvatar(32)->getNowState(), SubjectState::None);
    }
    // The same call with the right pair on the right line goes through. This shows that the
    // refusals above came from their input and left avatar 32 able to change.
    chara->runAvatarGuardChange(32, 2, { { 32, true }, { 33, false } }, false);
    EXPECT_TRUE(avatars->getAvatar(32)->getAfterGuard());
}

TEST_F(BattleCharacterLayerTest, AForcedSwapTurnsEachAvatarAroundWhateverWasAsked)
{
    build({ { 30, 1, false }, { 31, 1, true } }, {});
    // Sets up the shared effects with the pulse, whose picture on avatar 30 is checked at the end.
    BattleShare::getInstance()->init(UseShareEffectMap {}, UseShareEffectMap { { ShareEffect::EnemyPulse, 2 } });
    chara->placementAvatarLayer();
    BattleAvatarManager* avatars = world->getAvatarManager();
    // Asked for the flags they already have: forcing flips them anyway.
    chara->runAvatarGuardChange(0, 1, { { 30, false }, { 31, true } }, true);
    // Avatar 30 was in front and was asked to stay there, yet now has the rear flag; 31 is the
    // reverse.
    EXPECT_TRUE(avatars->getAvatar(30)->getAfterGuard());
    EXPECT_FALSE(avatars->getAvatar(31)->getAfterGuard());
    // The flags are there at once, while the pulse effect is looked for only after a frame.
    step();
    EXPECT_NE(avatarLayer(30)->getPulseEffect(), nullptr);
}

// A summon's hits land on the targeted enemies' rigs, an enemy burst's on
// the targeted avatars'.
TEST_F(BattleCharacterLayerTest, SummonAndBurstHitsLandOnTheirTargetsRigs)
{
    build({ { 30, 1, false }, { 31, 1, true } }, { kSmall, kSmall });
    BattleShare::getInstance()->init(UseShareEffectMap { { ShareEffect::SummonSingle, 2 } },
        UseShareEffectMap { { ShareEffect::BurstEffect, 2 } });
    chara->placementEnemyLayer();
    // Target 4444 is no enemy of this battle. It must be passed over without costing 1002 its hit.
    world->getAvatarManager()->getAvatar(30)->setReadyOtherAffect(
        BattleSubject::OtherAffect::Summon, hits(SubjectTarget::Enemy, { 1002, 4444 }));
    BattleRootEmitter::getInstance()->emitListener(event::AvatarSummonEffect, VariantMap { { "subject_id", 30 } }, 32, 0);
    BattleSubjectAnim* target = chara->getEnemyLayers()->getLayer(1002)->getAnim();
    // No frame is stepped in between, so the effect has to be on the rig when the event returns.
    // Enemy 1001 was not a target and gets none.
    EXPECT_EQ(childrenOf<BattleStagingSummonEffectSingle>(target, 220), 1);
    EXPECT_EQ(childrenOf<BattleStagingSummonEffectSingle>(chara->getEnemyLayers()->getLayer(1001)->getAnim(), 220), 0);

    BattleEnemy* enemy = world->getEnemyManager()->getBattleEnemy(1001);
    ASSERT_NE(enemy, nullptr);
    enemy->setReadyOtherAffect(BattleSubject::OtherAffect::Burst, hits(SubjectTarget::Ally, { 31 }));
    BattleRootEmitter::getInstance()->emitListener(event::EnemyBurstEffect, VariantMap { { "subject_id", 1001 } }, 64, 0);
    // This z order is the largest 32-bit integer, so no other child of the rig can be ordered
    // above the burst.
    EXPECT_EQ(childrenOf<BattleStagingBurstEffect>(avatarLayer(31)->getAnim(), 2147483647), 1);
    EXPECT_EQ(childrenOf<BattleStagingBurstEffect>(avatarLayer(30)->getAnim(), 2147483647), 0);
}

// A summon with no effect to show still lands its six hits and ends, so
// that the summoner acts again.
TEST_F(BattleCharacterLayerTest, ASummonWithoutItsEffectsPoolStillReportsItsHitsAndItsEnd)
{
    build({ { 30, 1, false } }, { kSmall });
    // Both maps are empty, so there is no summon effect to take.
    BattleShare::getInstance()->init(UseShareEffectMap {}, UseShareEffectMap {});
    chara->placementEnemyLayer();
    world->getAvatarManager()->getAvatar(30)->setReadyOtherAffect(
        BattleSubject::OtherAffect::Summon, hits(SubjectTarget::Enemy, { 1001 }));
    // The bus has to listen before the event is sent. Damage and end go to different listeners,
    // and the bus keeps them in one list in the order they arrive.
    bus.listen(32, 0, { event::AvatarSummonDamage });
    bus.listen(4, 0, { event::AvatarSummonEnd });
    BattleRootEmitter::getInstance()->emitListener(
        event::AvatarSummonEffect, VariantMap { { "subject_id", 30 } }, 32, 0);
    // Nothing is reported from inside the event itself; the hits and the end follow in the next
    // frame.
    EXPECT_TRUE(bus.names().empty());
    step();
    // The lists are compared in order, so the end must come after the sixth hit and only once.
    std::vector<std::string> expected(6, "AvatarSummonDamage@32/0");
    expected.push_back("AvatarSummonEnd@4/0");
    EXPECT_EQ(bus.names(), expected);
}

// After a join the new avatar's layer runs in; once every newcomer is in
// the room hears that the confluence is complete.
TEST_F(BattleCharacterLayerTest, ANewcomerRunsInAndTheConfluenceCompletes)
{
    build({ { 30, 1, false }, { 31, 1, true } }, {});
    chara->placementAvatarLayer();
    chara->getAvatarLayers()->eraseLayer(31); // as if 31 had just joined
    bus.listen(1, 0, { event::ConnectConfluenceComplete });
    BattleRootEmitter::getInstance()->emitListener(event::AvatarConfluence, 32, 0);
    // The missing layer is made, added to the field and shown while the event runs. The completion
    // is not yet reported, because the newcomer still has to run in.
    BattleAvatarLayer* newcomer = avatarLayer(31);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->getParent(), main.get());
    EXPECT_TRUE(newcomer->isVisible());
    EXPECT_TRUE(bus.names().empty());
    step(80);
    auto* line1 = dynamic_cast<BattleObjectAvatarLineBase*>(main->getChildByTag(11));
    EXPECT_EQ(newcomer->getPosition(), line1->getLayerPos(true));
    EXPECT_EQ(bus.names(), std::vector<std::string> { "ConnectConfluenceComplete@1/0" });
}

// A pulse forces a change only on the lines where it hit both avatars.
TEST_F(BattleCharacterLayerTest, APulseForcesTheLinesItHitTwice)
{
    build({ { 30, 1, false }, { 31, 1, true }, { 32, 2, false }, { 33, 2, true } }, { kSmall });
    chara->placementAvatarLayer();
    BattleEnemy* enemy = world->getEnemyManager()->getBattleEnemy(1001);
    ASSERT_NE(enemy, nullptr);
    enemy->setReadyOtherAffect(BattleSubject::OtherAffect::Pulse, hits(SubjectTarget::Ally, { 30, 31, 32 }));
    BattleRootEmitter::getInstance()->emitListener(event::EnemyPulseDamage, VariantMap { { "subject_id", 1001 } }, 64, 0);
    BattleAvatarManager* avatars = world->getAvatarManager();
    EXPECT_TRUE(avatars->getAvatar(30)->getAfterGuard());
    EXPECT_FALSE(avatars->getAvatar(31)->getAfterGuard());
    // Avatar 32 was hit, but its partner 33 was not, so neither of them starts a change.
    EXPECT_EQ(avatars->getAvatar(32)->getNowState(), SubjectState::None);
    EXPECT_EQ(avatars->getAvatar(33)->getNowState(), SubjectState::None);
}

} // namespace

TEST_F(BattleCharacterLayerTest, AnEnemyPlacedAgainCanStillBeTappedAsTheTarget)
{
    build({ { kOwn, 1, false } }, { kSmall });
    // Each wave's start places the wave again: the layer leaves the field
    // and comes back, and must keep its touch.
    chara->placementEnemyLayer();
    chara->placementEnemyLayer();
    BattleEnemyLayer* layer = chara->getEnemyLayers()->getWaveLayer(1, 1001);
    ASSERT_TRUE(layer);
    BattleEnemy* enemy = world->getEnemyManager()->getBattleEnemy(1001);
    ASSERT_TRUE(enemy);
    // The end of the appearance is reported by hand, as the test does not play the appearance
    // itself.
    enemy->callbackAppearEnd(nullptr, {});
    // A std::function, because the lambda has to call itself by name. It looks at the node before
    // its children and goes depth first, so it returns the first touch node on the way down, or
    // null when there is none.
    std::function<TouchNode*(engine::Node*)> touchOf = [&](engine::Node* node) -> TouchNode* {
        if (auto* touch = dynamic_cast<TouchNode*>(node))
            return touch;
        for (engine::Node* child : node->getChildren())
            if (TouchNode* found = touchOf(child))
                return found;
        return nullptr;
    };
    TouchNode* touch = touchOf(layer);
    ASSERT_TRUE(touch);
    std::vector<std::string> targets;
    // Held by a RefPtr so that the listener is still there when the tap comes. It listens where
    // the avatars' side receives the chosen target.
    engine::RefPtr<MyListener> side(
        MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, 0)));
    side->setCallBack(BattleEventName::SubjectTarget, std::function<void(VariantMap)>([&](VariantMap payload) {
        targets.push_back(ServerResponse::getString(payload, "subject_id", ""));
    }));
    // The touch's own anchor turned into world coordinates, so the tap finds the node wherever the
    // placement has put the enemy.
    tap(touch->convertToWorldSpace(touch->getAnchorPointInPoints()));
    // Exactly one report: placing the wave twice may neither lose the touch nor leave a second one
    // that answers the same tap.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.front(), std::to_string(enemy->getSubjectId()));
}
