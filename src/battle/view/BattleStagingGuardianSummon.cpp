/*
 * Plays the summon of one or two guardians: cut-ins first, then an animation in which the figures
 * fly in, attack and fly out. readySummon queues avatars, playMotionSummon starts their cut-ins,
 * and the end of the first cut-in passes the queue to the summon animation. That animation moves
 * figures, caption and burst from callbacks tied to section names, then reports back, and the
 * queue is emptied and the end event sent. The queue must not change in between, so new entries
 * are refused while playing. Avatars are kept as plain pointers and must live until the end event.
 */
#include "battle/view/BattleStagingGuardianSummon.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleGuardian.h"

#include "guardian/GuardianAnim.h"
#include "guardian/data/GuardianCutinSkin.h"

#include "core/DateTime.h"
#include "core/SoundManager.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace {

constexpr char kComeInSe[] = "Se/Avatar/Battle/PelumoComeIn.ogg";
constexpr char kCutinSe[] = "Se/General/Battle/Cutin.ogg";
// Sprite names are built on it: they name parts of an animation, not files.
constexpr char kPng[] = ".png";
constexpr float kFigureScale = 2.0f;
constexpr float kPopTime = 0.05f;
// A move takes this share of the time between two sections, so a figure is in place shortly before
// the next one begins.
constexpr float kMoveShare = 0.95f;

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

// A static inside a function is built at its first use, so the source can be set at any time, even
// during static initialisation of other code.
BattleStagingGuardianCutin::CutinFrameSource& cutinFrameSource()
{
    static BattleStagingGuardianCutin::CutinFrameSource source;
    return source;
}

// The default maker builds a GuardianAnim from the guardian's id and tribe.
BattleStagingSummon::FigureMaker& figureMaker()
{
    static BattleStagingSummon::FigureMaker maker = [](const BattleGuardian* guardian, float scale) -> AnimBase* {
        return GuardianAnim::create(scale, static_cast<std::int32_t>(guardian->getGuardianId()),
            static_cast<std::int8_t>(guardian->getTribeId()));
    };
    return maker;
}

// Callers pass the result of init as an argument, so the object has been initialised, or has
// failed to, before this body runs.
template <typename T> T* createBuilt(T* object, bool built) { return engine::autoreleaseIfInitialised(object, built); }

} // namespace

// --- Cut-in ---

void BattleStagingGuardianCutin::setCutinFrameSource(CutinFrameSource source) { cutinFrameSource() = std::move(source); }

BattleStagingGuardianCutin* BattleStagingGuardianCutin::create(BattleGuardian* guardian)
{
    auto* cutin = new BattleStagingGuardianCutin();
    return createBuilt(cutin, cutin->init(guardian));
}

// Fails without a guardian. Pictures are optional: with no skin for the attribute, no frame source
// or an empty frame name, the sprite concerned gets no entry and keeps the animation's own
// picture.
bool BattleStagingGuardianCutin::init(BattleGuardian* guardian)
{
    if (!guardian || !AnimBase::init("GuardianBattle/Guardian_CutIn/Guardian_CutIn.sam", contentScale()))
        return false;
    m_guardian = guardian;
    std::vector<ReplaceData> list;
    if (const GuardianCutinSkin* skin = GuardianCutinSkin::find(guardian->getAttrId())) {
        list.push_back({ std::string("Guardian_CutIn_2x195") + kPng, skin->background });
        list.push_back({ std::string("Guardian_CutIn_185x36") + kPng, skin->frame });
    }
    if (cutinFrameSource()) {
        const std::string frame = cutinFrameSource()(guardian);
        if (!frame.empty())
            list.push_back({ std::string("Guardian_CutIn_280x195") + kPng, frame });
    }
    if (!list.empty())
        replaceSprite(list, true);
    setVisible(false);
    return true;
}

void BattleStagingGuardianCutin::playStart(std::function<void()> callback)
{
    m_endCallback = std::move(callback);
    setVisible(true);
    playMotion("guardian_cutin", Once, AnimCallback {}, [this](engine::Node*, const std::string&) {
        setVisible(false);
        // Moved out and cleared before it is called, so the callback may start this cut-in again
        // without its new callback being wiped.
        std::function<void()> callback = std::move(m_endCallback);
        m_endCallback = nullptr;
        if (callback)
            callback();
    });
}

