// The features' requests whose completion reads the answer from the client
// (the waiting screens' mix-ins: greetings, friend requests, the guild's
// support and stance, the battle rewards, the scout's results, the status
// changes, the option settings, the story download, the matching rooms).
// The first line names the request (its class, and its call where it has
// more than one), the rest is its answer's JSON, sealed and sent over HTTPS
// by the in-process API host (FuzzAnswerHost) to the request as its screen
// starts it, with what the screen hands it. Each is sent twice, as a
// resend gets the first answer again: the holdings checked after each and
// left by the second as the first left them.

#include "FuzzAnswerHost.h"
#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "data/Define.h"
#include "data/UserSetting.h"
#include "friend/requests/FriendGreetConnect.h"
#include "friend/requests/FriendListConnect.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/requests/GuildSupportConnects.h"
#include "guild/requests/GuildUserStanceConnect.h"
#include "partner/requests/PartnerBattleConnects.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "profile/requests/EmphaisConnect.h"
#include "profile/requests/MyStatusAvatarChangeUpdate.h"
#include "profile/requests/MyStatusAvatarNameUpdate.h"
#include "profile/requests/MyStatusAvatarSlotPurchaseUpdate.h"
#include "profile/requests/MyStatusCommentUpdate.h"
#include "profile/requests/MyStatusFavoriteStampUpdate.h"
#include "profile/requests/MyStatusGetVoiceList.h"
#include "profile/requests/MyStatusVoiceUpdate.h"
#include "quest/requests/QuestMatchingMakeRoom.h"
#include "quest/requests/QuestMatchingRoomList.h"
#include "quest/requests/QuestMatchingSearchRoom.h"
#include "room/data/ChatStampManager.h"
#include "shop/requests/UserSettingConnect.h"
#include "story/requests/AdvDownload.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Fixture ids of the stand-in's world: the friend 1002's avatar 2002, a
// support and a reward of the guild, a quest of kind 1.
constexpr std::uint32_t kFriendOwn = 1002;
// Goes together with kFriendOwn: the greeting and the three friend list calls take both ids of the
// same friend, so the two must be changed as a pair.
constexpr std::uint32_t kFriendAvatar = 2002;
// Shared by the story download and the three room requests, which take the kind first or, in the
// search, after the room's id.
constexpr std::uint8_t kQuestKind = 1;
constexpr std::uint32_t kQuestId = 1;
constexpr std::uint32_t kSupportId = 1;
constexpr std::uint32_t kRewardId = 1;
constexpr std::uint8_t kRewardKind = 1;

// Whether the request reached one of its ends.
struct Ended {
    // Set by the success hook and by the error hook alike, since either one ends the wait in send.
    // It is not set back to false, so a request object serves for one send only.
    bool ended { false };
};

// Starts the request and waits until its ended flag is set. Request must therefore derive from
// Ended, and each hook that can end it must set the flag, or the wait has nothing to stop on. Both
// closures hold the request by reference, so it has to outlive the call; started keeps it on its
// stack for that long.
template <class Request> void send(Request& request, const std::function<void(Request&)>& start)
{
    FuzzAnswerHost::send([&] { start(request); }, [&] { return request.ended; }, "the request");
}

// Most mix-ins end in these two hooks.
template <class Mixin, class Code = const std::int16_t&> class FuzzTwoHooks final : public Mixin, public Ended {
public:
    // Code has to be the exact parameter type of the mix-in's hook, as override accepts no other.
    // The default is a reference to a constant; PartnerScoutConnect takes its code by value and so
    // names std::int16_t explicitly.
    void onErrorUpdate(Code) override { ended = true; }
    void onFinishedUpdate() override { ended = true; }
};

// Needs a class of its own because its hooks carry the request's name, which the two-hook template
// cannot override. The map handed to the success hook is ignored: here it only matters that the
// request ended.
class FuzzAdv final : public AdvDownload, public Ended {
public:
    void onErrorAdvDownload(std::int16_t) override { ended = true; }
    void onFinishedAdvDownload(const VariantMap&) override { ended = true; }
};

// Like the other status classes below, it overrides a pair of hooks named after its request, with
// the error code taken by reference.
class FuzzAvatarChange final : public MyStatusAvatarChangeUpdate, public Ended {
public:
    void onErrorAvatarChangeUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedAvatarChangeUpdate() override { ended = true; }
};

class FuzzAvatarName final : public MyStatusAvatarNameUpdate, public Ended {
public:
    void onErrorAvatarNameUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedAvatarNameUpdate() override { ended = true; }
};

class FuzzSlotPurchase final : public MyStatusAvatarSlotPurchaseUpdate, public Ended {
public:
    void onErrorAvatarSlotPurchaseUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedAvatarSlotPurchaseUpdate() override { ended = true; }
};

