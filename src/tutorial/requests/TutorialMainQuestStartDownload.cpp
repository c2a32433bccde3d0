/*
 * Runs the quest request and then its resource download as numbered sections. Each handler that
 * finishes a step sets m_section and calls download(), which dispatches to that section's method.
 * The usual way is 0, 2, 3: the answer is stored first, as the download works from the resources
 * it lists. Both resource errors are passed on to onConnectErr.
 */
#include "tutorial/requests/TutorialMainQuestStartDownload.h"

#include "data/Define.h"
#include "data/UserData.h"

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
    // The index is the section number, so the order here must match the values the handlers assign
    // to m_section.
    static constexpr std::array<Section, 4> kSections { &TutorialMainQuestStartDownload::sectionQuestData,
        &TutorialMainQuestStartDownload::sectionMapResourceList, &TutorialMainQuestStartDownload::sectionMapResource,
        &TutorialMainQuestStartDownload::sectionEnd };
    // A section of 4 or more runs nothing.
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
    // Holds the request while the callback runs, which may release it.
    const engine::RefPtr<TutorialMainQuestStartDownload> keep(this);
    if (const std::function<void()> success = m_onSuccess)
        success();
}

void TutorialMainQuestStartDownload::onConnectSuccess(VariantMap& answer)
{
    // The quest kind goes in the context beside the avatar id, so that the quests are stored as
    // main quests.
    const AnswerFieldRegistry::Context context { UserData::getInstance()->getAvatarId(),
        DefineUtil::getDefine().DEF_QUEST_KIND_MAIN };
    AnswerFieldRegistry::write(kAnswerFields, answer, context);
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
    // The list's own code is dropped and the fixed one reported. m_section is left alone, since a
    // new answer sets it to 2 anyway.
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
