/*
 * Holds two function tables, static methods called by the game and natives called from the Java
 * side, and a worker thread that runs posted jobs in order. A call copies its entry under the
 * table mutex, checks the arguments and runs the function without the lock, so that function may
 * itself call, register or remove. The state sits in a shared Impl, because the worker and posted
 * calls can outlive the layer object. The table mutex and the thread mutex are not held together
 * anywhere here, and new code should keep it so.
 */
#include "device/JavaLayer.h"

#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaNames.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace device {

namespace {

// The newlines keep the parts apart: without them "ab" + "c" and "a" + "bc" would give the same
// key. The class comes first so that its methods are neighbours in the sorted map, which
// removeClass relies on. The 2 reserves room for the separators.
std::string keyOf(const MethodId& id)
{
    std::string key;
    key.reserve(id.className.size() + id.name.size() + id.signature.size() + 2);
    key.append(id.className).append(1, '\n').append(id.name).append(1, '\n').append(id.signature);
    return key;
}

// The signature is parsed once, at registration. Sharing the function makes copies of an entry
// cheap and keeps it alive when it is replaced or removed during a call.
struct Entry {
    JavaSignature signature;
    std::shared_ptr<const JavaFunction> function;
};

// The views need not end in a NUL, so they are printed with an explicit length, which printf takes
// as an int.
void reportMismatch(const char* what, const MethodId& id, const std::string& detail)
{
    std::fprintf(stderr, "device: %s %.*s.%.*s%.*s: %s\n", what, static_cast<int>(id.className.size()),
        id.className.data(), static_cast<int>(id.name.size()), id.name.data(), static_cast<int>(id.signature.size()),
        id.signature.data(), detail.c_str());
}

// Runs the entry's function when the arguments fit, and checks its result.
std::optional<JavaValue> invoke(const char* what, const MethodId& id, const Entry& entry, const JavaArgs& args)
{
    // The arguments are not checked here: both callers must have done it before. When the result
    // is refused below, the function has already run and its effects remain.
    auto result = (*entry.function)(args);
    if (!entry.signature.acceptsResult(result)) {
        reportMismatch(what, id, "result " + toString(result) + " does not fit the signature");
        return std::nullopt;
    }
    return result;
}

// Guards the pointer alone, not the use of the layer behind it.
std::mutex s_instanceMutex;
JavaLayer* s_instance = nullptr;

} // namespace

// Owned jointly by the layer, its worker and the jobs from postNative. mutex guards the three
// tables; threadMutex guards the queue and its two flags.
struct JavaLayer::Impl {
    mutable std::mutex mutex;
    // The transparent comparison allows lookups by string_view without building a string.
    std::set<std::string, std::less<>> classes;
    std::map<std::string, Entry, std::less<>> methods;
    std::map<std::string, Entry, std::less<>> natives;

    std::mutex threadMutex;
    std::condition_variable threadWake;
    std::deque<std::function<void()>> work;
    bool stopping { false };
    // An item taken from the queue is still running.
    bool busy { false };
    std::thread thread;
    std::thread::id threadId;

    // A static method exists only while its class does.
    std::optional<Entry> findMethod(const MethodId& id) const
    {
        // Class and method are checked under one lock, so a removal cannot slip in between.
        std::lock_guard lock(mutex);
        if (!classes.contains(id.className))
            return std::nullopt;
        return findIn(methods, id);
    }

    // Unlike a static method, a native is found whether or not its class is registered.
    std::optional<Entry> findNative(const MethodId& id) const
    {
        std::lock_guard lock(mutex);
        return findIn(natives, id);
    }

    std::optional<JavaValue> callNative(const MethodId& id, const JavaArgs& args) const
    {
        auto entry = findNative(id);
        if (!entry)
            return std::nullopt;
        if (!entry->signature.acceptsArguments(args)) {
            reportMismatch("native", id, "arguments " + toString(args) + " do not fit the signature");
            return std::nullopt;
        }
        return invoke("native", id, *entry, args);
    }

    static std::optional<Entry> findIn(const std::map<std::string, Entry, std::less<>>& table, const MethodId& id)
    {
        auto it = table.find(keyOf(id));
        if (it == table.end())
            return std::nullopt;
        return it->second;
    }

