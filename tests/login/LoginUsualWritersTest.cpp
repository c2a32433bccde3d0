// Where the post-login download's answers go: every step's fields have the
// writer their feature installed and land in the step's order, and a field a
// step's answer lacks keeps what its store held from the last login.

#include "login/requests/LoginUsualWriters.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/DataAnswerFields.h"
#include "data/Define.h"
#include "letter/data/LetterAnswerFields.h"
#include "reward/data/PresentDataManager.h"

#include "support/DatabaseTestEnv.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Section = LoginUsual::LoginUsualSection;
using Names = std::vector<std::string>;

// The expected fields of each step, in the order their writers must run: the order inside a row is
// compared, not only the contents. A field may stand in several rows, as resource_data does in six
// of them. Section::Finish has no row, since it is expected to write nothing.
const struct StepCase {
    Section section;
    Names fields;
} kSteps[] = {
    { Section::UserData,
        { "user_data", "avatar_data", "avatar_appearance", "avatar_appearance_foppery", "avatar_slot_data",
            "avatar_foppery_save", "user_unlock_system", "user_setting", "letter_fixed_data",
            "user_letter_send_history" } },
    { Section::DeviceToken, { "user_data" } },
    { Section::UserEquip,
        { "user_equipment", "avatar_equip_data", "user_stamp", "equipment_repository", "user_equipment_deposit",
            "equip_exp_table", "equip_power_up_rate", "intimacy_table", "avatar_equip_save", "stamp_data",
            "resource_data" } },
    { Section::Quest, { "quest_data", "tutorial_setting_data", "resource_data" } },
    { Section::EventQuest, { "special_event_data", "resource_data" } },
    { Section::Chat,
        { "all_chat_stamp", "chat_init_stamp", "favorite_chat_stamp", "block_data", "chat_official_data",
            "chat_word_data", "stamp_update_date", "user_avatar_tutorial" } },
    { Section::Friend,
        { "friend_data", "friend_apply_data", "cpu_select_data", "npc_select_data", "user_avatar_tutorial" } },
    { Section::Guild,
        { "user_guild", "guild_data", "guild_invite_cnt", "guild_request_data", "user_avatar_tutorial" } },
    { Section::Guardian, { "guardian_data", "user_guardian_treasure" } },
    { Section::Partner,
        { "partner_data", "user_partner", "partner_invite_cnt", "partner_request_data", "user_avatar_tutorial" } },
    { Section::Mission, { "user_avatar_tutorial" } },
    { Section::Lobby,
        { "user_battle_incentive", "lobby_bg", "info_data", "info_banner_data", "resource_data",
            "user_week_ranking_result", "user_week_ranking_pantheon_result" } },
    { Section::Item, { "user_item", "global_item" } },
    { Section::Shop, { "shop_list", "payment_campaign_data", "user_avatar_tutorial" } },
    { Section::Gacha, { "gacha_footer_data" } },
    { Section::Tutorial, { "user_avatar_tutorial" } },
    { Section::EtcVoice, { "del_resource_data", "resource_data", "collation_key" } },
    { Section::Other, { "official_chara_data", "loading_animation_configs", "resource_data", "delete_resources" } },
};

// Opens a database under 77, the number the tests also pass as the avatar, and gives each test its
// own definitions.
class LoginUsualWritersTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        Database* database = Database::createInstance(77);
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a
        // missing database or table.
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_MAIN", 1 } });
    }
    void TearDown() override
    {
        // The definitions are a singleton and would otherwise carry over into the next test.
        DefineUtil::delInstance();
        DatabaseTestEnv::TearDown();
    }
};

