/*
 * Carries out the guardian lesson's requests, turning answers into a new guardian table, a list of
 * opponents or a battle model. The plain requests and the opponents' one store their data and then
 * call back. The battle download first asks isPlayable(): a refusal goes the error way and holds
 * back the node's removal and the finished hook, and the next playable answer restores the removal
 * flag.
 */
#include "tutorial/requests/TutorialGuardianLessonConnects.h"

#include "core/ServerResponse.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadController.h"

std::vector<GuardianBattleReadyModel::EntryData> TutorialGuardianLessonAnswer::readNpcs(const VariantMap& answer)
{
    std::vector<GuardianBattleReadyModel::EntryData> entries;
    const VariantMap* npcs = ServerResponse::findMap(answer, "ready_npc");
    if (!npcs)
        return entries;
    for (const auto& member : *npcs) {
        // Looked up again by key because findMap() also tells whether the member is a map; a null
        // result skips just this opponent.
        const VariantMap* npc = ServerResponse::findMap(*npcs, member.first);
        if (!npc)
            continue;
        GuardianBattleReadyModel::EntryData entry;
        entry.ownId = ServerResponse::getIVal(*npc, "u_id", 0);
        entry.avatarId = entry.ownId;
        entry.ownName.clear();
        entry.imgId = ServerResponse::getIVal(*npc, "img_id", 0);
        entry.tribeId = static_cast<std::int8_t>(ServerResponse::getIVal(*npc, "tribe_id", 0));
        entries.push_back(entry);
    }
    return entries;
}

bool TutorialGuardianLessonConnect::init()
{
    if (!ConnectBase::init())
        return false;
    // The path comes from the subclass's constructor, so this init() serves each plain request
    // without an override.
    m_url = m_path;
    return true;
}

void TutorialGuardianLessonConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(TutorialGuardianLessonAnswer::kAnswerFields, answer, {});
    removeWaitLayer();
    // The callback may release the request; this reference lets the handler return first.
    const engine::RefPtr<TutorialGuardianLessonConnect> keep(this);
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}

bool TutorialInitGuardianBattleReadyGetNpcConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialInitGuardianBattleReadyGetNpcConnect::onConnectSuccess(VariantMap& answer)
{
    // Replaces the list of an earlier answer; without "ready_npc" it becomes empty, and the
    // callback still runs.
    m_entries = TutorialGuardianLessonAnswer::readNpcs(answer);
    AnswerFieldRegistry::write(TutorialGuardianLessonAnswer::kAnswerFields, answer, {});
    removeWaitLayer();
    const engine::RefPtr<TutorialInitGuardianBattleReadyGetNpcConnect> keep(this);
    const std::function<void(EntryList)> success = m_onSuccess;
    if (success)
        success(m_entries);
}

TutorialGuardianBattleDownloadConnect::~TutorialGuardianBattleDownloadConnect() = default;

bool TutorialGuardianBattleDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialGuardianBattleDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    if (!GuardianBattleDownloadController::isPlayable(answer)) {
        // The request stays where it is, so that the popup's retry can send it again.
        if (!m_refused)
            m_removeWhenDone = getEndRemoveFlg();
        // Set only after the removal flag was saved above. At a second refusal the flag already
        // reads false, and saving it again would lose a wish for removal: true, refused, refused,
        // playable must end with true.
        m_refused = true;
        setEndRemoveFlg(false);
        // The base's finished hook follows this handler: a refused answer is
        // no finish, so the hook is held back once and given back for the retry.
        std::function<void()> finished = getOnFinishedUpdate();
        setOnFinishedUpdate([this, finished] { setOnFinishedUpdate(finished); });
        onConnectErr(kCodeUnplayable);
        return;
    }
    // Undoes the refusal before the normal path, so the request is removed at its end just as if
    // the first answer had been playable.
    if (m_refused) {
        m_refused = false;
        setEndRemoveFlg(m_removeWhenDone);
    }
    m_model = GuardianBattleMainModel::create();
    if (!m_model)
        return;
    // Filled before the callback gets the model, which therefore never sees it without data.
    m_model->setData(answer);
    removeWaitLayer();
    // Besides the request this keeps m_model's reference, and so the raw pointer given to the
    // callback, during the call.
    const engine::RefPtr<TutorialGuardianBattleDownloadConnect> keep(this);
    const SuccessCallback success = m_onSuccess;
    if (success)
        success(m_model.get());
}
