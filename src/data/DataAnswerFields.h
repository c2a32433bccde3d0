#pragma once

// Installs the writers of the ground's records (core/AnswerFieldRegistry):
// the user, the settings, and the resource lists to fetch and to delete.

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

    static void install();

private:
    DataAnswerFields() = delete;
};
