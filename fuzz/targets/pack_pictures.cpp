// The pictures of a downloaded pack (a story background and its thumbnail, a
// guardian's sheets, a story's own pictures): the zip unpacked as the
// downloads unpack one, then each sheet of it loaded as the game loads a
// pack's sheet (its property list and its texture,
// ResourceManager::addSpriteFrameFromServer), a sprite made of its first
// frames as ServerFrameSprite makes one, one drawn into a placeholder as a
// thumbnail that arrives late is; each picture without a sheet made a sprite
// from its downloaded file; and all of them drawn.

#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "core/File.h"
#include "ui/ServerFrameSprite.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A pack holds a few sheets; more only repeat the work.
constexpr std::size_t kSheets = 4;
constexpr std::size_t kFramesPerSheet = 4;

struct PackFiles {
    // As names relative to the writable directory without ".plist", as the
    // game names a pack's sheet.
    std::vector<std::string> sheets;
    // Pictures no sheet describes, by their full path.
    std::vector<std::string> pictures;
};

PackFiles filesIn(const fs::path& root, const fs::path& folder)
{
    PackFiles files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        fs::path sheet = it->path();
        if (sheet.extension() == ".plist" && files.sheets.size() < kSheets)
            files.sheets.push_back(fs::relative(sheet, root, error).replace_extension().string());
        else if (sheet.extension() == ".png" && !fs::exists(sheet.replace_extension(".plist"), error)
            && files.pictures.size() < kSheets)
            files.pictures.push_back(it->path().string());
    }
    return files;
}

void showSheet(engine::Node* stage, const std::string& sheet)
{
    auto* files = engine::FileUtils::getInstance();
    const engine::ValueMap read = files->getValueMapFromFile(files->getWritablePath() + sheet + ".plist");
    const auto frames = read.find("frames");
    if (frames == read.end() || frames->second.getType() != engine::Value::Type::Map)
        return;
    std::size_t made = 0;
    for (const auto& [frame, value] : frames->second.asValueMap()) {
        if (made++ == kFramesPerSheet)
            break;
        if (engine::Sprite* picture = ServerFrameSprite::create(sheet, frame))
            stage->addChild(picture);
        if (engine::Sprite* placeholder = engine::Sprite::create("Bg/BgAdv.png")) {
            ServerFrameSprite::replaceTexture(placeholder, sheet, frame);
            stage->addChild(placeholder);
        }
    }
}

} // namespace

VELMORA_FUZZ_TARGET(pack_pictures)
{
    FuzzDrawStage::stage();
    const fs::path root = FuzzEnvironment::writable();
    const fs::path folder = root / "packs" / "pictures";
    std::error_code error;
    fs::remove_all(folder, error);
    if (!fuzzWriteFile((root / "packs" / "pictures.zip").string(),
            std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    File::unzip("packs/pictures.zip", "packs/pictures", false);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    {
        const engine::RefPtr<engine::Node> stage(engine::Node::create());
        const PackFiles files = filesIn(root, folder);
        for (const std::string& sheet : files.sheets)
            showSheet(stage.get(), sheet);
        for (const std::string& picture : files.pictures) {
            if (engine::Sprite* sprite = engine::Sprite::create(picture))
                stage->addChild(sprite);
        }
        FuzzDrawStage::show(stage.get(), 1);
    }
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::AutoreleasePool::getInstance()->clear();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    fs::remove_all(folder, error);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return 0;
}