// --- Caption and burst ---

BattleStagingGuardianSummonText* BattleStagingGuardianSummonText::create()
{
    auto* text = new BattleStagingGuardianSummonText();
    return createBuilt(text, text->init());
}

bool BattleStagingGuardianSummonText::init()
{
    // Scale 1.0, which the base divides by the content scale.
    if (!AnimBase::init("Battle/SummonText/SummonText.sam", 1.0f))
        return false;
    setVisible(false);
    return true;
}

// Can be played repeatedly: the end only pauses and hides the caption, which stays a child of the
// summon animation.
void BattleStagingGuardianSummonText::playMotionStart()
{
    setVisible(true);
    playMotion("start", Once, AnimCallback {}, [this](engine::Node*, const std::string&) {
        pauseMotion();
        setVisible(false);
    });
}

BattleStagingGuardianSummonCracker* BattleStagingGuardianSummonCracker::create()
{
    auto* burst = new BattleStagingGuardianSummonCracker();
    return createBuilt(burst, burst->init());
}

bool BattleStagingGuardianSummonCracker::init()
{
    if (!AnimBase::init("Battle/Comeon/Comeon.sam", contentScale()))
        return false;
    setVisible(false);
    return true;
}

void BattleStagingGuardianSummonCracker::playWeak() { playOnceAndHide("weak"); }

void BattleStagingGuardianSummonCracker::playStrong() { playOnceAndHide("strong"); }

// A later call shows the burst again, as the end hides it without removing it.
void BattleStagingGuardianSummonCracker::playOnceAndHide(const std::string& section)
{
    setVisible(true);
    playMotion(section, Once, AnimCallback {}, [this](engine::Node*, const std::string&) {
        pauseMotion();
        setVisible(false);
    });
}

// --- Summon animation ---

BattleStagingSummon* BattleStagingSummon::create(BattleAvatar* first, BattleAvatar* second)
{
    auto* summon = new BattleStagingSummon();
    return createBuilt(summon, summon->init(first, second));
}

// Only a failed load of the animation makes this fail. An avatar without a guardian or a figure is
// passed over, and caption and burst may be missing; the playing code checks for each of them.
bool BattleStagingSummon::init(BattleAvatar* first, BattleAvatar* second)
{
    if (!AnimBase::init("Battle/Summon/Summon.sam", contentScale()))
        return false;
    const std::string sprite = "Summon";
    replaceSprite(std::vector<ReplaceData> { { sprite + "_128x128" + kPng, "Flash/General/Effect/Ripple/1.png" },
                      { sprite + "_512x512" + kPng, "Flash/General/Effect/Ripple/2.png" },
                      { sprite + "_1024x1024" + kPng, "Flash/General/Effect/Ripple/3.png" } },
        true);
    // The order matters: the first figure's sections alternate with the second's, and "end_second"
    // must stay last because its end closes the whole summon.
    setCombolabel("combo_summon", { "start_first", "start_second", "atk_first", "atk_second", "move_first",
                                      "move_second", "end_first", "end_second" });
    for (BattleAvatar* avatar : { first, second }) {
        BattleGuardian* guardian = avatar ? avatar->getGuardian() : nullptr;
        if (!guardian || !figureMaker())
            continue;
        AnimBase* figure = figureMaker()(guardian, kFigureScale);
        if (!figure)
            continue;
        // Hidden until the entry callback has put the figure at its starting point.
        figure->setVisible(false);
        figure->setFlipX(true);
        // Added to the animation's node, not to this one, so figure positions are in that node's
        // space. The node tree holds the figures; the map only points at them.
        getAnimNode()->addChild(figure);
        // Keyed by avatar id, so playStart can find the figures whatever order the avatars are
        // queued in.
        m_figures[avatar->getAvatarId()] = figure;
    }
    const engine::Size size = getContentSize();
    m_caption = BattleStagingGuardianSummonText::create();
    if (m_caption) {
        m_caption->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(m_caption, 1);
    }
    m_burst = BattleStagingGuardianSummonCracker::create();
    if (m_burst) {
        const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
        // Half the burst's width in from the left edge of the view when the summon is centred in
        // it: a summon 600 wide, a view of 640 and a burst of 300 give 300 - 320 + 150 = 130.
        m_burst->setPosition(size.width * 0.5f - visibleWidth * 0.5f + m_burst->getContentSize().width * 0.5f,
            size.height * 0.5f);
        // Behind the animation, while the caption at order 1 is in front.
        addChild(m_burst, -1);
    }
    buildCallbacks();
    setVisible(false);
    return true;
}

