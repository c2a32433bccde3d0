#pragma once

// The last screen of the beginning tutorial (both final-login steps), a
// download progress screen: it reports the end (TutorialEndUpdate, or
// TutorialEndUpdateSkip on the skip path), then runs the usual post-login
// download, switches the database to the current avatar, runs the table
// check and re-creates the tables it flagged, loads the resource list and
// downloads the resources; when every section is complete it fades to the
// step machine's next screen (its end step opens the lobby).
//
// Weights: the usual login 5, the resources 10 and a section complete from
// the start 10, beside the screen's own tips 1, so the bar starts at 10/26.
//
// Giving up the retry of the end report or of the table check returns to the
// title on the next frame (the run ends there, and the next login resumes at
// this step), rather than leaving the screen blocked. A failed section of the
// usual login offers the error popup's retry of that section.
//
// Threads: main thread only.

#include "ui/WaitDownloadEx.h"

#include "engine/RefPtr.h"

#include <cstdint>

class Database;
class LoginResource;
class LoginUsualWait;
class MyScene;
class TutorialEndUpdate;

class TutorialEndLoginScene final : public WaitDownloadEx {
public:
    static constexpr const char* kLayerName = "TutorialEndLoginScene";
    static constexpr const char* kTitleKey = "tutorial_end_title";
    static constexpr std::int8_t kUsualWeight = 5;
    static constexpr std::int8_t kResourceWeight = 10;
    static constexpr std::int8_t kDoneWeight = 10;

    static MyScene* scene();
    static TutorialEndLoginScene* create();

    using WaitDownloadEx::init;
    bool init() override;

    void onNext() override;
    void onEnd() override;
    void nextSection() { }

    TutorialEndUpdate* getEndUpdate() const { return m_endUpdate.get(); }

    // Database::createInstance (avatar id), then createUpdateCheckTable. The
    // database, or null when the id is 0 or update_check cannot be created.
    static Database* openAvatarDatabase(int avatarId);
    // The table check's success: Database::createInit. True when the
    // flagged tables were re-created.
    static bool onTableCheckSuccess();

private:
    TutorialEndLoginScene() = default;
    const char* getDumpKind() const override { return kLayerName; }

    void startUsualLogin();
    void startTableCheck();
    void startResources();
    void giveUp();
    void showUsualError(std::int16_t code);

    engine::RefPtr<TutorialEndUpdate> m_endUpdate;
    engine::RefPtr<LoginUsualWait> m_usual;
    engine::RefPtr<LoginResource> m_resource;
    bool m_reported { false };
};
