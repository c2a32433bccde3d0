// The result-code record DefineCode.

#include "data/DefineCode.h"
#include "data/DefineFieldReader.h"

#include "data/DefineFieldSamples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the result-code record: its field list, its zeros before a fill, and how a code too large
// for 16 bits is cut and logged. maintenanceAfter fills the holder with one key and reads the
// record back, while the sink gathers lines in m_log for the last test to count. Holder, sink and
// the memory of logged problems are static, so SetUp and TearDown reset all three.
class DefineResultCodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        DefineCodeUtil::delInstance();
        DefineFieldReader::forgetLogged();
        DefineFieldReader::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        DefineFieldReader::setLogSink(nullptr);
        DefineFieldReader::forgetLogged();
        DefineCodeUtil::delInstance();
    }

    static std::int16_t maintenanceAfter(const Variant& sent)
    {
        // The holder is created here if there is none; a fill replaces the whole record, so no
        // code from the previous call remains.
        DefineCodeUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RETURN_CODE_MAINTENANCE", sent } });
        return DefineCodeUtil::getDefine().DEF_RETURN_CODE_MAINTENANCE;
    }

    std::vector<std::string> m_log;
};

TEST_F(DefineResultCodeTest, EveryKeyRoundTripsThroughItsField)
{
    std::vector<support::DefineField<DefineCode>> fields;
#define VELMORA_DEFINE_FIELD(type, read, key) VELMORA_DEFINE_FIELD_SAMPLES_ENTRY(DefineCode, type, read, key)
#include "data/define/DefineCodeFields.inc"
#undef VELMORA_DEFINE_FIELD
    ASSERT_EQ(fields.size(), 44u);
    EXPECT_EQ(fields.front().key, "DEF_RETURN_CODE_SUCCESS");
    EXPECT_EQ(fields.back().key, "DEF_RETURN_CODE_ERROR_MIGRATION_LOCK");
    support::expectDefineRoundTrip<DefineCodeUtil>(fields);
}

TEST_F(DefineResultCodeTest, EveryCodeIsZeroBeforeTheDownload)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    EXPECT_EQ(codes.DEF_RETURN_CODE_SUCCESS, 0);
    EXPECT_EQ(codes.DEF_RETURN_CODE_MAINTENANCE, 0);
    EXPECT_EQ(codes.DEF_RETURN_CODE_ERROR_MIGRATION_LOCK, 0);
}

TEST_F(DefineResultCodeTest, CodesOutside16BitsKeepTheLowBitsLikeAnswerCodes)
{
    // Answer codes are getIVal's value cut to 16 bits; the record's codes are
    // cut the same way, so that they still match.
    EXPECT_EQ(maintenanceAfter(40000), -25536);
    // 40000 - 65536 = -25536, and the number sent as text gives the same result.
    EXPECT_EQ(maintenanceAfter("40000"), -25536);
    // 65626 is one full turn of 65536 plus 90, so 90 is left.
    EXPECT_EQ(maintenanceAfter(65536 + 90), 90);
    EXPECT_EQ(maintenanceAfter(-5), -5);
    EXPECT_EQ(maintenanceAfter(32767), 32767);
    EXPECT_EQ(maintenanceAfter(91.9), 91);
    EXPECT_EQ(maintenanceAfter("abc"), 0);
    // Beyond 32 bits getIVal saturates first: 2^31 - 1 keeps 0xFFFF.
    EXPECT_EQ(maintenanceAfter(1e12), -1);

    std::vector<std::string> about;
    for (const std::string& line : m_log) {
        if (line.find("DEF_RETURN_CODE_MAINTENANCE") != std::string::npos) {
            about.push_back(line);
        }
    }
    // Several out-of-range values are sent above, but only the first is logged; the text without a
    // number is a second kind of problem and gets its own line.
    ASSERT_EQ(about.size(), 2u) << testing::PrintToString(m_log);
    EXPECT_EQ(about[0],
        "define: code DEF_RETURN_CODE_MAINTENANCE: 40000 is outside -32768..32767; kept its low bits: -25536");
    EXPECT_EQ(about[1], "define: code DEF_RETURN_CODE_MAINTENANCE: \"abc\" is not a number; stored 0");
}

} // namespace