// Ties section names to actions once, for both cases. The index is a place in m_shown, read when
// the section starts, so the same callbacks serve whichever figures playStart has chosen.
void BattleStagingSummon::buildCallbacks()
{
    // The combined motion is the same for one figure, but the sections of the second have no
    // callback here and pass without a figure. The caption belongs to the double summon only.
    m_oneStart = { { "start_first", entry(0, "start_first", "atk_first") }, { "atk_first", attack(0, false) },
        { "move_first", exit(0, "move_first", "end_first") } };
    m_twoStart = { { "start_first", entry(0, "start_first", "atk_first") },
        { "start_second", entry(1, "start_second", "atk_second") }, { "atk_first", attack(0, true) },
        { "atk_second", attack(1, false) }, { "move_first", exit(0, "move_first", "end_first") },
        { "move_second", exit(1, "move_second", "end_second") } };
    // Shared by both cases, since the motion runs to "end_second" even with one figure.
    m_ends = { { "end_second", [this](engine::Node*, const std::string&) { callbackAnimationEnd(); } } };
}

// Turns the frames between two sections into the length of a move: 40 frames count as 38.
float BattleStagingSummon::moveTime(const std::string& from, const std::string& to) const
{
    const int frames = getMotionFrameRangeStoS(from, to);
    // Kept at 0 or more before the cast, as a negative count would wrap to a huge unsigned one.
    return kMoveShare * DateTime::frameToSecond(static_cast<std::uint32_t>(frames > 0 ? frames : 0));
}

// Starts the figure off to the left and moves it to where playStart put it, timed to arrive before
// section "to".
AnimBase::AnimCallback BattleStagingSummon::entry(std::size_t index, const std::string& from, const std::string& to)
{
    return [this, index, from, to](engine::Node*, const std::string&) {
        // A figure may be missing, so m_shown can be shorter than the callbacks expect; the
        // section then plays without it.
        if (index >= m_shown.size())
            return;
        AnimBase* figure = m_shown[index];
        const engine::Vec2 home = figure->getPosition();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float width = figure->getContentSize().width;
        // With home x 320, a view 640 wide and a figure 200 wide, the start is 640 - 640 - 100 =
        // -100. A fifth of the view's height is added to y, so the path is slanted.
        figure->setPosition(2 * home.x - visible.width - width * 0.5f, home.y + visible.height * 0.2f);
        figure->runAction(engine::MoveTo::create(moveTime(from, to), home));
        figure->playMotion("wait", true, AnimCallback {});
        // Shown only after it has been moved, or it would flash at its home position.
        figure->setVisible(true);
        SoundManager::getInstance()->playSe(kComeInSe);
    };
}

AnimBase::AnimCallback BattleStagingSummon::attack(std::size_t index, bool withCaption)
{
    return [this, index, withCaption](engine::Node*, const std::string&) {
        // The caption comes before the index check, so it plays even when the figure is missing.
        if (withCaption && m_caption)
            m_caption->playMotionStart();
        if (index >= m_shown.size())
            return;
        m_shown[index]->playMotion("combo_label_attack", Once, AnimCallback {});
        m_shown[index]->setVisible(true);
    };
}

