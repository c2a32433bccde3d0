/*
 * Plays queued PCM buffers against the clock and measures them instead of sounding them. Each mix
 * shares a sink with its players and its audio thread; the thread wakes once per period, works out
 * how many frames each playing player owes, takes them from its queue and runs the callback for
 * each buffer that ends. Game calls change a player's state under its own mutex, and those that
 * can start playback then poke the sink. Removing a player or its callback goes through the sink's
 * mutex and waits until a running callback has ended.
 */
#include "device/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace device {

namespace {

constexpr std::uint32_t kMinRateMilliHz = 8000 * 1000;
constexpr std::uint32_t kMaxRateMilliHz = 192000 * 1000;
// A rate in milliHz times a time in ns counts frames in units of 10^-12 frame.
constexpr std::uint64_t kMilliHzNanosPerFrame = 1'000'000'000'000ULL;
// After a longer stall (a loaded machine, a debugger) the sink does not rush
// to catch up: the lost time is lost, as on a device that underruns.
constexpr std::chrono::milliseconds kMaxLag { 100 };

// Shared by all sinks in the process, so it is atomic rather than guarded by one sink's mutex.
std::atomic<bool> g_playbackHeld { false };

float gainOf(std::int16_t millibels)
{
    if (millibels <= BufferQueuePlayer::kSilentVolumeLevel)
        return 0.0f;
    // 2000 millibels are 20 dB, a factor of ten in amplitude: -2000 gives 0.1 and -600 gives about
    // 0.5.
    return std::pow(10.0f, static_cast<float>(millibels) / 2000.0f);
}

} // namespace

namespace detail {

// A view of the caller's memory. The position never passes frames, because tick() caps each step
// at what is left and removes the buffer when the two are equal.
struct QueuedBuffer {
    const std::uint8_t* data { nullptr };
    std::size_t frames { 0 };
    std::size_t position { 0 }; // frames played
};

struct PlayerState {
    PlayerState(std::uint32_t id, const PcmFormat& playerFormat, std::uint32_t bufferCount)
        : format(playerFormat)
        , capacity(bufferCount)
    {
        record.playerId = id;
        record.format = playerFormat;
    }

    // Format and capacity never change after construction, which lets enqueue() and format() read
    // the format without a lock.
    const PcmFormat format;
    const std::uint32_t capacity;

    // Guarded by the sink's mutex.
    BufferQueuePlayer* owner { nullptr };
    // Tells tick() to skip a player destroyed during the period, since its snapshot of the list
    // can still hold this state.
    bool attached { true };

    // Guarded by this mutex.
    mutable std::mutex mutex;
    PlayState playState { PlayState::Stopped };
    std::deque<QueuedBuffer> queue;
    BufferQueuePlayer::Callback callback;
    std::int16_t volumeLevel { 0 };
    float gain { 1.0f };
    // The part of a frame owed but not yet played, in units of 10^-12 frame, carried from one tick
    // to the next.
    std::uint64_t rateRemainder { 0 };
    PlaybackRecord record;

    bool isActive() const
    {
        // Takes the player's mutex, so a caller must not already hold it; anyActive() calls this
        // under the sink's mutex, which keeps the lock order.
        std::lock_guard lock(mutex);
        return playState == PlayState::Playing && !queue.empty();
    }

    // Plays `frames` frames of the front buffer.
    void consume(QueuedBuffer& buffer, std::size_t frames)
    {
        // The caller holds the player's mutex and must not ask for more frames than the buffer has
        // left.
        std::size_t samples = frames * format.numChannels;
        const std::uint8_t* at = buffer.data + buffer.position * format.bytesPerFrame();
        int largest = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(at[2 * i] | (at[2 * i + 1] << 8)));
            // The magnitude is taken as int because -32768 has no positive counterpart in 16 bits.
            // Bytes 00 80 read as -32768, giving 32768 / 32768 = 1.0 before gain.
            largest = std::max(largest, std::abs(static_cast<int>(sample)));
        }
        record.peak = std::max(record.peak, static_cast<float>(largest) / 32768.0f * gain);
        record.framesPlayed += frames;
        buffer.position += frames;
    }
};

