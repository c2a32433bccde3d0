#pragma once

// What the master's lists of players share. GuildPickListScene: a list in
// place of the master menu (its back returns there) whose row tap, unless
// an avatar thumbnail is opening the avatar's detail, pushes the screen's
// question for the row. GuildRowQuestionPopup: the row's view with the
// question under it, the player's name in yellow letter by letter; its
// answers send a request once (inert while it runs), giving up on a failed
// request leads to the lobby; the close pops it.
//
// Threads: main thread only.

#include "guild/screens/GuildScreenFrame.h"

#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstddef>
#include <functional>
#include <string>

class ConnectBase;
class GuildInfoTableLayer;
class MyScene;

// A new scene of that name holding the screen layer (released when its
// init failed); none when the scene cannot be made.
MyScene* guildScreenScene(engine::Layer* layer, bool initialised, const char* name);

class GuildPickListScene : public engine::Layer {
public:
    void callbackRow(std::size_t row);
    GuildInfoTableLayer* getList() const { return m_list; }

protected:
    GuildPickListScene() = default;
    using Layer::init;
    using AddList = std::function<GuildInfoTableLayer*(const GuildScreenFrame::Parts& frame)>;
    bool initList(const char* title, const AddList& addList);
    virtual MyScene* makeQuestion(std::size_t row) = 0;
    virtual bool playsTouchSound() const { return true; }

private:
    GuildInfoTableLayer* m_list { nullptr };
    std::size_t m_touched { 0 };
};

class GuildRowQuestionPopup : public PopupBaseScene {
public:
    void callbackClose(engine::Ref* button);
    bool isSending() const;
    std::uint32_t getRow() const { return m_row; }

    struct Question {
        float height { 300 };
        std::uint32_t row { 0 };
        // Placed 90 below the frame's top; not retained beyond init.
        engine::Node* view { nullptr };
        std::string name;
        // What follows the name.
        std::string text;
        // The text's middle below the frame's top.
        float textTop { 170 };
        // One or two answers and the closing button's text (the last button).
        std::string first, second, close;
    };

protected:
    GuildRowQuestionPopup() = default;
    using PopupBaseScene::init;
    // The popup over the running screen, in a scene of that name; none
    // without a question or when it cannot be built.
    static MyScene* asked(GuildRowQuestionPopup* popup, const Question* question, const char* name);
    bool initQuestion(const Question& question);
    // The answers, first and second.
    virtual void callbackFirst() = 0;
    virtual void callbackSecond() {}
    void send(ConnectBase* request, std::function<void()> onSent);

private:
    std::uint32_t m_row { 0 };
    engine::RefPtr<ConnectBase> m_request;
};
