// The order in which the common update fields are applied is the client's,
// whatever order the features installed their handlers in.

#include "core/AnswerFieldRegistry.h"
#include "core/Connect.h"
#include "core/RapidJsonEx.h"
#include "startup/GameStartup.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

class AnswerFieldRegistryTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (const auto* fields : { &AnswerFieldRegistry::kAnswerFields, &AnswerFieldRegistry::kAppliUpdateFields })
            for (std::string_view field : *fields)
                AnswerFieldRegistry::setHandler(field, nullptr);
        GameStartup::install();
        Connect::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }

    // Records each field it is installed for; the field named stop stops the rest.
    void recordAll(const std::string& stop = "")
    {
        std::vector<std::string_view> all(
            AnswerFieldRegistry::kAppliUpdateFields.rbegin(), AnswerFieldRegistry::kAppliUpdateFields.rend());
        all.insert(all.end(), AnswerFieldRegistry::kAnswerFields.rbegin(), AnswerFieldRegistry::kAnswerFields.rend());
        for (std::string_view field : all) {
            ASSERT_TRUE(AnswerFieldRegistry::setHandler(field, [this, field, stop](const VariantMap&) {
                applied.emplace_back(field);
                return field == stop;
            }));
        }
    }

    static VariantMap everyField()
    {
        Variant value;
        EXPECT_TRUE(RapidJsonEx::parseJson(R"({"present_cnt": 1, "login_bonus": {}, "compel_dl_ver": 2,
            "letter_inbox_unread_cnt": {}, "mission_clear_cnt": 3, "appli_update_data": {"appli_update_item": {},
            "appli_update_chat": {}, "appli_update_avatar": {}, "appli_update_guardian": {},
            "appli_update_equipment": {}}})",
            value));
        return value.getMap();
    }

    std::vector<std::string> applied;
};

TEST_F(AnswerFieldRegistryTest, FieldsRunInTheDeclaredOrderAndAStopEndsThem)
{
    recordAll();
    Connect::getInstance()->commonConnectUpdate(everyField());
    EXPECT_EQ(applied,
        (std::vector<std::string> { "compel_dl_ver", "mission_clear_cnt", "login_bonus", "letter_inbox_unread_cnt",
            "present_cnt", "appli_update_equipment", "appli_update_guardian", "appli_update_avatar",
            "appli_update_chat", "appli_update_item" }));

    applied.clear();
    recordAll("compel_dl_ver");
    Connect::getInstance()->commonConnectUpdate(everyField());
    EXPECT_EQ(applied, (std::vector<std::string> { "compel_dl_ver" })) << "nor the update block";

    // A field the answer lacks is skipped; one without a handler too.
    applied.clear();
    recordAll();
    AnswerFieldRegistry::setHandler("login_bonus", nullptr);
    Connect::getInstance()->commonConnectUpdate(VariantMap { { "present_cnt", 1 }, { "login_bonus", 1 } });
    EXPECT_EQ(applied, (std::vector<std::string> { "present_cnt" }));
}

TEST_F(AnswerFieldRegistryTest, OnlyDeclaredFieldsTakeAHandler)
{
    EXPECT_FALSE(AnswerFieldRegistry::setHandler("dev_flg", [](const VariantMap&) { return false; }))
        << "the client's own";
    EXPECT_FALSE(AnswerFieldRegistry::setHandler("presents_cnt", [](const VariantMap&) { return false; }));
    EXPECT_FALSE(AnswerFieldRegistry::hasHandler("presents_cnt"));
    EXPECT_TRUE(AnswerFieldRegistry::setHandler("present_cnt", nullptr));
    EXPECT_FALSE(AnswerFieldRegistry::hasHandler("present_cnt"));
}

} // namespace
