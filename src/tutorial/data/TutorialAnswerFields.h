#pragma once

// Installs the writers of the lessons' records (core/AnswerFieldRegistry):
// the unlocked systems, the avatar's lesson progress and the quest lessons'
// settings, and the letter tutorial's model addressee.

#include <string_view>

class TutorialAnswerFields final {
public:
    static constexpr std::string_view kQuestSetting = "tutorial_setting_data";
    static constexpr std::string_view kLetterFriend = "tutorial_friend";

    static void install();

private:
    TutorialAnswerFields() = delete;
};
