/*
 * Runs several game clients inside one test process and drives them together from the matching
 * room into a battle. Each Device holds its own screens and is made the current client by run(),
 * which swaps in its HTTP client and user ids; code that touches a client's singletons has to go
 * through it. Control passes from DeviceReady, which stores the match and creates the
 * DeviceDownload on the same socket, to the download's main model, and from there to a
 * DeviceController. The order is fixed: startMatching(), the download's startDownload(), then
 * openBattle(). The fixture wraps these steps for all devices and pumps frames until each one is
 * reached.
 */
#pragma once

// Guardian battles of several players against the stand-in server: each
// player a device of its own (its director and scenes, its UserData while it
// runs, its own sockets on guardianBattleReady and guardianBattleMain), from
// the matching room through the start download into the battle and its
// result. The real-time host's events and the API's answers reach a device
// on its own frames.

#include "../../battle/engine/BattleServerFixture.h"

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadController.h"
#include "guardian_battle/net/GuardianBattleDownloadModel.h"
#include "guardian_battle/net/GuardianBattleMainController.h"
#include "guardian_battle/net/GuardianBattleReadyBase.h"
#include "guardian_battle/net/GuardianBattleReadyModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"

#include "core/ServerResponse.h"
#include "core/SocketManager.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"
#include "support/AccountSocket.h"
#include "support/ClientDirector.h"
#include "support/ConnectServerFixture.h"
#include "support/FixtureCodes.h"
#include "support/MainLoopPump.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gbnet {

// A device's own socket of a namespace in place of the registry's.
template <class Link>
class DeviceSocket final : public Link {
public:
    // The socket is created for the namespace the link itself names, under this player's ids.
    // init() is tried only when there is a socket.
    static DeviceSocket* create(std::uint32_t ownId, std::uint32_t avatarId)
    {
        auto* link = new DeviceSocket();
        link->m_socket = support::AccountSocket::create(link->getNameSpace(), ownId, avatarId);
        return engine::autoreleaseIfInitialised(link, link->m_socket && link->init());
    }
    // cut() keeps m_socket set, so after a cut the destructor calls disconnect() on the same
    // socket once more.
    ~DeviceSocket() override
    {
        if (m_socket)
            m_socket->disconnect();
    }
    // The device's connection is cut (its process ends): the server hears it close.
    void cut()
    {
        if (m_socket)
            m_socket->disconnect();
    }

protected:
    // The flag is ignored because the socket exists from creation on. Answering with the member
    // keeps two devices on one namespace from sharing a connection.
    Socket* findSocket(bool /*create*/) override { return m_socket.get(); }
    // Left empty because the link owns its socket: the destructor disconnects it and the reference
    // releases it.
    void destroySocket() override { }

private:
    engine::RefPtr<support::AccountSocket> m_socket;
};

using DeviceReadySocket = DeviceSocket<GuardianBattleSocket>;
using DeviceMainSocket = DeviceSocket<GuardianBattleMainSocket>;

// DeviceReady needs only a reference to its device here. The functions that use the device's
// members are defined below, after the class is complete.
class Device;

// The matching room of one device. It supplies the player's socket and entry, and receives the
// match through openDownload(), where it hands over to the download.
class DeviceReady final : public GuardianBattleReadyBase {
public:
    explicit DeviceReady(Device& device)
        : m_device(device)
    {
    }
    void onSocketRoomNotFind(Socket*, const VariantMap&) override { ++notFound; }

    // Empty until openDownload() is called, so tests can also read it to see whether the match
    // came.
    std::optional<GuardianBattleDownloadRoomMatchData> match;
    int notFound { 0 };

protected:
    GuardianBattleSocket* createSocket() override;
    std::optional<MatchingEntry> matchingEntry() const override;
    void openDownload(const GuardianBattleDownloadRoomMatchData& data) override;

private:
    // The device owns this object through a unique_ptr and so outlives it.
    Device& m_device;
};

// The start download screen's part: no resources to fetch, so the data in
// is the download done; the screen's end comes with it.
class DeviceDownload final : public GuardianBattleDownloadController {
public:
    void onLoadedBattleData() override
    {
        // Counted first, so a test can tell refused start data, where this stays 0, from data that
        // was loaded.
        ++loaded;
        preload();
        endScreen();
    }
    void onChangePlayerToCpu(std::int8_t entryId) override { cpu.push_back(entryId); }
    void onErrorUpdate(std::int16_t code) override
    {
        // Recorded before the base class acts on it, so tests can wait for the list to fill.
        errors.push_back(code);
        GuardianBattleDownloadController::onErrorUpdate(code);
    }
    int loaded { 0 };
    std::vector<std::int8_t> cpu;
    std::vector<std::int16_t> errors;
};

