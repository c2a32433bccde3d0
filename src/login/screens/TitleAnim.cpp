/*
 * Assembles the title from a background animation and four child animations, and starts them
 * together. preload() fills the animation and texture caches ahead of time, and the create()
 * functions then build the nodes from the same file names. TitleAnim::playStart() hands its ready
 * callable to the logo, whose delayed callback runs it just before the title call. The logo owns
 * its voice from initLogo() to its destructor.
 */
#include "login/screens/TitleAnim.h"

#include "core/SoundManager.h"

#include "anim/AnimCache.h"
#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

// The folder and the file share the name: "TopHanabiBack" gives
// "Title/TopHanabiBack/TopHanabiBack.sam".
std::string fireFile(const std::string& name) { return "Title/" + name + "/" + name + ".sam"; }

std::string fireworkImage(int number)
{
    char path[64];
    std::snprintf(path, sizeof path, TitleAnimFire::kFireworkFormat, number);
    return path;
}

// The caller runs the node's own init function while passing ok, so classes with differently named
// init functions share this one ending.
template <class T> T* made(T* node, bool ok) { return engine::autoreleaseIfInitialised(node, ok); }

} // namespace

// Loads both layers and the pictures they share, so one call serves the front and the back.
void TitleAnimFire::preload()
{
    auto* textures = engine::TextureCache::getInstance();
    for (int n = 1; n <= kFireworks; ++n)
        textures->addImage(fireworkImage(n));
    anim::AnimCache::getInstance()->load(fireFile(TitleAnimFrontFire::kName));
    anim::AnimCache::getInstance()->load(fireFile(TitleAnimBackFire::kName));
}

bool TitleAnimFire::initFire(const std::string& name)
{
    if (!AnimBase::init(fireFile(name), contentScale()))
        return false;
    std::vector<ReplaceData> list;
    for (int n = 1; n <= kFireworks; ++n) {
        // The placeholders are named by their size: "_256x256", then "_256x256_2" ...
        const std::string count = n == 1 ? std::string() : "_" + std::to_string(n);
        char placeholder[96];
        std::snprintf(placeholder, sizeof placeholder, "%s_256x256%s.png", name.c_str(), count.c_str());
        list.push_back({ placeholder, fireworkImage(n) });
    }
    replaceSprite(list, false);
    return true;
}

void TitleAnimFire::playStart() { playMotion("start", true, nullptr); }

TitleAnimFrontFire* TitleAnimFrontFire::create()
{
    auto* node = new TitleAnimFrontFire();
    return made(node, node->initFire(kName));
}

TitleAnimBackFire* TitleAnimBackFire::create()
{
    auto* node = new TitleAnimBackFire();
    return made(node, node->initFire(kName));
}

TitleAnimChara* TitleAnimChara::create()
{
    auto* node = new TitleAnimChara();
    return made(node, node->AnimBase::init(kFile, contentScale()));
}

void TitleAnimChara::preload() { anim::AnimCache::getInstance()->load(kFile); }

void TitleAnimChara::playStart() { playMotion("start", false, nullptr); }

TitleAnimLogo* TitleAnimLogo::create()
{
    auto* node = new TitleAnimLogo();
    return made(node, node->initLogo());
}

bool TitleAnimLogo::initLogo()
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    // The remainder keeps the index within the five prefixes: a draw of 12 gives 12 % 5 = 2, hence
    // "Voice/Title/Title_547343275_1.ogg".
    const auto index = static_cast<std::size_t>(engine::Random::shared().next31()) % kVoicePrefixes.size();
    char voice[96];
    std::snprintf(voice, sizeof voice, "%s%d.ogg", kVoicePrefixes[index], kVoiceNumber);
    m_voice = voice;
    SoundManager::getInstance()->loadVoice(m_voice);
    return true;
}

TitleAnimLogo::~TitleAnimLogo()
{
    // Balances the load in initLogo(). The name is still empty when the animation failed to load,
    // and then there is no voice to unload.
    if (!m_voice.empty())
        SoundManager::getInstance()->unloadVoice(m_voice);
}

void TitleAnimLogo::preload() { anim::AnimCache::getInstance()->load(kFile); }

void TitleAnimLogo::playStart(const std::function<void()>& ready)
{
    setCombolabel("combo", { "start", "repeat" });
    playMotion("combo", RepeatLast, AnimCallback(), AnimCallback());
    // Copied, so the delayed callback does not read the member.
    const std::string voice = m_voice;
    scheduleOnce(
        [ready, voice](float) {
            // The callable may be empty; the voice is played either way. It comes first, so the
            // title already reacts to a tap when the call begins.
            if (ready)
                ready();
            SoundManager::getInstance()->playVoice(voice);
        },
        kVoiceDelay, kVoiceKey);
}

TitleAnim* TitleAnim::create()
{
    auto* node = new TitleAnim();
    return made(node, node->initTitle());
}

bool TitleAnim::initTitle()
{
    if (!AnimBase::init(kFile, contentScale()))
        return false;
    m_backFire = TitleAnimBackFire::create();
    m_chara = TitleAnimChara::create();
    m_logo = TitleAnimLogo::create();
    m_frontFire = TitleAnimFrontFire::create();
    // One missing part fails the whole title. A TitleAnim returned by create() therefore has all
    // four pointers set, which playStart() relies on.
    if (!m_backFire || !m_chara || !m_logo || !m_frontFire)
        return false;
    const engine::Size size = getContentSize();
    // A child's position counts from the background's lower left corner, so half the content size
    // centres it whatever the screen's size.
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    const std::pair<engine::Node*, int> children[] = { { m_backFire, BackFireZ }, { m_chara, CharaZ },
        { m_logo, LogoZ }, { m_frontFire, FrontFireZ } };
    for (const auto& [child, z] : children) {
        child->setPosition(centre);
        addChild(child, z);
    }
    return true;
}

void TitleAnim::preload()
{
    TitleAnimFire::preload();
    TitleAnimChara::preload();
    TitleAnimLogo::preload();
    // Their parts' pictures decode off the main thread while the splash
    // plays, so the frame that builds the title only takes them over.
    std::vector<std::string> images;
    // Each element is made a std::string because a braced list in a range-for needs a single
    // element type.
    for (const std::string& file : { std::string(kFile), fireFile(TitleAnimFrontFire::kName),
             fireFile(TitleAnimBackFire::kName), std::string(TitleAnimChara::kFile), std::string(TitleAnimLogo::kFile) }) {
        const std::vector<std::string> parts = anim::AnimNode::getImageFiles(file);
        images.insert(images.end(), parts.begin(), parts.end());
    }
    engine::TextureCache::getInstance()->prefetchImages(images);
}

void TitleAnim::playStart(const std::function<void()>& ready)
{
    // All five start in the same call to stay in step; only the logo reports back, after
    // kVoiceDelay.
    playMotion("start", false, nullptr);
    m_backFire->playStart();
    m_frontFire->playStart();
    m_chara->playStart();
    m_logo->playStart(ready);
}
