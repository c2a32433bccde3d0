#pragma once

// The files of a voice ("status/download_voice.php"): the answer's
// "resource_data" goes to the resource catalogue's background merge as a
// download list.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <cstdint>

class MyStatusDownloadVoice final : public ConnectBase {
public:
    static constexpr const char* kPath = "status/download_voice.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty()
    };

    static MyStatusDownloadVoice* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getVoiceId() const { return m_voiceId; }
    void setVoiceId(std::uint32_t value) { m_voiceId = value; }

protected:
    const char* getDumpKind() const override { return "MyStatusDownloadVoice"; }

private:
    MyStatusDownloadVoice() = default;

    std::uint32_t m_voiceId { 0 };
};
