#pragma once

// "tutorial/init_download.php": the first download of every tutorial run.
// Writes the avatar's equipment, worn equipment, guardians, avatar record,
// preset chat stamps, special event summary and official characters from the
// answer (each replaced whole; a member the answer lacks keeps its store),
// makes its "resource_data" the pending resource download (none when it has
// none) and runs that download; the success callback follows the download.
//
// Every failure offers a retry and otherwise ends on the title: a request
// error through the request base's popup (its cancel runs setOnErr's
// callback, which the tutorial's downloads set to the title), a resource
// download error through the common error popup, whose no returns to the
// title. The run behind the waiting screen would otherwise stand still with
// no way on.
//
// Resource paths from the answer are checked by the catalogue
// (ResourceManager): an absolute path or one with ".." is dropped there.
//
// Sections: 1 after creation, 3 while the resources download, 4 once the
// success callback has run.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "data/ResourceDownload.h"
#include "equip/data/EquipAnswerFields.h"
#include "event/data/EventAnswerFields.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "room/data/ChatAnswerFields.h"

#include <array>
#include <cstdint>
#include <functional>

class TutorialInitDownload final : public ConnectBase, public ResourceDownload {
public:
    static constexpr const char* kPath = "tutorial/init_download.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 8> kAnswerFields {
        AnswerFieldRegistry::Field(AnswerFieldRegistry::kUserEquipment).by(EquipAnswerFields::kAllEquipment),
        AnswerFieldRegistry::kAvatarEquipData, GuardianAnswerFields::kAllGuardians, AvatarAnswerFields::kUserAvatar,
        AnswerFieldRegistry::Field(ChatAnswerFields::kPresetStamps).by(ChatAnswerFields::kAllPresetStamps),
        EventAnswerFields::kSpecialEventSimple, AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty(),
        AvatarAnswerFields::kOfficialChara
    };

    ENGINE_CREATE_FUNC(TutorialInitDownload)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;

    virtual const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }
    std::uint8_t getSection() const { return m_section; }

private:
    TutorialInitDownload() = default;
    const char* getDumpKind() const override { return "TutorialInitDownload"; }

    void nextSection();

    std::function<void()> m_onSuccess;
    std::uint8_t m_section { 1 };
};