    void runThread()
    {
        std::unique_lock lock(threadMutex);
        for (;;) {
            // The condition is tested under the lock, so a wake-up sent before the wait began is
            // not lost and a spurious one does no harm.
            threadWake.wait(lock, [&] { return stopping || !work.empty(); });
            // An empty queue here means stopping was set. While work remains the loop goes on, and
            // so the queue is drained before the thread ends.
            if (work.empty())
                return;
            auto next = std::move(work.front());
            work.pop_front();
            // Set before the lock is released, so hasJavaThreadWork sees no idle moment between
            // taking a job and running it.
            busy = true;
            // The job runs unlocked, as it may post more work or ask about the thread itself.
            lock.unlock();
            next();
            lock.lock();
            busy = false;
        }
    }
};

JavaLayer* JavaLayer::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (!s_instance)
        s_instance = new JavaLayer();
    return s_instance;
}

void JavaLayer::delInstance()
{
    // The pointer is taken out under the lock but deleted outside it. The destructor may wait for
    // queued jobs, and a job that calls getInstance would otherwise deadlock; it gets a new layer
    // instead.
    JavaLayer* layer;
    {
        std::lock_guard lock(s_instanceMutex);
        layer = s_instance;
        s_instance = nullptr;
    }
    delete layer;
}

JavaLayer::JavaLayer()
    : m_impl(std::make_shared<Impl>())
{
    DesktopJava::getInstance()->install(*this);
}

// Deleted from another thread with three jobs queued, the layer waits until all three have run.
// Deleted by a job on the Java thread, it drops the rest and detaches, and the loop ends when that
// job returns.
JavaLayer::~JavaLayer()
{
    bool onJavaThread;
    {
        std::lock_guard lock(m_impl->threadMutex);
        m_impl->stopping = true;
        onJavaThread = m_impl->thread.joinable() && std::this_thread::get_id() == m_impl->threadId;
        // Work queued behind the job that deletes the layer may refer to it: drop it.
        if (onJavaThread)
            m_impl->work.clear();
    }
    m_impl->threadWake.notify_all();
    if (!m_impl->thread.joinable())
        return;
    // Other threads let the Java thread drain its queue first. The Java thread
    // itself cannot join: it keeps its share of the state and ends by itself.
    if (onJavaThread)
        m_impl->thread.detach();
    else
        m_impl->thread.join();
}

bool JavaLayer::hasClass(std::string_view className) const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->classes.contains(className);
}

bool JavaLayer::hasStaticMethod(const MethodId& id) const
{
    return m_impl->findMethod(id).has_value();
}

// Lookup, argument check, recording, then the run: a refused call is not recorded, while one whose
// result does not fit is. A void method that ran returns a value holding monostate, which differs
// from nullopt.
std::optional<JavaValue> JavaLayer::callStaticMethod(const MethodId& id, JavaArgs args)
{
    auto entry = m_impl->findMethod(id);
    if (!entry)
        return std::nullopt;
    if (!entry->signature.acceptsArguments(args)) {
        reportMismatch("call of", id, "arguments " + toString(args) + " do not fit the signature");
        return std::nullopt;
    }
    CallRecorder::getInstance()->record(
        { std::string(id.className), std::string(id.name), std::string(id.signature), args });
    return invoke("call of", id, *entry, args);
}

// The signature is parsed before the lock is taken, and a bad one or an empty function changes
// nothing. The same id registered again replaces the function; calls under way finish with the old
// one.
bool JavaLayer::registerStaticMethod(const MethodId& id, JavaFunction method)
{
    Entry entry;
    if (!method || !JavaSignature::parse(id.signature, entry.signature))
        return false;
    entry.function = std::make_shared<const JavaFunction>(std::move(method));
    std::lock_guard lock(m_impl->mutex);
    m_impl->classes.emplace(id.className);
    m_impl->methods[keyOf(id)] = std::move(entry);
    return true;
}

// The class stays registered even when this was its last method.
bool JavaLayer::removeStaticMethod(const MethodId& id)
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->methods.erase(keyOf(id)) > 0;
}

void JavaLayer::registerClass(std::string_view className)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->classes.emplace(className);
}

