#pragma once

// "tutorial/quest/download_quest.php": what the main-quest battle of the
// tutorial needs: the main quests, the companions (computer and NPC), the
// avatar's appearance, outfit, worn equipment, record and equipment, and
// the resources listed, which download before the success callback.
//
// Sections, run by download() from the current one: 0 the request, 1 the
// map's resource list (not on the tutorial's way: the answer moves to 2),
// 2 the resource download, 3 the success callback. A resource list or
// download error goes through the request base's popup (code 1), whose
// retry sends the request again. An answer member that is not a map leaves
// its store as it was.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "data/ResourceDownload.h"
#include "data/ResourceList.h"
#include "equip/data/EquipAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"

#include <array>
#include <cstdint>
#include <functional>

class TutorialMainQuestStartDownload final : public ConnectBase, public ResourceList, public ResourceDownload {
public:
    static constexpr const char* kPath = "tutorial/quest/download_quest.php";
    static constexpr std::int16_t kResourceErrorCode = 1;
    // The quests are the main quests; the resources are merged at once, as
    // the download that follows reads them.
    static constexpr std::array<AnswerFieldRegistry::Field, 9> kAnswerFields { QuestAnswerFields::kQuests,
        QuestAnswerFields::kCpuSelect, QuestAnswerFields::kNpcSelect,
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).by(DataAnswerFields::kResourcesNow),
        AvatarAnswerFields::kAppearance, AvatarAnswerFields::kAppearanceFoppery, AnswerFieldRegistry::kAvatarEquipData,
        AnswerFieldRegistry::kAvatarData,
        AnswerFieldRegistry::Field(AnswerFieldRegistry::kUserEquipment).by(EquipAnswerFields::kAllEquipment) };

    ENGINE_CREATE_FUNC(TutorialMainQuestStartDownload)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    // Runs the current section.
    void download();
    std::uint8_t getSection() const { return m_section; }

    void onFinishedResourceList() override;
    void onErrorResourceList(std::int16_t code) override;
    void onFinishedResourceDownload() override;
    void onErrorResourceDownload(std::int16_t code) override;

    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialMainQuestStartDownload() = default;
    const char* getDumpKind() const override { return "TutorialMainQuestStartDownload"; }

    void sectionQuestData();
    void sectionMapResourceList();
    void sectionMapResource();
    void sectionEnd();

    std::uint8_t m_section { 0 };
    std::function<void()> m_onSuccess;
};
