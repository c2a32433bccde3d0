#include "support/FixtureCodes.h"

#include "support/TempDir.h"

#include "core/RapidJsonEx.h"
#include "data/DefineCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace support {

void loadFixtureCodes()
{
    std::ifstream file(sourceDir() + "/devserver/fixtures/define/code.json");
    std::stringstream text;
    text << file.rdbuf();
    Variant parsed;
    ASSERT_TRUE(RapidJsonEx::parseJson(text.str(), parsed));
    DefineCodeUtil::getInstance()->setDefineContents(parsed.getMap());
    ASSERT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS, 1);
}

} // namespace support
