/*
 * Checks how a flag word becomes a map of five request members, each 0 or 1, and how single
 * members are set afterwards. The words and the presets are both compared with maps from one
 * builder, so a renamed or added member needs changing there. The setter test starts from the
 * all-zero map of word 0 and then repeats on an empty map.
 */
#include "core/ServerRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

// Zero members are written out too: the maps are compared whole, so a member left out would not
// equal one that is 0.
VariantMap flags(int login, int notVersion, int notMainte, int boost, int letter)
{
    return VariantMap {
        { "last_login_update_flg", login },
        { "not_ver_chk", notVersion },
        { "not_mainte_chk", notMainte },
        { "boost_stock_rcver_update_flg", boost },
        { "letter_inbox_cnt_check_flg", letter },
    };
}

TEST(ServerRequestTest, FlagWords)
{
    struct Case {
        std::uint32_t word;
        VariantMap expected;
    };
    // Bits above 0x10 add nothing: 0x20 gives the same map as 0, and 0xFFFFFFFF the same as 31.
    const Case cases[] = {
        { 0, flags(0, 0, 0, 0, 0) },
        { 1, flags(1, 0, 0, 0, 0) },
        // The letter count follows the mask 0x16, so "not_ver_chk" alone asks for it too.
        { 2, flags(0, 1, 0, 0, 1) },
        { 4, flags(0, 0, 1, 0, 1) },
        { 8, flags(0, 0, 0, 1, 0) },
        { 0x10, flags(0, 0, 0, 0, 1) },
        { 0x16, flags(0, 1, 1, 0, 1) },
        { 6, flags(0, 1, 1, 0, 1) },
        { 31, flags(1, 1, 1, 1, 1) },
        { 0x20, flags(0, 0, 0, 0, 0) },
        { 0xFFFFFFFFu, flags(1, 1, 1, 1, 1) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerRequest::getRequestFlg(c.word), c.expected) << c.word;
    }
}

TEST(ServerRequestTest, Presets)
{
    // The presets match the words 8, 1 and 31 of the table above.
    EXPECT_EQ(ServerRequest::getRequestFlgUsual(), flags(0, 0, 0, 1, 0));
    EXPECT_EQ(ServerRequest::getRequestFlgLoginUpdate(), flags(1, 0, 0, 0, 0));
    EXPECT_EQ(ServerRequest::getRequestFlgAppliUpdate(), flags(1, 1, 1, 1, 1));
}

TEST(ServerRequestTest, SettersChangeOneMemberEach)
{
    struct Case {
        void (*set)(VariantMap&, std::int32_t);
        const char* member;
    };
    const Case cases[] = {
        { &ServerRequest::setRequestLoginUpdate, "last_login_update_flg" },
        { &ServerRequest::setRequestVersionCheck, "not_ver_chk" },
        { &ServerRequest::setRequestMainteCheck, "not_mainte_chk" },
        { &ServerRequest::setRequestBoostUpdate, "boost_stock_rcver_update_flg" },
        { &ServerRequest::setRequestLetterInboxCntCheck, "letter_inbox_cnt_check_flg" },
    };
    for (const Case& c : cases) {
        VariantMap map = ServerRequest::getRequestFlg(0);
        // A member from outside the five shows that a setter leaves the rest of the map alone.
        map.emplace("own", "x");
        c.set(map, 1);
        VariantMap expected = ServerRequest::getRequestFlg(0);
        expected.emplace("own", "x");
        expected[c.member] = 1;
        EXPECT_EQ(map, expected) << c.member;
        VariantMap empty;
        // On an empty map the setter must insert its member, even for the value 0.
        c.set(empty, 0);
        EXPECT_EQ(empty, (VariantMap { { c.member, 0 } })) << c.member;
    }
}

} // namespace
