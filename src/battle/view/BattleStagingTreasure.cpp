/*
 * Takes a treasure box from the battle's pool, gives it the right images and runs it through a
 * chain: the combo_start motion, a flight to the target, the end motion, then the caller's
 * callback. playOn is the way in; playStart and playRareStart differ in the images they choose and
 * meet in playDrop. Each step starts the next from its own end, and the grade last put on survives
 * between uses so that an unchanged box skips the image swap.
 */
#include "battle/view/BattleStagingTreasure.h"

#include "battle/engine/BattleShare.h"

#include "reward/data/RewardOperation.h"

#include "core/SoundManager.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kFile[] = "Battle/ItemDrop/ItemDrop.sam";
constexpr char kBoxUpper[] = "Battle/ItemDrop/ItemDrop_118x142_2.png";
constexpr char kBoxLower[] = "Battle/ItemDrop/ItemDrop_118x142.png";
constexpr char kSe[] = "Se/General/TreasureGet.ogg";
constexpr float kFlyTime = 0.3f;
constexpr int kZDrop = 199;

} // namespace

void BattleStagingTreasure::playOn(engine::Node& parent, std::uint8_t rarity, bool rare, const engine::Vec2& from,
    const engine::Vec2& to, EndCallback end)
{
    ObjectPool<BattleStagingTreasure>* pool
        = BattleShare::getInstance()->getPool<BattleStagingTreasure>(ShareEffect::Treasure);
    BattleStagingTreasure* box = pool ? pool->getObject() : nullptr;
    if (box == nullptr) {
        if (end)
            runInsteadOfStaging(parent, std::move(end));
        return;
    }
    box->removeFromParent();
    box->setPosition(from);
    parent.addChild(box, kZDrop);
    if (rare)
        box->playRareStart(to, end);
    else
        box->playStart(rarity, to, end);
}

bool BattleStagingTreasure::init()
{
    // Nothing below runs again for a box already created, so m_grade keeps matching the images it
    // wears.
    if (getCreatedFlg())
        return true;
    if (!AnimBase::init(kFile, engine::Director::getInstance()->getContentScaleFactor()))
        return false;
    setMotionPath("");
    m_grade = kNoGrade;
    m_endCallback = nullptr;
    setCombolabel("combo_start", { "start", "repeat" });
    std::vector<ReplaceData> list { { "Battle/ItemDrop/ItemDrop_86x11.png", "Flash/General/Shadow.png" },
        { "Battle/ItemDrop/ItemDrop_72x72.png", "Flash/Battle/ItemDrop/1.png" },
        { "Battle/ItemDrop/ItemDrop_128x128.png", "Flash/Battle/ItemDrop/2.png" } };
    // Parts 2 to 15 take the image one number higher: part 2 gets 3.png and part 15 gets 16.png,
    // since the two rows above use 1.png and 2.png.
    for (int n = 2; n <= 15; ++n) {
        list.push_back({ "Battle/ItemDrop/ItemDrop_128x128_" + std::to_string(n) + ".png",
            "Flash/Battle/ItemDrop/" + std::to_string(n + 1) + ".png" });
    }
    replaceSprite(list, true);
    setVisible(false);
    return true;
}

void BattleStagingTreasure::playStart(const std::uint8_t& rarity, const engine::Vec2& point, const EndCallback& end)
{
    // The comparison is by treasure id, not by rarity, so two rarities with the same id share a
    // box without a swap.
    const std::uint8_t grade = RewardOperation::getTreasureId(rarity);
    if (grade != m_grade) {
        m_grade = grade;
        replaceTreasure(rarity);
    }
    playDrop(point, end);
}

void BattleStagingTreasure::playRareStart(const engine::Vec2& point, const EndCallback& end)
{
    m_grade = kNoGrade;
    replaceRareTreasure();
    playDrop(point, end);
}

void BattleStagingTreasure::replaceTreasure(const std::uint8_t& rarity)
{
    const auto [upper, lower] = RewardOperation::getTreasurePartsSpritePath(rarity);
    replaceSprite(std::vector<ReplaceData> { { kBoxUpper, upper }, { kBoxLower, lower } }, true);
}

void BattleStagingTreasure::replaceRareTreasure()
{
    replaceSprite(std::vector<ReplaceData> { { kBoxUpper, "Parts/General/TreasureOverBoss.png" },
                      { kBoxLower, "Parts/General/TreasureUnderBoss.png" } },
        true);
}

void BattleStagingTreasure::playDrop(const engine::Vec2& point, const EndCallback& end)
{
    // A copy is kept because the chain ends long after this call, when the referenced callback may
    // be gone.
    m_endCallback = end;
    setVisible(true);
    // The last run left this flag true; still set, it would let a section end of this run detach
    // the box before its flight.
    setRemoveFlg(false);
    playMotion("combo_start", Once, CallbackMap {},
        CallbackMap { { "repeat", [this, point](engine::Node*, const std::string&) {
            auto* fly = engine::MoveTo::create(kFlyTime, point);
            auto* vanish = engine::CallFunc::create([this]() {
                playMotion("end", Once, AnimCallback {}, [this](engine::Node*, const std::string&) {
                    setVisible(false);
                    // AnimBase pauses and detaches the box as this section-end
                    // callback returns, which frees it in its pool.
                    setRemoveFlg(true);
                    // Taken out of the member before it is called, so a callback that starts this
                    // box again does not have its new callback cleared.
                    EndCallback done = std::move(m_endCallback);
                    m_endCallback = nullptr;
                    if (done)
                        done();
                });
            });
            runAction(engine::Sequence::create(fly, vanish));
        } } });
    SoundManager::getInstance()->playSe(kSe);
}