class FuzzComment final : public MyStatusCommentUpdate, public Ended {
public:
    void onErrorCommentUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedCommentUpdate() override { ended = true; }
};

class FuzzFavoriteStamps final : public MyStatusFavoriteStampUpdate, public Ended {
public:
    void onErrorFavoriteStampUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedFavoriteStampUpdate() override { ended = true; }
};

class FuzzVoiceList final : public MyStatusGetVoiceList, public Ended {
public:
    void onErrorGetVoiceList(const std::int16_t&) override { ended = true; }
    void onFinishedGetVoiceList() override { ended = true; }
};

class FuzzVoice final : public MyStatusVoiceUpdate, public Ended {
public:
    void onErrorVoiceUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedVoiceUpdate() override { ended = true; }
};

// The three room classes take the error code by value, unlike the status classes above. The list
// of rooms is dropped; reading the answer into it has already happened when the hook runs.
class FuzzRoomList final : public QuestMatchingRoomList, public Ended {
public:
    void onErrorRoomList(std::int16_t) override { ended = true; }
    void onFinishedRoomList(const std::vector<ReadyRoomData>&) override { ended = true; }
};

class FuzzMakeRoom final : public QuestMatchingMakeRoom, public Ended {
public:
    void onErrorMakeRoom(std::int16_t) override { ended = true; }
    void onFinishedMakeRoom() override { ended = true; }
};

class FuzzSearchRoom final : public QuestMatchingSearchRoom, public Ended {
public:
    void onErrorSearchRoom(std::int16_t) override { ended = true; }
    void onFinishedSearchRoom() override { ended = true; }
};

using Start = std::function<void()>;

// The request made afresh for each send, started as its screen starts it.
template <class Request> Start started(std::function<void(Request&)> start)
{
    // The closure keeps its own copy of start, because it is stored in the table and runs long
    // after started has returned. The request is built inside the closure, so a second run begins
    // with ended at false; a request kept from the first run would count as ended before its
    // answer came.
    return [start] {
        Request request;
        send<Request>(request, start);
    };
}

