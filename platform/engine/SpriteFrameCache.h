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
// reference to each frame, so a frame that nobody else uses has a reference
// count of 1 (`removeUnusedSpriteFrames` drops exactly those; the game also
// tests the count itself).
//
// A sheet is a property list with a "frames" dictionary (frame name to frame
// dictionary) and an optional "metadata" dictionary. Each frame is read in
// whichever of the usual forms it is written, all in pixels:
// - "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" (optional, false),
//   "sourceSize" "{w,h}" (optional: the frame's size);
// - "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize" and
//   "aliases" (more names for the same frame);
// - numbers "x", "y", "width", "height", "offsetX", "offsetY",
//   "originalWidth", "originalHeight".
// A frame whose texts do not parse (GeometryText.h), whose rectangle or
// source size is negative, or that is no dictionary, is skipped; the others
// load. A frame name already in the cache keeps its frame.
//
// The texture of a sheet: the one given, or the file given, or else
// metadata "textureFileName", or else the sheet's name with ".png" for
// ".plist". A file name is looked up beside the sheet first, then through
// the search paths. A texture file that exists but cannot be decoded is
// taken as an opaque texture of the metadata's "size" (a sheet's ".pvr.ccz"
// the stand-in cannot read still gives its frames). A sheet whose texture
// cannot be had loads nothing.
//
// Sheets are known by their full path: a sheet added once is loaded, and
// adding it again does nothing, until one of its frames is removed.
//
// Threads: main thread only.
class SpriteFrameCache final {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Each answers whether the sheet is loaded afterwards.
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
