#pragma once

// The equipment card's popups: a line's detail (its bonus, unlock rule and
// the five cells' conditions), the question before a cell is emptied, and
// the confirmation before an item is placed. The last two send the change
// and open a fresh card screen once it is done, the lobby if it fails. Each
// floats over a still picture of the running screen (the layer that opens it).
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>

class MyScene;

class StampDetailScene final : public PopupBaseScene {
public:
    static MyScene* scene(engine::Node* below, std::uint8_t cardId, std::uint8_t line);
    void callbackReturn(engine::Ref* sender);

protected:
    const char* getDumpKind() const override { return "StampDetailScene"; }

private:
    StampDetailScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t cardId, std::uint8_t line);
};

// What the two change popups share: one change of one cell, sent once.
class StampChangePopup : public PopupBaseScene {
public:
    void selectConfirm();
    void returnScene(engine::Ref* sender);
    void callbackConnectEnd();

protected:
    StampChangePopup() = default;
    std::uint8_t m_cardId { 0 };
    std::uint8_t m_line { 0 };
    std::uint8_t m_cell { 0 };
    std::uint32_t m_uid { 0 };

private:
    bool m_sent { false };
};

class StampRemoveScene final : public StampChangePopup {
public:
    static MyScene* scene(engine::Node* below, std::uint8_t cardId, std::uint8_t line, std::uint8_t cell);

protected:
    const char* getDumpKind() const override { return "StampRemoveScene"; }

private:
    StampRemoveScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell);
};

class StampSelectCheck final : public StampChangePopup {
public:
    static MyScene* scene(
        engine::Node* below, std::uint8_t cardId, std::uint8_t line, std::uint8_t cell, std::uint32_t uid);

protected:
    const char* getDumpKind() const override { return "StampSelectCheck"; }

private:
    StampSelectCheck() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t cardId, std::uint8_t line, std::uint8_t cell, std::uint32_t uid);
};
