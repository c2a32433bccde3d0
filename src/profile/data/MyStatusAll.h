#pragma once

// What the own status screen needs beyond the local stores: the partner's
// avatar, from the "partner_data" of the own-status download. A player
// without a partner gets a record with avatar id 0.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

class UserAvatarView;

class MyStatusAll : public engine::Node {
public:
    static constexpr const char* kPartnerKey = "partner_data";

    static MyStatusAll* create(const VariantMap& map);
    // Always succeeds: a missing partner map reads as empty.
    virtual bool init(const VariantMap& map);

    virtual UserAvatarView* getPartnerAvatarData() const { return m_partner; }

protected:
    using engine::Node::init;
    MyStatusAll() = default;
    const char* getDumpKind() const override { return "MyStatusAll"; }

private:
    UserAvatarView* m_partner { nullptr };
};
