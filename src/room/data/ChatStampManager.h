#pragma once

// The chat-stamp store: the owned stamps ("user_chat_stamp"), the presets
// ("user_chat_stamp_preset", read only by the favourites editor), the
// favourite pages ("user_favorite_chat_stamp") and the bookkeeping row of
// their update dates ("user_chat_stamp_manage", created here when missing
// with both dates "00000000000000"). The server's data goes into the tables
// and the maps in memory are reloaded from them; every value is bound, never
// put into SQL text. A missing stamp table reads as empty.
//
// Stamps are keyed by their whole ids (not one byte of them), so ids and
// sort ids of 256 and more keep their own entries and a look-up never
// answers for another stamp; stamps with one sort id keep both, ordered by
// id. Pages and slots count from 1.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "room/data/ChatStamp.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ChatStampManager {
public:
    static constexpr const char* kManageTable = "user_chat_stamp_manage";
    static constexpr const char* kInitialUpdateDate = "00000000000000";

    using SlotMap = std::map<std::uint8_t, engine::RefPtr<ChatStampFavorite>>;
    using FavoriteMap = std::map<std::uint8_t, SlotMap>;

    // The favourite-stamp screen's working copy; it never writes the
    // database: its change set goes to the server, whose answer comes back
    // through updateFavoriteData.
    class FavoriteEditManager final : public engine::Ref {
    public:
        static FavoriteEditManager* create();
        bool init();

        bool getUpdate() const { return m_update; }
        bool isSetStamp(std::uint8_t page, std::uint8_t slot) const;
        SlotMap getNowPageStamps(std::uint8_t page) const;
        // Places a new favourite made from the owned stamp of the same id
        // (nothing for a null stamp or one no longer owned).
        void addStamp(std::uint8_t page, std::uint8_t slot, ChatStamp* stamp);
        void removeStamp(std::uint8_t page, std::uint8_t slot, bool dropId);
        // Swaps two set places; with an empty side nothing moves (the update
        // flag is set all the same).
        void replaceStamp(std::uint8_t fromPage, std::uint8_t fromSlot, std::uint8_t toPage, std::uint8_t toSlot);
        void resetBefore();
        // Page 1 from the presets the player owns, slot by slot.
        void resetPreset();

        bool isInsertStamp(std::uint32_t id) const;
        void addInsertStamps(std::uint32_t id);
        void removeInsertStamps(std::uint32_t id);
        std::uint8_t getInsertStampNum() const { return static_cast<std::uint8_t>(m_insertIds.size()); }
        void updateInsertStamps();
        // {"update_favorite_data": {page: {slot: id}}, "delete_favorite_data":
        // ...} of pages 2 and up, all as decimal text.
        VariantMap getUpdateData() const;

        const FavoriteMap& getNow() const { return m_now; }

    private:
        FavoriteEditManager() = default;

        FavoriteMap m_before;
        FavoriteMap m_now;
        std::map<std::pair<std::uint32_t, std::uint32_t>, engine::RefPtr<ChatStampPreset>> m_presets;
        std::vector<std::uint32_t> m_insertIds;
        bool m_update { false };
    };

    static ChatStampManager* getInstance();
    static void delInstance();

    virtual bool init();

    ChatStamp* getUserChatStampFromId(std::uint32_t id) const;
    bool existsUserChatStampFromId(std::uint32_t id) const { return getUserChatStampFromId(id) != nullptr; }
    std::size_t getUserChatStampNum() const { return m_byId.size(); }
    // The n-th owned stamp (from 0) by sort id; null past the end.
    ChatStamp* getUserChatStampFromSort(std::size_t n) const;

    SlotMap getFavoritePageStamps(std::uint8_t page) const;
    ChatStampFavorite* getFavoriteSlotStamp(std::uint8_t page, std::uint8_t slot) const;
    // Pages ascending, slots ascending within a page.
    std::vector<ChatStampFavorite*> getFavoriteStampVector() const;
    virtual FavoriteMap getFavoriteStamp() const { return m_favorites; }

    // Each entry (its key unused) with a non-zero "chat_stamp_id" becomes a
    // row; a full replacement deletes the old rows first, in the same
    // transaction. The maps are reloaded from the table after every
    // successful write, an emptying one included.
    bool updateData(const VariantMap& stamps, bool incremental);
    bool updatePresetData(const VariantMap& presets, bool incremental);
    bool updateFavoriteData(const VariantMap& favorites);

    // {"preset_data_update", "user_chat_stamp_update"}.
    VariantMap getManageData();
    bool setUserStampUpdateDate(const std::string& date);
    bool setPresetStampUpdateDate(const std::string& date);
    FavoriteEditManager* createEditManager() const { return FavoriteEditManager::create(); }

    // Creates user_chat_stamp_manage with its row when it is missing; true
    // when the table exists afterwards (false without a database).
    static bool createNoExistsManageData();

    void recreateUserChatStamp();
    void recreateFavoriteStamp();

    ChatStampManager(const ChatStampManager&) = delete;
    ChatStampManager& operator=(const ChatStampManager&) = delete;
    virtual ~ChatStampManager() = default;

private:
    ChatStampManager() = default;
    bool setManageDate(const char* column, const std::string& date);

    // (sort id, stamp id) in ascending order.
    std::map<std::pair<std::uint32_t, std::uint32_t>, engine::RefPtr<ChatStamp>> m_bySort;
    std::map<std::uint32_t, engine::RefPtr<ChatStamp>> m_byId;
    FavoriteMap m_favorites;
};
