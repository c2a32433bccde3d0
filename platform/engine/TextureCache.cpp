#include "engine/TextureCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sstream>

namespace engine {

namespace {

TextureCache* s_cache = nullptr;
std::atomic<std::uint64_t> s_nextRequestId { 1 };
std::atomic<std::size_t> s_decodes { 0 };

bool decodeFile(Image& image, const std::string& path)
{
    s_decodes.fetch_add(1, std::memory_order_relaxed);
    return image.initWithImageFile(path);
}

} // namespace

TextureCache* TextureCache::getInstance()
{
    if (!s_cache)
        s_cache = new TextureCache();
    return s_cache;
}

void TextureCache::destroyInstance()
{
    TextureCache* cache = s_cache;
    s_cache = nullptr; // completions still queued find no cache and do nothing
    delete cache;
}

TextureCache::~TextureCache()
{
    std::deque<Decode> undone;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
        undone.swap(m_decodes);
    }
    // The loader may be waiting for one of them.
    for (Decode& decode : undone)
        decode.done->set_value(nullptr);
    m_wake.notify_all();
    m_decodeWake.notify_all();
    if (m_loader.joinable())
        m_loader.join();
    for (std::thread& decoder : m_decoders)
        decoder.join();
    // Every decode has answered now: textures that outlive the cache end
    // with their pixels or their failure, none left waiting.
    for (Texture2D* texture : Texture2D::decodingTextures())
        texture->takePendingPixels(true);
    m_prefetched.clear();
    m_pending.clear();
    m_textures.clear();
}

std::string TextureCache::keyFor(const std::string& path) const
{
    // A screen asks for the same pictures many times as it builds: a name
    // whose texture is cached finds its key without the disk, until the
    // lookups change (the search paths, a purge).
    FileUtils* files = FileUtils::getInstance();
    const std::uint64_t lookups = files->getLookupGeneration();
    if (lookups != m_keysLookups) {
        m_keysByName.clear();
        m_keysLookups = lookups;
    }
    auto known = m_keysByName.find(path);
    if (known != m_keysByName.end() && m_textures.count(known->second))
        return known->second;
    std::string key = files->fullPathForResource(path);
    if (!key.empty())
        m_keysByName[path] = key;
    return key;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    std::string key = keyFor(path);
    if (key.empty())
        return nullptr;
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        if (!found->second->hasFailedDecode())
            return found->second.get();
        // Read again, as a file that failed always was: it may have been mended.
        m_textures.erase(found);
    }
    std::optional<Decoded> decoding = claimPrefetched(key);
    if (!decoding || !isReady(*decoding)) {
        // The size now, from the header; the pixels from a decoder thread,
        // taken at the start of a frame once decoded. Without a director no
        // frame would take them.
        Image header;
        if (Director::hasInstance() && header.initWithPngFileHeader(key)) {
            auto* texture = new Texture2D();
            texture->initWithImage(std::move(header), path);
            texture->setPendingPixels(decoding ? *decoding : startDecode(key));
            m_textures[key] = texture;
            texture->release(); // the cache's reference is the one left
            return texture;
        }
    }
    // A sheet (sizes only), a bad header or pixels already there: here, as always.
    std::shared_ptr<Image> image;
    if (decoding) {
        image = decoding->get();
    } else {
        image = std::make_shared<Image>();
        decodeFile(*image, key);
    }
    if (!image || !image->isValid())
        return nullptr;
    auto* texture = new Texture2D();
    // Its pixels kept by the texture without a copy: nobody else holds the image.
    if (!texture->initWithImage(std::move(*image), path)) {
        texture->release();
        return nullptr;
    }
    m_textures[key] = texture;
    texture->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (key.empty() || !image || !image->isValid())
        return nullptr;
    auto found = m_textures.find(key);
    if (found != m_textures.end())
        return found->second.get();
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image, key)) {
        texture->release();
        return nullptr;
    }
    m_textures[key] = texture;
    texture->release();
    return texture;
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (key.empty() || !texture)
        return nullptr;
    auto found = m_textures.find(key);
    if (found != m_textures.end())
        return found->second.get();
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback)
{
    std::uint64_t id = s_nextRequestId++;
    std::string key = keyFor(path);
    m_pending[id] = Pending { path, key, std::move(callback) };
    if (key.empty() || m_textures.count(key)) {
        // Nothing to load: the answer still comes in the next frame.
        Director::getInstance()->performOnMainThread([id] {
            if (s_cache)
                s_cache->finishAsync(id, nullptr);
        });
        return;
    }
    // Decoded on the decoder threads beside the other loads; addImage of the
    // same file meanwhile takes this decode instead of making its own.
    std::shared_future<std::shared_ptr<Image>> decoded = queueDecode(key);
    startLoader();
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Request { id, std::move(decoded), Director::getInstance()->mainThreadPost() });
    }
    m_wake.notify_one();
}

