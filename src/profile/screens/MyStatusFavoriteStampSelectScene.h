#pragma once

// The favourite stamp editor ("お気に入りスタンプ"): a pager of favourite
// pages over the list of owned stamps. Stamps are dragged from the list into
// a slot (a filled slot's stamp goes back to the list), from slot to slot
// (swapped or moved, across pages through the arrows' zones) and from a slot
// onto the list (removed). Page 1 holds the presets: its slots never drag and
// the list is covered while it shows. Every change is made on an edit copy of
// the stored favourites and sent only when the editor closes, through
// `MyStatusFavoriteStampUpdateScene`; the two reset buttons go back to the
// presets or to the favourites the editor opened with.
//
// Threads: main thread only.

#include "profile/requests/MyStatusFavoriteStampUpdate.h"
#include "profile/screens/StatusStampDrag.h"
#include "profile/screens/StatusWaitScene.h"

#include "room/data/ChatStampManager.h"
#include "ui/FeedPageLayer.h"
#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Menu;
class MenuItem;
class Scale9Sprite;
}
class ArrowAction;
class MyScene;

class MyStatusFavoriteStampSelectScene final : public engine::Layer,
                                               public FeedPageLayerDataSource,
                                               public FeedPageListener,
                                               public StatusStampDragAndDropListener,
                                               public engine::ui::TableViewDataSource,
                                               public engine::ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "お気に入りスタンプ";
    static constexpr int kMessagePanelTag = 1;
    static constexpr int kRightArrowTag = 6;
    static constexpr int kLeftArrowTag = 7;
    static constexpr int kDragImageTag = 9;
    static constexpr int kPossibleImageTag = 10;
    static constexpr int kCoverTag = 11;
    static constexpr int kSlotTagBase = 100;
    static constexpr int kCellTagBase = 101;
    static constexpr int kPageTitleTag = 3;
    static constexpr int kPageNumberTag = 4;
    static constexpr int kRegisterTag = 5;
    static constexpr int kMessageTag = 2;
    static constexpr int kOwnedTag = 3;

    static MyScene* scene();
    static MyStatusFavoriteStampSelectScene* create();

    // The pager's source and listener.
    engine::Size getPageSize() override { return m_pageSize; }
    engine::Node* nodeAtPage(FeedPageLayer* pager, std::uint16_t index) override;
    void onFeedPageEnd() override;

    // The owned list's source.
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, ssize_t idx) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) override { }

    // The stamps' drags.
    void onDragAndDropShowDragImage(engine::Sprite* image) override;
    void onDragAndDropShowPossibleDragImage(engine::Scale9Sprite* image) override;
    void onStatusStampDragStart(const engine::Vec2& point, StatusStampDrag* drag) override;
    void onStatusStampDragMove(const engine::Vec2& point, StatusStampDrag* drag) override;
    void onStatusStampDragEnd(const engine::Vec2& point, StatusStampDrag* drag) override;
    void onStatusStampPassingMoveRight() override;
    void onStatusStampPassingMoveLeft() override;
    void onStatusStampDropSlot(const std::uint8_t& page, const std::uint8_t& slot) override;
    // The list scrolls again and nothing moves.
    void onStatusStampDragCancel(StatusStampDrag* drag) override;

    void callbackReturn();
    void callbackInit(engine::Ref* sender);
    void callbackReset(engine::Ref* sender);
    void initStamp();
    void resetStamp();

    // Within a page of that size.
    static engine::Vec2 getSlotPos(std::uint8_t slot, const engine::Size& page);
    // The page shown, from 1.
    std::uint8_t shownPage() const;
    ChatStampManager::FavoriteEditManager* getEditManager() const { return m_edit.get(); }
    FeedPageLayer* getPager() const { return m_pager; }
    engine::ui::TableView* getTable() const { return m_table; }
    engine::Node* getWindow() const { return m_window; }
    // The slot node of the page shown, or the list cell of an owned stamp
    // (nothing when its row is not built).
    StatusStampSlot* getShownSlot(std::uint8_t slot) const;
    StatusStampCell* getCell(std::uint32_t stampId) const;
    const std::vector<StatusStampDrop*>& getDropAreas() const { return m_dropAreas; }
    const engine::Rect& getRightZone() const { return m_rightZone; }
    const engine::Rect& getLeftZone() const { return m_leftZone; }
    engine::Rect getListRect() const;
    engine::MenuItem* getInitButton() const { return m_initButton; }
    engine::MenuItem* getResetButton() const { return m_resetButton; }

