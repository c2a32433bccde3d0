#pragma once

// The friend-request popup over the running screen: with one candidate a
// yes/no question about him; with any other number a list to pick players
// from (each mark shows the order picked; players a request cannot go to
// are dimmed with their state and cannot be picked), a decide button that
// works once someone is picked, and a button that asks everyone who may be
// asked. The candidates are a copy of FriendApply taken when it is built.
// Sending ends in the request's end popup; giving up after an error returns
// to the lobby. Cancelling closes the popup whatever kind of caller opened
// it.
//
// Threads: main thread only.

#include "friend/data/FriendBase.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

class MyTableViewLayer;

class FriendApplyScene : public PopupBaseScene {
public:
    using SceneKind = std::uint8_t;
    static constexpr float kTextSize = 12;

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(SceneKind kind);
    virtual bool init(SceneKind kind);

    virtual void makePopup();
    // The 1-based place of the row in the selection; 0 when not selected.
    std::uint8_t checkSelected(std::uint8_t row) const;
    void deleteSelected(std::uint8_t row);
    // A tap on a row: picks or unpicks it (a row that cannot be picked
    // stays as it is).
    virtual void tapRow(std::uint8_t row);

    virtual void callbackAllApply(engine::Ref* sender);
    virtual void callbackYes(engine::Ref* sender);
    virtual void callbackNo(engine::Ref* sender);

    bool isBulk() const { return m_bulk; }
    bool isDecideEnabled() const { return !m_selected.empty(); }
    const std::vector<std::uint8_t>& getSelected() const { return m_selected; }
    std::size_t getRowCount() const { return m_candidates.size(); }

protected:
    using PopupBaseScene::init;
    FriendApplyScene() = default;
    const char* getDumpKind() const override { return "FriendApplyScene"; }

    bool canPick(std::uint8_t row) const;
    // Sends the requests to these candidates (rows of the copy).
    void send(const std::vector<std::uint8_t>& rows);
    engine::Node* makeRow(std::size_t row);
    void refreshDecide();

    SceneKind m_sceneKind { 0 };
    std::vector<engine::RefPtr<FriendApplyBase>> m_candidates;
    bool m_bulk { false };
    std::vector<std::uint8_t> m_selected;
    engine::Size m_rowSize;
    MyTableViewLayer* m_table { nullptr };
    engine::Node* m_basePopup { nullptr };
    engine::Node* m_decide { nullptr };
    engine::Node* m_decideMask { nullptr };
    bool m_sending { false };
};
