#pragma once

// Installs the writers of the avatar's own records (core/AnswerFieldRegistry):
// its data wherever an answer carries it, "appli_update_data"'s and the
// first download's too, its looks, its slots and the official characters.

#include <string_view>

class AvatarAnswerFields final {
public:
    // The avatar's data under the first download's own key.
    static constexpr std::string_view kUserAvatar = "user_avatar";
    static constexpr std::string_view kAppearance = "avatar_appearance";
    static constexpr std::string_view kAppearanceFoppery = "avatar_appearance_foppery";
    static constexpr std::string_view kSlot = "avatar_slot_data";
    static constexpr std::string_view kOfficialChara = "official_chara_data";
    static constexpr std::string_view kVoices = "voice_list";

    static void install();

private:
    AvatarAnswerFields() = delete;
};
