#pragma once

// What the make-room and search-room mix-ins share: the post through the
// single request client (the login mix-ins' road, whose completion reaches a
// mix-in only while it lives), and the room of a success answer, held until
// the mix-in goes.
//
// A success answer without a room ("room_data" missing, no map, or naming no
// room) is refused with kCodeNoRoom: a waiting room opened for it would talk
// to a room that does not exist. Its resource list is then not registered.
//
// Threads: main thread only.

#include "battle/engine/BattleRoom.h"
#include "core/AnswerFieldRegistry.h"
#include "core/Connect.h"
#include "core/Variant.h"
#include "data/DataAnswerFields.h"

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QuestMatchingRoomRequest {
public:
    // The request could not be sent, or its success answer carried no room.
    static constexpr std::int16_t kCodeNotSent = -1;
    static constexpr std::int16_t kCodeNoRoom = -1;
    // The room's files to fetch; the answer is the whole list.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty()
    };

    QuestMatchingRoomRequest() = default;
    QuestMatchingRoomRequest(const QuestMatchingRoomRequest&) = delete;
    QuestMatchingRoomRequest& operator=(const QuestMatchingRoomRequest&) = delete;
    virtual ~QuestMatchingRoomRequest();

    // Null until a success answer brought one.
    BattleRoom* getRoom() const { return m_room.get(); }

protected:
    // False, with nothing sent, when the client refuses the request.
    static bool post(const std::string& path, const VariantMap& params, Connect::Callback callback);
    // The answer read through the common reaction: true when it was a
    // success with a room, which is kept and whose resource list is
    // registered. A refused code, or a success without a room
    // (kCodeNoRoom), goes to onError; a code the common reaction handled
    // goes nowhere.
    bool receiveRoom(Connect* client, const std::function<void(std::int16_t)>& onError);

private:
    engine::RefPtr<BattleRoom> m_room;
};
