#pragma once

// Pieces the gacha screens share: the font, the ticket icons by item id and
// the commercial-law button under a list's caution.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class GachaScreenParts final {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";

    // The icon of one of the four gacha tickets; empty for any other item.
    static std::string ticketIcon(std::uint32_t ticketId);
    // "特定商取引法": pushes the commercial-transactions text.
    static engine::Node* makeTradingLawButton();

private:
    GachaScreenParts() = delete;
};
