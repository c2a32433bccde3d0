#pragma once

// The official chats: the list of those open now (ChatOfficialPopup), one
// button each into the full-screen chat, with the official-chat step of the
// chat tutorial; the notice that the player has outgrown the beginners'
// chat (ChatOfficialBeginnerPopup); and the title and description of the
// chosen official chat (ChatOfficialDetailPopup), whose building records
// that it was shown.
//
// An icon name from the server names a picture only when it is a plain file
// name (letters, digits, "_", "-", "."): anything else, a path among them,
// shows no icon.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class PopupBase;

class ChatOfficialPopup final : public PopupBaseScene {
public:
    static constexpr engine::Size kButtonSize { 126, 50 };
    static constexpr float kRowStep = 62;
    static constexpr int kMenuTag = 1;

    // The flag is set when the player skips the list's tutorial.
    static MyScene* scene(bool fromOfficialChat, std::uint8_t& tutorialSkipped);
    static ChatOfficialPopup* create(bool fromOfficialChat, std::uint8_t& tutorialSkipped);

    // "Parts/Chat/<name>.png", or "" for a name that is no plain file name.
    static std::string iconPath(const std::string& name);
    // Where the u-th shown button stands on a frame of the size.
    static engine::Vec2 buttonPosition(std::size_t u, const engine::Size& frame, const engine::Size& item);

    void callbackChat(engine::Ref* item);
    void callbackClose();
    const std::vector<std::uint32_t>& getShownIds() const { return m_shownIds; }
    bool getCloseFlg() const { return m_closeFlg; }
    std::uint8_t getSection() const { return m_section; }
    PopupBase* getFrame() const { return m_frame; }

private:
    explicit ChatOfficialPopup(std::uint8_t& tutorialSkipped)
        : m_tutorialSkipped(tutorialSkipped)
    {
    }
    using PopupBaseScene::init;
    bool init(bool fromOfficialChat);
    const char* getDumpKind() const override { return "ChatOfficialPopup"; }
    void playSection();
    void sectionDetail();
    void sectionReturn();

    PopupBase* m_frame { nullptr };
    bool m_fromOfficialChat { false };
    std::uint8_t& m_tutorialSkipped;
    engine::Rect m_tutorialRect;
    BarPointedArrow* m_arrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BubbleNodeLayer* m_bubble { nullptr };
    std::uint8_t m_section { 0 };
    bool m_closeFlg { false };
    std::vector<std::uint32_t> m_shownIds;
};

class ChatOfficialBeginnerPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    static ChatOfficialBeginnerPopup* create();

private:
    ChatOfficialBeginnerPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "ChatOfficialBeginnerPopup"; }
};

class ChatOfficialDetailPopup final : public PopupBaseScene {
public:
    // Nothing while no official chat is chosen.
    static MyScene* scene(std::uint32_t officialChatId);
    static ChatOfficialDetailPopup* create(std::uint32_t officialChatId);

private:
    ChatOfficialDetailPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t officialChatId);
    const char* getDumpKind() const override { return "ChatOfficialDetailPopup"; }
};