class DeviceController final : public GuardianBattleMainController {
public:
    // The ids are stored before init(), so createSocket() finds them whenever the base class asks
    // for the socket.
    static DeviceController* create(GuardianBattleMainModel* model, engine::Node* parent, std::uint32_t ownId, std::uint32_t avatarId)
    {
        auto* controller = new DeviceController();
        controller->m_ownId = ownId;
        controller->m_avatarId = avatarId;
        return engine::autoreleaseIfInitialised(controller, controller->init(model, nullptr, parent));
    }
    // The cast holds because createSocket() below makes no other type. Without a socket the result
    // is null.
    DeviceMainSocket* deviceSocket() const { return static_cast<DeviceMainSocket*>(getSocket()); }

protected:
    GuardianBattleMainSocket* createSocket() override { return DeviceMainSocket::create(m_ownId, m_avatarId); }

private:
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
};

// One player's phone.
class Device {
public:
    // The two functions passed to m_device bracket the device's work: the first puts this phone's
    // Connect in place and keeps the one it found, the second puts that one back and keeps this
    // phone's for the next time. The ids are set on every entry, since all devices share one
    // UserData.
    Device(std::uint32_t ownId, std::uint32_t avatarId)
        : ownId(ownId)
        , avatarId(avatarId)
        , m_device(
              [this, ownId, avatarId] {
                  // The phone's own HTTP client: one request at a time each.
                  m_otherConnect = Connect::exchangeInstance(m_connect);
                  UserData::getInstance()->setOwnId(ownId);
                  UserData::getInstance()->setAvatarId(avatarId);
              },
              [this] { m_connect = Connect::exchangeInstance(m_otherConnect); })
    {
        // The first scene is started inside run(), so it lands in this device's own director and
        // its stack begins at depth 1.
        run([&] {
            engine::Scene* scene = engine::Scene::create();
            layer = engine::Layer::create();
            scene->addChild(layer.get());
            engine::Director::getInstance()->runWithScene(scene);
        });
    }
    ~Device()
    {
        // Torn down as the current client, from the battle back to the matching room. The download
        // works on the socket of ready, so it goes first. Connect::delInstance() then removes this
        // phone's HTTP client, not that of another device.
        run([&] {
            controller = nullptr;
            download.reset();
            ready.reset();
            layer = nullptr;
            Connect::delInstance();
        });
    }
    // m_device holds functions that captured this, so a copy would act on the original.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void run(const std::function<void()>& work) { m_device.run(work); }
    void startMatching()
    {
        // ready is set before init(), so a callback during init() already finds it. The ASSERT
        // leaves the lambda only; startMatching() itself returns normally.
        run([&] {
            ready = std::make_unique<DeviceReady>(*this);
            ASSERT_TRUE(ready->init(layer.get()));
        });
    }
    // The battle screen: the model in its tree, the controller entering the room.
    void openBattle()
    {
        // Needs a download, because the battle's model belongs to it. connect() comes last, when
        // the model and the controller are both in the tree.
        run([&] {
            GuardianBattleMainModel* model = download->getMainModel();
            layer->addChild(model);
            controller = DeviceController::create(model, layer.get(), ownId, avatarId);
            layer->addChild(controller.get());
            controller->connect();
        });
    }
    // Null until the match created the download.
    GuardianBattleMainModel* model() const { return download ? download->getMainModel() : nullptr; }
    std::size_t sceneDepth() const { return m_device.director()->getSceneStackDepth(); }

    const std::uint32_t ownId;
    const std::uint32_t avatarId;
    engine::RefPtr<engine::Layer> layer;
    std::unique_ptr<DeviceReady> ready;
    std::unique_ptr<DeviceDownload> download;
    engine::RefPtr<DeviceController> controller;

private:
    // Null until the first run; the Connect that is current when a run ends is kept here.
    Connect* m_connect { nullptr };
    Connect* m_otherConnect { nullptr };
    // Declared after the two pointers its functions write, so they are initialised before it and
    // outlive it.
    support::ClientDirector m_device;
};

inline GuardianBattleSocket* DeviceReady::createSocket() { return DeviceReadySocket::create(m_device.ownId, m_device.avatarId); }

inline std::optional<GuardianBattleReadyBase::MatchingEntry> DeviceReady::matchingEntry() const
{
    // Every player enters with the same values except the name, which carries the own id, such as
    // player3001.
    return MatchingEntry { 3, 101, 1, "player" + std::to_string(m_device.ownId) };
}

