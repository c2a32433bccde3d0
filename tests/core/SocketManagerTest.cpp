/*
 * Checks the registry that SocketManager keeps of sockets by namespace: look-ups that create,
 * removal by pointer or by namespace, and the two mass closings with their true or false answers.
 * The registry is a singleton, so the fixture deletes it before and after each test to start from
 * an empty one. No socket is connected here, so the answers depend on the registered entries
 * alone.
 */
#include "core/SocketManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

namespace {

using NS = SocketNameSpace;

class SocketManagerTest : public testing::Test {
protected:
    void SetUp() override { SocketManager::delInstance(); }
    void TearDown() override
    {
        // The registry goes first, so that sockets it leaves to the pool are released by the
        // clear, before the Director is deleted.
        SocketManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
    }
    static SocketManager* sockets() { return SocketManager::getInstance(); }
};

TEST_F(SocketManagerTest, AnEmptyRegistryAnswersFalse)
{
    EXPECT_FALSE(sockets()->disconnectExceptBattleWait());
    EXPECT_FALSE(sockets()->allDisconnect());
}

TEST_F(SocketManagerTest, TheBackgroundKeepsOnlyTheKeptNamespaces)
{
    sockets()->getSocket(NS::Lobby);
    sockets()->getSocket(NS::BattleWait);
    sockets()->addDisconnectExceptNS(NS::BattleWait);
    // This namespace has no socket; keeping it is accepted and changes neither the closing nor its
    // answer.
    sockets()->addDisconnectExceptNS(NS::BattlePlayerCheck);
    EXPECT_TRUE(sockets()->disconnectExceptBattleWait());
    EXPECT_FALSE(sockets()->isExistsSocket(NS::Lobby));
    EXPECT_TRUE(sockets()->isExistsSocket(NS::BattleWait));
    // Nothing left to close still answers true: a socket was registered.
    EXPECT_TRUE(sockets()->disconnectExceptBattleWait());
    // With the exceptions gone the next call closes BattleWait too and answers true for it; the
    // call after that finds an empty registry and answers false.
    sockets()->clearDisconnectExceptNS();
    EXPECT_TRUE(sockets()->disconnectExceptBattleWait());
    EXPECT_FALSE(sockets()->isExistsSocket(NS::BattleWait));
    EXPECT_FALSE(sockets()->disconnectExceptBattleWait());
}

TEST_F(SocketManagerTest, ALookupRegistersASocketOfThatNamespace)
{
    EXPECT_FALSE(sockets()->isExistsSocket(NS::ChatGuild));
    Socket* socket = sockets()->getSocket(NS::ChatGuild);
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->getConnectNameSpace(), NS::ChatGuild);
    EXPECT_TRUE(sockets()->isExistsSocket(NS::ChatGuild));
    // A repeated look-up must give the same socket, not replace the entry.
    EXPECT_EQ(sockets()->getSocket(NS::ChatGuild), socket);
}

TEST_F(SocketManagerTest, DestructSocketErasesOnlyItsEntry)
{
    Socket* lobby = sockets()->getSocket(NS::Lobby);
    sockets()->getSocket(NS::Guild);
    // Null and an unregistered namespace are both ignored, and removal by namespace must not
    // create the entry it looks for, as getSocket() would.
    sockets()->destructSocket(nullptr);
    sockets()->destructSocket(NS::ChatInvite);
    EXPECT_FALSE(sockets()->isExistsSocket(NS::ChatInvite));
    sockets()->destructSocket(lobby);
    EXPECT_FALSE(sockets()->isExistsSocket(NS::Lobby));
    EXPECT_TRUE(sockets()->isExistsSocket(NS::Guild));
    sockets()->destructSocket(NS::Guild);
    EXPECT_FALSE(sockets()->allDisconnect());
}

TEST_F(SocketManagerTest, AllDisconnectEmptiesTheRegistry)
{
    sockets()->getSocket(NS::Lobby);
    sockets()->getSocket(NS::BattleMain);
    // The exceptions bind disconnectExceptBattleWait() only: allDisconnect() removes this socket
    // all the same.
    sockets()->addDisconnectExceptNS(NS::BattleMain);
    EXPECT_TRUE(sockets()->allDisconnect());
    EXPECT_FALSE(sockets()->isExistsSocket(NS::BattleMain));
}

TEST_F(SocketManagerTest, NamespacePaths)
{
    // A path's index is the enumerator's number, so a namespace inserted in the middle shifts all
    // later ones and must be matched here.
    const char* paths[] { "", "lobby", "guild", "battleWait", "battleDownload", "battleMain", "battlePlayerCheck",
        "chatBattle", "chatFriend", "chatGuild", "chatPartner", "chatLobby", "guardianBattleReady",
        "guardianBattleMain", "chatGuardianBattle", "chatOfficial", "chatBattleWait", "chatInvite" };
    for (int value = 0; value <= 17; ++value)
        EXPECT_EQ(Socket::getNameSpaceName(static_cast<NS>(value)), paths[value]) << value;
    // Numbers past the last namespace give the same empty path as number 0.
    EXPECT_EQ(Socket::getNameSpaceName(static_cast<NS>(18)), "");
    EXPECT_EQ(Socket::getNameSpaceName(static_cast<NS>(255)), "");
}

} // namespace
