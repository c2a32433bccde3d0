#pragma once

// The download screen before a story: the script request, the packs its
// answer lists (one after another), the resource download, then emptying
// the image and animation caches; then the story player takes its place.
// Sections: 0 waiting for the screen, 1 the script, 2 the resource
// download, 3 the caches, 4 done. A failed request, pack or download shows
// the communication error popup: yes retries there, no returns to the title.
//
// Threads: main thread only.

#include "story/data/AdvPackQueue.h"
#include "story/requests/AdvDownload.h"

#include "data/WaitDownloadModel.h"
#include "ui/WaitDownloadEx.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;
class ResourceDownloadWait;

// The last section: empties the caches the story's packs replace.
class AdvPreload final : public WaitDownloadWaterfallModel {
public:
    ENGINE_CREATE_FUNC(AdvPreload)
    bool init() override;
    virtual void sectionCacheClear(std::function<void()> next);

private:
    AdvPreload() = default;
    const char* getDumpKind() const override { return "AdvPreload"; }
};

class AdvDownloadScene : public WaitDownloadEx, public AdvDownload {
public:
    enum Section : std::uint8_t { kStart = 0, kScript = 1, kResources = 2, kPreload = 3, kDone = 4 };

    // Keeps the music.
    static MyScene* scene(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);
    static MyScene* scene(const std::string& script, const std::string& scriptPath);
    static AdvDownloadScene* create(
        std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);
    static AdvDownloadScene* create(const std::string& script, const std::string& scriptPath);

    void onNext() override;
    void onEnd() override;
    // The story player of the received script.
    virtual void nextScene(float seconds);
    void onErrorAdvDownload(std::int16_t code) override;
    void onFinishedAdvDownload(const VariantMap& answer) override;

    void nextSection(bool retry);
    void retrySection() { nextSection(true); }
    void nextSectionImmediate();
    // An empty retry repeats the section.
    void showErrorPopup(std::int16_t code, std::function<void()> retry);

    std::uint8_t getSection() const { return m_section; }
    WaitDownloadModel* getSectionModel() const { return m_sectionModel; }
    WaitDownloadModel* getResourceListModel() const { return m_listModel; }
    ResourceDownloadWait* getResourceStep() const { return m_resources; }
    AdvPreload* getPreload() const { return m_preload; }
    const AdvPackQueue& getPackQueue() const { return m_packs; }
    std::uint8_t getAdvKind() const { return m_advKind; }
    std::uint32_t getAdvId() const { return m_advId; }
    std::uint32_t getQuestId() const { return m_questId; }
    std::uint8_t getQuestKind() const { return m_questKind; }

protected:
    AdvDownloadScene() = default;
    using WaitDownloadEx::init;
    virtual bool init(
        std::uint8_t advKind, std::uint32_t advId, const std::string& script, const std::string& scriptPath);
    virtual bool init(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);
    const char* getDumpKind() const override { return "AdvDownloadScene"; }

private:
    std::uint8_t m_section { kStart };
    std::uint8_t m_advKind { 0 };
    std::uint32_t m_advId { 0 };
    std::string m_script;
    std::string m_scriptPath;
    std::uint32_t m_questId { 0 };
    std::uint8_t m_questKind { 0 };
    WaitDownloadModel* m_sectionModel { nullptr };
    WaitDownloadModel* m_listModel { nullptr };
    ResourceDownloadWait* m_resources { nullptr };
    AdvPreload* m_preload { nullptr };
    AdvPackQueue m_packs;
    bool m_built { false };
    bool m_nextPending { false };
};
