#pragma once

// "tutorial/init_download.php": the first download of every tutorial run.
// Writes the avatar's equipment, worn equipment, guardians, avatar record,
// preset chat stamps and official characters from the answer, makes its
// "resource_data" the pending resource download and runs that download; the
// success callback follows the download.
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

#include "core/ConnectBase.h"
#include "data/ResourceDownload.h"

#include <cstdint>
#include <functional>

class TutorialInitDownload final : public ConnectBase, public ResourceDownload {
public:
    static constexpr const char* kPath = "tutorial/init_download.php";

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
