// A layout file (.csb) loaded as the screens load theirs (from a file, by
// path) and drawn on a running scene: images, texts, buttons and nine-slice
// frames with whatever positions, sizes, colours and nesting the file holds.

#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutReader.h"

#include <string>

VELMORA_FUZZ_TARGET(layout_csb)
{
    FuzzDrawStage::stage();
    const std::string path = FuzzEnvironment::writable() + "Layouts/Fuzz.csb";
    if (!fuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    engine::FileUtils::getInstance()->purgeCachedEntries();
    if (const engine::RefPtr<engine::Node> node = engine::layout::createNode(path))
        FuzzDrawStage::show(node.get(), 2);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
