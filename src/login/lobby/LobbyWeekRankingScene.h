#pragma once

// The two weekly-ranking notices of the lobby's arrival: the place reached
// and the entry into the hall of fame. Closing one deletes the stored result
// it showed, so it is shown once.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

// The shared frame: a title line, a yellow word ending at the centre with
// the rest of its line starting there, and the reward line.
class LobbyWeekRankingNoticeBase : public PopupBaseScene {
public:
    using PopupBaseScene::init;
    bool initNotice(const std::string& first, const std::string& yellow, const std::string& rest);
    void callbackClose(engine::Ref* button);

protected:
    LobbyWeekRankingNoticeBase() = default;
    // Deletes the result the notice showed.
    virtual void deleteResult() = 0;
};

class LobbyWeekRankingScene final : public LobbyWeekRankingNoticeBase {
public:
    static LobbyWeekRankingScene* create(std::uint32_t place);
    // Nothing for place 0 or when the notice cannot be made.
    static MyScene* scene(std::uint32_t place);

private:
    LobbyWeekRankingScene() = default;
    const char* getDumpKind() const override { return "LobbyWeekRankingScene"; }
    void deleteResult() override;
};

class LobbyWeekRankingPantheonScene final : public LobbyWeekRankingNoticeBase {
public:
    static LobbyWeekRankingPantheonScene* create();
    static MyScene* scene();

private:
    LobbyWeekRankingPantheonScene() = default;
    const char* getDumpKind() const override { return "LobbyWeekRankingPantheonScene"; }
    void deleteResult() override;
};