struct Sink {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable callbackDone;
    // Decides what is played: the destructor removes a player here, while history keeps its state
    // for records().
    std::vector<std::shared_ptr<PlayerState>> players; // attached, in creation order
    std::vector<std::shared_ptr<PlayerState>> history; // every player ever made
    // Names the player whose callback is running, and is changed only with the mutex held, so
    // waitForCallback() can test it reliably.
    const PlayerState* inCallback { nullptr };
    bool stopping { false };
    std::uint32_t lastPlayerId { 0 };
    std::thread thread;
    // Kept apart from the thread object, whose own id is reset by join() or detach(), while
    // players that outlive the mix still compare against it.
    std::thread::id threadId;

    bool anyActive() const
    {
        return std::any_of(players.begin(), players.end(), [](const auto& p) { return p->isActive(); });
    }

    // Wakes the audio thread after a player's state changed. Taking the mutex
    // orders the change before the thread's next look at the players.
    void poke()
    {
        {
            std::lock_guard lock(mutex);
        }
        wake.notify_all();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        auto deadline = std::chrono::steady_clock::now();
        while (!stopping) {
            if (!anyActive()) {
                wake.wait(lock, [&] { return stopping || anyActive(); });
                if (stopping)
                    break;
                // Restarts the schedule after idling, so that a short gap without active players
                // is not made up with extra ticks.
                deadline = std::chrono::steady_clock::now();
            }
            if (!g_playbackHeld.load(std::memory_order_acquire))
                tick(lock);
            deadline += OutputMix::kPeriod;
            // With a smaller lag the deadline is already past and the wait below returns at once:
            // some 40 ms behind, about four ticks run back to back.
            if (std::chrono::steady_clock::now() - deadline > kMaxLag)
                deadline = std::chrono::steady_clock::now();
            // The predicate looks at stopping alone, so a poke during playback does not cut the
            // period short.
            wake.wait_until(lock, deadline, [&] { return stopping; });
        }
    }

    // One period of every playing player; called and returning with the lock held.
    void tick(std::unique_lock<std::mutex>& lock)
    {
        constexpr auto periodNanos = static_cast<std::uint64_t>(std::chrono::nanoseconds(OutputMix::kPeriod).count());
        // A callback runs unlocked and may create or destroy players, which would invalidate
        // iteration over the live list. The copied pointers also keep a destroyed player's state
        // alive until the tick ends.
        auto snapshot = players;
        for (const auto& player : snapshot) {
            if (!player->attached)
                continue;
            std::uint64_t due;
            {
                std::lock_guard playerLock(player->mutex);
                if (player->playState != PlayState::Playing)
                    continue;
                // At 44100 Hz, 44,100,000 milliHz times 10,000,000 ns is 441 * 10^12, so 441
                // frames are due. At 11025 Hz it is 110.25 frames: three ticks play 110 and the
                // fourth 111. Even 192 kHz stays far below the 64-bit limit.
                player->rateRemainder += std::uint64_t { player->format.samplesPerSec } * periodNanos;
                due = player->rateRemainder / kMilliHzNanosPerFrame;
                player->rateRemainder %= kMilliHzNanosPerFrame;
            }
            // One period can span several buffers: with 441 frames due and 100 left in the front
            // one, the other 341 come from the next, which the callback may just have queued. If
            // the queue runs dry, the rest of the due frames is dropped.
            while (due > 0 && player->attached) {
                BufferQueuePlayer::Callback callback;
                bool completed = false;
                {
                    std::lock_guard playerLock(player->mutex);
                    if (player->playState != PlayState::Playing || player->queue.empty())
                        break;
                    auto& front = player->queue.front();
                    auto frames = std::min<std::size_t>(due, front.frames - front.position);
                    player->consume(front, frames);
                    due -= frames;
                    if (front.position == front.frames) {
                        player->queue.pop_front();
                        ++player->record.buffersCompleted;
                        completed = true;
                        // Copied so that a callback which replaces itself does not destroy the
                        // function being run. The sink's mutex stays held until inCallback is set,
                        // so registerCallback() cannot slip in between.
                        callback = player->callback;
                    }
                }
                if (completed && callback) {
                    BufferQueuePlayer* owner = player->owner;
                    inCallback = player.get();
                    // Released because the callback may call enqueue() or setPlayState(), which
                    // take this mutex in poke().
                    lock.unlock();
                    // The owner stays valid here: a destructor on another thread blocks in
                    // waitForCallback() until inCallback is reset.
                    callback(*owner);
                    lock.lock();
                    inCallback = nullptr;
                    callbackDone.notify_all();
                    std::lock_guard playerLock(player->mutex);
                    // The callback may have destroyed the player, so this touches the state held
                    // by the snapshot and not the owner.
                    ++player->record.callbacks;
                }
            }
        }
    }

