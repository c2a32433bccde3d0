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

// The handlers live in the registry's static state, not in the fixture, so what one test installs
// stays until it is removed. applied collects the field names in the order their handlers ran.
class AnswerFieldRegistryTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The handlers from recordAll capture this fixture and must be gone before it is
        // destroyed. They are removed before the install, since clearing afterwards would wipe
        // what the install had just set up for later tests.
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
        // Installs in the reverse of the declared order, with the update block ahead of the answer
        // fields. A registry that ran its handlers in the order of installation would therefore
        // give exactly the wrong sequence.
        std::vector<std::string_view> all(
            AnswerFieldRegistry::kAppliUpdateFields.rbegin(), AnswerFieldRegistry::kAppliUpdateFields.rend());
        all.insert(all.end(), AnswerFieldRegistry::kAnswerFields.rbegin(), AnswerFieldRegistry::kAnswerFields.rend());
        for (std::string_view field : all) {
            // stop is captured by copy because the handler outlives this call. A failed ASSERT
            // here leaves only this helper; the test that called it goes on.
            ASSERT_TRUE(AnswerFieldRegistry::setHandler(field, [this, field, stop](const VariantMap&) {
                applied.emplace_back(field);
                // Returning true ends the run; false lets the next field have its turn.
                return field == stop;
            }));
        }
    }

    // One answer with all ten fields, five at the top and five nested in appli_update_data,
    // written in an order other than the one expected. It uses EXPECT because a fatal assertion
    // needs a function that returns void.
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
    // Installing again replaces the earlier handlers. compel_dl_ver runs first and returns true,
    // so the other nine stay silent, including those nested in the update block.
    recordAll("compel_dl_ver");
    Connect::getInstance()->commonConnectUpdate(everyField());
    EXPECT_EQ(applied, (std::vector<std::string> { "compel_dl_ver" })) << "nor the update block";

    // A field the answer lacks is skipped; one without a handler too.
    applied.clear();
    // Puts back handlers that do not stop. The answer below has two fields, but login_bonus has
    // lost its handler, so only present_cnt is applied.
    recordAll();
    AnswerFieldRegistry::setHandler("login_bonus", nullptr);
    Connect::getInstance()->commonConnectUpdate(VariantMap { { "present_cnt", 1 }, { "login_bonus", 1 } });
    EXPECT_EQ(applied, (std::vector<std::string> { "present_cnt" }));
}

TEST_F(AnswerFieldRegistryTest, OnlyDeclaredFieldsTakeAHandler)
{
    EXPECT_FALSE(AnswerFieldRegistry::setHandler("dev_flg", [](const VariantMap&) { return false; }))
        << "the client's own";
    // One letter away from the declared present_cnt: a misspelt name is refused through the return
    // value and leaves nothing installed.
    EXPECT_FALSE(AnswerFieldRegistry::setHandler("presents_cnt", [](const VariantMap&) { return false; }));
    EXPECT_FALSE(AnswerFieldRegistry::hasHandler("presents_cnt"));
    // A null handler is accepted for a declared field and removes the one it had.
    EXPECT_TRUE(AnswerFieldRegistry::setHandler("present_cnt", nullptr));
    EXPECT_FALSE(AnswerFieldRegistry::hasHandler("present_cnt"));
}