// Works in two passes: first the installed writers are looked up, then recorders take their places
// and each step is written from one answer.
TEST_F(LoginUsualWritersTest, EveryStepsFieldsHaveTheirWritersAndLandInTheStepsOrder)
{
    // A set, because steps share fields: each name then gets one recorder and one entry in the
    // answer.
    std::set<std::string> all;
    for (const StepCase& step : kSteps)
        for (const AnswerFieldRegistry::Field& field : LoginUsualWriters::fieldsOf(step.section)) {
            // Has to come before the recorders are installed below, which would themselves count
            // as writers.
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.name;
            all.emplace(field.name);
        }
    Names written;
    // Filled in parallel with written, one avatar for each call.
    std::vector<std::uint32_t> avatars;
    for (const std::string& field : all)
        AnswerFieldRegistry::setWriter(
            field, [&, field](const VariantMap&, const AnswerFieldRegistry::Context& context) {
                // Both vectors are captured by reference, so all recorders append to the same
                // record and the call order across fields shows.
                written.push_back(field);
                avatars.push_back(context.avatarId);
            });
    // Holds the fields of all steps at once, so a step that wrote another step's field would show
    // an extra name. The values are non-empty because a field made with filled() passes over an
    // empty one.
    VariantMap every;
    for (const std::string& field : all)
        every[field] = VariantMap { { "v", 1 } };
    for (const StepCase& step : kSteps) {
        // The checks below are shared by all rows, so a failure needs the step's number to be
        // placed.
        SCOPED_TRACE("step " + std::to_string(step.section));
        written.clear();
        avatars.clear();
        LoginUsualWriters::write(step.section, every, 77);
        EXPECT_EQ(written, step.fields);
        // Builds as many 77s as there were calls: DeviceToken writes one field and so expects a
        // single 77.
        EXPECT_EQ(avatars, std::vector<std::uint32_t>(written.size(), 77)) << "the avatar the download started with";
    }
    // Drops the last row's names, which would otherwise fail the check for Finish.
    written.clear();
    LoginUsualWriters::write(Section::Finish, every, 77);
    EXPECT_TRUE(written.empty());
}

// Fills the stores directly, writes two answers that lack their fields, then reads the stores
// back.
TEST_F(LoginUsualWritersTest, AFieldAStepsAnswerLacksKeepsWhatItsStoreHeld)
{
    // The money is not 0, because 0 is the default the read below falls back to when the value is
    // gone.
    const VariantMap avatar { { "avatar_id", 77 }, { "game_money", 1200 } };
    const VariantMap looks { { "hair", 3 } };
    const VariantMap slots { { "slot_max", 3 } };
    ASSERT_TRUE(AvatarData::writeAvatarData(avatar));
    ASSERT_TRUE(AvatarData::writeAppearance(looks));
    ASSERT_TRUE(AvatarData::writeAppearanceFoppery(looks));
    ASSERT_TRUE(AvatarData::writeAvatarSlot(slots));
    ASSERT_TRUE(PresentDataManager::writePresentCnt(4));

    // Only user_data is present, so the avatar, its looks and its slots must not be written as
    // empty.
    LoginUsualWriters::write(Section::UserData, VariantMap { { "user_data", VariantMap { { "birthday", "" } } } }, 77);
    LoginUsualWriters::write(Section::Lobby, VariantMap { { "info_data", VariantMap {} } }, 77);

    // A lost row or a lost field would read as 0 here, not 1200.
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "game_money", 0), 1200);
    EXPECT_EQ(AvatarData::readAppearance(), looks);
    EXPECT_EQ(AvatarData::readAppearanceFoppery(), looks);
    EXPECT_EQ(AvatarData::readAvatarSlot(), slots);
    EXPECT_EQ(PresentDataManager::readPresentCnt(), 4U);
}

} // namespace

// The resource lists come as maps or as lists keyed by their indexes, as the
// other requests that read them take them: a list is not dropped.
// The resource lists, and the phrases keyed by their slots, may come as lists.
TEST_F(LoginUsualWritersTest, TheListsItReadsAsListsAreTakenSo)
{
    for (const std::string_view field : { DataAnswerFields::kResources, DataAnswerFields::kDeleteResources,
             DataAnswerFields::kDeleteOtherResources, DataAnswerFields::kCollationKey,
             LetterAnswerFields::kFixedPhrases, LetterAnswerFields::kSendHistory }) {
        SCOPED_TRACE(std::string(field));
        const VariantMap answer { { std::string(field), VariantVector {} } };
        // The same answer goes through two kinds of field. A plain Field counts an empty list as
        // present and writes it, giving 1; a dropped list would give 0. A filled one skips it,
        // giving 0.
        EXPECT_EQ(AnswerFieldRegistry::write({ AnswerFieldRegistry::Field(field) }, answer, { 77, 0 }), 1u);
        EXPECT_EQ(AnswerFieldRegistry::write({ AnswerFieldRegistry::filled(field) }, answer, { 77, 0 }), 0u)
            << "an empty list is nothing new";
    }
}
