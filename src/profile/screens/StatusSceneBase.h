#pragma once

// What the own and the other status screens share: a popup over a still
// picture of the screen below, the brown background, the title bar
// "ステータス" with its close button and one vertical scroll list of panels,
// stacked from the bottom up 7 points apart and centred in the list's width;
// the list shows its top first. The relation and equipment panels' taps
// open the guardian's and the item's detail and the partner's status.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Label;
namespace ui {
class ScrollView;
}
}
class ConnectBase;
class StatusEquipment;
class StatusRelation;
class UserAvatarView;

class StatusSceneBase : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "ステータス";
    static constexpr const char* kBackground = "Bg/BgPatternBrown.png";
    static constexpr const char* kFopperyButton = "Parts/Status/ButtonFashionDetail.png";
    static constexpr const char* kFopperyButtonName = "foppery";
    static constexpr const char* kNameLabelName = "avatar_name";
    static constexpr int kTitleTag = 1;
    static constexpr float kSpace = 7;

    // Pops the screen.
    virtual void callbackReturn(engine::Ref* sender);
    // The status has come: the view, or a notice when it cannot be built.
    virtual void downloadEnd() = 0;

    // Whether a partner tap in the relation panel opens the partner's status.
    bool getRelationTouch() const { return m_relationTouch; }
    engine::Node* getContainer() const { return m_container; }
    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getScrollLayer() const { return m_scrollLayer; }

    // The status screen of a partner shown in a relation panel: the own one
    // when it is the current avatar, another player's otherwise (whose own
    // relation panel then opens nothing).
    static MyScene* partnerStatusScene(const UserAvatarView& partner);

    // Every pushed screen goes and the lobby replaces the root (a cancelled
    // download, a profile change that failed).
    static void backToLobby();

protected:
    StatusSceneBase() = default;

    // The panels, bottom up, in a layer of the given width; null when a
    // panel the screen needs cannot be built.
    virtual engine::Node* makeScrollLayer(float width) = 0;
    // The container, background, title bar, scroll list and scroll bar,
    // then the opening animation; false when the list cannot be built.
    bool makeStatusView();

    // The panels' stack: each next one 7 points above the last.
    struct Stack {
        engine::Node* layer;
        float width;
        float top;
        void add(engine::Node* panel);
    };
    static Stack startStack(float width);
    // The relation and equipment panels with their taps; the item details
    // are the current avatar's own when `ownItems`.
    void addRelation(Stack& stack, StatusRelation* relation);
    void addEquipment(Stack& stack, StatusEquipment* equipment);
    // The info panel and the outfit figure on one bottom line, the outfit
    // button on the figure.
    void addInfoRow(Stack& stack, engine::Node* info, const AvatarAppearanceData& appearance,
        const std::function<void()>& foppery);
    // "Rank.%d" and the name in their frames; the content ends 14 points
    // above. Answers the name label.
    static engine::Label* addTitleRow(Stack& stack, int rank, const std::string& name);
    // Pushes a screen when there is one.
    static void push(MyScene* scene);
    // Runs the status download as a child of the screen: downloadEnd when
    // it has finished, the lobby when its error popup is cancelled.
    bool startDownload(ConnectBase* download);

    bool m_relationTouch { false };

private:
    engine::Node* m_container { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    engine::Node* m_scrollLayer { nullptr };
};
