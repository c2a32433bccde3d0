#pragma once

// A story step's download: the story's script ("adv/download_adv.php" by
// kind and number, AdvDownload), stored into the tutorial model as story
// part 1 to 4 (another number is downloaded but not stored); then the packs
// the answer lists (on demand, ResourceSimple: a pack that fails is left
// out, and the story plays without it), then the catalogue's pending
// resources (ResourceDownload); then the success callback.
//
// Sections: 0 idle, 1 the script, 2 the resources, 3 the end. nextSection
// with false moves on one section and runs it; with true it runs the
// current one again.
//
// A failure of the script or of a resource stores nothing more: the
// request leaves its parent, then the error callback gets the code, so that
// it may show it and start a new download.
//
// Threads: main thread only.

#include "data/ResourceDownload.h"
#include "story/requests/AdvDownload.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>

class TutorialModel;

class TutorialAdvConnect final : public engine::Node, public AdvDownload, public ResourceDownload {
public:
    using ErrorCallback = std::function<void(std::int16_t code)>;

    // The extra text stands for the script until the answer brings one.
    static TutorialAdvConnect* create(std::uint8_t advKind, std::uint32_t advId, std::string extraText);

    void setModel(TutorialModel* model) { m_model = model; }
    TutorialModel* getModel() const { return m_model.get(); }
    void setSuccessCallback(std::function<void()> callback) { m_success = std::move(callback); }
    const std::function<void()>& getSuccessCallback() const { return m_success; }
    void setErrCallback(ErrorCallback callback) { m_error = std::move(callback); }
    const ErrorCallback& getErrCallback() const { return m_error; }

    void nextSection(bool again);
    std::uint8_t getSection() const { return m_section; }
    // The received script, or the extra text before it came.
    const std::string& getScript() const;

    void onFinishedAdvDownload(const VariantMap& answer) override;
    void onErrorAdvDownload(std::int16_t code) override;
    void onFinishedResourceDownload() override;
    void onErrorResourceDownload(std::int16_t code) override;

private:
    TutorialAdvConnect() = default;
    const char* getDumpKind() const override { return "TutorialAdvConnect"; }

    void fail(std::int16_t code);

    std::uint8_t m_advKind { 0 };
    std::uint32_t m_advId { 0 };
    std::string m_extraText;
    std::uint8_t m_section { 0 };
    bool m_received { false };
    engine::RefPtr<TutorialModel> m_model;
    std::function<void()> m_success;
    ErrorCallback m_error;
};
