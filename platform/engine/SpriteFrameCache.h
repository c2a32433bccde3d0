#pragma once

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/Value.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// The sprite frames of the loaded sprite sheets, by name. The cache holds one
// reference to each frame, so a frame nobody else uses counts 1 (the game
// tests that count). Sheets are known by full path: adding a loaded sheet
// again does nothing until one of its frames is removed.
//
// Threads: main thread only.
class SpriteFrameCache final {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Each answers whether the sheet is loaded afterwards. A sheet is a plist
    // of "frames" (name to frame, in pixels, in any of the usual forms:
    // "frame"/"offset"/"rotated"/"sourceSize", "textureRect"/"spriteOffset"/
    // "textureRotated"/"spriteSourceSize"/"aliases", or the numbers "x", "y",
    // "width", "height", "offsetX", "offsetY", "originalWidth",
    // "originalHeight") and an optional "metadata". A frame that does not
    // parse or is negative is skipped; a name already cached keeps its frame.
    // The texture: the one given, else the file given, metadata
    // "textureFileName" or the sheet's name with ".png", looked up beside
    // the sheet, then on the search paths. A file that exists but does not
    // decode stands as an opaque texture of metadata "size" (so a ".pvr.ccz"
    // sheet still gives its frames); no texture at all loads nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // A sheet held in memory (the text of a property list); no file is
    // marked loaded. Answers the number of frames added.
    std::size_t addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Keeps the frame under the name, replacing a frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of the name or alias; nullptr when none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame that the sheet names, and its loaded mark.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops the frames that only the cache holds (reference count 1).
    void removeUnusedSpriteFrames();
    // Drops every frame and every loaded mark.
    void removeSpriteFrames();

    std::size_t getSpriteFrameCount() const { return m_frames.size(); }
    std::vector<std::string> getSpriteFrameNames() const;
    // Frames skipped as malformed by the last sheet added.
    std::size_t getLastSkippedFrameCount() const { return m_lastSkipped; }

private:
    SpriteFrameCache() = default;
    std::string fullPathOf(const std::string& plist) const;
    bool loadSheet(const std::string& fullPath, const ValueMap& sheet, Texture2D* texture);
    std::size_t addFrames(const ValueMap& sheet, Texture2D* texture, std::vector<std::string>* names);
    Texture2D* sheetTexture(const std::string& fullPath, const std::string& textureName, const ValueMap& sheet) const;
    void forgetFilesNaming(const std::string& name);
    void eraseFrame(const std::string& name);

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::map<std::string, std::string> m_aliases; // alias -> frame name
    std::map<std::string, std::vector<std::string>> m_loadedFiles; // full path -> frame names
    std::size_t m_lastSkipped { 0 };
};

} // namespace engine