AnimBase::AnimCallback BattleStagingSummon::exit(std::size_t index, const std::string& from, const std::string& to)
{
    return [this, index, from, to](engine::Node*, const std::string&) {
        if (index >= m_shown.size())
            return;
        AnimBase* figure = m_shown[index];
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // Half a figure beyond the view's width: 640 and a figure 200 wide give x 740, so it
        // leaves to the right.
        const engine::Vec2 target(visible.width + figure->getContentSize().width * 0.5f,
            figure->getPositionY() + visible.height * 0.2f);
        // Hidden at the end of the move; its position is set anew by the next playStart.
        figure->runAction(
            engine::Sequence::create(engine::MoveTo::create(moveTime(from, to), target), engine::Hide::create()));
        figure->playMotion("wait", true, AnimCallback {});
    };
}

void BattleStagingSummon::callbackAnimationEnd()
{
    pauseMotion();
    // Mirrors the opening: the animation is squeezed to a flat line twice as wide, then hidden,
    // and only then is the end reported.
    runAction(engine::Sequence::create(engine::ScaleTo::create(kPopTime, 2, 0), engine::Hide::create(),
        engine::CallFunc::create([this] {
            m_summoners.clear();
            m_shown.clear();
            setVisible(false);
            // The lists are cleared and the callback is taken out first, so the callback may call
            // playStart again and keep what that sets.
            std::function<void()> callback = std::move(m_endCallback);
            m_endCallback = nullptr;
            if (callback)
                callback();
        })));
}

void BattleStagingSummon::playStart(const std::list<BattleAvatar*>& avatars, std::function<void()> callback)
{
    m_endCallback = std::move(callback);
    m_summoners = avatars;
    // Indexes in the section callbacks count from this list, so figures of an earlier summon must
    // be gone.
    m_shown.clear();
    setVisible(true);
    // Starts as a flat line of double width and opens to full size in 0.05 s. This also undoes the
    // scale left by the last closing.
    setScaleX(2.0f);
    setScaleY(0);
    runAction(engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(kPopTime, 1, 1)));
    const engine::Size size = getContentSize();
    if (avatars.size() == 1) {
        // Without a figure the animation still runs to its end, so the callback always comes.
        if (AnimBase* figure = getFigure(avatars.front()->getAvatarId())) {
            figure->setPosition(size.width / 2, size.height / 2);
            m_shown.push_back(figure);
        }
        playMotion("combo_summon", Once, m_oneStart, m_ends);
        if (m_burst)
            m_burst->playWeak();
        return;
    }
    for (BattleAvatar* avatar : avatars) {
        AnimBase* figure = getFigure(avatar->getAvatarId());
        if (!figure)
            continue;
        // Placed by figures found, not by avatars: if the first avatar has none, the second one's
        // figure stands at a quarter of the width and becomes index 0.
        figure->setPosition(size.width * (m_shown.empty() ? 0.25f : 0.75f), size.height * 0.5f);
        m_shown.push_back(figure);
    }
    playMotion("combo_summon", Once, m_twoStart, m_ends);
    if (m_burst)
        m_burst->playStrong();
}

AnimBase* BattleStagingSummon::getFigure(std::uint32_t avatarId) const
{
    const auto found = m_figures.find(avatarId);
    return found != m_figures.end() ? found->second : nullptr;
}

// --- The line's staging ---

BattleStagingGuardianSummon* BattleStagingGuardianSummon::create(
    std::uint8_t, std::uint8_t, BattleAvatar* summoner, BattleAvatar* partner)
{
    auto* staging = new BattleStagingGuardianSummon();
    return createBuilt(staging, staging->init(summoner, partner));
}

// One avatar is enough, but with neither, or without the summon animation, the staging fails.
bool BattleStagingGuardianSummon::init(BattleAvatar* summoner, BattleAvatar* partner)
{
    if (!Node::init() || (!summoner && !partner))
        return false;
    m_playing = false;
    m_avatars.clear();
    m_queue.clear();
    m_cutins.clear();
    for (BattleAvatar* avatar : { summoner, partner }) {
        if (!avatar || !avatar->getGuardian())
            continue;
        BattleStagingGuardianCutin* cutin = BattleStagingGuardianCutin::create(avatar->getGuardian());
        if (!cutin)
            continue;
        // Entered only once its cut-in exists. readySummon accepts no other avatars, so every
        // queued avatar has a cut-in and the first one's end callback is sure to be set.
        m_avatars[avatar->getAvatarId()] = avatar;
        addChild(cutin);
        m_cutins[avatar->getAvatarId()] = cutin;
    }
    m_summon = BattleStagingSummon::create(summoner, partner);
    if (!m_summon)
        return false;
    // The staging takes the size of the summon animation and centres it in itself; the cut-in
    // heights are worked out from the same size.
    const engine::Size size = m_summon->getContentSize();
    m_summon->setPosition(size.width / 2, size.height / 2);
    addChild(m_summon);
    setVisible(false);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    SoundManager* sound = SoundManager::getInstance();
    // Loaded ahead, as both sounds are played at exact moments later on.
    sound->loadSe(kComeInSe);
    sound->loadSe(kCutinSe);
    return true;
}