inline void DeviceReady::openDownload(const GuardianBattleDownloadRoomMatchData& data)
{
    match = data;
    m_device.download = std::make_unique<DeviceDownload>();
    // The download goes on listening on the ready socket, so ready must be kept for as long as the
    // download is.
    EXPECT_TRUE(m_device.download->init(getReadySocket(), data));
}

class GuardianBattleRoomServerTest : public battletest::BattleServerFixture {
protected:
    void SetUp() override
    {
        BattleServerFixture::SetUp();
        using settings::Setting;
        // Kept so that TearDown can put it back; the setting outlives the single test.
        m_savedWritable = settings::Settings::get(Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("gbnet");
        ASSERT_TRUE(settings::Settings::set(Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        Database* database = Database::createInstance(3001);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table simple_table (file_name text primary key, data text)"));
        support::loadFixtureCodes();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", 1 }, { "DEF_ATTR_WATER", 2 },
            { "DEF_ATTR_WOOD", 3 }, { "DEF_ATTR_SHINE", 4 }, { "DEF_ATTR_DARK", 5 } });
        // Takes the place of the battle scene: it counts the call under the model's address and
        // returns no scene. The tests open the battle themselves through openBattle().
        GuardianBattleDownloadController::setBattleSceneBuilder([this](GuardianBattleMainModel* model) -> engine::Scene* {
            ++m_battleOpened[model];
            return nullptr;
        });
    }

    void TearDown() override
    {
        BattleServerFixture::TearDown();
        // The builder captured this fixture, so it must not stay registered after the test.
        GuardianBattleDownloadController::setBattleSceneBuilder(nullptr);
        DefineUtil::delInstance();
        Database::delInstance();
        FileAsync::delInstance();
        // The former directory is set again before the temporary one is removed.
        settings::Settings::set(settings::Setting::WritableDir, m_savedWritable);
        m_dir.reset();
    }

    void releaseClients() override { devices.clear(); }

    // Returns false when the limit passes first, so the caller has to check it.
    bool run(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        return support::pumpUntil(done, limit);
    }

    // Every one of the players has reached the step.
    bool allReach(const std::vector<Device*>& players, GuardianBattleMainModel::MainProcId step,
        std::chrono::seconds limit = std::chrono::seconds(20))
    {
        // Steps are compared by order, so a player who has already passed the step counts as
        // having reached it. Every player needs a model, which exists from the match on.
        return run([&] {
            for (Device* d : players)
                if (d->model()->getProcNow() < step)
                    return false;
            return true;
        }, limit);
    }

    Device& addDevice()
    {
        // The first device gets 3001 and 4001. The number follows the current size of the list, so
        // devices are added before any is removed: after dropping one of four, the next would be
        // 3004 a second time.
        const auto n = static_cast<std::uint32_t>(devices.size() + 1);
        devices.push_back(std::make_unique<Device>(3000 + n, 4000 + n));
        return *devices.back();
    }

    // Players who join one after another, so that the first is the room's host.
    void matchRoom(std::size_t count)
    {
        // Each player must see its own id in its own room data before the next one starts; this
        // fixes the slots in the order of joining.
        for (std::size_t n = 0; n < count; ++n) {
            Device& device = addDevice();
            device.startMatching();
            ASSERT_TRUE(run([&] {
                for (const auto& [slot, entry] : device.ready->getReadyModel()->getEntries())
                    if (entry.ownId == static_cast<std::int32_t>(device.ownId))
                        return true;
                return false;
            })) << "player " << n << " is in the room";
        }
        // A device has a download only once openDownload() was called, so this waits for the match
        // itself and not merely for a full room.
        ASSERT_TRUE(run([&] {
            for (const auto& device : devices)
                if (!device->download)
                    return false;
            return true;
        }, std::chrono::seconds(30))) << "every player is matched";
    }

    // Every player asks for its download; every one opens its battle.
    void downloadAll()
    {
        // All requests leave before the wait begins, because a download ends only when every
        // member has finished; waiting for one player at a time would not get past the first.
        for (const auto& device : devices)
            device->run([&] { device->download->startDownload(); });
        ASSERT_TRUE(run([&] {
            for (const auto& device : devices)
                if (!device->download->isBattleOpened())
                    return false;
            return true;
        })) << "every player opens the battle";
    }

    // A model whose battle never opened gives 0, as the map creates a missing entry with that
    // value.
    int battleOpened(const Device& device) { return m_battleOpened[device.model()]; }

    std::vector<std::unique_ptr<Device>> devices;

private:
    std::map<GuardianBattleMainModel*, int> m_battleOpened;
    std::unique_ptr<support::TempDir> m_dir;
    std::string m_savedWritable;
};

} // namespace gbnet