// A request's fields run in its list's order, each only in the shape its
// writer takes: anything else, or no field, keeps what the store holds.
TEST_F(AnswerFieldRegistryTest, WritersRunInTheListsOrderOnTheShapeTheyTake)
{
    using Registry = AnswerFieldRegistry;
    std::vector<std::string> written;
    // Each entry reads name:size:avatar id, so the map of two entries written for avatar 7 gives
    // "map:2:7". The writers hold a reference to written, which ties their use to this test's
    // scope.
    const auto record = [&written](std::string name) {
        return [&written, name](const VariantMap& section, const Registry::Context& context) {
            written.push_back(name + ":" + std::to_string(section.size()) + ":" + std::to_string(context.avatarId));
        };
    };
    // Four ways of taking a field: a map only, a map or a list, any shape at all, and the bare
    // value without a section.
    Registry::setWriter("t_map", record("map"));
    Registry::setWriter("t_list", record("list"), Registry::Carried::MapOrList);
    Registry::setWriter("t_whole", record("whole"), Registry::Carried::Whole);
    Registry::setValueWriter("t_value", [&written](const Variant& value, const Registry::Context&) {
        written.push_back(std::string("value:") + (value.isString() ? value.getString() : "?"));
    });

    // The map has two entries and the list three, so the size in a record tells which of them
    // reached the writer.
    Variant two, list, text, number, empty, emptyList;
    ASSERT_TRUE(RapidJsonEx::parseJson(R"({"a": 1, "b": 2})", two));
    ASSERT_TRUE(RapidJsonEx::parseJson(R"([{"v": 1}, {"v": 2}, {"v": 3}])", list));
    ASSERT_TRUE(RapidJsonEx::parseJson(R"("x")", text));
    ASSERT_TRUE(RapidJsonEx::parseJson("5", number));
    ASSERT_TRUE(RapidJsonEx::parseJson("{}", empty));
    ASSERT_TRUE(RapidJsonEx::parseJson("[]", emptyList));
    // filledOnly turns an empty map or list into no write. An empty list does not pass for an
    // empty map: t_map ignores it, while t_list runs with size 0. The whole writer also runs for a
    // text or a number, with a section of size 0. A field with no writer is passed over without a
    // record.
    const struct {
        const char* field;
        bool filledOnly;
        Variant value;
        std::vector<std::string> expected;
    } cases[] = {
        { "t_map", false, two, { "map:2:7" } },
        { "t_map", false, empty, { "map:0:7" } },
        { "t_map", true, empty, {} },
        { "t_map", false, list, {} },
        { "t_map", false, emptyList, {} },
        { "t_map", false, text, {} },
        { "t_map", false, number, {} },
        { "t_list", false, list, { "list:3:7" } },
        { "t_list", false, two, { "list:2:7" } },
        { "t_list", false, text, {} },
        { "t_list", false, emptyList, { "list:0:7" } },
        { "t_list", true, emptyList, {} },
        { "t_whole", false, list, { "whole:3:7" } },
        { "t_whole", false, two, { "whole:2:7" } },
        { "t_whole", false, text, { "whole:0:7" } },
        { "t_whole", false, number, { "whole:0:7" } },
        { "t_whole", false, emptyList, { "whole:0:7" } },
        { "t_whole", true, emptyList, {} },
        { "t_value", false, text, { "value:x" } },
        { "t_value", false, number, { "value:?" } },
        { "t_unknown", false, two, {} },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(std::string(one.field) + (one.filledOnly ? " filled" : ""));
        written.clear();
        // The context's first member is the avatar id, the 7 in the records. The result counts the
        // writers that ran, here 0 or 1.
        const std::size_t ran = Registry::write(
            { Registry::Field(one.field, one.filledOnly) }, VariantMap { { one.field, one.value } }, { 7, 0 });
        EXPECT_EQ(written, one.expected);
        EXPECT_EQ(ran, one.expected.size());
    }

    // The list's order, not the answer's nor the installation's; absent fields are skipped.
    written.clear();
    const VariantMap answer { { "t_map", two }, { "t_list", list }, { "t_value", text } };
    // The empty context gives avatar id 0, hence the final 0 in the records. The second call names
    // two of the fields the other way round on the same answer, and the records turn round with
    // them.
    Registry::write({ "t_value", "t_missing", "t_list", "t_map" }, answer, {});
    EXPECT_EQ(written, (std::vector<std::string> { "value:x", "list:3:0", "map:2:0" }));
    written.clear();
    Registry::write({ "t_map", "t_value" }, answer, {});
    EXPECT_EQ(written, (std::vector<std::string> { "map:2:0", "value:x" }));

    // An empty writer removes the field's.
    Registry::setWriter("t_map", nullptr);
    EXPECT_FALSE(Registry::hasWriter("t_map"));
    written.clear();
    Registry::write({ "t_map" }, answer, {});
    EXPECT_TRUE(written.empty());
    // TearDown clears handlers, not writers, so these are removed by hand: they refer to written,
    // which ends with this test.
    Registry::setWriter("t_list", nullptr);
    Registry::setWriter("t_whole", nullptr);
    Registry::setValueWriter("t_value", nullptr);
}

