#pragma once

// The older purchase interface over four static methods of the main
// activity class. The stone purchase goes through qiv::StoreService; this
// path stays for the Java side that still offers it.
//
// Threads: main thread.

#include <cstdint>

class Payment final {
public:
    static void send(std::int32_t productIndex);
    // The Java side's answers; -1 when the method is missing.
    static std::int32_t getResult();
    static std::int32_t getState();
    static std::int32_t getCancel();

private:
    Payment() = delete;
};
