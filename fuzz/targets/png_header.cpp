// A picture file as the texture cache first meets it: its PNG header read
// alone (the size a texture takes at once) and then the whole file decoded
// (the pixels a decoder thread brings later). Both must refuse what the
// other refuses and agree on the size, or a texture would be laid out at one
// size and drawn at another.

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/Image.h"

#include <algorithm>
#include <string>

VELMORA_FUZZ_TARGET(png_header)
{
    const std::string input = FuzzEnvironment::writable() + "png_header/input.png";
    if (!fuzzWriteFile(input, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    // Only a PNG has a header to read alone; other formats decode at once.
    static constexpr unsigned char kSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    const bool png = size >= sizeof kSignature && std::equal(kSignature, kSignature + sizeof kSignature, data);
    engine::Image header;
    const bool headerRead = header.initWithPngFileHeader(input);
    engine::Image whole;
    const bool decoded = whole.initWithImageData(data, size);
    if (png && decoded && !headerRead)
        fuzzFinding("a PNG that decodes whole was refused by its header");
    if (decoded && headerRead && (header.getWidth() != whole.getWidth() || header.getHeight() != whole.getHeight()))
        fuzzFinding("a PNG's header and its decode disagree on its size");
    return 0;
}