private:
    MyStatusFavoriteStampSelectScene() = default;
    using engine::Layer::init;
    bool init() override;
    const char* getDumpKind() const override { return "MyStatusFavoriteStampSelectScene"; }

    void clearDrag();
    engine::Node* makeResetButton(const char* text, void (MyStatusFavoriteStampSelectScene::*action)(engine::Ref*));
    void makeArrows();
    void makeDropAreas();
    void makeList(float bottom, float top);
    StatusStampSlot* createStampSlot(std::uint8_t page, std::uint8_t slot);
    void registerUpdate();
    void pageNumUpdate(std::uint8_t page);
    void messagePanelUpdate(std::uint8_t page);
    void dropAreaUpdate(std::uint8_t page);
    void removeDragImmediate(std::uint8_t page, std::uint8_t slot);
    void removeUpdateStamp(std::uint8_t page, std::uint8_t slot);
    void reloadTableView();
    void reloadAll();
    void movePage(bool right);
    void openCheck(engine::Ref* sender, MyScene* check);

    engine::RefPtr<ChatStampManager::FavoriteEditManager> m_edit;
    engine::RefPtr<ChatStamp> m_dragStamp;
    std::uint8_t m_dragPage { 0 };
    std::uint8_t m_dragSlot { 0 };
    engine::Scale9Sprite* m_window { nullptr };
    engine::Node* m_messagePanel { nullptr };
    engine::MenuItem* m_initButton { nullptr };
    engine::MenuItem* m_resetButton { nullptr };
    FeedPageLayer* m_pager { nullptr };
    engine::ui::TableView* m_table { nullptr };
    engine::Size m_pageSize;
    engine::Size m_rowSize;
    engine::Size m_listSize;
    engine::Size m_coverSize;
    engine::Vec2 m_listOrigin;
    engine::Rect m_rightZone;
    engine::Rect m_leftZone;
    std::vector<StatusStampDrop*> m_dropAreas;
    std::uint8_t m_perRow { 0 };
    std::uint16_t m_rows { 0 };
    bool m_closing { false };
};

// The confirmations of the two reset buttons: "はい" pops the popup and runs
// the action, "いいえ" only pops it.
class MyStatusFavoriteStampCheckPopup : public PopupBaseScene {
public:
    bool initCheck(const char* upper, const char* lower, std::function<void()> onYes);

protected:
    MyStatusFavoriteStampCheckPopup() = default;
    using PopupBaseScene::init;

private:
    void answer(engine::Ref* sender, bool yes);

    std::function<void()> m_onYes;
};

class MyStatusFavoriteStampInitCheckPopup final : public MyStatusFavoriteStampCheckPopup {
public:
    static MyScene* scene(std::function<void()> onYes);

private:
    MyStatusFavoriteStampInitCheckPopup() = default;
    const char* getDumpKind() const override { return "MyStatusFavoriteStampInitCheckPopup"; }
};

class MyStatusFavoriteStampResetCheckPopup final : public MyStatusFavoriteStampCheckPopup {
public:
    static MyScene* scene(std::function<void()> onYes);

private:
    MyStatusFavoriteStampResetCheckPopup() = default;
    const char* getDumpKind() const override { return "MyStatusFavoriteStampResetCheckPopup"; }
};

// The save's waiting screen: sends the edit once on stage; a failure offers a
// retry of the same edit.
class MyStatusFavoriteStampUpdateScene final : public StatusWaitScene, public MyStatusFavoriteStampUpdate {
public:
    static MyScene* scene(ChatStampManager::FavoriteEditManager* edit);
    void startConnect() override;
    void onErrorFavoriteStampUpdate(const std::int16_t& code) override;
    void onFinishedFavoriteStampUpdate() override;

private:
    MyStatusFavoriteStampUpdateScene() = default;
    const char* getDumpKind() const override { return "MyStatusFavoriteStampUpdateScene"; }

    engine::RefPtr<ChatStampManager::FavoriteEditManager> m_edit;
};
