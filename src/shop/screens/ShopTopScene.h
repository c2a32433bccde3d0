#pragma once

// The shop: header and footer, the assistant who greets the player, four
// frames selling slots for stones (equipment, guardians, storage count,
// storage capacity), the first item on sale, the banner into the stone
// purchase list and the offer-wall banner. A tap checks the limit and the
// stones and pushes one popup; a confirmation writes the screen's flag, and
// the request starter scheduled with it runs 0.1 s after the popup has closed
// (the screen's timers stand still under a popup) and sends only after "はい".
// Any request error returns to the lobby.
//
// The footer opens the shop with the footer-entry flag: the assistant slides
// in and speaks; from a banner or a link she stands and is silent.
//
// Threads: main thread only.

#include "shop/data/ShopItem.h"

#include "engine/Layer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Footer;
class HeaderEx;
class ListenerManager;
class MyScene;
class NpcAnim;

class ShopTopScene final : public engine::Layer {
public:
    static constexpr std::uint8_t kNpcId = 2;
    static constexpr int kBalloonTag = 1;
    static constexpr int kButtonTag = 1;
    static constexpr int kPriceTag = 2;
    static constexpr float kEntranceTime = 0.3f;
    static constexpr float kConnectDelay = 0.1f;

    // What a tap leads to.
    enum class Outcome : std::uint8_t { Limit, Warning, Shortfall, Check, List };
    static Outcome equipmentOutcome(std::int64_t max, std::int64_t limit, std::int64_t stones, std::int64_t price);
    static Outcome guardianOutcome(
        bool unlocked, std::int64_t max, std::int64_t limit, std::int64_t stones, std::int64_t price);
    static Outcome repositoryOutcome(std::uint8_t nextSlot, std::int64_t stones, std::int64_t price);
    static Outcome repositorySizeOutcome(bool anyOpen, std::int64_t stones, std::int64_t price);
    static Outcome itemOutcome(std::int64_t stones, std::int64_t price);

    static MyScene* scene(bool footerFlg);
    static ShopTopScene* create(bool footerFlg);

    void onFinishedUpdate();
    void viewWindow();
    void npcTalk(const std::string& text);

    void callbackEquipment();
    void callbackGuardian();
    void callbackRepository();
    void callbackRepositorySize();
    void callbackItem(std::uint32_t itemId);
    void callbackStoneBanner();
    void callbackOfferWall();

    void extensionEquipmentConnectStart();
    void extensionGuardianConnectStart();
    void extensionEquipmentRepositoryConnectStart();
    void itemBuyConnectStart();
    void extensionEquipmentConnectEnd();
    void extensionGuardianConnectEnd();
    void extensionEquipmentRepositoryConnectEnd();
    void itemBuyConnectEnd();

    NpcAnim* getNpc() const { return m_npc; }
    const std::map<std::uint32_t, ShopItemData>& getSaleList() const { return m_saleList; }
    std::uint8_t getCheckFlg() const { return m_checkFlg; }

    ~ShopTopScene() override;

protected:
    const char* getDumpKind() const override { return "ShopTopScene"; }

private:
    ShopTopScene() = default;
    using engine::Layer::init;
    bool init(bool footerFlg);
    void greet();
    void addSlotFrames();
    void addSaleFrame();
    void addStoneBanner(float y);
    void addOfferWallBanner();
    // Pushes the scene; with a starter, schedules it under the key.
    void push(MyScene* scene);
    void pushCheck(MyScene* scene, void (ShopTopScene::*starter)(), const char* key);
    template <typename Request>
    void startRequest(Request* request, void (ShopTopScene::*end)());
    static void backToLobby();

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    NpcAnim* m_npc { nullptr };
    std::map<std::uint32_t, ShopItemData> m_saleList;
    std::uint8_t m_checkFlg { 0 };
    std::uint32_t m_itemId { 0 };
    bool m_campaignFlg { false };
    bool m_footerFlg { false };
    ListenerManager* m_listeners { nullptr };
};
