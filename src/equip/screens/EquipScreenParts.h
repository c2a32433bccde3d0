#pragma once

// What the equipment screens share of their plumbing: the way out to the
// lobby after a failed request, pushing a popup that may not have been
// made, a request started over a screen, the game-font label, and a row of
// five item thumbnails.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include "engine/Color.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class MyScene;
class UserEquipment;

namespace engine {
class Label;
class Node;
namespace ui {
class TableView;
class TableViewCell;
}
}

class EquipScreenParts final {
public:
    // Drops every pushed scene and puts the lobby at the root.
    static void toLobby();
    // Pushes the scene; nothing without one.
    static void push(MyScene* scene);
    static engine::Label* label(const std::string& text, float size, const engine::Color3B& colour);
    // Adds the request to the owner (removed when done), with the finished
    // callback and the lobby on failure, and starts it.
    template <class Request> static void send(engine::Node* owner, Request* request, std::function<void()> done)
    {
        if (!request)
            return;
        addRequest(owner, request);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate(std::move(done));
        request->setOnErr(toLobby);
        request->connect();
    }
    // The items of a row at x = 32 + 63 i, y 55 (tall thumbnails) or 34; make
    // gets each item and its 1-based position in the whole list.
    using MakeThumb = std::function<engine::Node*(UserEquipment* item, std::size_t position)>;
    static void placeRow(engine::Node* cell, const std::vector<UserEquipment*>& items, std::size_t firstPosition,
        bool tall, const MakeThumb& make);
    // A cell of the table, reused or new, emptied.
    static engine::ui::TableViewCell* emptyCell(engine::ui::TableView* table);
    // The cell of a list five items a row: row idx's items (rowItems gets
    // the offset of the row's first item) placed by placeRow.
    static engine::ui::TableViewCell* rowCell(engine::ui::TableView* table, ssize_t idx,
        const std::function<std::vector<UserEquipment*>(std::size_t offset)>& rowItems, bool tall,
        const MakeThumb& make);

    // The popups' buttons side by side: a face of 110 by 40, its caption
    // outlined in deep yellow (dropped by captionDrop below the face's
    // middle), at dx from the base's middle and 15 below it, in a menu of
    // their own, each named and sounding the select sound.
    struct PopupButton {
        std::string caption;
        std::string name;
        float dx;
        std::function<void()> action;
    };
    static void addPopupButtons(engine::Node* base, bool square, float captionDrop,
        const std::vector<PopupButton>& buttons);

private:
    EquipScreenParts() = delete;
    static void addRequest(engine::Node* owner, ConnectBase* request);
};
