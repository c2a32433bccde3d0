#pragma once

// The packs a story's answer lists ("resource_data"), loaded one after
// another on behalf of a screen. Every pack is loaded whatever their number,
// and a pack that fails stops the queue with an error instead of leaving the
// screen waiting; retry starts again at the failed pack.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class AdvPackQueue final {
public:
    // (address, local path).
    using Item = std::pair<std::string, std::string>;
    using Loader = std::function<void(engine::Node* owner, const Item& item, std::function<void()> loaded,
        std::function<void()> failed)>;

    // The loader of every queue (tests load without a server); empty: the
    // on-demand downloader.
    static void setLoader(Loader loader);

    // The packs of the records with a non-empty "resource_path", in the map's
    // order, from the download host.
    void setResources(const VariantMap& resourceData);
    const std::vector<Item>& getItems() const { return m_items; }

    void setOnProgress(std::function<void(float)> onProgress) { m_onProgress = std::move(onProgress); }
    void setOnFinished(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }
    void setOnError(std::function<void()> onError) { m_onError = std::move(onError); }

    // Loads from the first unfinished pack; finishes at once without packs.
    void start(engine::Node* owner);
    std::size_t getFinishedCount() const { return m_finished; }

private:
    void loadNext();

    std::vector<Item> m_items;
    std::size_t m_finished = 0;
    engine::Node* m_owner = nullptr;
    std::function<void(float)> m_onProgress;
    std::function<void()> m_onFinished;
    std::function<void()> m_onError;
};
