#include "support/FixtureCodes.h"

#include "support/TempDir.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"
#include "data/DefineCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace support {

namespace {

void readFixture(const char* name, VariantMap& out)
{
    std::ifstream file(sourceDir() + "/devserver/fixtures/define/" + name);
    std::stringstream text;
    text << file.rdbuf();
    Variant parsed;
    ASSERT_TRUE(RapidJsonEx::parseJson(text.str(), parsed)) << name;
    out = parsed.getMap();
}

} // namespace

void loadFixtureCodes()
{
    VariantMap codes;
    ASSERT_NO_FATAL_FAILURE(readFixture("code.json", codes));
    DefineCodeUtil::getInstance()->setDefineContents(codes);
    ASSERT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS, 1);
}

void loadFixtureDefines()
{
    VariantMap general;
    ASSERT_NO_FATAL_FAILURE(readFixture("general.json", general));
    DefineUtil::getInstance()->setDefineContents(general);
}

} // namespace support
