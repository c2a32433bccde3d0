#pragma once

// Installs the handler of the unread-letter count that answers carry
// (core/AnswerFieldRegistry).

class LetterAnswerFields final {
public:
    static void install();

private:
    LetterAnswerFields() = delete;
};
