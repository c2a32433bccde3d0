#pragma once

// So far the least of the gacha footer's state: the login's
// "gacha_footer_data" as the server sent it, replaced whole. The gacha
// feature's record replaces it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

class GachaFooter final : public AnswerMapStore<GachaFooter> {
public:
    void setGachaFooterData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<GachaFooter>;
    GachaFooter() = default;
};
