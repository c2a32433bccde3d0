#pragma once

// Installs the handler that stores the avatar data of "appli_update_data"
// (core/AnswerFieldRegistry) as the current avatar's.

class AvatarAnswerFields final {
public:
    static void install();

private:
    AvatarAnswerFields() = delete;
};
