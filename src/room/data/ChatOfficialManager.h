#pragma once

// The official chats of the login chat download, the one chosen in the
// full-screen chat, the marks of details already shown ("COFDDa.plist") and
// the day's image-post count ("COIPDa.plist", ChatOfficialImgPostBase).
//
// The list is the entries in the order of their keys "0" .. "n-1"; an entry
// under any other key (not a decimal index, out of range, or a repeated
// index) follows them in key order, and an entry that is no map is dropped,
// so the list never holds an empty place.
//
// The day of the post count is the Japan date of the server clock, on both
// sides: the stored time is the server's, so a device clock set off cannot
// restart the count.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "room/data/ChatOfficialBase.h"

#include "engine/Node.h"

#include <cstdint>
#include <vector>

class ChatOfficialImgPostBase final : public engine::Node {
public:
    static constexpr const char* kFile = "COIPDa.plist";

    ENGINE_CREATE_FUNC(ChatOfficialImgPostBase)

    // Reads the day's count, keeps it and answers it.
    std::uint8_t getImgPostCnt();
    // The stored count when it was written on today's Japan date, else 0.
    static std::uint8_t readImgPostData();
    // One post more, stamped with the server time now.
    void writeImgPostData();

private:
    ChatOfficialImgPostBase() = default;
    const char* getDumpKind() const override { return "ChatOfficialImgPostBase"; }

    std::uint8_t m_imgPostCnt { 0 };
};

class ChatOfficialManager final : public engine::Node {
public:
    static constexpr const char* kFirstDetailFile = "COFDDa.plist";

    static ChatOfficialManager* getInstance();
    static void delInstance();

    // Replaces the list; drops the post state (a new one is made) and the choice.
    void setList(const VariantMap& list);
    std::vector<ChatOfficialBase*> getChatOfficialData() const { return m_list; }
    ChatOfficialImgPostBase* getChatOfficialImgPostData() const { return m_imgPost; }
    std::uint32_t getChatOfficialId() const { return m_chatOfficialId; }
    void setChatOfficialId(std::uint32_t id) { m_chatOfficialId = id; }
    // The chosen official chat, or null.
    ChatOfficialBase* getNameFromChatOfficialData() const;

    static std::uint8_t readFirstDetailData(std::uint32_t id);
    static void writeFirstDetailData(std::uint32_t id);

private:
    ChatOfficialManager() = default;
    const char* getDumpKind() const override { return "ChatOfficialManager"; }

    std::vector<ChatOfficialBase*> m_list;
    ChatOfficialImgPostBase* m_imgPost { nullptr };
    std::uint32_t m_chatOfficialId { 0 };
};
