#pragma once

// The most that this process holds of what one server sends. No real answer
// comes near these; they bound what a faulty or hostile peer can make it keep.
// Every limit on network input is stated here and nowhere else.

#include <cstddef>

namespace net::limits {

// An HTTP body held in memory: HttpClient's answers and Downloader's data
// tasks. A longer body fails its transfer. File downloads go to disk.
inline constexpr std::size_t kBodyInMemoryBytes = 32 * 1024 * 1024;

// One WebSocket message of the Socket.IO client; a longer one breaks the
// connection as a transport error.
inline constexpr std::size_t kSocketFrameBytes = 16 * 1024 * 1024;

// A socket's messages still waiting for pieces: at most this many, holding at
// most these bytes of piece text together. Beyond either, the message that
// waited longest is dropped.
inline constexpr std::size_t kSocketWaitingMessages = 64;
inline constexpr std::size_t kSocketWaitingBytes = 16 * 1024 * 1024;

} // namespace net::limits
