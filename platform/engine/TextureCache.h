#pragma once

#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Director;
class Image;

// The textures in use, by key. The cache holds one reference to each texture
// it keeps, so a texture that nobody else uses has a reference count of 1
// (`removeUnusedTextures` drops exactly those).
//
// Keys: a texture added by name is kept under its full path (the name
// looked up through the search paths, FileUtils), so "Bg/Top.png" and its
// full path find the same texture; one added from an image is kept under the
// key given. `getTextureForKey` tries the key as it is, then its full path.
//
// Asynchronous loads: `addImageAsync` reads and decodes the file on one
// loader thread, in request order, and hands the result to the main thread
// through Director::performOnMainThread, where the texture is added and the
// callback runs, so the callback always runs in a later frame, on the main
// thread, also when the texture was cached already (it gets nullptr when the
// file cannot be found or decoded). `unbindImageAsync` drops the callbacks of
// a path that have not run yet.
//
// Threads: main thread only, except the loader itself. The director is taken
// on the main thread when a load is asked for, and must outlive the load:
// destroy the cache (which waits for the loader) or wait for the loads before
// the director goes.
class TextureCache final {
public:
    static TextureCache* getInstance();
    // Drops every texture and pending callback; waits for the loader.
    static void destroyInstance();

    // The texture of the file, loaded now when it is not cached; nullptr when
    // the file is missing or no image. The cache keeps it (not autoreleased).
    Texture2D* addImage(const std::string& path);
    // The texture of the image under the key: the cached one when the key is
    // taken already, else a new one. nullptr for an empty image or key.
    Texture2D* addImage(Image* image, const std::string& key);
    // Keeps a texture made elsewhere under the key; the texture already
    // there wins. Answers the texture kept, nullptr for an empty key.
    Texture2D* addTexture(Texture2D* texture, const std::string& key);
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a texture is kept under; empty when it is not cached.
    std::string getTextureFilePath(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that only the cache holds (reference count 1).
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTextureCount() const { return m_textures.size(); }
    // The keys in order.
    std::vector<std::string> getKeys() const;
    // One line per texture: key, pixel size, reference count.
    std::string getCachedTextureInfo() const;

    // Test seam: blocks until the loader has decoded every queued file and
    // handed its result to the main-thread queue (one more frame runs the
    // callbacks).
    void waitForAsyncLoads();

    ~TextureCache();

private:
    TextureCache() = default;
    struct Request {
        std::uint64_t id { 0 };
        std::string fullPath;
        Director* director { nullptr }; // taken on the main thread
    };
    struct Pending {
        std::string path; // as asked, for unbinding
        std::string key;
        std::function<void(Texture2D*)> callback;
    };

    std::string keyFor(const std::string& path) const;
    void startLoader();
    void loaderMain();
    void finishAsync(std::uint64_t id, const std::shared_ptr<Image>& image);

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    std::map<std::uint64_t, Pending> m_pending; // main thread

    std::mutex m_mutex; // guards the loader's queue and state
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_queue;
    bool m_busy { false };
    bool m_stop { false };
    std::thread m_loader;
};

} // namespace engine
