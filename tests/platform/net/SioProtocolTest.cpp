/*
 * Checks the text handling of the Socket.IO client without opening a socket: fixed strings go into
 * the functions of net::detail::sio and the results are compared exactly. The reading side covers
 * addresses, the opening JSON, packets and event payloads, and malformed input must give an empty
 * result. The writing side covers the handshake target, the Host header and outgoing packets.
 * parsePacket takes text without the leading Engine.IO digit 4, while the encode functions put it
 * in front. The tests share no state, so their order does not matter.
 */
#include "net/detail/SioProtocol.h"

#include <gtest/gtest.h>

namespace sio = net::detail::sio;

namespace {

TEST(SioProtocol, AddressAsTheGameBuildsIt)
{
    auto address = sio::parseAddress("rt.example:4001/lobby");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "rt.example");
    EXPECT_EQ(address->port, "4001");
    EXPECT_EQ(address->nsp, "/lobby");
    EXPECT_EQ(address->query, "");
    EXPECT_FALSE(address->tls);
    // The namespace is absent from the HTTP target; it travels later, in the connect packet.
    EXPECT_EQ(sio::handshakeTarget(*address), "/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(sio::hostHeader(*address), "rt.example:4001");
}

TEST(SioProtocol, AddressForms)
{
    // The brackets are stripped from the host and put back for the Host header. The namespace
    // loses its trailing slash, and the query loses its question mark because it is appended to
    // the fixed parameters with an ampersand.
    auto a = sio::parseAddress("wss://[::1]:8443/chatLobby/?room=3");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->host, "::1");
    EXPECT_EQ(a->port, "8443");
    EXPECT_EQ(a->nsp, "/chatLobby");
    EXPECT_EQ(a->query, "room=3");
    EXPECT_TRUE(a->tls);
    EXPECT_EQ(sio::handshakeTarget(*a), "/socket.io/?EIO=4&transport=websocket&room=3");
    EXPECT_EQ(sio::hostHeader(*a), "[::1]:8443");

    auto b = sio::parseAddress("host");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->port, "80");
    EXPECT_EQ(b->nsp, "/");

    auto c = sio::parseAddress("https://host/");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->port, "443");
    EXPECT_EQ(c->nsp, "/");
    EXPECT_TRUE(c->tls);

    auto d = sio::parseAddress("ws://host:1/x");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->tls);

    std::string error;
    EXPECT_FALSE(sio::parseAddress("host:/lobby", &error));
    EXPECT_EQ(error, "bad port");
    // 99999 is above 65535, the highest TCP port.
    EXPECT_FALSE(sio::parseAddress("host:99999/lobby"));
    EXPECT_FALSE(sio::parseAddress("host:40a1/lobby"));
    EXPECT_FALSE(sio::parseAddress(":4001/lobby"));
    EXPECT_FALSE(sio::parseAddress("ftp://host/lobby"));
    EXPECT_FALSE(sio::parseAddress("[::1/lobby"));
}

TEST(SioProtocol, OpenPacket)
{
    auto open = sio::parseOpen(R"({"sid":"abc","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->sid, "abc");
    EXPECT_EQ(open->pingInterval, 300);
    EXPECT_EQ(open->pingTimeout, 200);
    EXPECT_FALSE(sio::parseOpen("not json"));
    // Valid JSON is not enough: the opening data must be an object.
    EXPECT_FALSE(sio::parseOpen("[1]"));
}

