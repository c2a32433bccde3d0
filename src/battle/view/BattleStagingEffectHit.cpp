#include "battle/view/BattleStagingEffectHit.h"

#include "ui/Layout.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr char kHealSe[] = "Se/General/Battle/Heel.ogg";
constexpr float kScale = 1.0f;

struct ImageRun {
    const char* folder;
    int count;
};

// For each run, folder + D + "/1.png" to "/count.png", into the texture
// cache in the background; then done.
void preloadRuns(std::uint8_t attr, std::initializer_list<ImageRun> runs, const std::function<void()>& done)
{
    std::vector<std::string> paths;
    for (const ImageRun& run : runs) {
        const std::string base = run.folder + std::to_string(attr) + "/";
        for (int i = 1; i <= run.count; ++i)
            paths.push_back(base + std::to_string(i) + ".png");
    }
    Layout::setTextureCacheMulti(paths, done);
}

} // namespace

bool BattleStagingEffectNormalHit::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/Usual/Usual.sam", kScale);
}

void BattleStagingEffectNormalHit::preload(const std::function<void()>& done)
{
    Layout::setTextureCacheMulti({ "Flash/Battle/Effect/Hit/Usual/1.png", "Flash/Battle/Effect/Hit/Usual/2.png",
                                     "Flash/Battle/Effect/Hit/Usual/3.png", "Flash/Battle/Effect/Hit/Usual/4.png" },
        done);
}

bool BattleStagingEffectArrowHit::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/Arrow/Arrow.sam", kScale);
}

bool BattleStagingEffectAttrHit::init()
{
    return BattleStagingEffectAttrBase::init("Battle/Effect/Hit/AttributeHit/AttributeHit.sam", kScale);
}

void BattleStagingEffectAttrHit::playLast(std::function<void()> callback)
{
    playOnce("last", getEffectStrongSe(), std::move(callback));
}

void BattleStagingEffectAttrHit::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    preloadRuns(attr, { { "Vfx/Weak/", 6 }, { "Vfx/Strong/", 8 } }, done);
}

bool BattleStagingEffectRecover::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/Recovery/Recovery.sam", kScale);
}

std::string BattleStagingEffectRecover::getEffectSe() const { return kHealSe; }

bool BattleStagingEffectAbsorb::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/Absorb/Absorb.sam", kScale);
}

std::string BattleStagingEffectAbsorb::getEffectSe() const { return kHealSe; }

bool BattleStagingEffectRelease::init()
{
    if (!BattleStagingEffectBase::init("Battle/Effect/Hit/Release/Release.sam", kScale))
        return false;
    m_cureKind = 0;
    return true;
}

std::string BattleStagingEffectRelease::getEffectSe() const { return kHealSe; }

void BattleStagingEffectRelease::preload(std::uint8_t, const std::function<void()>& done)
{
    if (done)
        done();
}

bool BattleStagingEffectSkillHit::init()
{
    return BattleStagingEffectAttrBase::init("Battle/Effect/Hit/SkillHitEff/SkillHitEff.sam", kScale);
}

void BattleStagingEffectSkillHit::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    preloadRuns(attr, { { "Vfx/Topping/", 4 }, { "Vfx/Weak/", 6 } }, done);
}

bool BattleStagingEffectScope::init()
{
    return BattleStagingEffectBase::init("Battle/Effect/Hit/SkillScope/SkillScope.sam", kScale);
}

bool BattleStagingEffect5Set::init()
{
    return BattleStagingEffectAttrBase::init("Battle/Effect/Hit/" + m_samName + "/" + m_samName + ".sam", kScale);
}

void BattleStagingEffect5Set::preload(const std::uint8_t& attr, const std::function<void()>& done)
{
    preloadRuns(attr, { { "Vfx/Topping/", 4 }, { "Vfx/Weak/", 6 }, { "Vfx/Strong/", 8 } }, done);
}

bool GuardianBattleStagingEffectAttrHit::init()
{
    if (!AnimBase::init("Battle/Effect/Hit/AttributeHit/AttributeHit.sam", kScale))
        return false;
    clearEndCallback();
    setAttrNone();
    return true;
}

bool GuardianBattleStagingEffectRecover::init()
{
    if (!AnimBase::init("Battle/Effect/Hit/Recovery/Recovery.sam", kScale))
        return false;
    clearEndCallback();
    return true;
}