// Id 0, an avatar not registered by init and one already queued are ignored. So is any call during
// playback, because the queue's size still decides the layout and the end event's tag. The order
// of the calls decides who is first.
void BattleStagingGuardianSummon::readySummon(std::uint32_t avatarId)
{
    if (avatarId == 0 || m_playing)
        return;
    const auto found = m_avatars.find(avatarId);
    if (found == m_avatars.end())
        return;
    for (BattleAvatar* queued : m_queue)
        if (queued == found->second)
            return;
    m_queue.push_back(found->second);
}

void BattleStagingGuardianSummon::playMotionSummon()
{
    // Set until callbackSummonEnd, this blocks a second start while the cut-ins or the summon are
    // running.
    if (m_playing || m_queue.empty())
        return;
    m_playing = true;
    setVisible(true);
    const std::size_t count = m_queue.size();
    const engine::Size size = getContentSize();
    bool first = true;
    for (BattleAvatar* avatar : m_queue) {
        BattleStagingGuardianCutin* cutin = getCutin(avatar->getAvatarId());
        if (!cutin)
            continue;
        const float half = cutin->getContentSize().height * 0.5f;
        // Set at every play, since a cut-in that was first in one summon may be second in the
        // next.
        cutin->setFlipX(true);
        // For a staging 200 high and a cut-in 100 high, a single one lies at 300 - 50 + 20 = 270;
        // of two, the first lies at 400 - 50 + 20 = 370 and the second at 200 - 50 - 10 = 140.
        float y = 0;
        if (count == 1) {
            y = size.height * 1.5f - half + 20;
        } else if (first) {
            y = 2 * size.height - half + 20;
        } else {
            y = size.height - half - 10;
            cutin->setFlipX(false);
        }
        cutin->setPosition(size.width * 0.5f, y);
        // Only the first cut-in's end moves on to the summon.
        if (first)
            cutin->playStart([this] { callbackCutinEnd(); });
        else
            cutin->playStart(nullptr);
        first = false;
    }
    // Once for the whole summon, not once for each cut-in.
    SoundManager::getInstance()->playSe(kCutinSe);
}

void BattleStagingGuardianSummon::callbackCutinEnd()
{
    // The summon copies the list; the queue itself is kept, as the end event still needs it.
    m_summon->playStart(m_queue, [this] { callbackSummonEnd(); });
}

void BattleStagingGuardianSummon::callbackSummonEnd()
{
    // Hidden before the events go out; done afterwards, it would hide a summon started by a
    // listener.
    setVisible(false);
    // Tag "1" stands for two summoners and "0" for one. It has to be read before the queue is
    // moved away.
    VariantMap payload { { "tag", std::string(m_queue.size() > 1 ? "1" : "0") } };
    // The engine may start the next summon from the event: the queue is
    // emptied first and its copy told.
    const std::list<BattleAvatar*> summoners = std::move(m_queue);
    // A list that was moved from has no promised content, so it is cleared explicitly.
    m_queue.clear();
    // Reset before the events, or a listener's readySummon and playMotionSummon would be refused.
    m_playing = false;
    for (BattleAvatar* avatar : summoners)
        avatar->emitListenerAlly(BattleEventName::AvatarSummonEnd, payload, 0);
}

BattleStagingGuardianCutin* BattleStagingGuardianSummon::getCutin(std::uint32_t avatarId) const
{
    const auto found = m_cutins.find(avatarId);
    return found != m_cutins.end() ? found->second : nullptr;
}
