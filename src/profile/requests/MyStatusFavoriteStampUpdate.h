#pragma once

// The favourite stamps' save ("status/update_favorite_chat_stamp.php"): the
// edit's changed and emptied slots of pages 2 and later, both maps always
// sent; on success the answer's "favorite_chat_stamp" replaces the stored
// favourites (an answer without that map keeps them).
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "room/data/ChatAnswerFields.h"
#include "room/data/ChatStampManager.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;

class MyStatusFavoriteStampUpdate {
public:
    static constexpr const char* kPath = "status/update_favorite_chat_stamp.php";
    // Without the map the stored favourites stay: an empty write would lose
    // them all.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { ChatAnswerFields::kFavoriteStamps };

    MyStatusFavoriteStampUpdate() = default;
    MyStatusFavoriteStampUpdate(const MyStatusFavoriteStampUpdate&) = delete;
    MyStatusFavoriteStampUpdate& operator=(const MyStatusFavoriteStampUpdate&) = delete;
    virtual ~MyStatusFavoriteStampUpdate() { *m_self = nullptr; }

    virtual void onErrorFavoriteStampUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedFavoriteStampUpdate() = 0;

    void startFavoriteStampUpdate(const ChatStampManager::FavoriteEditManager& edit);
    void callbackFavoriteStampUpdate(Connect* client);

private:
    std::shared_ptr<MyStatusFavoriteStampUpdate*> m_self { std::make_shared<MyStatusFavoriteStampUpdate*>(this) };
};
