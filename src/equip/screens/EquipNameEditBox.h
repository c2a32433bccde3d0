#pragma once

// The name box of the rename popups (saved sets, warehouse slots): a
// single-line box over the input mount with the pen icon, white game-font
// text of size 10, the return key labelled done.
//
// Threads: main thread only.

#include "engine/ui/EditBox.h"

#include <string>

class EquipNameEditBox final {
public:
    static engine::ui::EditBox* create(const engine::Size& size, int maxLength, const std::string& text,
        engine::ui::EditBoxDelegate* delegate);

private:
    EquipNameEditBox() = delete;
};
