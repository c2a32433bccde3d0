/*
 * Writes a battle as lines of text: the applied actions, the timeline messages, and the HP of both
 * sides at the end of waves and of the battle. init opens the file, writes the start note and then
 * hooks into the world, the connection and two emitters. The hooks reach the writer through the
 * shared Sink, which also remembers the host, the play mode and the last wave already logged.
 * Every line goes through checkRoom first, so a change of host or mode is noted ahead of it. Lines
 * that start with # are notes, the others are the record.
 */
#include "battle/engine/BattleLogWriter.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace name = BattleEventName;

constexpr std::uint16_t kFilterScene = 2;

// The envelope: the room, the time key (on the line already), the methods,
// the relay's addressee and the host's reply key say nothing a client applies.
constexpr const char* kEnvelope[] = { BattleConnect::RoomName, BattleConnect::TimeKey,
    BattleConnect::EmitMethodName, BattleConnect::OnMethodName, BattleConnect::SendAvatarId,
    BattleConnect::ReplyEventKey };

bool isEnvelope(const std::string& key)
{
    return std::any_of(std::begin(kEnvelope), std::end(kEnvelope), [&key](const char* e) { return key == e; });
}

// Declared ahead because values and maps describe each other recursively.
std::string describeValue(const Variant& value);

// Sorted by escaped key, so the text does not depend on the map's own order. The flag leaves out
// the envelope keys and also picks the separator: b=1 with a="x y" gives "a=x%20y b=1" for a
// message and "a=x%20y,b=1" inside braces, where envelope keys are kept.
std::string describeMap(const VariantMap& map, bool skipEnvelope)
{
    std::vector<std::pair<std::string, std::string>> fields;
    fields.reserve(map.size());
    for (const auto& [key, value] : map)
        if (!skipEnvelope || !isEnvelope(key))
            fields.emplace_back(BattleLogWriter::escape(key), describeValue(value));
    std::sort(fields.begin(), fields.end());
    std::string out;
    for (const auto& [key, text] : fields) {
        if (!out.empty())
            out += skipEnvelope ? " " : ",";
        out += key + "=" + text;
    }
    return out;
}

// The text carries no type: the integer 1 and the string "1" look the same. An empty value does
// stand apart, since escape turns a string's own ~ into %7E.
std::string describeValue(const Variant& value)
{
    char number[40];
    switch (value.getType()) {
    case Variant::Type::None:
        return "~";
    case Variant::Type::Byte:
        return std::to_string(value.getByte());
    case Variant::Type::Integer:
        return std::to_string(value.getInt());
    case Variant::Type::Float:
        // Nine significant digits are enough to tell any two floats apart, and the 17 below do the
        // same for doubles.
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value.getFloat()));
        return number;
    case Variant::Type::Double:
        std::snprintf(number, sizeof number, "%.17g", value.getDouble());
        return number;
    case Variant::Type::Boolean:
        return value.getBool() ? "true" : "false";
    case Variant::Type::String:
        return BattleLogWriter::escape(value.getString());
    case Variant::Type::Vector: {
        std::string out = "[";
        for (const Variant& item : value.getVector())
            out += (out.size() > 1 ? "," : "") + describeValue(item);
        return out + "]";
    }
    case Variant::Type::Map:
        return "{" + describeMap(value.getMap(), false) + "}";
    case Variant::Type::IntKeyMap: {
        std::vector<std::pair<std::int32_t, std::string>> items;
        for (const auto& [key, item] : value.getIntKeyMap())
            items.emplace_back(key, describeValue(item));
        // Sorted as numbers, so 2 comes before 10; the string keys of describeMap sort as text,
        // with "10" before "2".
        std::sort(items.begin(), items.end());
        std::string out = "{";
        for (const auto& [key, text] : items)
            out += (out.size() > 1 ? "," : "") + std::to_string(key) + "=" + text;
        return out + "}";
    }
    }
    return "?";
}

} // namespace

// The writer owns this through a shared pointer and the hooks hold it weakly, so a hook that
// outlives the writer finds either nothing or a null owner.
struct BattleLogWriter::Sink {
    int fd { -1 };
    std::string path;
    BattleLogWriter* owner { nullptr };
    std::uint32_t hostId { 0 };
    bool singlePlay { false };
    std::uint16_t endedWave { 0 };

    ~Sink()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // The whole line in one write: appended at the file's end, and in the
    // file (the kernel's) as soon as the call returns.
    void write(const std::string& line)
    {
        if (fd < 0)
            return;
        // The newline is part of the same buffer, so a line and its end normally go out together.
        // The loop is for a short write, which continues from the first byte not yet written.
        const std::string text = line + "\n";
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero counts as a failure too, or the loop could spin without progress.
            if (n <= 0) {
                std::fprintf(stderr, "[BattleLogWriter] cannot write the battle log %s: %s; the log stops here\n",
                    path.c_str(), std::strerror(errno));
                ::close(fd);
                // Marks the log as stopped: later writes return at once, isOpen turns false, and
                // the destructor does not close the descriptor a second time.
                fd = -1;
                return;
            }
            done += static_cast<std::size_t>(n);
        }
    }
};