    // Called with the lock held: returns once the player's callback is not running.
    void waitForCallback(std::unique_lock<std::mutex>& lock, const PlayerState* player)
    {
        // On the audio thread the wait would be for the very callback that is making this call,
        // and would never end.
        if (std::this_thread::get_id() == threadId)
            return;
        callbackDone.wait(lock, [&] { return inCallback != player; });
    }
};

} // namespace detail

PcmFormat PcmFormat::pcm16(std::uint32_t channels, std::uint32_t rateHz)
{
    PcmFormat format;
    format.numChannels = channels;
    format.samplesPerSec = rateHz * 1000;
    // Other channel counts get an empty mask, which isSupported() then refuses.
    format.channelMask = channels == 1 ? kSpeakerFrontCenter
        : channels == 2                ? kSpeakerFrontLeft | kSpeakerFrontRight
                                       : 0;
    return format;
}

bool PcmFormat::isSupported() const
{
    bool layout = (numChannels == 1 && channelMask == kSpeakerFrontCenter)
        || (numChannels == 2 && channelMask == (kSpeakerFrontLeft | kSpeakerFrontRight));
    return layout && bitsPerSample == 16 && containerSize == 16 && littleEndian && samplesPerSec >= kMinRateMilliHz
        && samplesPerSec <= kMaxRateMilliHz;
}

std::chrono::microseconds PlaybackRecord::duration() const
{
    if (format.samplesPerSec == 0)
        return {};
    // Frames * 10^9 / milliHz gives microseconds: 441 * 10^9 / 44,100,000 = 10,000, one 10 ms
    // period.
    return std::chrono::microseconds(
        static_cast<std::int64_t>(static_cast<double>(framesPlayed) * 1e9 / format.samplesPerSec));
}

std::unique_ptr<AudioEngine> AudioEngine::create()
{
    return std::unique_ptr<AudioEngine>(new AudioEngine());
}

std::unique_ptr<OutputMix> AudioEngine::createOutputMix()
{
    return std::unique_ptr<OutputMix>(new OutputMix());
}

std::unique_ptr<BufferQueuePlayer> AudioEngine::createBufferQueuePlayer(
    OutputMix& outputMix, const PcmFormat& format, std::uint32_t bufferCount)
{
    if (!format.isSupported() || bufferCount == 0)
        return nullptr;
    auto& sink = outputMix.m_sink;
    std::lock_guard lock(sink->mutex);
    auto state = std::make_shared<detail::PlayerState>(++sink->lastPlayerId, format, bufferCount);
    std::unique_ptr<BufferQueuePlayer> player(new BufferQueuePlayer(sink, state));
    // Set before the sink's mutex is released, so the audio thread never sees a listed player
    // without its owner.
    state->owner = player.get();
    sink->players.push_back(state);
    sink->history.push_back(state);
    return player;
}

OutputMix::OutputMix()
    : m_sink(std::make_shared<detail::Sink>())
{
    // run() begins by taking this mutex, so the thread cannot look at any player before threadId
    // is stored. The lambda's own pointer keeps the sink alive for as long as the thread runs.
    std::lock_guard lock(m_sink->mutex);
    m_sink->thread = std::thread([sink = m_sink] { sink->run(); });
    m_sink->threadId = m_sink->thread.get_id();
}

OutputMix::~OutputMix()
{
    {
        std::lock_guard lock(m_sink->mutex);
        m_sink->stopping = true;
    }
    m_sink->wake.notify_all();
    // A thread cannot join itself; once detached, it leaves run() when it next sees stopping.
    if (std::this_thread::get_id() == m_sink->threadId)
        m_sink->thread.detach();
    else
        m_sink->thread.join();
}

void OutputMix::holdPlayback(bool held) { g_playbackHeld.store(held, std::memory_order_release); }
bool OutputMix::isPlaybackHeld() { return g_playbackHeld.load(std::memory_order_acquire); }

