#pragma once

// "tutorial/battle/matching.php": the battle of the cooperative lesson's
// free join. Its "tutorial_data" goes to the battle's tutorial store (which
// the battle flow installs at start-up, setTutorialDataHandler), its
// "resource_data" becomes the pending resource download, then the success
// callback runs. An answer without a "tutorial_data" map is refused with
// kCodeNoTutorialData (the common retry popup): a lesson battle built from
// nothing would be a failure passed off as a success.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"

#include <array>

#include <cstdint>
#include <functional>

class QuestMatchingTutorialDownload final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/battle/matching.php";
    // The lesson battle's files to fetch; the answer is the whole list.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty()
    };
    static constexpr std::int16_t kCodeNoTutorialData = -1;

    ENGINE_CREATE_FUNC(QuestMatchingTutorialDownload)

    // Where the lesson's battle data goes; without one it is not kept.
    static void setTutorialDataHandler(std::function<void(const VariantMap& tutorialData)> handler);

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    QuestMatchingTutorialDownload() = default;
    const char* getDumpKind() const override { return "QuestMatchingTutorialDownload"; }

    std::function<void()> m_onSuccess;
    // While a refused answer's popup is up: the remove-when-done flag to restore.
    bool m_refused { false };
    bool m_removeWhenDone { false };
};
