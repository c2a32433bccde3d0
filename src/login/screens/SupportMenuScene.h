#pragma once

// The title's support menu, over a picture of the screen below: resource
// repair, the account transfer, the contact form of the official site
// (opened in the browser with the device's own id, 0 without an account) and
// the avatar switch, greyed and without touch while fewer than two slots
// hold an avatar. "閉じる" drops every pushed scene, which shows the title
// again.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>
#include <vector>

class MyScene;

class SupportMenuScene final : public PopupBaseScene {
public:
    static constexpr float kRowWidth = 200;
    static constexpr float kRowHeight = 47;

    static MyScene* scene();
    // The contact form's address for an own id.
    static std::string getContactUrl(std::uint32_t ownId);

    void callBackRepairScene();
    void callBackMigrationScene();
    void callBackContactForm();
    void callBackAvatarChangeScene();
    void callBackPopScene();

    std::uint8_t getAvatarCount() const { return m_avatarCount; }
    const std::vector<engine::Node*>& getRows() const { return m_rows; }

private:
    SupportMenuScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "SupportMenuScene"; }

    std::uint32_t m_ownId { 0 };
    std::uint8_t m_avatarCount { 0 };
    std::vector<engine::Node*> m_rows;
};