BattleLogWriter* BattleLogWriter::create(const std::string& path, BattleRoom* room, BattleCharacter* world)
{
    auto* writer = new BattleLogWriter();
    return engine::autoreleaseIfInitialised(writer, writer->init(path, room, world));
}

// An empty setting means that no log is wanted and gives nullptr without a message.
BattleLogWriter* BattleLogWriter::createFromSetting(BattleRoom* room, BattleCharacter* world)
{
    const std::string path = settings::Settings::get(settings::Setting::BattleLogFile);
    return path.empty() ? nullptr : create(path, room, world);
}

bool BattleLogWriter::init(const std::string& path, BattleRoom* room, BattleCharacter* world)
{
    if (!Node::init() || room == nullptr || world == nullptr || path.empty())
        return false;
    m_room = room;
    m_world = world;
    auto sink = std::make_shared<Sink>();
    sink->path = path;
    // Append mode keeps what earlier battles wrote to the same path, and close-on-exec keeps the
    // descriptor out of programs this process starts.
    sink->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (sink->fd < 0) {
        std::fprintf(stderr, "[BattleLogWriter] cannot open the battle log %s: %s; no log for this battle\n",
            path.c_str(), std::strerror(errno));
        return false;
    }
    sink->owner = this;
    // Host and mode are stored before the first note, because writeNote calls checkRoom; with the
    // defaults left in, a "host is now" note would come ahead of the battle start.
    sink->hostId = room->getHostId();
    sink->singlePlay = room->getToSinglePlay();
    m_sink = std::move(sink);
    writeNote("battle start: avatar " + std::to_string(UserData::getInstance()->getAvatarId()) + " host "
        + (room->getHostFlg() ? "yes" : "no") + " (host " + std::to_string(room->getHostId()) + ") room "
        + escape(room->getRoomName()) + " quest " + std::to_string(room->getQuestId())
        + (room->getQuestName().empty() ? "" : " " + escape(room->getQuestName()))
        + (room->isSinglePlay() ? " single play" : ""));
    listen();
    return true;
}

// Without a sink init did not get as far as opening the log, so there is nothing to end. The hooks
// on the world and the connection stay installed; with the owner cleared they just pass calls on
// to the earlier callbacks.
BattleLogWriter::~BattleLogWriter()
{
    if (!m_sink)
        return;
    writeNote("battle end");
    m_sink->owner = nullptr;
}

bool BattleLogWriter::isOpen() const { return m_sink && m_sink->fd >= 0; }

void BattleLogWriter::listen()
{
    const std::weak_ptr<Sink> weak = m_sink;
    const auto owner = [weak]() -> BattleLogWriter* {
        const std::shared_ptr<Sink> sink = weak.lock();
        return sink ? sink->owner : nullptr;
    };

    // The callback already set is kept and called first, so adding the log does not silence it.
    // The timeline observer below is chained in the same way.
    BattleCharacter::ActionApplied before = m_world->getActionAppliedCallback();
    m_world->setActionAppliedCallback([before, owner](const BattleCharacter::AppliedAction& action) {
        if (before)
            before(action);
        if (BattleLogWriter* writer = owner())
            writer->writeLine(describeAction(action));
    });

    BattleConnect* channel = BattleConnect::getInstance();
    BattleConnect::TimelineObserver earlier = channel->getTimelineObserver();
    channel->setTimelineObserver([earlier, owner](const std::string& eventName, const VariantMap& message) {
        if (earlier)
            earlier(eventName, message);
        if (BattleLogWriter* writer = owner())
            writer->onTimeline(eventName, message);
    });

    // These listeners are children of this node and use this directly, unlike the two hooks above,
    // which are held by objects outside it.
    MyListener* scene = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterScene, 0));
    if (scene != nullptr) {
        addChild(scene);
        scene->setCallBack(name::SceneClear, [this]() { writeState("clear:"); });
        scene->setCallBack(name::SceneGameOver, [this]() { writeState("game over:"); });
        scene->setCallBack(name::ToSinglePlay, [this]() { checkRoom(); });
    }
    MyListener* avatars
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, 0));
    if (avatars != nullptr) {
        addChild(avatars);
        avatars->setCallBack(name::ConnectCandidacyHost, [this]() { checkRoom(); });
    }
}

