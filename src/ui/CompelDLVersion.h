#pragma once

// The forced re-download check: an answer (or the room socket) that carries a
// version above the stored one stores it and covers the screen with the
// re-download popup. install wires the HTTP client's hooks to it.
//
// Threads: main thread only.

#include <cstdint>

class CompelDLVersion final {
public:
    // False when the version is not above the stored one; otherwise stores
    // it, pushes the popup over the running screen and answers true.
    static bool CompelDLVersionCheck(std::uint16_t version, bool noSnapshot = false);

    // Connect's forced-download hooks: the stored version for the query, and
    // this check for every answer's "compel_dl_ver".
    static void install();

private:
    CompelDLVersion() = delete;
};