TextureCache::Decoded TextureCache::queueDecode(const std::string& key)
{
    auto found = m_prefetched.find(key);
    if (found != m_prefetched.end())
        return found->second;
    Decoded decoded = startDecode(key);
    m_prefetched[key] = decoded;
    return decoded;
}

TextureCache::Decoded TextureCache::startDecode(const std::string& key)
{
    auto done = std::make_shared<std::promise<std::shared_ptr<Image>>>();
    Decoded decoded = done->get_future().share();
    Director::MainThreadPost post;
    if (Director::hasInstance())
        post = Director::getInstance()->mainThreadPost();
    {
        std::lock_guard lock(m_mutex);
        m_decodes.push_back(Decode { key, std::move(done), std::move(post) });
    }
    startDecoders();
    m_decodeWake.notify_one();
    return decoded;
}

void TextureCache::prefetchImages(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::string key = keyFor(path);
        if (!key.empty() && !m_textures.count(key))
            queueDecode(key);
    }
}

void TextureCache::startDecoders()
{
    if (!m_decoders.empty())
        return;
    // The main thread may wait for them, so they may take every other core.
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    for (unsigned i = 0; i < count; ++i)
        m_decoders.emplace_back([this] { decoderMain(); });
}

void TextureCache::decoderMain()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_decodeWake.wait(lock, [this] { return m_stop || !m_decodes.empty(); });
        if (m_stop)
            return;
        Decode job = std::move(m_decodes.front());
        m_decodes.pop_front();
        lock.unlock();
        // A failed image keeps its reason for the texture waiting on it.
        auto image = std::make_shared<Image>();
        decodeFile(*image, job.fullPath);
        job.done->set_value(std::move(image));
        if (job.post) {
            job.post([] {
                if (s_cache)
                    s_cache->takeDecodedPixels(false);
            });
        }
        lock.lock();
    }
}

std::optional<TextureCache::Decoded> TextureCache::claimPrefetched(const std::string& key)
{
    auto found = m_prefetched.find(key);
    if (found == m_prefetched.end())
        return std::nullopt;
    Decoded decoded = std::move(found->second);
    m_prefetched.erase(found);
    return decoded;
}

