#pragma once

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Director;
class Image;

// The textures in use, by key. The cache holds one reference to each, so a
// texture nobody else uses counts 1 (removeUnusedTextures drops those). A
// texture added by name is kept under its full path, so "Bg/Top.png" and its
// full path find the same one; one added from an image under the key given.
//
// Threads: every member is for the main thread. Behind them work the
// decoder threads (their queue, decoded in parallel), which post each end
// of a decode to the director's main-thread queue, and the one loader
// thread of addImageAsync, which hands each load's image back through the
// same queue in request order. Each takes jobs under m_mutex and works
// outside it; textures are touched on the main thread only. A load that
// ends after the director went delivers nothing.
class TextureCache final {
public:
    static TextureCache* getInstance();
    // Drops every texture and pending callback; waits for the loader.
    static void destroyInstance();

    // The texture of the file, made now when it is not cached; nullptr when
    // the file is missing or no image. The cache keeps it (not autoreleased).
    // A PNG's texture has its size and format from the header at once and
    // its pixels from a decoder thread (the prefetch's, when there is one),
    // taken at the start of the frame after they are decoded and drawn from
    // then (Texture2D::isDecoding); other files, a bad header, or no
    // director to deliver them, are decoded here. A decode that fails later
    // prints its reason and leaves the texture drawn as nothing and gone
    // from the cache, as a file that fails here is.
    Texture2D* addImage(const std::string& path);
    // The texture of the image under the key: the cached one when the key is
    // taken already, else a new one. nullptr for an empty image or key.
    Texture2D* addImage(Image* image, const std::string& key);
    // Keeps a texture made elsewhere under the key; the texture already
    // there wins. Answers the texture kept, nullptr for an empty key.
    Texture2D* addTexture(Texture2D* texture, const std::string& key);
    // Reads and decodes off the main thread; the texture is added and the
    // callback runs on the main thread in a later frame, in request order,
    // also when it was cached already (nullptr when the file is missing or
    // does not decode). addImage of the file meanwhile waits for this
    // decode rather than decoding it again.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // Starts decoding the files on the decoder threads, in parallel; addImage
    // of each (which still answers at once) then waits only for what is left
    // of its decoding. For a caller about to add many files in a row.
    // Decodes nobody claims go with removeUnusedTextures and removeAllTextures.
    void prefetchImages(const std::vector<std::string>& paths);
    // Drops the callbacks of the path that have not run yet.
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

    // The textures whose pixels are still being decoded. Not counted as
    // asynchronous loads: nothing the game does waits for pixels, so a host
    // on the clock goes on as it did when they were decoded in one frame.
    static std::size_t pendingDecodes();
    // Waits for every pending decode and takes its pixels now (a picture of
    // the screen must show them all).
    void finishPendingDecodes();
    // The same for one texture (a render target draws it into a picture of
    // its own that is kept).
    void finishDecodeOf(Texture2D* texture);

    // Whether an asynchronous load is still to answer (main thread). A host
    // that steps the game faster than the clock waits for these on the clock,
    // as it does for the network: under load a decode takes longer in wall
    // time, and the game must not count the difference as frames.
    static bool hasAsyncLoads();

    // Test seam: blocks until the loader has decoded every queued file and
    // handed its result to the main-thread queue (one more frame runs the
    // callbacks).
    void waitForAsyncLoads();
    // Test seam: the image files decoded so far in the process.
    static std::size_t getDecodeCount();
    // Test seam: whether a decode of the file was started ahead
    // (prefetchImages) and nobody has claimed it yet.
    bool isPrefetched(const std::string& path) const { return m_prefetched.count(keyFor(path)) != 0; }

    ~TextureCache();

private:
    TextureCache() = default;
    struct Request {
        std::uint64_t id { 0 };
        std::shared_future<std::shared_ptr<Image>> decoded;
        std::function<void(std::function<void()>)> post; // the director's, taken on the main thread
    };
    struct Pending {
        std::string path; // as asked, for unbinding
        std::string key;
        std::function<void(Texture2D*)> callback;
    };

    using Decoded = Texture2D::PendingPixels;
    struct Decode {
        std::string fullPath;
        std::shared_ptr<std::promise<std::shared_ptr<Image>>> done;
        Director::MainThreadPost post; // empty without a director
    };

    std::string keyFor(const std::string& path) const;
    // The decode of the file under way or queued, else a new one (main thread).
    Decoded queueDecode(const std::string& key);
    // A new decode on the decoder threads, which posts its end to the main thread.
    Decoded startDecode(const std::string& key);
    static bool isReady(const Decoded& decoded);
    // Takes the pixels of the textures whose decode has ended (all, waiting, with `wait`).
    void takeDecodedPixels(bool wait);
    void dropFailed(Texture2D* texture);
    void startLoader();
    void startDecoders();
    void loaderMain();
    void decoderMain();
    // The decode of the key prefetched or under way for a load, taken out of
    // the unclaimed ones; none when there is none.
    std::optional<Decoded> claimPrefetched(const std::string& key);
    void finishAsync(std::uint64_t id, const std::shared_ptr<Image>& image);

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    std::map<std::uint64_t, Pending> m_pending; // main thread
    std::map<std::string, Decoded> m_prefetched; // main thread
    // Names asked for and the keys they found, while the lookups stand (main thread).
    mutable std::map<std::string, std::string> m_keysByName;
    mutable std::uint64_t m_keysLookups { 0 };

    std::mutex m_mutex; // guards the loader's queue and state
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_queue;
    bool m_busy { false };
    bool m_stop { false };
    std::thread m_loader;
    std::deque<Decode> m_decodes;
    std::condition_variable m_decodeWake;
    std::vector<std::thread> m_decoders;
};

} // namespace engine
