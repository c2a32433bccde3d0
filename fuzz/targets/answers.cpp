// The answers of the newer features' requests (gacha, shop, the present
// boxes, own and partner's, missions, login bonus, item details, guardians,
// letters, tutorial), each made with what its screen hands it: the first
// line names the request, the rest is its answer's JSON, sealed and
// opened as Connect opens it and handed to the request's success handler
// twice, as a resent request gets the same answer again. After each, no
// holding is negative or wrapped, and the second changes the avatar and the
// owned items no more than the first did.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzFeatureRequests.h"
#include "FuzzTargetRegistry.h"


#include "gacha/requests/GachaContentsDownloadConnect.h"
#include "gacha/requests/GachaStartConnect.h"
#include "guardian/requests/GuardianBaseGetConnect.h"
#include "guardian/requests/GuardianPresentConnect.h"
#include "letter/requests/LetterDownloadConnect.h"
#include "letter/requests/LetterSendConnect.h"
#include "quest/requests/QuestMatchingCheckDepartureScene.h"
#include "quest/requests/QuestMatchingLockRoomScene.h"
#include "quest/requests/QuestMatchingUnsetStartReadyScene.h"
#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/requests/ItemDetailGuardianConnect.h"
#include "reward/requests/LoginBonusConnect.h"
#include "reward/requests/MissionClearConnect.h"
#include "reward/requests/MissionListConnect.h"
#include "reward/requests/PresentAcceptConnect.h"
#include "reward/requests/PresentDownloadConnect.h"
#include "shop/requests/SettlementConnect.h"
#include "shop/requests/SettlementLimitCheckConnect.h"
#include "shop/requests/ShopConnect.h"
#include "tutorial/requests/TutorialGachaConnects.h"
#include "tutorial/requests/TutorialInitDownload.h"

#include "battle/engine/BattleRoom.h"
#include "data/Define.h"
#include "guardian/data/BaseGuardian.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Make = FuzzRequestMaker;

template <typename Request> Make made()
{
    return fuzzMade<Request>();
}

// The partner's box of a present request; the own box is any other kind.
template <typename Request> Request* partnerBox(Request* request)
{
    if (request)
        request->setPresentKind(DefineUtil::getDefine().DEF_PRESENT_KIND_PARTNER_BOX);
    return request;
}

// One present taken, as a present's own button takes it (the stand-in's 203).
PresentAcceptConnect* onePresent(PresentAcceptConnect* request)
{
    if (request) {
        request->setPresentUid(203);
        request->setAcceptFlg(DefineUtil::getDefine().DEF_PRESENT_BOX_ACCEPT_ONE_FLG);
    }
    return request;
}

// The waiting room's matching layers send themselves once on stage; they are
// made on a node off the stage, as if sent, and the answer is handed over.
engine::Node* offStage()
{
    static const engine::RefPtr<engine::Node> node(engine::Node::create());
    return node.get();
}

BattleRoom* waitingRoom()
{
    static engine::RefPtr<BattleRoom> kept;
    kept = BattleRoom::create({});
    if (kept)
        kept->setRoomName("room-1");
    return kept.get();
}

template <typename Layer> ConnectBase* offStage(Layer* layer)
{
    if (layer)
        offStage()->addChild(layer);
    return layer;
}

