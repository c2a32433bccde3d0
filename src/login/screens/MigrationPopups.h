#pragma once

// The account transfer's popups over a picture of the screen below: the
// confirmation (its yes writes 1 into the chain's result byte), the error
// with a wrong-entry or lock text, the notice that the typed id is this
// device's own, and the completion, which restarts the login as the
// transferred account. Each closes by popping unless said otherwise.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <memory>

class MyScene;

class MigrationConfirmScene final : public PopupBaseScene {
public:
    static MyScene* scene(std::shared_ptr<std::uint8_t> result);

private:
    MigrationConfirmScene() = default;
    using PopupBaseScene::init;
    bool init(std::shared_ptr<std::uint8_t> result);
    const char* getDumpKind() const override { return "MigrationConfirmScene"; }
};

class MigrationErrorScene final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint8_t code);
    // Whether the code (its low byte) is one of the four wrong-entry codes.
    static bool isWrongEntry(std::uint8_t code);

private:
    MigrationErrorScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t code);
    const char* getDumpKind() const override { return "MigrationErrorScene"; }
};

class MigrationIdOverlapScene final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    MigrationIdOverlapScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MigrationIdOverlapScene"; }
};

class MigrationCompletionScene final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    MigrationCompletionScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MigrationCompletionScene"; }
};
