// The guardian and partner panel: names and thumbnails, "未登録" for no
// partner, and which taps reach their callbacks.

#include "story/screens/StoryScreenTestEnv.h"

#include "profile/screens/StatusRelation.h"

#include "avatar/data/UserAvatarBase.h"
#include "guardian/data/UserGuardian.h"

#include "engine/Label.h"
#include "engine/Ref.h"

#include <string>

namespace {

using StatusRelationTest = storyscreen::StoryScreenTest;

// The avatar id 3001 and the name are the values the test looks for, in the guardian callback and
// on the name label.
UserGuardian* guardianRecord()
{
    UserGuardian* guardian = UserGuardian::create();
    guardian->setData(VariantMap { { "u_id", 55 }, { "avatar_id", 3001 }, { "guardian_id", 12 }, { "img_id", 120 },
        { "name", std::string("ペルモ") }, { "rare_id", 3 } });
    return guardian;
}

std::string labelText(engine::Node* node)
{
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "<none>";
}

TEST_F(StatusRelationTest, partnerTapNeedsAPartnerAndTheFlagWhileTheGuardianTapAlwaysWorks)
{
    struct Case {
        const char* what;
        std::uint32_t partnerId; // 0: a record without avatar; 1: no record
        bool touchFlg;
        const char* partnerName;
        int partnerTaps;
    };
    // The partner callback needs both an avatar id other than 0 and the flag. The third record
    // still carries the name "Sora", so showing the no-partner text proves that the avatar id
    // decides and not the name.
    const Case cases[] = {
        { "partner, touchable", 42, true, "Sora", 1 },
        { "partner, not touchable", 42, false, "Sora", 0 },
        { "record without avatar", 0, true, StatusRelation::kNoPartner, 0 },
        { "no record", 1, true, StatusRelation::kNoPartner, 0 },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // The id 1 is only a marker in this table and never reaches a record; it selects the null
        // partner.
        UserAvatarView* partner = item.partnerId == 1 ? nullptr
            : UserAvatarView::create(VariantMap { { "avatar_id", std::to_string(item.partnerId) },
                { "own_id", std::string("8") }, { "name", std::string("Sora") } });
        StatusRelation* panel = StatusRelation::create(guardianRecord(), partner, item.touchFlg);
        ASSERT_NE(panel, nullptr);
        int guardianTaps = 0;
        int partnerTaps = 0;
        // Both callbacks count through references to this round's locals, so the panel must be
        // removed before the round ends. They also check that the record handed back is the one
        // the panel was made with.
        panel->setCallbackGuardian([&](UserGuardian* guardian) {
            EXPECT_EQ(guardian->getAvatarId(), 3001u);
            ++guardianTaps;
        });
        panel->setCallbackPartner([&](UserAvatarView* shown) {
            EXPECT_EQ(shown->getOwnId(), 8u);
            ++partnerTaps;
        });
        EXPECT_EQ(labelText(panel->getBase()->getChildByTag(StatusRelation::GuardianName)), "ペルモ");
        EXPECT_EQ(labelText(panel->getBase()->getChildByTag(StatusRelation::PartnerName)), item.partnerName);
        // The panel has to be in the running scene and in place before a tap on its thumbnails can
        // reach it.
        m_scene->addChild(panel);
        panel->setPosition(240, 200);
        advance(0.1f);
        tap(panel->getBase()->getChildByTag(StatusRelation::GuardianThum));
        // Time moves on after each tap, so a callback that comes a little late is still counted.
        advance(0.6f);
        tap(panel->getBase()->getChildByTag(StatusRelation::PartnerThum));
        advance(0.6f);
        // The guardian count is 1 in every case, including those without a partner or with the
        // flag off.
        EXPECT_EQ(guardianTaps, 1);
        EXPECT_EQ(partnerTaps, item.partnerTaps);
        // Otherwise the next panel would be placed at the same position over this one.
        panel->removeFromParent();
    }
    // A partner may be missing, but without a guardian no panel is made.
    EXPECT_EQ(StatusRelation::create(nullptr, nullptr, true), nullptr);
}

} // namespace
