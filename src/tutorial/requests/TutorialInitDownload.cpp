#include "tutorial/requests/TutorialInitDownload.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/OfficialChara.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "event/data/SpecialEventSimpleData.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "room/data/ChatStampManager.h"
#include "tutorial/requests/TutorialAnswerStore.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

bool TutorialInitDownload::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_section = 1;
    return true;
}

void TutorialInitDownload::onConnectSuccess(VariantMap& answer)
{
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    storeAnswerMap(answer, AnswerFieldRegistry::kUserEquipment,
        [avatarId](const VariantMap& items) { EquipmentData::writeUserEquipment(items); });
    storeAnswerMap(answer, AnswerFieldRegistry::kAvatarEquipData,
        [avatarId](const VariantMap& worn) { EquipmentData::writeAvatarEquip(avatarId, worn); });
    storeAnswerMap(answer, "guardian_data", [](const VariantMap& rows) {
        if (MyUserGuardianManager* guardians = MyUserGuardianManager::create())
            guardians->replaceAllData(rows);
    });
    storeAnswerMap(answer, "user_avatar", [](const VariantMap& avatar) { AvatarData::writeAvatarData(avatar); });
    storeAnswerMap(answer, "chat_init_stamp",
        [](const VariantMap& presets) { ChatStampManager::getInstance()->updatePresetData(presets, false); });
    storeAnswerMap(answer, "special_event_simple",
        [](const VariantMap& summary) { SpecialEventSimpleData::writeValueMap(summary); });
    storeAnswerMap(answer, "official_chara_data", OfficialChara::writeOfficialCharaData);
    ResourceManager::getInstance()->setDownloadDataBackground(ServerResponse::getMap(answer, "resource_data"));
    removeWaitLayer();
    nextSection();
}

void TutorialInitDownload::nextSection()
{
    if (m_section != 1)
        return;
    m_section = 3;
    startResourceDownload();
}

void TutorialInitDownload::onErrorResourceDownload(std::int16_t code)
{
    // No on the popup returns to the title, which ends the run.
    const engine::RefPtr<TutorialInitDownload> self(this);
    if (MyScene* popup = PopupError::scene(code, [self] { self->retryResourceDownload(); }))
        engine::Director::getInstance()->pushScene(popup);
}

void TutorialInitDownload::onFinishedResourceDownload()
{
    if (m_section != 3)
        return;
    m_section = 4;
    const engine::RefPtr<TutorialInitDownload> keep(this);
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}
