#pragma once

// The account transfer's input popup, pushed by the support menu before any
// login: the transfer id and password boxes and "決定", which runs the chain
// of pushed screens: the check, the confirmation, the transfer and the
// completion (or an error popup). Each next step is scheduled once on this
// popup right after a push; the engine holds this popup's schedules while a
// pushed screen covers it, so the step runs once that screen has closed.
// The pushed screens answer through the shared result byte: 0 success, else
// the low byte of the server's code; the confirmation writes 1 for yes.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/ui/EditBox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Scene;
}
class MyScene;

class MigrationScene final : public PopupBaseScene, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kIdTag = 1;
    static constexpr int kPassTag = 2;
    static constexpr std::size_t kIdMaxLength = 9;

    static MyScene* scene();
    static MigrationScene* create();

    // "決定": the chain.
    void callbackDecide();
    bool isDecideEnabled() const { return m_decideEnabled; }
    engine::ui::EditBox* getIdBox() const { return m_idBox; }
    engine::ui::EditBox* getPassBox() const { return m_passBox; }

    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override { (void)box; }

private:
    MigrationScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MigrationScene"; }

    engine::ui::EditBox* createEditBox(int tag, int maxLength);
    void updateDecide();
    void afterCheck();
    void afterConfirm();
    void afterConnect();
    void push(engine::Scene* scene, const char* key, void (MigrationScene::*next)());

    engine::Node* m_base { nullptr };
    engine::Node* m_decideShade { nullptr };
    engine::ui::EditBox* m_idBox { nullptr };
    engine::ui::EditBox* m_passBox { nullptr };
    std::string m_id;
    std::string m_pass;
    std::shared_ptr<std::uint8_t> m_result { std::make_shared<std::uint8_t>(0) };
    bool m_decideEnabled { false };
};
