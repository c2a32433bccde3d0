#include "letter/data/UserLetterInbox.h"

#include "core/File.h"

bool UserLetterInbox::writeLetterInboxUnreadCnt(std::int32_t count)
{
    return File::writeBinary(kUnreadCntFile, &count, sizeof count, 1, "wb");
}

std::int32_t UserLetterInbox::getLetterInboxUnreadCnt()
{
    std::int32_t count = 0;
    if (!File::readBinary(kUnreadCntFile, &count, sizeof count, 1, "rb")) {
        return 0;
    }
    return count;
}
