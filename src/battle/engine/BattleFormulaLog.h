#pragma once

// The debug lines of one formula: written only for an account the server
// marks with its debug flag, read once when the formula starts.
//
// Threads: main thread only.

#include "core/Debug.h"
#include "core/DebugView.h"

#include <cstdio>
#include <string>

class BattleFormulaLog final {
public:
    BattleFormulaLog()
        : m_on(Debug::getInstance()->getDebugUserFlg())
    {
    }

    void text(const std::string& line) const
    {
        if (m_on)
            DebugView::getInstance()->setLog(line);
    }
    // "label : %f".
    void value(const char* label, float amount) const
    {
        if (!m_on)
            return;
        char number[64];
        std::snprintf(number, sizeof number, "%f", static_cast<double>(amount));
        text(std::string(label) + " : " + number);
    }
    // "label : %d".
    void number(const char* label, long long amount) const
    {
        if (m_on)
            text(std::string(label) + " : " + std::to_string(amount));
    }

private:
    bool m_on;
};
