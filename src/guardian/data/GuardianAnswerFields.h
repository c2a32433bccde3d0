#pragma once

// Installs the handler that writes the owned-guardian rows of
// "appli_update_data" (core/AnswerFieldRegistry).

class GuardianAnswerFields final {
public:
    static void install();

private:
    GuardianAnswerFields() = delete;
};
