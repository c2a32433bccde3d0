#pragma once

// The main guardian and the partner of a status screen ("Layouts/Status/
// StatusGuardianPartner.csb"): names and thumbnails in place of the base's
// children tagged 1 to 4. A guardian tap always reaches its callback; a
// partner tap only when the panel allows it and there is a partner.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>

class UserAvatarView;
class UserGuardian;

class StatusRelation final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Status/StatusGuardianPartner.csb";
    static constexpr const char* kNoPartner = "未登録";
    enum Tag : int { GuardianName = 1, GuardianThum = 2, PartnerName = 3, PartnerThum = 4 };
    using GuardianCallback = std::function<void(UserGuardian* guardian)>;
    using PartnerCallback = std::function<void(UserAvatarView* partner)>;

    // `partner` may be null; one with avatar id 0 counts as none.
    static StatusRelation* create(UserGuardian* guardian, UserAvatarView* partner, bool touchFlg);
    bool init(UserGuardian* guardian, UserAvatarView* partner, bool touchFlg);
    ~StatusRelation() override;

    engine::Node* getBase() const { return m_base; }
    void setCallbackGuardian(const GuardianCallback& callback) { m_callbackGuardian = callback; }
    void setCallbackPartner(const PartnerCallback& callback) { m_callbackPartner = callback; }

private:
    using engine::Node::init;
    StatusRelation() = default;
    const char* getDumpKind() const override { return "StatusRelation"; }
    // `made` takes the place, tag and order of the base's child `tag`.
    void replaceTagged(int tag, engine::Node* made);

    UserGuardian* m_guardian = nullptr;
    UserAvatarView* m_partner = nullptr;
    bool m_touchFlg = false;
    engine::Node* m_base = nullptr;
    GuardianCallback m_callbackGuardian;
    PartnerCallback m_callbackPartner;
};
