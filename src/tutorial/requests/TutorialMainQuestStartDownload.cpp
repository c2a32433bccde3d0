#include "tutorial/requests/TutorialMainQuestStartDownload.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/QuestDataKinds.h"
#include "tutorial/requests/TutorialAnswerStore.h"

#include "engine/RefPtr.h"

#include <array>
#include <utility>

bool TutorialMainQuestStartDownload::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_section = 0;
    return true;
}

void TutorialMainQuestStartDownload::download()
{
    using Section = void (TutorialMainQuestStartDownload::*)();
    static constexpr std::array<Section, 4> kSections { &TutorialMainQuestStartDownload::sectionQuestData,
        &TutorialMainQuestStartDownload::sectionMapResourceList, &TutorialMainQuestStartDownload::sectionMapResource,
        &TutorialMainQuestStartDownload::sectionEnd };
    if (m_section < kSections.size())
        (this->*kSections[m_section])();
}

void TutorialMainQuestStartDownload::sectionQuestData()
{
    connect();
}

void TutorialMainQuestStartDownload::sectionMapResourceList()
{
    startResourceList(DefineUtil::getDefine().DEF_DOWNLOAD_ITEM_MAP);
}

void TutorialMainQuestStartDownload::sectionMapResource()
{
    startResourceDownload();
}

void TutorialMainQuestStartDownload::sectionEnd()
{
    const engine::RefPtr<TutorialMainQuestStartDownload> keep(this);
    if (const std::function<void()> success = m_onSuccess)
        success();
}

void TutorialMainQuestStartDownload::onConnectSuccess(VariantMap& answer)
{
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    storeAnswerMap(answer, "quest_data", [avatarId](const VariantMap& quests) {
        if (QuestData* data = QuestData::create())
            data->writeQuestData(avatarId, quests);
    });
    storeAnswerMap(answer, "cpu_select_data", CpuSelectData::writeCpuData);
    storeAnswerMap(answer, "npc_select_data", CpuSelectData::writeNpcData);
    storeAnswerMap(answer, "resource_data", [](const VariantMap& resources) {
        ResourceManager::getInstance()->setDownloadData(resources);
    });
    storeAnswerMap(answer, "avatar_appearance", AvatarData::writeAppearance);
    storeAnswerMap(answer, "avatar_appearance_foppery", AvatarData::writeAppearanceFoppery);
    storeAnswerMap(answer, AnswerFieldRegistry::kAvatarEquipData,
        [avatarId](const VariantMap& worn) { EquipmentData::writeAvatarEquip(avatarId, worn); });
    storeAnswerMap(answer, AnswerFieldRegistry::kAvatarData,
        [](const VariantMap& avatar) { AvatarData::writeAvatarData(avatar); });
    storeAnswerMap(answer, AnswerFieldRegistry::kUserEquipment,
        [avatarId](const VariantMap& items) { EquipmentData::writeUserEquipment(items); });
    removeWaitLayer();
    m_section = 2;
    download();
}

void TutorialMainQuestStartDownload::onFinishedResourceList()
{
    m_section = 2;
    download();
}

void TutorialMainQuestStartDownload::onErrorResourceList(std::int16_t)
{
    onConnectErr(kResourceErrorCode);
}

void TutorialMainQuestStartDownload::onFinishedResourceDownload()
{
    m_section = 3;
    download();
}

void TutorialMainQuestStartDownload::onErrorResourceDownload(std::int16_t)
{
    onConnectErr(kResourceErrorCode);
}
