/*
 * Checks how the record of result codes is filled from a key/value map and read back, with no
 * server involved. The tests fill through the shared holder's setDefineContents and read through
 * getDefine, which also answers when no holder exists. Because that holder is shared state, the
 * fixture drops it before and after a test.
 */
#include "data/DefineCode.h"

#include <gtest/gtest.h>

namespace {

class DefineCodeTest : public testing::Test {
protected:
    void SetUp() override { DefineCodeUtil::delInstance(); }
    void TearDown() override { DefineCodeUtil::delInstance(); }
};

TEST_F(DefineCodeTest, ReadsZeroBeforeTheDownload)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    EXPECT_EQ(codes.DEF_RETURN_CODE_SUCCESS, 0);
    EXPECT_EQ(codes.DEF_RETURN_CODE_MAINTENANCE, 0);
    EXPECT_EQ(codes.DEF_RETURN_CODE_ERROR_MIGRATION_LOCK, 0);
}

TEST_F(DefineCodeTest, FillsEveryFieldByKey)
{
    struct Case {
        const char* what;
        Variant sent;
        std::int16_t stored;
    };
    // The field is a signed 16-bit integer: 40000 keeps its low 16 bits and reads 40000 - 65536 =
    // -25536, and 91.9 loses its fraction instead of rounding to 92.
    const Case cases[] = {
        { "integer", 90, 90 },
        { "text", "12", 12 },
        { "not a number", "abc", 0 },
        { "low 16 bits", 40000, -25536 },
        { "negative", -5, -5 },
        { "float", 91.9, 91 },
    };
    for (const Case& c : cases) {
        DefineCodeUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_RETURN_CODE_SUCCESS", 1 },
            { "DEF_RETURN_CODE_MAINTENANCE", c.sent },
            { "DEF_RETURN_CODE_ERROR_MIGRATION_LOCK", 44 },
        });
        const DefineCode codes = DefineCodeUtil::getDefine();
        EXPECT_EQ(codes.DEF_RETURN_CODE_MAINTENANCE, c.stored) << c.what;
        // The neighbours 1 and 44 show that an odd value spoils no field but its own.
        EXPECT_EQ(codes.DEF_RETURN_CODE_SUCCESS, 1);
        EXPECT_EQ(codes.DEF_RETURN_CODE_ERROR_MIGRATION_LOCK, 44);
        EXPECT_EQ(codes.DEF_RETURN_CODE_BAN_USER, 0);
    }
}

TEST_F(DefineCodeTest, ARefillWithoutAKeyResetsIt)
{
    DefineCodeUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RETURN_CODE_VERSION_UP", 91 } });
    EXPECT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_VERSION_UP, 91);
    // A fill replaces the record instead of merging into it, so an empty map takes 91 back to 0.
    DefineCodeUtil::getInstance()->setDefineContents(VariantMap());
    EXPECT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_VERSION_UP, 0);
}

TEST_F(DefineCodeTest, DroppingTheHolderEmptiesTheRecord)
{
    DefineCodeUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RETURN_CODE_BAN_USER", 92 } });
    DefineCodeUtil::delInstance();
    EXPECT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_BAN_USER, 0);
}

} // namespace
