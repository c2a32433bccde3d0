// A story script as the story download hands it to the player: its XML, the
// records inside its attributes (a guardian's JSON, positions, lists), its
// sounds and pictures by name, played with taps through its shots and
// choices and drawn.

#include "FuzzEnvironment.h"
#include "FuzzStoryStage.h"
#include "FuzzTargetRegistry.h"

VELMORA_FUZZ_TARGET(story_script)
{
    FuzzStoryStage::play(fuzzText(data, size));
    return 0;
}
