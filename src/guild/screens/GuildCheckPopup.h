#pragma once

// The guild flows' questions and answers. GuildCheckPopup asks (title
// "確認"): one or two answers that each send a request, and a last button
// that pops the question; while its request runs every button is inert.
// Giving up on a failed request returns to the lobby; a guild error code
// shows the guild notice over the question, which then answers again.
// GuildEndPopup tells how a request ended; its close runs the flow's end.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"

#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

class ConnectBase;
class GuildNotEntryIdConnect;
class MyScene;
class PopupBase;

class GuildCheckPopup final : public PopupBaseScene {
public:
    using Answer = std::function<void(GuildCheckPopup& popup)>;
    struct Question {
        // The scene's name, which says which question stands.
        std::string name;
        float height { 180 };
        std::string text;
        // The text's rise above the frame's middle.
        float textRise { 4 };
        // Up to two answers, left to right.
        std::vector<std::pair<std::string, Answer>> answers;
        // The button that pops the question.
        std::string closeText { "いいえ" };
    };

    // Pushable (the running screen behind); none when it cannot be built.
    static MyScene* scene(const Question& question);

    // Adds the request, removed when done; the finished callable runs on
    // success, the lobby follows a request given up on.
    void send(ConnectBase* request, std::function<void()> onFinished);
    bool isSending() const;
    // The answer that sends a request about the guild and, on success,
    // pushes the end popup of that name and text with its close.
    static Answer sendAbout(std::function<GuildNotEntryIdConnect*()> make, std::uint32_t guildId,
        const std::string& endName, const std::string& endText, std::function<void()> onClose);
    void callbackAnswer(std::size_t answer);
    void callbackClose(engine::Ref* button);

private:
    GuildCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const Question& question);
    const char* getDumpKind() const override { return "GuildCheckPopup"; }

    std::vector<Answer> m_answers;
    engine::RefPtr<ConnectBase> m_request;
};

class GuildEndPopup final : public NoticePopup {
public:
    // Pushable; name as for the question. The close runs once.
    static MyScene* scene(const std::string& name, const std::string& text, std::function<void()> onClose);
    void callbackYes(engine::Ref* button) override;
    const std::string& getText() const { return m_text; }

    // The ends the flows share.
    static void dropAndReplaceByNotEntryHome();
    static void popScenesOver(std::size_t count) { popScenes(count); }

private:
    GuildEndPopup() = default;
    using PopupBaseScene::init;
    const char* getDumpKind() const override { return "GuildEndPopup"; }
    std::string m_text;
    std::function<void()> m_onClose;
    bool m_closed { false };
};