void BattleLogWriter::onTimeline(const std::string& eventName, const VariantMap& message)
{
    writeLine(describeMessage(eventName, message));
    // A wave's state goes with the host's start of the next wave, after the
    // wave's staging. By then every client has taken the host's state of the
    // wave's end (its sync right after the end of the wave), which settles a
    // hit that one client landed as the wave's enemies fell and another did
    // not, and after which the wave's hits still to land land nowhere, so
    // the state is every client's alike. The last wave's state is
    // the clear's (or the game over's), when every hit has landed. Only the
    // first start of a wave counts: the host repeats it for a late member.
    if (eventName != name::ConnectStartWave)
        return;
    // With "3" the wave that ended is 2: its state is written and endedWave becomes 2, so a
    // repeated "3" stops at 2 <= 2. "1" has no wave before it, and "", "03" or "3x" differ from
    // their number written back.
    const std::string wave = ServerResponse::getString(message, "_1", "");
    const long started = std::strtol(wave.c_str(), nullptr, 10);
    // Only a plain decimal, as the section controller takes it.
    if (wave != std::to_string(started) || started < 2 || started > 0xFFFF || started - 1 <= m_sink->endedWave)
        return;
    m_sink->endedWave = static_cast<std::uint16_t>(started - 1);
    writeState("wave " + std::to_string(started - 1) + " end:");
}

// Writes to the sink directly, since writeNote and writeLine call this method and would recurse.
// The new value is stored with each note, so a change is noted once. Single play is noted just
// when it begins.
void BattleLogWriter::checkRoom()
{
    if (!m_sink || !m_room)
        return;
    // Both notes first, so that they come before the line that follows them.
    if (m_room->getToSinglePlay() && !m_sink->singlePlay) {
        m_sink->singlePlay = true;
        m_sink->write("# single play from here");
    }
    if (m_room->getHostId() != m_sink->hostId) {
        m_sink->hostId = m_room->getHostId();
        m_sink->write("# host is now " + std::to_string(m_sink->hostId));
    }
}

void BattleLogWriter::writeNote(const std::string& text)
{
    checkRoom();
    if (m_sink)
        m_sink->write("# " + text);
}

void BattleLogWriter::writeLine(const std::string& line)
{
    checkRoom();
    if (m_sink)
        m_sink->write(line);
}

// Gives two lines, for example "wave 2 end: a7 hp=120 up e3 hp=0 down" and then "# wave 2 end: a7
// sp=40".
void BattleLogWriter::writeState(const std::string& head)
{
    writeLine(head + " " + describeState(*m_world));
    // SP fills up with each client's own clock: a note, never compared.
    std::string sp;
    for (const auto& [id, avatar] : m_world->getAvatarManager()->getAll())
        sp += " a" + std::to_string(id) + " sp=" + std::to_string(avatar->getNowSp());
    writeNote(head + sp);
}

// The time key has a fixed place after the event name, with ~ when the message has none: "message
// start 12 _1=3" for an event "start" at 12.
std::string BattleLogWriter::describeMessage(const std::string& eventName, const VariantMap& message)
{
    const auto key = message.find(BattleConnect::TimeKey);
    const std::string timeKey = key != message.end() ? describeValue(key->second) : "~";
    const std::string fields = describeMap(message, true);
    return "message " + escape(eventName) + " " + timeKey + (fields.empty() ? "" : " " + fields);
}

// For themselves 1, subject 7, action 3, seed 99 and hits 5 and 0 the line is "action
// 1/7:3:99:5,0". Hits keep their order, and without hits the line ends in the colon.
std::string BattleLogWriter::describeAction(const BattleCharacter::AppliedAction& action)
{
    std::string text = "action " + std::to_string(action.themselves) + "/" + std::to_string(action.subjectId) + ":"
        + std::to_string(action.action) + ":" + std::to_string(action.seed) + ":";
    for (std::size_t i = 0; i < action.hits.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(action.hits[i]);
    return text;
}

// Up or down comes from the world's alive check, not from the HP printed beside it, so a line can
// show where the two differ. The letters a and e keep an avatar and an enemy with the same id
// apart.
std::string BattleLogWriter::describeState(const BattleCharacter& world)
{
    std::string out;
    const auto add = [&out](char side, std::uint32_t id, std::uint32_t hp, bool fallen) {
        out += (out.empty() ? "" : " ") + std::string(1, side) + std::to_string(id) + " hp=" + std::to_string(hp)
            + (fallen ? " down" : " up");
    };
    for (const auto& [id, avatar] : world.getAvatarManager()->getAll())
        add('a', id, avatar->getNowHp(), world.getCheckAliveAvatar(id) == nullptr);
    for (const auto& [id, enemy] : world.getEnemyManager()->getBattleEnemy())
        add('e', id, enemy->getNowHp(), world.getCheckAliveEnemy(id) == nullptr);
    return out;
}

// Percent-encodes blanks, control and non-ASCII bytes and the characters the log uses as marks, so
// a value cannot break a line or pass for a separator: "a b=1" becomes "a%20b%3D1". The percent
// sign is encoded too, which keeps the text reversible.
std::string BattleLogWriter::escape(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Taken as unsigned because char may be signed: a byte such as 0xC3 would then be negative
        // and give a wrong index into the digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || std::strchr("%=,{}[]~#", c) != nullptr) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}