std::vector<PlaybackRecord> OutputMix::records() const
{
    std::lock_guard lock(m_sink->mutex);
    std::vector<PlaybackRecord> out;
    for (const auto& player : m_sink->history) {
        std::lock_guard playerLock(player->mutex);
        out.push_back(player->record);
    }
    return out;
}

bool OutputMix::isAudioThread() const
{
    std::lock_guard lock(m_sink->mutex);
    return std::this_thread::get_id() == m_sink->threadId;
}

BufferQueuePlayer::BufferQueuePlayer(std::shared_ptr<detail::Sink> sink, std::shared_ptr<detail::PlayerState> state)
    : m_sink(std::move(sink))
    , m_state(std::move(state))
{
}

BufferQueuePlayer::~BufferQueuePlayer()
{
    std::unique_lock lock(m_sink->mutex);
    // Cleared first, under the sink's mutex: the wait at the end releases that mutex, and by then
    // tick() must find nothing more to play for this player.
    m_state->attached = false;
    m_state->owner = nullptr;
    std::erase(m_sink->players, m_state);
    {
        std::lock_guard playerLock(m_state->mutex);
        m_state->queue.clear();
        m_state->callback = nullptr;
        m_state->playState = PlayState::Stopped;
        m_state->record.destroyed = true;
    }
    m_sink->waitForCallback(lock, m_state.get());
}

void BufferQueuePlayer::setPlayState(PlayState state)
{
    // Once playing, the player's own callback may destroy it on the audio
    // thread: nothing of *this is read after the state is set.
    const auto sink = m_sink;
    {
        std::lock_guard lock(m_state->mutex);
        // Pausing skips this block, so playback resumes at the same frame and with the same
        // fraction.
        if (state == PlayState::Stopped) {
            if (!m_state->queue.empty())
                m_state->queue.front().position = 0;
            m_state->rateRemainder = 0;
        }
        m_state->playState = state;
    }
    // Called after the player's mutex is released, because poke() takes the sink's mutex, which
    // comes first in the lock order.
    sink->poke();
}

PlayState BufferQueuePlayer::getPlayState() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->playState;
}

bool BufferQueuePlayer::enqueue(const void* data, std::size_t bytes)
{
    // In 16-bit stereo a frame is 4 bytes, so 1027 bytes make 256 frames and the last 3 bytes are
    // ignored. A buffer of zero frames is refused, as tick() would complete it without using up
    // any due frames.
    std::size_t frames = bytes / m_state->format.bytesPerFrame();
    if (!data || frames == 0)
        return false;
    {
        std::lock_guard lock(m_state->mutex);
        // The front buffer counts towards the capacity until its last frame is played.
        if (m_state->queue.size() >= m_state->capacity)
            return false;
        m_state->queue.push_back({ static_cast<const std::uint8_t*>(data), frames, 0 });
        ++m_state->record.buffersEnqueued;
    }
    m_sink->poke();
    return true;
}

void BufferQueuePlayer::clear()
{
    // The audio thread reads samples under this same mutex, so the dropped memory is no longer
    // read once this returns.
    std::lock_guard lock(m_state->mutex);
    m_state->queue.clear();
}

std::uint32_t BufferQueuePlayer::queuedBufferCount() const
{
    std::lock_guard lock(m_state->mutex);
    return static_cast<std::uint32_t>(m_state->queue.size());
}

void BufferQueuePlayer::registerCallback(Callback callback)
{
    std::unique_lock lock(m_sink->mutex);
    {
        std::lock_guard playerLock(m_state->mutex);
        m_state->callback = std::move(callback);
    }
    // The new callback is already in place; this waits out a call of the old one that had begun.
    m_sink->waitForCallback(lock, m_state.get());
}

bool BufferQueuePlayer::setVolumeLevel(std::int16_t millibels)
{
    if (millibels > kMaxVolumeLevel)
        return false;
    std::lock_guard lock(m_state->mutex);
    m_state->volumeLevel = millibels;
    // Levels below kSilentVolumeLevel are accepted and reported back unchanged, with a gain of 0.
    m_state->gain = gainOf(millibels);
    return true;
}

std::int16_t BufferQueuePlayer::getVolumeLevel() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->volumeLevel;
}

const PcmFormat& BufferQueuePlayer::format() const
{
    return m_state->format;
}

PlaybackRecord BufferQueuePlayer::record() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->record;
}

} // namespace device
