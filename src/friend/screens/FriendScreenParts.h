#pragma once

// What the friend screens share: the community background with its shade,
// the game-font labels, the row buttons of the friend lists, the framed box
// shown instead of an empty list, and the header's sort button that follows
// the stored order.
//
// Threads: main thread only.

#include "ui/HeaderEx.h"

#include "engine/Menu.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

class MyScene;
class RenderSceneBase;

namespace engine {
class Label;
class Layer;
class Node;
} // namespace engine

class FriendScreenParts final {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kBackground = "Bg/BgCommunityTop.png";
    static constexpr const char* kSceneMaskName = "define_scene_mask";
    static constexpr const char* kSearchIcon = "Parts/General/TopIconSearch.png";
    static constexpr const char* kNoFriendText = "フレンドが未登録です";
    static constexpr engine::Size kEmptyBoxSize { 260, 160 };
    static constexpr engine::Size kRowButtonSize { 80, 40 };
    static constexpr int kSortItemTag = 50;
    static constexpr const char* kSortUpdateKey = "sort_update";

    enum class Colour : unsigned char { Blue, Red };

    // The background centred in the visible area at backgroundZ and, unless
    // the layer has one, the black shade of opacity 100 over it at shadeZ.
    static void addBackground(engine::Node* layer, int backgroundZ, int shadeZ);
    // In the game font; with an outline of 1 when the outline is not clear.
    static engine::Label* makeLabel(const std::string& text, float size, const engine::Color3B& colour,
        const engine::Color4B& outline = { 0, 0, 0, 0 });
    // A row's 80 by 40 button (blue or red, white outlined caption) as a menu
    // item tagged with the row, pressed scale 1.2, select sound, in a menu at
    // the origin, named by its caption. Disabled, it is shaded and does not
    // react.
    static engine::Menu* makeRowButton(Colour colour, const std::string& caption, int row,
        const engine::MenuItem::Callback& callback, bool enabled = true);
    // The 260 by 160 box at half the design height above the visible origin:
    // "フレンドが未登録です" and the player-search button calling search.
    static engine::Node* makeNoFriendBox(const std::function<void()>& search);
    // The retry popup of a waiting screen's refused request: retry runs
    // again; giving up drops the whole flow for the lobby, so that no
    // question stays stacked under it.
    static void pushRetry(std::int16_t code, const std::function<void()>& retry);
    // Replace the running screen: the player search with an empty id, and
    // the hub built from the data held.
    static void openSearch();
    static void returnToHub();
    // A waiting screen's scene: the layer (its waiting layer added) over a
    // still picture of the running screen, the music going on; nothing
    // when the layer did not initialise (it is released then).
    static MyScene* waitingScene(RenderSceneBase* layer, bool initialised, const char* name);
    // Drops every pushed scene and replaces the root with a new lobby.
    static void backToLobby();
    // Pushes the sort popup with the screen's flag, and schedules the
    // screen's update once the screen is active again, the popup closed.
    static void openSort(engine::Node* screen, bool* changed, const std::function<void()>& update);
    // The header's sort button with the stored order's name, replacing the
    // one there was.
    static void setSortItem(HeaderEx* header, const std::function<void()>& callback);

private:
    FriendScreenParts() = delete;
};
