#pragma once

// The detail pages of equipment in the item detail viewer: the page of a
// master record (rewards, contents lists), the page of an owned item (with
// intimacy, experience, awakening state and the favourite lock), and the
// owned page that reads its item only when the viewer first asks for one of
// its nodes, so that a list of hundreds of items costs one cheap page each.
// Each page holds its record: the stores hand out records that a later read
// of the same id releases.
//
// Threads: main thread only.

#include "reward/screens/ItemDetailPart.h"

#include "equip/data/EquipmentBase.h"
#include "equip/data/UserEquipment.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

struct AvatarAppearanceData;

class BaseEquipmentDetailPart : public ItemDetailPart {
public:
    static constexpr float kFootHeight = 220;
    static constexpr float kHeadHeight = 150;
    static constexpr int kAwakeningTagBase = 10000;
    static constexpr int kAwakeningPopupTag = 1000;
    static constexpr float kNameMaxWidth = 140;

    static BaseEquipmentDetailPart* create(std::uint32_t detailId, EquipmentBase* record);

    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;

    virtual EquipmentBase* getEquipmentBase() const { return m_record.get(); }
    virtual void setEquipmentBase(EquipmentBase* record) { m_record = record; }
    virtual std::uint8_t getPartsKind() const { return m_partsKind; }
    virtual void setPartsKind(std::uint8_t kind) { m_partsKind = kind; }
    // The NEW badge on the thumbnail's corner (a new item from a draw).
    static constexpr const char* kNewBadgeName = "newBadge";
    void setNewFlg(bool flag) { m_newFlg = flag; }
    bool getNewFlg() const { return m_newFlg; }

    // The figure wearing the record alone (the material's picture for a
    // special material); the parts kind keeps clothes or shoes only.
    engine::Node* makeAvatar(const EquipmentBase* record) const;
    // Skin 1 and the record's image in the parts of its kind, nothing else.
    static void avatarOnlyChange(AvatarAppearanceData& appearance, const EquipmentBase* record);

    void awakingDetailOpen(engine::Ref* button);
    void awakingDetailClose(engine::Ref* button);

    engine::Node* getFrame() const { return m_frame.get(); }
    engine::Node* getLevelTrack() const { return m_levelTrack; }
    engine::Node* getIntimacyTrack() const { return m_intimacyTrack; }

protected:
    BaseEquipmentDetailPart() = default;
    using ItemDetailPart::init;
    bool init(std::uint32_t detailId, EquipmentBase* record);
    const char* getDumpKind() const override { return "BaseEquipmentDetailPart"; }

    // The frame of a foot, kept as the page's last one.
    engine::Node* makeFrame();
    void equipBaseDraw(const EquipmentBase* record, std::uint8_t thumKind);
    void addAwakeningButtons(const EquipmentBase* record);
    // "Lv" on master pages, "LV" on owned ones.
    virtual const char* awakeningLevelWord() const { return "Lv"; }
    // The three intimacy marks over the proficiency plate, the first `lit` filled.
    void placeProficiencyMarks(std::uint8_t lit);

private:
    engine::RefPtr<EquipmentBase> m_record;
    std::uint8_t m_partsKind { 0 };
    bool m_newFlg { false };
    engine::RefPtr<engine::Node> m_frame; // the last foot
    engine::Node* m_proficiencyPlate { nullptr }; // children of m_frame
    engine::Node* m_levelTrack { nullptr };
    engine::Node* m_intimacyTrack { nullptr };
};

class EquipmentDetailPart : public BaseEquipmentDetailPart {
public:
    static constexpr const char* kLockOn = "Parts/Equipment/Detail/EquipmentRockOn.png";
    static constexpr const char* kLockOff = "Parts/Equipment/Detail/EquipmentRockOff.png";
    static constexpr const char* kLockName = "favorite_lock";

    static EquipmentDetailPart* create(std::uint32_t detailId, UserEquipment* item);
    // Pushes the viewer over one owned item, its uid the page's id. With the view flag, no head and no lock.
    static bool pushSingle(UserEquipment* item, bool viewFlg, std::function<void()> onPop);

    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;

    virtual UserEquipment* getUserEquipment() const { return m_item.get(); }
    virtual void setUserEquipment(UserEquipment* item);
    ItemDetailEquipmentConnect* getItemDetailEquipmentConnect() const { return m_connect; }
    void setItemDetailEquipmentConnect(ItemDetailEquipmentConnect* connect) override { m_connect = connect; }

    void avatarOnlyChange(AvatarAppearanceData& appearance) const;
    // Flips the item's lock and notes it in the viewer's request.
    void favoriteTap(engine::Ref* button);

protected:
    EquipmentDetailPart() = default;
    using BaseEquipmentDetailPart::init;
    bool init(std::uint32_t detailId, UserEquipment* item);
    const char* getDumpKind() const override { return "EquipmentDetailPart"; }
    const char* awakeningLevelWord() const override { return "LV"; }

private:
    engine::RefPtr<UserEquipment> m_item;
    ItemDetailEquipmentConnect* m_connect { nullptr }; // the viewer's child
    engine::Node* m_lock { nullptr };
};

class UserEquipmentNotInstanceDetailPart final : public EquipmentDetailPart {
public:
    using Fetch = std::function<UserEquipment*(std::uint32_t detailId)>;

    static UserEquipmentNotInstanceDetailPart* create(std::uint32_t detailId, Fetch fetch);
    // One page for each position 1 .. count of a list, each fetching its item
    // (the one at that position) when first shown.
    static std::vector<ItemDetailPart*> pagesFor(std::uint32_t count, const Fetch& fetch);
    // Pushes the viewer (favourite lock shown and saved) over such pages of
    // a list, from the position the tapped thumbnail's touch node holds;
    // nothing for a position outside 1 .. count. True when pushed.
    static bool pushListPager(engine::Node* thumb, std::uint32_t count, const Fetch& fetch,
        std::function<void()> onPop, std::uint8_t kindByte = 0);

    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;

private:
    UserEquipmentNotInstanceDetailPart() = default;
    using EquipmentDetailPart::init;
    bool init(std::uint32_t detailId, Fetch fetch);
    const char* getDumpKind() const override { return "UserEquipmentNotInstanceDetailPart"; }
    // False while no item could be read: the page shows nothing then.
    bool fetchOnce();

    Fetch m_fetch;
};
