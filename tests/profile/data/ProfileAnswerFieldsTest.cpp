// The profile requests' field lists: each field has its writer once the
// features are installed.

#include "profile/requests/MyStatusDownloadVoice.h"
#include "profile/requests/MyStatusFavoriteStampUpdate.h"
#include "profile/requests/MyStatusGetVoiceList.h"
#include "profile/requests/StatusRequest.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

TEST(ProfileAnswerFieldsTest, EveryRequestsFieldHasItsWriter)
{
    support::expectWritersInstalled({
        { "avatar", StatusRequest::kAvatarFields },
        { "avatar and slots", StatusRequest::kAvatarAndSlotFields },
        { "favourite stamps", MyStatusFavoriteStampUpdate::kAnswerFields },
        { "voice list", MyStatusGetVoiceList::kAnswerFields },
        { "voice download", MyStatusDownloadVoice::kAnswerFields },
    });
}
