#pragma once

// "tutorial/get_resource.php": the resources under the given paths (the
// weapon motion packs the speciality choice lacks). Posts "resource_path" as
// a map of "0", "1", ... to the paths in order (empty for no paths); the
// answer's "resource_data" becomes the catalogue's pending download, which
// runs; the success callback follows it.
//
// A resource download error offers the common error popup's retry; its no
// runs the error callback (the title when none is set), so the screen
// behind never waits for ever. Request errors go through the request base's
// popup.
//
// Sections: 1 after creation, 2 while the resources download, 3 once the
// success callback has run.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "data/DataAnswerFields.h"
#include "data/ResourceDownload.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TutorialGetResourceConnect final : public ConnectBase, public ResourceDownload {
public:
    static constexpr const char* kPath = "tutorial/get_resource.php";
    // An answer without the list downloads nothing.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty()
    };

    ENGINE_CREATE_FUNC(TutorialGetResourceConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onErrorResourceDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;

    const std::vector<std::string>& getResourcePath() const { return m_paths; }
    void setResourcePath(std::vector<std::string> paths) { m_paths = std::move(paths); }
    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }
    const std::function<void()>& getOnErrCallback() const { return m_onError; }
    void setOnErrCallback(std::function<void()> callback) { m_onError = std::move(callback); }
    std::uint8_t getSection() const { return m_section; }

private:
    TutorialGetResourceConnect() = default;
    const char* getDumpKind() const override { return "TutorialGetResourceConnect"; }

    std::vector<std::string> m_paths;
    std::function<void()> m_onSuccess;
    std::function<void()> m_onError;
    std::uint8_t m_section { 1 };
};
