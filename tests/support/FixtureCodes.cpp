#include "support/FixtureCodes.h"

#include "support/TempDir.h"

#include "core/RapidJsonEx.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/DefinePath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace support {

namespace {

void readFixtureRecord(const char* name, Variant& parsed)
{
    std::ifstream file(sourceDir() + "/devserver/fixtures/define/" + name);
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_TRUE(RapidJsonEx::parseJson(text.str(), parsed)) << name;
}

} // namespace

void loadFixtureCodes()
{
    Variant parsed;
    // A fatal assertion returns only from the helper it stands in; this wrapper also stops the
    // loader before an unparsed record is installed.
    ASSERT_NO_FATAL_FAILURE(readFixtureRecord("code.json", parsed));
    DefineCodeUtil::getInstance()->setDefineContents(parsed.getMap());
    ASSERT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS, 1);
}

void loadFixtureGeneral(const VariantMap& overrides)
{
    Variant parsed;
    ASSERT_NO_FATAL_FAILURE(readFixtureRecord("general.json", parsed));
    VariantMap contents = parsed.getMap();
    // Overrides replace fixture entries of the same key and add new ones.
    for (const auto& [key, value] : overrides)
        contents[key] = value;
    DefineUtil::getInstance()->setDefineContents(contents);
}

void loadFixturePaths()
{
    Variant parsed;
    ASSERT_NO_FATAL_FAILURE(readFixtureRecord("path.json", parsed));
    DefinePathUtil::getInstance()->setDefineContents(parsed.getMap());
}

} // namespace support
