// An animation file (.sam) loaded as the game loads its downloaded ones
// (AnimNode by path, through the animation cache), every section played for
// a few frames and drawn on a running scene. The folder beside the file
// holds a picture "Part.png", so that parts named after it draw.

#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "support/TestImages.h"

#include "anim/AnimCache.h"
#include "anim/AnimNode.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

VELMORA_FUZZ_TARGET(anim_sam)
{
    FuzzDrawStage::stage();
    const std::string dir = FuzzEnvironment::writable() + "motion/fuzz/Fuzz/";
    static const bool pictured = [&dir] {
        const std::vector<std::uint8_t> png = support::makePng(8, 8, 200, 100, 50, 255);
        return fuzzWriteFile(dir + "Part.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }();
    (void)pictured;
    const std::string path = dir + "Fuzz.sam";
    if (!fuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    engine::FileUtils::getInstance()->purgeCachedEntries();
    if (const engine::RefPtr<anim::AnimNode> node = anim::AnimNode::create(path, 1, nullptr)) {
        FuzzDrawStage::show(node.get(), 1);
        std::vector<std::string> labels;
        for (const auto& section : node->getData().sections)
            labels.push_back(section.label);
        labels.push_back("no such section");
        for (const std::string& label : labels)
            if (node->playSection(label, true))
                FuzzDrawStage::show(node.get(), 3);
    }
    anim::AnimCache::getInstance()->unload(path);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
