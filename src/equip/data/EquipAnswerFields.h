#pragma once

// Installs the handler that writes the owned-equipment rows of
// "appli_update_data" (core/AnswerFieldRegistry).

class EquipAnswerFields final {
public:
    static void install();

private:
    EquipAnswerFields() = delete;
};