bool TextureCache::isReady(const Decoded& decoded)
{
    return decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::size_t TextureCache::pendingDecodes() { return Texture2D::decodingTextures().size(); }

void TextureCache::takeDecodedPixels(bool wait)
{
    for (Texture2D* texture : Texture2D::decodingTextures()) {
        if (texture->takePendingPixels(wait) && texture->hasFailedDecode())
            dropFailed(texture);
    }
}

void TextureCache::finishPendingDecodes() { takeDecodedPixels(true); }

void TextureCache::finishDecodeOf(Texture2D* texture)
{
    if (texture->takePendingPixels(true) && texture->hasFailedDecode())
        dropFailed(texture);
}

void TextureCache::dropFailed(Texture2D* texture)
{
    // Drawn as nothing, and gone from the cache as a file that failed at
    // once would be: the next addImage reads it again.
    std::fprintf(stderr, "[textures] not decoded, drawn as nothing: %s\n", texture->getDecodeError().c_str());
    removeTexture(texture);
}

void TextureCache::startLoader()
{
    if (!m_loader.joinable())
        m_loader = std::thread([this] { loaderMain(); });
}

void TextureCache::loaderMain()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            break;
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();

        // In request order, however the decoders finish.
        std::shared_ptr<Image> image = request.decoded.get();
        std::uint64_t id = request.id;
        request.post([id, image] {
            if (s_cache)
                s_cache->finishAsync(id, image);
        });

        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

std::size_t TextureCache::getDecodeCount() { return s_decodes.load(std::memory_order_relaxed); }

bool TextureCache::hasAsyncLoads() { return s_cache && !s_cache->m_pending.empty(); }

void TextureCache::finishAsync(std::uint64_t id, const std::shared_ptr<Image>& image)
{
    auto found = m_pending.find(id);
    if (found == m_pending.end()) {
        // Unbound: the texture is still added.
        return;
    }
    Pending pending = std::move(found->second);
    m_pending.erase(found);
    Texture2D* texture = nullptr;
    if (!pending.key.empty()) {
        auto cached = m_textures.find(pending.key);
        if (cached != m_textures.end()) {
            texture = cached->second.get();
            // Made by addImage from this load's decode, which has ended.
            if (texture->takePendingPixels(false) && texture->hasFailedDecode()) {
                dropFailed(texture);
                texture = nullptr;
            }
        } else if (image && image->isValid()) {
            auto* made = new Texture2D();
            // The loader's image is this answer's alone: its pixels move into
            // the texture, and its decode is claimed, so that a later addImage
            // reads the file again rather than take the emptied image.
            m_prefetched.erase(pending.key);
            if (made->initWithImage(std::move(*image), pending.path)) {
                m_textures[pending.key] = made;
                texture = made;
            }
            made->release();
        }
    }
    if (pending.callback)
        pending.callback(texture);
}

void TextureCache::unbindImageAsync(const std::string& path)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.path == path)
            it = m_pending.erase(it);
        else
            ++it;
    }
}

void TextureCache::unbindAllImageAsync()
{
    m_pending.clear();
}

void TextureCache::waitForAsyncLoads()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    auto found = m_textures.find(key);
    if (found != m_textures.end())
        return found->second.get();
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty())
        return nullptr;
    found = m_textures.find(full);
    return found != m_textures.end() ? found->second.get() : nullptr;
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const
{
    for (const auto& [key, cached] : m_textures) {
        if (cached.get() == texture)
            return key;
    }
    return {};
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture)
        return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    if (m_textures.erase(key))
        return;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (!full.empty())
        m_textures.erase(full);
}

void TextureCache::removeUnusedTextures()
{
    m_prefetched.clear();
    bool removed = false;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = m_textures.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
#if defined(__GLIBC__)
    // Pictures are the largest blocks the game frees. Once glibc has freed a
    // mapped block it raises its mapping threshold and takes the next ones
    // from its heaps, whose freed room it keeps: over a long session the
    // process kept growing by what earlier screens had freed.
    if (removed)
        malloc_trim(0);
#endif
}

void TextureCache::removeAllTextures()
{
    m_prefetched.clear();
    m_textures.clear();
}

std::vector<std::string> TextureCache::getKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_textures)
        keys.push_back(entry.first);
    return keys;
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::ostringstream out;
    for (const auto& [key, texture] : m_textures) {
        out << '"' << key << "\" " << texture->getPixelsWide() << 'x' << texture->getPixelsHigh() << " rc="
            << texture->getReferenceCount() << '\n';
    }
    out << "textures: " << m_textures.size() << '\n';
    return out.str();
}

} // namespace engine
