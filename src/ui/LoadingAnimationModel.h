#pragma once

// Which key-frame animation the wait layers play: the server sends, at login,
// a list of animation assets with the period each is valid for, kept here in
// "915585b32e364331939895c54c541e52.dat" at the root of the writable
// directory. The file is a plain run of 20-byte little-endian records, no
// header: asset id (4 bytes), begin and end of the period (8 bytes each,
// Unix seconds, upper 4 bytes 0), in the server's order. The first record
// whose period holds the server time now (or is unlimited: (0, 0) or
// (-1, -1)) names "animation/loading/<id>/<id>.sam"; when none does, or that
// file is not on the search paths, the standard "Wait/Loading/Loading.sam"
// plays. The reader takes whole records only (a cut tail is ignored) and the
// lower 32 bits of each time.
//
// Threads: main thread only (the server clock).

#include "core/Variant.h"

#include <cstddef>
#include <string>

class LoadingAnimationModel final {
public:
    static constexpr const char* kConfigsFileName = "915585b32e364331939895c54c541e52.dat";
    static constexpr const char* kStandardAnimationPath = "Wait/Loading/Loading.sam";
    static constexpr std::size_t kRecordSize = 20;

    // The writable directory path + the file name.
    static std::string genConfigsFilePath();
    // Replaces the file whole (a temporary file renamed over it, so a reader
    // never sees half a list) with the records of the server's list
    // ("loading_animation_configs": maps of "asset_id", "began_at",
    // "ended_at"); false when the file could not be written. An entry whose
    // period is not decimal epoch seconds is logged and left out.
    static bool saveConfigs(const VariantVector& configs);
    // The animation file to play now.
    static std::string genLoadingAnimationPath();

private:
    LoadingAnimationModel() = delete;
};
