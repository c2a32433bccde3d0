#pragma once

// Installs the handlers of the common update fields that the reward stores
// keep: the cleared-mission count, the login bonus, the present count and the
// owned items (core/AnswerFieldRegistry).

class RewardAnswerFields final {
public:
    static void install();

private:
    RewardAnswerFields() = delete;
};