const std::map<std::string, Make>& requests()
{
    static std::map<std::string, Make> table {
        { "gacha_start", made<GachaStartConnect>() },
        { "gacha_contents",
            fuzzWith<GachaContentsDownloadConnect>([](GachaContentsDownloadConnect* r) { r->setGachaId(1); }) },
        { "guardian_base_get", fuzzWith<GuardianBaseGetConnect>([](GuardianBaseGetConnect* r) {
             r->setPostId(101);
             r->setPostLv(1);
         }) },
        { "guardian_present",
            fuzzWith<GuardianPresentConnect>([](GuardianPresentConnect* r) { r->setGuardianUId(5001); }) },
        { "letter_download", made<LetterDownloadConnect>() },
        { "letter_send", fuzzWith<LetterSendConnect>([](LetterSendConnect* r) {
             r->setItemId(41);
             r->setTitle("Hello");
             r->setRecieveAvatarId(2002);
         }) },
        { "item_detail_equipment", [] { return static_cast<ConnectBase*>(ItemDetailEquipmentConnect::create(1)); } },
        { "item_detail_guardian", made<ItemDetailGuardianConnect>() },
        { "login_bonus", made<LoginBonusConnect>() },
        { "mission_clear", fuzzWith<MissionClearConnect>([](MissionClearConnect* r) {
             r->setMissionKind(DefineUtil::getDefine().DEF_MISSION_KIND_DAILY);
             r->setMissionId(1);
         }) },
        { "mission_list", made<MissionListConnect>() },
        { "present_accept", made<PresentAcceptConnect>() },
        { "present_accept_one", [] { return static_cast<ConnectBase*>(onePresent(PresentAcceptConnect::create())); } },
        { "present_accept_partner",
            [] { return static_cast<ConnectBase*>(partnerBox(PresentAcceptConnect::create())); } },
        { "present_download", made<PresentDownloadConnect>() },
        { "present_download_partner",
            [] { return static_cast<ConnectBase*>(partnerBox(PresentDownloadConnect::create())); } },
        { "settlement", made<SettlementConnect>() },
        { "settlement_limit_check", made<SettlementLimitCheckConnect>() },
        { "shop_list", made<ShopListConnect>() },
        { "shop_buy_item", fuzzWith<ShopBuyItemConnect>([](ShopBuyItemConnect* r) { r->setItemId(7); }) },
        { "shop_extension_equipment", made<ShopExtensionEquipmentConnect>() },
        { "shop_extension_guardian", made<ShopExtensionGuardianConnect>() },
        { "shop_extension_repository", made<ShopExtensionEquipmentRepositoryConnect>() },
        { "shop_extension_repository_size", made<ShopExtensionEquipmentRepositorySizeConnect>() },
        { "tutorial_gacha_start", made<TutorialGachaStartConnect>() },
        { "tutorial_gacha_run", fuzzWith<TutorialGachaRunConnect>([](TutorialGachaRunConnect* r) {
             GachaConnectData data;
             data.gachaId = 1;
             r->setGachaConnectData(data);
         }) },
        { "tutorial_init", made<TutorialInitDownload>() },
        { "matching_check_departure",
            [] {
                return offStage(QuestMatchingCheckDepartureScene::create(
                    "room-1", [](bool, const std::vector<std::uint32_t>&) {},
                    [](std::uint8_t, bool, const std::vector<std::uint32_t>&) {}));
            } },
        { "matching_lock_room", [] { return offStage(QuestMatchingLockRoomScene::create(waitingRoom(), [] {})); } },
        { "matching_unset_start_ready",
            [] { return offStage(QuestMatchingUnsetStartReadyScene::create(waitingRoom(), [] {})); } },
    };
    static const bool merged = [] {
        for (const auto& [name, make] : fuzzFeatureRequests())
            table.emplace(name, make);
        return true;
    }();
    (void)merged;
    return table;
}

void apply(const Make& make, VariantMap answer)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::RefPtr<ConnectBase> request(make());
    if (!request)
        return;
    if (scene && !request->getParent())
        scene->addChild(request.get());
    // The send's parameters first, as the send makes them: some requests note
    // there what their answer is checked against (the avatar it is for, the
    // holdings before a trade, the presents asked for).
    request->makePostData();
    request->onConnectSuccess(answer);
    if (request->getParent())
        request->removeFromParentAndCleanup(true);
}

} // namespace

VELMORA_FUZZ_TARGET(answers)
{
    FuzzAnswers::stage();
    FuzzAnswers::stageDefines();
    const std::string text = fuzzText(data, size);
    const std::size_t end = text.find('\n');
    const auto found = requests().find(text.substr(0, end));
    if (found == requests().end() || end == std::string::npos)
        return 0;
    const VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(text.substr(end + 1)));
    if (answer.empty())
        return 0;
    FuzzAnswers::applyTwice(found->first, [&] { apply(found->second, answer); });
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
