/*
 * Sends the battle's outcome to the server and turns the answer into stored user data and a pushed
 * result screen. downloadStart builds the parameters from the model and posts them; a success goes
 * through callbackDownloadStart to onFinishedUpdate, a failure to onErrorUpdate. The screen itself
 * comes from a builder shared by all controllers, which has to be installed before an answer
 * arrives.
 */
#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/net/GuardianBattleCautionPopup.h"
#include "guardian_battle/requests/GuardianBattleRequest.h"
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

GuardianBattleResultDownloadController::ResultSceneBuilder& resultSceneBuilder()
{
    // A function-local static is built on first use, so the builder can be installed during
    // start-up whatever the order of other static objects.
    static GuardianBattleResultDownloadController::ResultSceneBuilder builder;
    return builder;
}

} // namespace

void GuardianBattleResultDownloadController::setResultSceneBuilder(ResultSceneBuilder builder) { resultSceneBuilder() = std::move(builder); }

GuardianBattleResultDownloadController* GuardianBattleResultDownloadController::create(
    GuardianBattleResultDownloadModel* model, engine::Node* view)
{
    auto* controller = new GuardianBattleResultDownloadController();
    return engine::autoreleaseIfInitialised(controller, controller->init(model, view));
}

bool GuardianBattleResultDownloadController::init(GuardianBattleResultDownloadModel* model, engine::Node* view)
{
    // The model is required because makeParams reads it unchecked; a null view is accepted.
    if (!Node::init() || !model)
        return false;
    m_model = model;
    m_view = view;
    return true;
}

VariantMap GuardianBattleResultDownloadController::makeParams() const
{
    // getArgs returns a copy, and this local keeps its entries alive for the loop below.
    const auto args = m_model->getArgs();
    VariantMap entries;
    // A map keyed by entry id: the entries in ascending order.
    for (const auto& [entryId, record] : args.entries) {
        entries[std::to_string(entryId)] = VariantMap { { "own_id", record.ownId },
            { "group_id", static_cast<std::int32_t>(record.groupId) }, { "avatar_id", record.avatarId },
            { "guardian_uid", record.guardianUid }, { "guardian_lv", record.guardianLv },
            { "player_flg", static_cast<std::int32_t>(record.playerFlg) } };
    }
    return VariantMap { { "entry_id", static_cast<std::int32_t>(args.entryId) }, { "grade", static_cast<std::int32_t>(args.grade) },
        { "room_name", args.roomName }, { "result_flg", static_cast<std::int32_t>(args.resultFlg) }, { "entry_data", entries } };
}

void GuardianBattleResultDownloadController::downloadStart()
{
    // m_alive dies with this node and the request holds it weakly, so the lambdas' raw this is not
    // used after the node is gone. The model is read while the parameters are built, not when the
    // answer comes.
    const std::weak_ptr<int> alive = m_alive;
    GuardianBattleRequest::post(
        m_path, makeParams(), alive, [this](const VariantMap& answer) { callbackDownloadStart(answer); },
        [this](std::int16_t code) { onErrorUpdate(code); });
}

void GuardianBattleResultDownloadController::callbackDownloadStart(const VariantMap& answer)
{
    // The stores are written before the result screen is built, so that screen can already read
    // the new data.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    m_result = GuardianBattleResultModel::create(ServerResponse::getMap(answer, "result_page"));
    onFinishedUpdate();
}

void GuardianBattleResultDownloadController::onFinishedUpdate()
{
    // Without a builder or a result no screen opens, but the stores stay written.
    if (!resultSceneBuilder() || !m_result)
        return;
    if (engine::Scene* scene = resultSceneBuilder()(m_result.get()))
        engine::Director::getInstance()->pushScene(scene);
}

void GuardianBattleResultDownloadController::onErrorUpdate(std::int16_t /*code*/) { GuardianBattleCautionPopup::push(); }
