#pragma once

// Installs the writers of the ground's records (core/AnswerFieldRegistry):
// the user, the settings, the resource lists to fetch and to delete, the
// catalogue's update time and the tips' view table.

#include <string_view>

class DataAnswerFields final {
public:
    static constexpr std::string_view kUser = "user_data";
    static constexpr std::string_view kSetting = "user_setting";
    static constexpr std::string_view kResources = "resource_data";
    // The same list merged before the answer's handler goes on, for a
    // download whose next step reads it at once.
    static constexpr std::string_view kResourcesNow = "resource_data:now";
    // The resource lists to delete: the voice download's and the other
    // download's, the latter sent empty when there is nothing to delete.
    static constexpr std::string_view kDeleteResources = "del_resource_data";
    static constexpr std::string_view kDeleteOtherResources = "delete_resources";
    static constexpr std::string_view kCollationKey = "collation_key";
    // The user agent the server gave the device; an empty one is none.
    static constexpr std::string_view kUserAgent = "new_user_agent";
    // The resource catalogue's update time, under a key other answers use
    // for other dates.
    static constexpr std::string_view kUpdateDate = "update_date";
    static constexpr std::string_view kResourceUpdateDate = "update_date:resources";
    // The tip kind whose view records start again; 0 is none.
    static constexpr std::string_view kTipsReset = "tips_data_reset";

    static void install();

private:
    DataAnswerFields() = delete;
};
