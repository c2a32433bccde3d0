/*
 * Stands in for a master page so that tests can check what a caller asks for and where it puts the
 * nodes it gets. A test creates the page, hands it to the code under test and then reads the
 * public fields. Each successful make call builds a new node and overwrites the matching pointer,
 * so the fields describe the latest call, not the whole history.
 */
#pragma once

// Detail pages for the viewer's tests: each hands out a 30 by 30 figure, a
// foot and a head of the visible width, counts the figure requests (a
// figure can be made late), and keeps the requests the viewer gives it.

#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/requests/ItemDetailGuardianConnect.h"
#include "reward/screens/ItemDetailPart.h"

#include "engine/Director.h"

namespace rewardtest {

class FakeDetailPage final : public ItemDetailPart {
public:
    // The type is set after init(), so whatever init() does to it, the requested one stands. The
    // result of init() decides what the caller receives.
    static FakeDetailPage* create(std::uint32_t id, ItemDetailType type = Equipment, std::uint32_t mainUid = 0)
    {
        auto* page = new FakeDetailPage();
        page->m_mainUid = mainUid;
        const bool ok = page->init(id);
        page->setType(type);
        return engine::autoreleaseIfInitialised(page, ok);
    }

    engine::Node* makeChar() override
    {
        ++charCalls;
        // With figureFromCall at 3, calls 1 and 2 return null and call 3 returns the figure. The
        // default of 1 delivers at once. A null return leaves the figure pointer as it was.
        if (charCalls < figureFromCall)
            return nullptr;
        figure = sized(30, 30);
        return figure;
    }
    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override
    {
        lastViewFlg = viewFlg;
        lastUpdateFlg = updateFlg;
        foot = sized(engine::Director::getInstance()->getVisibleSize().width, 210);
        return foot;
    }
    engine::Node* makeDetailHead(bool, bool) override
    {
        head = sized(engine::Director::getInstance()->getVisibleSize().width, 40);
        return head;
    }
    void setItemDetailEquipmentConnect(ItemDetailEquipmentConnect* request) override { equipment = request; }
    void setItemDetailGuardianConnect(ItemDetailGuardianConnect* request) override { guardian = request; }
    std::uint32_t getMainGuardianUid() const override { return m_mainUid; }

    int charCalls { 0 };
    int figureFromCall { 1 };
    bool lastViewFlg { false };
    bool lastUpdateFlg { false };
    // These node and request pointers are not owned, so a test may follow them only while
    // something else keeps the objects alive.
    engine::Node* figure { nullptr };
    engine::Node* foot { nullptr };
    engine::Node* head { nullptr };
    ItemDetailEquipmentConnect* equipment { nullptr };
    ItemDetailGuardianConnect* guardian { nullptr };

private:
    FakeDetailPage() = default;
    static engine::Node* sized(float width, float height)
    {
        engine::Node* node = engine::Node::create();
        node->setContentSize({ width, height });
        return node;
    }
    std::uint32_t m_mainUid { 0 };
};

} // namespace rewardtest