// Maps the first line of an input to the request it starts. A name is the class alone, or class
// and call joined by a dot where one class has several calls, as in "PartnerScoutConnect.look".
// Saved inputs name these keys, so renaming one makes the inputs that use it end without a
// request.
const std::map<std::string, Start>& requests()
{
    using Greet = FuzzTwoHooks<FriendGreetConnect>;
    using Friends = FuzzTwoHooks<FriendListConnect>;
    using Support = FuzzTwoHooks<GuildSupportConnect>;
    using Stance = FuzzTwoHooks<GuildUserStanceConnect>;
    using PairStance = FuzzTwoHooks<PartnerUserStanceConnect>;
    using GuildReward = FuzzTwoHooks<GuildBattleConnect>;
    using PartnerReward = FuzzTwoHooks<PartnerBattleConnect>;
    using Scout = FuzzTwoHooks<PartnerScoutConnect, std::int16_t>;
    using Emphasis = FuzzTwoHooks<EmphaisConnect>;
    using Setting = FuzzTwoHooks<UserSettingConnect>;
    // Built on the first call and kept for later inputs. Building it sends nothing: each entry
    // holds a closure, and values such as the define for EmphaisConnect or the user's setting are
    // looked up when the closure runs, after the target has staged them.
    static const std::map<std::string, Start> table {
        { "AdvDownload", started<FuzzAdv>([](FuzzAdv& r) { r.startAdvDownload(kQuestKind, kQuestId); }) },
        { "EmphaisConnect",
            started<Emphasis>([](Emphasis& r) { r.emphaisReadConnect(DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR); }) },
        { "FriendGreetConnect",
            started<Greet>([](Greet& r) { r.startGreet(1, kFriendOwn, kFriendAvatar, 0); }) },
        { "FriendListConnect.consent",
            started<Friends>([](Friends& r) { r.startConsent(0, kFriendOwn, kFriendAvatar); }) },
        { "FriendListConnect.reject", started<Friends>([](Friends& r) { r.startReject(0, kFriendOwn, kFriendAvatar); }) },
        { "FriendListConnect.release", started<Friends>([](Friends& r) { r.startRelease(kFriendOwn, kFriendAvatar); }) },
        { "GuildBattleConnect",
            started<GuildReward>([](GuildReward& r) { r.startReward({ kRewardId }, kRewardKind); }) },
        { "GuildSupportConnect", started<Support>([](Support& r) { r.startSupport(kSupportId, "Cheer"); }) },
        { "GuildUserStanceConnect", started<Stance>([](Stance& r) { r.startUpdateStance(1, 1, 1, 1); }) },
        { "MyStatusAvatarChangeUpdate",
            started<FuzzAvatarChange>([](FuzzAvatarChange& r) { r.startAvatarChangeUpdate(1); }) },
        { "MyStatusAvatarNameUpdate",
            started<FuzzAvatarName>([](FuzzAvatarName& r) { r.startAvatarNameUpdate("Rin"); }) },
        { "MyStatusAvatarSlotPurchaseUpdate",
            started<FuzzSlotPurchase>([](FuzzSlotPurchase& r) { r.startAvatarSlotPurchaseUpdate(2); }) },
        { "MyStatusCommentUpdate", started<FuzzComment>([](FuzzComment& r) { r.startCommentUpdate("Hello#nthere"); }) },
        { "MyStatusFavoriteStampUpdate", started<FuzzFavoriteStamps>([](FuzzFavoriteStamps& r) {
             // The edit manager is made afresh for each send, and the pointer holds it while the
             // request is started.
             const engine::RefPtr<ChatStampManager::FavoriteEditManager> edit(
                 ChatStampManager::FavoriteEditManager::create());
             // When there is no edit manager the request cannot be started and no hook would run.
             // Setting ended by hand lets the wait finish, so the input passes without a send.
             if (edit)
                 r.startFavoriteStampUpdate(*edit);
             else
                 r.ended = true;
         }) },
        { "MyStatusGetVoiceList", started<FuzzVoiceList>([](FuzzVoiceList& r) { r.startGetVoiceList(); }) },
        { "MyStatusVoiceUpdate", started<FuzzVoice>([](FuzzVoice& r) { r.startVoiceUpdate(1); }) },
        { "PartnerBattleConnect",
            started<PartnerReward>([](PartnerReward& r) { r.startReward({ kRewardId }, kRewardKind); }) },
        { "PartnerUserStanceConnect", started<PairStance>([](PairStance& r) { r.startUpdateStance(0, 3, 0); }) },
        { "PartnerScoutConnect.look", started<Scout>([](Scout& r) { r.startResultLook(); }) },
        { "PartnerScoutConnect.skip", started<Scout>([](Scout& r) { r.startResultSkip(); }) },
        { "QuestMatchingMakeRoom",
            started<FuzzMakeRoom>([](FuzzMakeRoom& r) { r.startMakeRoom(kQuestKind, kQuestId, 1); }) },
        { "QuestMatchingRoomList", started<FuzzRoomList>([](FuzzRoomList& r) { r.startRoomList(kQuestKind, 0); }) },
        { "QuestMatchingSearchRoom", started<FuzzSearchRoom>([](FuzzSearchRoom& r) {
             r.startSearchRoom("room-1", kQuestKind, "", 0, false);
         }) },
        { "UserSettingConnect", started<Setting>([](Setting& r) {
             // Sends the user's current setting back unchanged as the new one, so what varies is
             // the answer and not the request.
             UserSettingModel* model = UserSetting::getInstance()->getSetting();
             // The same way out as for the favorite stamps: without a model nothing is started,
             // and the flag ends the wait.
             if (model)
                 r.userSettingChangeConnect(*model);
             else
                 r.ended = true;
         }) },
    };
    // The reference stays valid after the return because the table is static; the target keeps an
    // iterator into it while the request runs.
    return table;
}

} // namespace

// Splits the input into a request's name and its answer, gives the answer to the host and runs the
// request twice. An input without a line break or with an unknown name ends before anything is
// sent.
VELMORA_FUZZ_TARGET(client_answers)
{
    // The staging comes before any request starts, since the closures read the defines and the
    // user's setting when they run.
    FuzzAnswers::stage();
    FuzzAnswers::stageDefines();
    FuzzAnswerHost::start();
    const std::string text = fuzzText(data, size);
    const std::size_t end = text.find('\n');
    // Without a line break there is a name at most and no answer to send. A break at the very
    // start gives an empty name, which the lookup below turns away.
    if (end == std::string::npos)
        return 0;
    // The name must match exactly, spaces included. For "FriendListConnect.reject" the break is at
    // 24, so the name is the characters 0 to 23 and the JSON begins at 25.
    const auto found = requests().find(text.substr(0, end));
    if (found == requests().end())
        return 0;
    // The answer has to be in place before the first send. It is set once for both sends, so the
    // second gets the same body as the first. The JSON may be empty or malformed: it is sealed as
    // it stands, and its reading is left to the request.
    FuzzAnswerHost::answerWith(FuzzAnswers::seal(text.substr(end + 1)));
    // Takes the closure rather than a request, so that each of the two runs can make its own.
    FuzzAnswers::applyTwice(found->first, found->second);
    // Empties the pool once both runs are over, so that objects left in it do not pile up from
    // input to input.
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
