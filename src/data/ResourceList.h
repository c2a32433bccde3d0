#pragma once

// Asks the API host which resource files to fetch and delete: one
// "resource/get_download_list.php" per kind, or one
// "resource/get_download_list_login.php" for everything at login. Each
// answer's lists go into the catalogue's pending lists (ResourceManager),
// where the lists of several kinds accumulate, and its collision keys into
// "ReCllaDa.plist". A mix-in: the owner reports the end and the errors.
//
// Error codes: -1 when a request cannot be started, else the answer's code.
// An answer the common checks reacted to (reconnect popup, notices) reports
// nothing. The owner may be destroyed while a request is in flight; the
// answer then does nothing.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Connect;

class ResourceList {
public:
    static constexpr const char* kListPath = "resource/get_download_list.php";
    static constexpr const char* kListLoginPath = "resource/get_download_list_login.php";
    // The lists are written, empty ones too, for every answer; the keys only
    // when sent.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(DataAnswerFields::kDeleteResources).orEmpty(),
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty(), DataAnswerFields::kCollationKey };

    virtual ~ResourceList();

    // Requests the kinds one after another, then onFinishedResourceList.
    virtual void startResourceList(const std::vector<std::uint8_t>& kinds);
    virtual void startResourceList(std::uint8_t kind);
    // The one login request (no kinds).
    virtual void startResourceListLogin();
    // Requests the current kind; finishes when every kind was requested.
    virtual void startResourceList();
    virtual void onErrorResourceList(std::int16_t code) = 0;
    virtual void onFinishedResourceList() = 0;

protected:
    ResourceList() = default;
    void callbackResourceList(Connect* client);

    std::vector<std::uint8_t> m_kinds;
    std::size_t m_current { 0 };

private:
    void post(const char* path, bool login);

    std::shared_ptr<ResourceList*> m_self { std::make_shared<ResourceList*>(this) };
};
