#pragma once

// The scout's guardian choice: the player's slots above, his guardians
// below. A long press on a pickable guardian of the list (not away on an
// expedition, not placed) drags it onto a slot, replacing the one there; a
// placed guardian dragged onto another slot swaps the two (onto an empty one
// it moves), dragged into the list it leaves, unless it is the last one
// placed (the immovable icon shows while it hovers). Nothing is sent while
// arranging: leaving by back or by a footer button sends the arrangement
// once, when it changed, then leaves.
//
// PartnerScoutSlots is the arrangement itself, without any view.
//
// Threads: main thread only.

#include "guardian/screens/GuardianListTableLayer.h"
#include "ui/Footer.h"
#include "ui/TouchSimple.h"

#include "engine/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

class HeaderEx;
class MyScene;
class MyUserGuardianManager;
class PartnerScoutSetGuardianScene;

class PartnerScoutSlots final {
public:
    explicit PartnerScoutSlots(std::vector<std::uint32_t> slots);
    const std::vector<std::uint32_t>& get() const { return m_slots; }
    std::size_t filled() const;
    // A list guardian onto a slot: the id that was there (0 for none) is freed.
    std::uint32_t place(std::size_t slot, std::uint32_t uid);
    // A slot's guardian onto another slot: the two exchange.
    bool swap(std::size_t from, std::size_t to);
    // A slot's guardian back into the list, unless it is the last placed.
    bool remove(std::size_t slot);
    // The ids in slot order, "%d" each, joined by ",".
    std::string text() const;
    bool sameAs(const std::vector<std::uint32_t>& other) const { return m_slots == other; }

private:
    std::vector<std::uint32_t> m_slots;
};

class PartnerScoutListLayer final : public GuardianListTableLayer {
public:
    static PartnerScoutListLayer* create(UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile);

    // Only a pickable guardian's long press is reported: the grid reports
    // it for every thumbnail.
    void touchItemLong(engine::Ref* index) override;

protected:
    bool checkItemTouch(UserGuardian* guardian) override;
    void addInitTouchNode(TouchNode* node) override;

private:
    PartnerScoutListLayer() = default;
    const char* getDumpKind() const override { return "PartnerScoutListLayer"; }
};

class PartnerScoutFooter final : public Footer {
public:
    static PartnerScoutFooter* create(PartnerScoutSetGuardianScene* screen);
    // Asks the screen to send the arrangement first.
    void nextScene(engine::Node* sender) override;
    // The footer's own move.
    void changeScene(engine::Node* sender) { Footer::nextScene(sender); }

private:
    PartnerScoutFooter() = default;
    PartnerScoutSetGuardianScene* m_screen { nullptr };
};

class PartnerScoutSetGuardianScene final : public engine::Layer, public TouchSimple {
public:
    static constexpr const char* kSortFile = "GuSorLiDa.plist";
    static constexpr const char* kSetPath = "partner/entry/scout_set_guardian.php";
    static constexpr int kSlotTag = 10;

    static MyScene* scene();
    static PartnerScoutSetGuardianScene* create();

    void createSetGuardian();
    void changeScoutFlg(std::uint32_t uid, bool placed);
    void reset();
    bool checkListGuardianPos(const engine::Vec2& point) const;
    void onSort();
    // Sends a changed arrangement (true) or nothing (false).
    bool updateReturn();
    void callbackReturn();
    // Leaves through the footer button, after sending a changed arrangement.
    void leaveBy(engine::Node* footerButton);
    void changeScene();

    void onBeganIndexSelect(GuardianListTableIndex* index);
    void onLongIndexSelect(GuardianListTableIndex* index);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    const PartnerScoutSlots& getSlots() const { return m_slots; }
    engine::Rect getSlotRect(std::size_t slot) const { return slot < m_rects.size() ? m_rects[slot] : engine::Rect(); }
    engine::Node* getImmovableIcon() const { return m_immovable; }
    // The thumbnail following the finger; null while nothing is dragged.
    engine::Node* getDragged() const { return m_dragged; }
    PartnerScoutListLayer* getList() const { return m_list; }
    float getListHeight() const { return m_listHeight; }

private:
    PartnerScoutSetGuardianScene();
    using engine::Layer::init;
    bool init() override;
    UserGuardian* guardianOf(std::uint32_t uid) const;
    void makeDragged(std::uint32_t uid, const engine::Vec2& at);
    int slotAt(const engine::Vec2& point) const;
    const char* getDumpKind() const override { return "PartnerScoutSetGuardianScene"; }

    PartnerScoutSlots m_slots;
    std::vector<engine::Rect> m_rects;
    MyUserGuardianManager* m_manager { nullptr };
    PartnerScoutListLayer* m_list { nullptr }; // children
    HeaderEx* m_header { nullptr };
    engine::Node* m_dragged { nullptr };
    engine::Node* m_immovable { nullptr };
    float m_listHeight { 0 };
    bool m_fromList { false };
    bool m_severalPlaced { false };
    std::int8_t m_selected { -1 };
    std::uint32_t m_selectedId { 0 };
    bool m_touching { false };
    engine::Node* m_footerTarget { nullptr };
    bool m_sending { false };
};
