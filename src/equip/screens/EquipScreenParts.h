#pragma once

// What the equipment screens share of their plumbing: the way out to the
// lobby after a failed request, pushing a popup that may not have been
// made, a request started over a screen, the game-font label, and a row of
// five item thumbnails.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class Footer;
class HeaderEx;
class MyScene;
class UserEquipment;
class UserEquipmentManager;

namespace engine {
class Label;
class Node;
namespace ui {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class Text;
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
    // A list screen's frame: the brown pattern behind it, the header with
    // its back action at the top and the footer at the bottom, at their z
    // orders (and tags, when not -1).
    struct ScreenFrame {
        HeaderEx* header { nullptr };
        Footer* footer { nullptr };
    };
    static ScreenFrame addScreenFrame(engine::Node* screen, const std::string& title, std::function<void()> back,
        int headerZ, int headerTag, int footerZ, int footerTag);
    // A vertical list filled from the top, 320 wide, with the node of its
    // size that bounds its items' touches (added at rangeZ).
    struct ListTable {
        engine::ui::TableView* table { nullptr };
        engine::Node* range { nullptr };
    };
    static ListTable addListTable(engine::Node* screen, engine::ui::TableViewDataSource* source,
        engine::ui::TableViewDelegate* delegate, float height, const engine::Vec2& at, int z, int rangeZ);
    // Reloads the list, at the same scroll offset when asked.
    static void reloadList(engine::ui::TableView* table, bool keepOffset);
    // The where text of the ordinary equipment or of the outfit parts.
    static std::string ownedWhere(bool foppery);
    // count owned items from offset, in the setting file's order and filters.
    static std::vector<UserEquipment*> ownedPage(UserEquipmentManager* owned, const char* settingFile,
        const std::string& where, std::size_t count, std::size_t offset);
    // The owned items of a screen with an equipment tab and an outfit tab,
    // each tab sorted and filtered by its own setting file.
    struct OwnedTabs {
        const char* equipFile;
        const char* fopperyFile;
        const char* file(bool foppery) const { return foppery ? fopperyFile : equipFile; }
        std::int32_t itemCount(UserEquipmentManager* owned, bool foppery) const;
        std::int32_t typeCount(UserEquipmentManager* owned, bool foppery) const;
        std::vector<UserEquipment*> page(
            UserEquipmentManager* owned, bool foppery, std::size_t count, std::size_t offset) const;
    };
    // A list screen on the layer: the patterned background, the header with
    // the title and back action (z 3), the footer unless left out, and a
    // vertical table from the top over the rest; the table, or null. The
    // footer's height is written when asked for.
    static engine::ui::TableView* addListScreen(engine::Node* layer, const std::string& title, std::function<void()> back,
        bool withFooter, engine::ui::TableViewDataSource* source, engine::ui::TableViewDelegate* delegate,
        float* footerHeight = nullptr);
    // The purchase button of a row ("Layouts/General/PriceFrame.csb", named
    // "price_frame") at the point of the frame with the price; its release
    // runs buy. The frame, or null.
    static engine::Node* addPriceButton(engine::Node* frame, const engine::Vec2& at, float captionScale,
        std::uint32_t price, std::function<void()> buy);
    // The avatar figure's touch area "rig_touch" (the figure's part of the
    // rig's canvas, centred on it), added to the screen at z 2; tapped runs
    // on a tap.
    static engine::Node* addRigTouch(engine::Node* screen, const engine::Vec2& rigAt, std::function<void()> tapped);
    // A cell of the table, reused or new, emptied.
    static engine::ui::TableViewCell* emptyCell(engine::ui::TableView* table);
    // A page of a list's items: count items from offset, in the list's order.
    using ListPage = std::function<std::vector<UserEquipment*>(std::size_t count, std::size_t offset)>;
    // The cell of a list five items a row: row idx's items placed by placeRow.
    static engine::ui::TableViewCell* rowCell(
        engine::ui::TableView* table, ssize_t idx, const ListPage& page, bool tall, const MakeThumb& make);
    // The detail pager over the whole list of count items, from the position
    // the thumbnail's touch node holds (favourite lock shown and saved, the
    // kind byte given); true when pushed.
    static bool pushListPager(engine::Node* thumb, std::int32_t count, const ListPage& page,
        std::function<void()> onPop, std::uint8_t kindByte);

    // The sort menu of a list kind (writing 1 into changed when the player
    // confirms, 0 when cancelled), installed by the feature that builds it;
    // without one the lists' sort buttons open nothing.
    // fixedFilter: the filter group the list itself fixes (0 for none).
    using SortMenuOpener = std::function<MyScene*(
        engine::Node* owner, std::uint8_t listKind, std::uint8_t* changed, std::int8_t fixedFilter)>;
    static void setSortMenuOpener(SortMenuOpener opener);
    // Pushes the sort menu over the owner and runs closed once after it
    // (when the owner is on top again); false without a menu.
    static bool openSortMenu(engine::Node* owner, std::uint8_t listKind, std::uint8_t* changed,
        std::function<void()> closed, std::int8_t fixedFilter = 0);
    // The header's right side: only the sort button named after the
    // setting file's order.
    static void setSortButton(HeaderEx* header, const char* settingFile, std::function<void()> onSort);

    // The two tabs of the lists (ordinary, outfit parts) from their layout,
    // centred at the point: a tab's touch end gives its tag (1 or 2).
    static engine::Node* addTabBar(engine::Node* parent, const engine::Vec2& at, int z,
        std::function<void(std::uint8_t tag)> onTab);
    // The tab (0 or 1) shown chosen, the other one not.
    static void showTab(engine::Node* tabs, std::uint8_t tab);
    // A tab's caption: white outlined deep brown when chosen, else the kit's
    // tab text colour.
    static void showTabCaption(engine::ui::Text* caption, bool selected);
    // The white band below the tabs, anchored at its top left: the hint at
    // its left and the count label (returned, named "count") at its right.
    static engine::Label* addCountBand(engine::Node* parent, const engine::Vec2& topLeft, const engine::Size& size,
        const std::string& hint, engine::Node** band = nullptr);
    // "通常数 [items/all]" or "おしゃれ数 [...]" for the tab.
    static std::string countText(std::uint8_t tab, std::int32_t items, std::int32_t all);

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
