/*
 * Answers released keys from a table of callbacks and keeps the ordered list that decides which
 * handler may listen. A handler joins the list in init, has the choice made again when it enters
 * or leaves the running scene, and drops out at clean-up or destruction. Each change of the list
 * ends by setting every listed handler's switch afresh, so no separate record of the active one
 * can go stale. The list holds plain pointers, so a handler has to leave it before its memory
 * goes.
 */
#include "ui/KeyBoardBase.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"

#include <algorithm>
#include <memory>

KeyBoardBase* KeyBoardBase::create(std::int8_t priority)
{
    auto* handler = new KeyBoardBase();
    return engine::autoreleaseIfInitialised(handler, handler->init(priority));
}

bool KeyBoardBase::init(std::int8_t priority)
{
    if (!Node::init())
        return false;
    m_listener = engine::EventListenerKeyboard::create();
    m_listener->onKeyReleased = [this](engine::KeyCode keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
    setName(kName);
    setPriority(priority);
    // Comes after the listener is made, because registering sets its switch at once. The node is
    // not running yet, so it starts switched off and onEnter makes it eligible.
    KeyBoardBaseManager::getInstance()->setKeyBoardBase(this, priority);
    return true;
}

void KeyBoardBase::onEnter()
{
    // The base call goes first: it makes the node count as running, which the manager tests next.
    Node::onEnter();
    if (KeyBoardBaseManager::hasInstance())
        KeyBoardBaseManager::getInstance()->applyEnabled();
}

void KeyBoardBase::onExit()
{
    // Here too the base call goes first, or this handler would still count as running and could be
    // chosen again.
    Node::onExit();
    if (KeyBoardBaseManager::hasInstance())
        KeyBoardBaseManager::getInstance()->applyEnabled();
}

void KeyBoardBase::cleanup()
{
    if (KeyBoardBaseManager::hasInstance())
        KeyBoardBaseManager::getInstance()->delKeyBoardBase(this);
    Node::cleanup();
}

KeyBoardBase::~KeyBoardBase()
{
    // Covers a handler that was never cleaned up. After a clean-up the search finds nothing and
    // only the switches are set again.
    if (KeyBoardBaseManager::hasInstance())
        KeyBoardBaseManager::getInstance()->delKeyBoardBase(this);
    // The listener's lambda points at this object, so it must not stay registered beyond it.
    if (m_listener && m_listener->isRegistered())
        getEventDispatcher()->removeEventListener(m_listener.get());
}

void KeyBoardBase::setCallBack(engine::KeyCode keyCode, const std::function<void()>& callback)
{
    m_callbacks[keyCode] = KeyboardCallbackData { callback, true };
}

void KeyBoardBase::setCallBackAndroidBackKey(const std::function<void()>& callback)
{
    setCallBack(engine::KeyCode::Back, callback);
}

void KeyBoardBase::setEnabledKey(engine::KeyCode keyCode, bool enabled)
{
    auto found = m_callbacks.find(keyCode);
    if (found != m_callbacks.end())
        found->second.enabled = enabled;
}

void KeyBoardBase::delCallBack(engine::KeyCode keyCode) { m_callbacks.erase(keyCode); }

void KeyBoardBase::setEnabled(bool enabled)
{
    if (m_listener)
        m_listener->setEnabled(enabled);
}

bool KeyBoardBase::isEnabled() const { return m_listener && m_listener->isEnabled(); }

bool KeyBoardBase::isEnabledKey(engine::KeyCode keyCode) const
{
    const auto found = m_callbacks.find(keyCode);
    return found != m_callbacks.end() && found->second.enabled;
}

void KeyBoardBase::onKeyReleased(engine::KeyCode keyCode, engine::Event* event)
{
    auto found = m_callbacks.find(keyCode);
    // A key that is unknown, turned off or has an empty callback is not stopped, so it can travel
    // on to other listeners.
    if (found == m_callbacks.end() || !found->second.enabled || !found->second.callback)
        return;
    engine::RefPtr<KeyBoardBase> keepAlive(this);
    std::function<void()> callback = found->second.callback;
    if (event)
        event->stopPropagation();
    callback();
}

namespace {

// Gives access to the slot without filling it, so hasInstance and delInstance can look at it
// without creating a manager.
std::unique_ptr<KeyBoardBaseManager>& managerInstance()
{
    static std::unique_ptr<KeyBoardBaseManager> instance;
    return instance;
}

} // namespace

KeyBoardBaseManager* KeyBoardBaseManager::getInstance()
{
    auto& instance = managerInstance();
    if (!instance)
        instance.reset(new KeyBoardBaseManager());
    return instance.get();
}

// Handlers still alive are not carried over: a manager made later starts with an empty list.
void KeyBoardBaseManager::delInstance() { managerInstance().reset(); }

bool KeyBoardBaseManager::hasInstance() { return managerInstance() != nullptr; }

void KeyBoardBaseManager::insertEntry(std::int8_t priority, KeyBoardBase* handler)
{
    // The comparison includes equality so that the newest goes first: a new 0 in a list of 5, 0, 0
    // lands directly after the 5. With a strict one it would land last.
    auto place = std::find_if(
        m_entries.begin(), m_entries.end(), [priority](const auto& entry) { return entry.first <= priority; });
    m_entries.insert(place, { priority, handler });
}

// The entry keeps its own copy of the priority, so a later setPriority on the handler does not
// move it. A handler should be registered once, since removal takes out a single entry.
void KeyBoardBaseManager::setKeyBoardBase(KeyBoardBase* handler, std::int8_t priority)
{
    insertEntry(priority, handler);
    applyEnabled();
}

void KeyBoardBaseManager::delKeyBoardBase(KeyBoardBase* handler)
{
    auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [handler](const auto& entry) { return entry.second == handler; });
    if (found != m_entries.end())
        m_entries.erase(found);
    applyEnabled();
}

void KeyBoardBaseManager::renewKeyBoardBases(const std::function<bool(const KeyBoardBase*)>& picked)
{
    // With X, A, B of equal priority and A and B picked, X stays behind; B is put back first and A
    // after it, giving A, B, X. The test must not change the list while it is being walked.
    std::vector<std::pair<std::int8_t, KeyBoardBase*>> moved;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (picked(it->second)) {
            moved.push_back(*it);
            // Erasing already yields the following entry, so the iterator advances by hand only in
            // the other branch.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    // Oldest first, so that each goes ahead of the one moved before it.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        insertEntry(it->first, it->second);
    applyEnabled();
}

// The list is sorted, so the first running handler is also the one of highest priority, and the
// newest among equals.
KeyBoardBase* KeyBoardBaseManager::getKeyBoardBase() const
{
    const auto first = std::find_if(
        m_entries.begin(), m_entries.end(), [](const auto& entry) { return entry.second->isRunning(); });
    return first == m_entries.end() ? nullptr : first->second;
}

// With no running handler the active one is null, matches no entry, and every listener is switched
// off.
void KeyBoardBaseManager::applyEnabled()
{
    const KeyBoardBase* active = getKeyBoardBase();
    for (const auto& entry : m_entries)
        entry.second->setEnabled(entry.second == active);
}