void JavaLayer::removeClass(std::string_view className)
{
    // With the separator added, removing "Foo" erases keys starting "Foo\n" and leaves those of
    // "FooBar" alone. Natives of the class are kept.
    std::string prefix(className);
    prefix.push_back('\n');
    std::lock_guard lock(m_impl->mutex);
    if (auto it = m_impl->classes.find(className); it != m_impl->classes.end())
        m_impl->classes.erase(it);
    for (auto it = m_impl->methods.lower_bound(prefix); it != m_impl->methods.end() && it->first.starts_with(prefix);)
        it = m_impl->methods.erase(it);
}

void JavaLayer::restoreDesktopMethods()
{
    {
        // The block releases the lock before install, which takes it again for each registration.
        // Natives are left as they are.
        std::lock_guard lock(m_impl->mutex);
        m_impl->classes.clear();
        m_impl->methods.clear();
    }
    DesktopJava::getInstance()->install(*this);
}

bool JavaLayer::registerNative(const MethodId& id, JavaFunction function)
{
    Entry entry;
    if (!function || !JavaSignature::parse(id.signature, entry.signature))
        return false;
    entry.function = std::make_shared<const JavaFunction>(std::move(function));
    std::lock_guard lock(m_impl->mutex);
    m_impl->natives[keyOf(id)] = std::move(entry);
    return true;
}

void JavaLayer::unregisterNative(const MethodId& id)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->natives.erase(keyOf(id));
}

bool JavaLayer::hasNative(const MethodId& id) const
{
    return m_impl->findNative(id).has_value();
}

std::optional<JavaValue> JavaLayer::callNative(const MethodId& id, JavaArgs args)
{
    return m_impl->callNative(id, args);
}

void JavaLayer::postNative(const MethodId& id, JavaArgs args)
{
    // The id's views may point at a caller's temporary text: keep copies.
    runOnJavaThread([impl = m_impl, className = std::string(id.className), name = std::string(id.name),
                        signature = std::string(id.signature), args = std::move(args)] {
        // The job uses its own share of the state, not the layer, and its result is dropped.
        impl->callNative({ className, name, signature }, args);
    });
}

// Work given after stopping is dropped silently. The thread starts with the first job and then
// blocks on threadMutex until this function returns, so threadId is set before any job can run.
void JavaLayer::runOnJavaThread(std::function<void()> work)
{
    std::lock_guard lock(m_impl->threadMutex);
    if (m_impl->stopping)
        return;
    if (!m_impl->thread.joinable()) {
        m_impl->thread = std::thread([impl = m_impl] { impl->runThread(); });
        m_impl->threadId = m_impl->thread.get_id();
    }
    m_impl->work.push_back(std::move(work));
    m_impl->threadWake.notify_one();
}

bool JavaLayer::isJavaThread() const
{
    std::lock_guard lock(m_impl->threadMutex);
    return m_impl->thread.joinable() && std::this_thread::get_id() == m_impl->threadId;
}

bool JavaLayer::hasJavaThreadWork() const
{
    std::lock_guard lock(m_impl->threadMutex);
    return m_impl->busy || !m_impl->work.empty();
}

// Queues a marker job and waits for it, so all jobs queued earlier have finished by then; jobs
// added later may still be pending. On the Java thread it returns at once, since a thread waiting
// for its own queue would not wake.
void JavaLayer::waitForJavaThread()
{
    if (isJavaThread())
        return;
    // std::function needs a copyable callable and a promise can only be moved, hence the shared
    // pointer.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    runOnJavaThread([done] { done->set_value(); });
    {
        std::lock_guard lock(m_impl->threadMutex);
        // Once stopping is set the marker may have been dropped, and the wait below would not end.
        if (m_impl->stopping)
            return;
    }
    finished.wait();
}

// Returns before the native has run; without a registered native the job does nothing.
void JavaLayer::deliverOpenUrl(const std::string& url)
{
    postNative(java::kHandleOpenUrl, { url });
}

void JavaLayer::deliverTapjoyConnect()
{
    // The monostate is one null argument, not an empty argument list.
    postNative(java::kTapjoyConnect, { std::monostate {} });
}

} // namespace device
