#pragma once

// Installs the writers of the outfits' records (core/AnswerFieldRegistry):
// the saved outfits, the owned stamps and the stamp table.

#include <string_view>

class OutfitAnswerFields final {
public:
    static constexpr std::string_view kUserStamp = "user_stamp";
    static constexpr std::string_view kStamps = "stamp_data";
    // The owned stamps as the equipment requests send them.
    static constexpr std::string_view kUserEquipStamp = "user_equip_stamp";

    static void install();

private:
    OutfitAnswerFields() = delete;
};