// One key meaning two records: each request's list names the writer it means,
// and a list its server leaves out when empty can be written empty.
TEST_F(AnswerFieldRegistryTest, AFieldNamesItsWriterAndMayBeWrittenEmptyWhenAbsent)
{
    using Registry = AnswerFieldRegistry;
    std::vector<std::string> written;
    const auto record = [&written](std::string name) {
        return [&written, name](const VariantMap& section, const Registry::Context&) {
            written.push_back(name + ":" + std::to_string(section.size()));
        };
    };
    // Writers are stored by name, and a name need not be a field of any answer: "t_reward:battle"
    // is reached only by a field that asks for it.
    Registry::setWriter("t_reward", record("own"));
    Registry::setWriter("t_reward:battle", record("battle"));
    Registry::setWriter("t_search", record("search"));
    Variant two;
    ASSERT_TRUE(RapidJsonEx::parseJson(R"({"a": 1, "b": 2})", two));
    Variant emptyList, null, text;
    ASSERT_TRUE(RapidJsonEx::parseJson("[]", emptyList));
    ASSERT_TRUE(RapidJsonEx::parseJson("null", null));
    ASSERT_TRUE(RapidJsonEx::parseJson(R"("x")", text));
    // t_search is left out on purpose; it is the absent field of the cases below.
    const VariantMap answer { { "t_reward", two }, { "t_none", emptyList }, { "t_null", null }, { "t_text", text } };

    // by replaces the writer and does not fall back: asking for "t_reward:none" writes nothing,
    // although t_reward has a writer of its own. orEmpty makes an absent field run with a section
    // of size 0, giving "search:0", but has no effect on a field that is present with content.
    // Where filled and orEmpty meet, filled wins and nothing is written.
    const struct {
        Registry::Field field;
        std::vector<std::string> expected;
    } cases[] = {
        { Registry::Field("t_reward"), { "own:2" } },
        { Registry::Field("t_reward").by("t_reward:battle"), { "battle:2" } },
        { Registry::Field("t_reward").by("t_reward:none"), {} },
        { Registry::Field("t_search"), {} },
        { Registry::Field("t_search").orEmpty(), { "search:0" } },
        { Registry::filled("t_search").orEmpty(), {} },
        { Registry::Field("t_reward").orEmpty().by("t_reward:battle"), { "battle:2" } },
        // The encoder's empty array and null are the empty list they stand
        // for; another shape is no list and keeps the store.
        { Registry::Field("t_none").by("t_search"), {} },
        { Registry::Field("t_none").orEmpty().by("t_search"), { "search:0" } },
        { Registry::filled("t_none").orEmpty().by("t_search"), {} },
        { Registry::Field("t_null").by("t_search"), {} },
        { Registry::Field("t_null").orEmpty().by("t_search"), { "search:0" } },
        { Registry::Field("t_text").orEmpty().by("t_search"), {} },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(std::string(one.field.name) + " by " + std::string(one.field.writerName()));
        written.clear();
        EXPECT_EQ(Registry::write({ one.field }, answer, {}), one.expected.size());
        EXPECT_EQ(written, one.expected);
    }
    // These writers also refer to the local written and must not outlast it.
    for (const char* field : { "t_reward", "t_reward:battle", "t_search" })
        Registry::setWriter(field, nullptr);
}

TEST_F(AnswerFieldRegistryTest, ACountIsAWholeNumberOf32BitsOrItsDecimalText)
{
    // The limits are those of an unsigned 32-bit number: 4294967295 is read, and one more is
    // refused rather than wrapped to 0. A number with a fraction part is taken only when it is
    // whole, so 3.0 gives 3 and 2.5 fails. Text must be plain digits: a sign, an exponent or
    // nothing at all is refused, and so is "12345678901", which is too large.
    const struct {
        const char* json;
        bool read;
        std::uint32_t count;
    } cases[] = {
        { "0", true, 0 },
        { "4294967295", true, 4294967295U },
        { R"("12")", true, 12 },
        { "3.0", true, 3 },
        { "-1", false, 0 },
        { "4294967296", false, 0 },
        { R"("-1")", false, 0 },
        { R"("")", false, 0 },
        { R"("12345678901")", false, 0 },
        { R"("1e3")", false, 0 },
        { "2.5", false, 0 },
        { "true", false, 0 },
        { "{}", false, 0 },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.json);
        Variant value;
        ASSERT_TRUE(RapidJsonEx::parseJson(one.json, value));
        // No case expects 99, so finding it afterwards shows that a refused value leaves the
        // caller's count as it was.
        std::uint32_t count = 99;
        EXPECT_EQ(AnswerFieldRegistry::readCount(value, count), one.read);
        EXPECT_EQ(count, one.read ? one.count : 99U);
    }
}

} // namespace
