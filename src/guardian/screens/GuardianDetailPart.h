#pragma once

// The guardian detail pages of the paged detail view: the figure, and a
// panel of rarity, name, a parameters tab and a skills tab, and the
// evolution stages with their level and materials. BaseGuardianDetailPart
// shows a master record (a guardian not owned: affection 0, the middle
// condition and the lowest grade, whatever the record holds);
// UserGuardianDetailPart an owned guardian, with its own condition,
// affection, grade and level colour, and, when the view allows changes
// (flag 1 off, flag 2 on), the main-guardian button and the favourite lock,
// whose changes the view's detail request sends when it closes.
//
// The chosen tab is the page's param data, which the view hands on to the
// next page it shows.
//
// Threads: main thread only.

#include "reward/screens/ItemDetailPart.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>

class BaseGuardian;
class MyScene;
class GuardianAnim;
class ItemDetailGuardianConnect;
class TouchNode;
class UserGuardian;
class UserGuardianManager;

namespace engine {
class Sprite;
}

// What both pages draw.
class GuardianDetailPanel final {
public:
    enum IndexId : std::uint8_t { Param = 0, Skill = 1 };
    struct IndexData {
        engine::Node* button { nullptr };
        engine::Node* activeFrame { nullptr };
        TouchNode* touch { nullptr };
        engine::Node* content { nullptr };
    };
    using Tabs = std::map<IndexId, IndexData>;

    static constexpr float kFootHeight = 220;
    static constexpr float kHeadHeight = 150;
    static constexpr float kNameMaxWidth = 140;
    static constexpr const char* kParamLayout = "Layouts/Guardian/UserGuardianDetailPram.csb";
    static constexpr const char* kSkillLayout = "Layouts/Guardian/UserGuardianDetailSkill.csb";
    static constexpr const char* kPopLayout = "Layouts/Guardian/GuardianDetailPop.csb";

    // The figure at scale 2, mirrored, idling; a tap plays a status motion.
    static GuardianAnim* makeFigure(const BaseGuardian* guardian);
    // The panel; owned is the guardian as owned, or null for a master record.
    // A tab tap stores its index through onTab, which then selects it.
    static engine::Node* makeFoot(const BaseGuardian* guardian, const UserGuardian* owned, bool newFlag, Tabs& tabs,
        const std::function<void(IndexId)>& onTab);
    static void setIndex(Tabs& tabs, IndexId index);

private:
    GuardianDetailPanel() = delete;
};

class BaseGuardianDetailPart : public ItemDetailPart {
public:
    using IndexId = GuardianDetailPanel::IndexId;
    using IndexData = GuardianDetailPanel::IndexData;

    static BaseGuardianDetailPart* create(std::uint32_t detailId, ::BaseGuardian* guardian);

    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;
    void setIndex(IndexId index);

    virtual ::BaseGuardian* getBaseGuardian() const { return m_guardian.get(); }
    virtual void setBaseGuardian(::BaseGuardian* guardian) { m_guardian = guardian; }
    virtual ItemDetailGuardianConnect* getItemDetailGuardianConnect() const { return m_connect; }
    void setItemDetailGuardianConnect(ItemDetailGuardianConnect* connect) override { m_connect = connect; }

protected:
    BaseGuardianDetailPart() = default;
    using ItemDetailPart::init;
    virtual bool init(std::uint32_t detailId, ::BaseGuardian* guardian);
    const char* getDumpKind() const override { return "BaseGuardianDetailPart"; }

private:
    engine::RefPtr<::BaseGuardian> m_guardian;
    ItemDetailGuardianConnect* m_connect { nullptr };
    GuardianDetailPanel::Tabs m_tabs;
};

class UserGuardianDetailPart : public ItemDetailPart {
public:
    using IndexId = GuardianDetailPanel::IndexId;
    using IndexData = GuardianDetailPanel::IndexData;

    static constexpr const char* kMainOn = "Parts/Guardian/Detail/SelectMainButtonOn.png";
    static constexpr const char* kMainOff = "Parts/Guardian/Detail/SelectMainButtonOff.png";
    static constexpr const char* kLockOn = "Parts/Equipment/Detail/EquipmentRockOn.png";
    static constexpr const char* kLockOff = "Parts/Equipment/Detail/EquipmentRockOff.png";

    static UserGuardianDetailPart* create(std::uint32_t detailId, ::UserGuardian* guardian);
    // The owned guardian's page alone in a view that allows its changes.
    static MyScene* scene(::UserGuardian* guardian);

    engine::Node* makeDetailFoot(bool viewFlg, bool updateFlg) override;
    engine::Node* makeDetailHead(bool viewFlg, bool updateFlg) override;
    engine::Node* makeChar() override;
    void setIndex(IndexId index);
    std::uint32_t getMainGuardianUid() const override;

    virtual ::UserGuardian* getUserGuardian() const { return m_guardian.get(); }
    virtual void setUserGuardian(::UserGuardian* guardian) { m_guardian = guardian; }
    virtual ItemDetailGuardianConnect* getItemDetailGuardianConnect() const { return m_connect; }
    void setItemDetailGuardianConnect(ItemDetailGuardianConnect* connect) override { m_connect = connect; }
    // Whether the page was opened on a guardian new to the player.
    void setNewFlg(bool flag) { m_newFlg = flag; }

    void onMainTap();
    void onFavoriteTap();

protected:
    UserGuardianDetailPart() = default;
    using ItemDetailPart::init;
    virtual bool init(std::uint32_t detailId, ::UserGuardian* guardian);
    const char* getDumpKind() const override { return "UserGuardianDetailPart"; }

private:
    engine::RefPtr<::UserGuardian> m_guardian;
    UserGuardianManager* m_manager { nullptr };
    ItemDetailGuardianConnect* m_connect { nullptr };
    GuardianDetailPanel::Tabs m_tabs;
    engine::Sprite* m_mainButton { nullptr };
    engine::Sprite* m_lock { nullptr };
    bool m_newFlg { false };
};