TEST(SioProtocol, ParsesPackets)
{
    auto connect = sio::parsePacket(R"(0/lobby,{"sid":"x"})");
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->type, sio::PacketType::Connect);
    EXPECT_EQ(connect->nsp, "/lobby");
    EXPECT_EQ(connect->payload, R"({"sid":"x"})");
    EXPECT_FALSE(connect->ackId);

    auto root = sio::parsePacket(R"(2["a",1])");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->nsp, "/");
    EXPECT_EQ(root->payload, R"(["a",1])");

    // Digits between the namespace's comma and the payload are the acknowledgement id, here 15.
    auto ack = sio::parsePacket(R"(2/lobby,15["withAck","x"])");
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->ackId, 15);
    EXPECT_EQ(ack->payload, R"(["withAck","x"])");

    // The packet type is a single digit, so 27 reads as type 2 with acknowledgement id 7.
    auto rootAck = sio::parsePacket(R"(27["e"])");
    ASSERT_TRUE(rootAck);
    EXPECT_EQ(rootAck->ackId, 7);

    auto disconnect = sio::parsePacket("1/lobby,");
    ASSERT_TRUE(disconnect);
    EXPECT_EQ(disconnect->type, sio::PacketType::Disconnect);
    EXPECT_EQ(disconnect->nsp, "/lobby");
    EXPECT_EQ(disconnect->payload, "");

    auto noComma = sio::parsePacket("1/lobby");
    ASSERT_TRUE(noComma);
    EXPECT_EQ(noComma->nsp, "/lobby");

    // A binary packet has its attachment count between the type and a dash: 52- is type 5 with two
    // attachments.
    auto binary = sio::parsePacket(R"(52-/lobby,["b",{"_placeholder":true,"num":0}])");
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary->type, sio::PacketType::BinaryEvent);
    EXPECT_EQ(binary->attachments, 2);
    EXPECT_EQ(binary->nsp, "/lobby");

    auto error = sio::parsePacket(R"(4/nowhere,{"message":"Invalid namespace"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->type, sio::PacketType::ConnectError);
    EXPECT_EQ(sio::connectErrorText(error->payload), "Invalid namespace");

    EXPECT_FALSE(sio::parsePacket(""));
    EXPECT_FALSE(sio::parsePacket("9"));
    EXPECT_FALSE(sio::parsePacket("5x-[]"));
}

TEST(SioProtocol, EncodesPackets)
{
    EXPECT_EQ(sio::encodeConnect("/lobby"), "40/lobby,");
    EXPECT_EQ(sio::encodeConnect("/"), "40");
    EXPECT_EQ(sio::encodeDisconnect("/lobby"), "41/lobby,");
    EXPECT_EQ(sio::encodeDisconnect("/"), "41");
    // The argument goes out as a JSON string even when it holds JSON itself, hence the escaped
    // quotes.
    EXPECT_EQ(sio::encodeEvent("/lobby", "responseInitID", R"({"data":"x","h":"y"})"),
        R"(42/lobby,["responseInitID","{\"data\":\"x\",\"h\":\"y\"}"])");
    EXPECT_EQ(sio::encodeEvent("/", "e", "a\nb"), "42[\"e\",\"a\\nb\"]");
    EXPECT_EQ(sio::encodeAck("/lobby", 15), "43/lobby,15[]");
    // Reads as 4 for an Engine.IO message, 3 for an acknowledgement, 3 for its id, then an empty
    // argument array.
    EXPECT_EQ(sio::encodeAck("/", 3), "433[]");
}

TEST(SioProtocol, EventTextAsTheGameReadsIt)
{
    auto event = sio::eventText(R"(["onSocketInitID","{\"key\":\"k\",\"id\":0,\"max\":1,\"str\":\"{}\"}"])");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "onSocketInitID");
    EXPECT_EQ(event->text, R"({"name":"onSocketInitID","args":["{\"key\":\"k\",\"id\":0,\"max\":1,\"str\":\"{}\"}"]})");

    auto none = sio::eventText(R"(["bare"])");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text, R"({"name":"bare","args":[]})");

    EXPECT_FALSE(sio::eventText("[]"));
    EXPECT_FALSE(sio::eventText("[1]"));
    EXPECT_FALSE(sio::eventText("{}"));
    EXPECT_FALSE(sio::eventText("[\"x\""));

    EXPECT_EQ(sio::eventTextWithString("disconnect", "ping timeout"), R"({"name":"disconnect","args":["ping timeout"]})");
    // A string argument comes back unquoted; another JSON value comes back as its JSON text.
    EXPECT_EQ(sio::firstArgumentText(R"(["message","hi"])"), "hi");
    EXPECT_EQ(sio::firstArgumentText(R"(["message",{"a":1}])"), R"({"a":1})");
    EXPECT_EQ(sio::firstArgumentText(R"(["message"])"), "");
    EXPECT_EQ(sio::connectErrorText(""), "connect error");
    EXPECT_EQ(sio::connectErrorText(R"("text")"), "text");
}

} // namespace
