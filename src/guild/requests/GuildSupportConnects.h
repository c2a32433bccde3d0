#pragma once

// The guild support's requests:
// - GuildSupportDownloadConnect ("guild/entry/download_support.php"): the
//   active supports ("guild_support_data", kept when missing) and the
//   catalogue ("guild_support_master_data", stored whole), in that order.
// - GuildSupportConnect, the purchase ("guild/entry/support.php",
//   "guild_support_id" in decimal) as a mix-in of its waiting screen: on
//   success the avatar (kAvatarData, its stones), the active supports and
//   the guild state ("user_guild", its coins) are stored, the event is
//   reported and onFinishedUpdate follows; a refusal reports its code, a
//   request that cannot be sent -1. A part the answer lacks leaves its
//   record as it was. The server buys a support once a day, so a purchase
//   sent again after a cut is answered by the first one's result.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserGuild.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Connect;

class GuildSupportDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/download_support.php";
    static GuildSupportDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 2> kAnswerFields { Field(GuildAnswerFields::kSupports),
        Field(GuildAnswerFields::kSupportMaster).orEmpty() };

private:
    GuildSupportDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildSupportDownloadConnect"; }
};

class GuildSupportConnect {
public:
    static constexpr const char* kSupportPath = "guild/entry/support.php";

    GuildSupportConnect() = default;
    GuildSupportConnect(const GuildSupportConnect&) = delete;
    GuildSupportConnect& operator=(const GuildSupportConnect&) = delete;
    virtual ~GuildSupportConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void startSupport(std::uint32_t supportId, const std::string& supportName);
    void callbackSupport(Connect* client);

    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 3> kAnswerFields { Field(AnswerFieldRegistry::kAvatarData),
        Field(GuildAnswerFields::kSupports), Field(UserGuild::kAnswerKey) };

    std::uint32_t getSupportId() const { return m_supportId; }
    void setSupportId(std::uint32_t id) { m_supportId = id; }
    const std::string& getSupportName() const { return m_supportName; }
    void setSupportName(const std::string& name) { m_supportName = name; }

private:
    std::uint32_t m_supportId { 0 };
    std::string m_supportName;
    std::shared_ptr<GuildSupportConnect*> m_self { std::make_shared<GuildSupportConnect*>(this) };
};
