#pragma once

// The order of the battle's time keys ("%d" of the sender's seconds × 10000)
// and of the keys built from them ("<time key>_<counter>"): the keys are cut
// at "_" and each part compares as a decimal number, so 100000 (10 s) comes
// after 99999 and every client processes its queue in time order. Compared
// as plain text the longer key would sort first after each tenfold of the
// clock. The empty key (a message without one) still comes first.
//
// Threads: a pure function.

#include <string_view>

struct BattleTimeKeyLess {
    using is_transparent = void;

    bool operator()(std::string_view left, std::string_view right) const
    {
        while (true) {
            const std::string_view::size_type leftEnd = left.find('_');
            const std::string_view::size_type rightEnd = right.find('_');
            const std::string_view leftPart = left.substr(0, leftEnd);
            const std::string_view rightPart = right.substr(0, rightEnd);
            // Decimal texts without leading zeros: the shorter is the smaller.
            if (leftPart.size() != rightPart.size())
                return leftPart.size() < rightPart.size();
            if (leftPart != rightPart)
                return leftPart < rightPart;
            if (leftEnd == std::string_view::npos || rightEnd == std::string_view::npos)
                return leftEnd == std::string_view::npos && rightEnd != std::string_view::npos;
            left.remove_prefix(leftEnd + 1);
            right.remove_prefix(rightEnd + 1);
        }
    }
};
