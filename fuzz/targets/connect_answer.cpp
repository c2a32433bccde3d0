// A body of a signed HTTP answer read by Connect as a received answer is:
// the envelope {"data", "h"} checked against the server's key (here the
// target's own), its data parsed, the key palette expanded and the common
// update fields applied (the avatar, chat stamps, forced download, ...).
// The first line chooses the body: "sealed" seals the rest with the key, so
// that the payload is what varies; anything else sends the input as it is,
// so that the envelope and its signature are what varies.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/AutoreleasePool.h"

#include <string>

VELMORA_FUZZ_TARGET(connect_answer)
{
    FuzzAnswers::stage();
    const std::string text = fuzzText(data, size);
    const std::string sealedMark = "sealed\n";
    const std::string body
        = text.rfind(sealedMark, 0) == 0 ? FuzzAnswers::seal(text.substr(sealedMark.size())) : text;
    FuzzAnswers::open(body);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
