#include "engine/MissingResourceLog.h"

namespace engine {

namespace {

MissingResourceLog* s_log = nullptr;
std::mutex s_instanceMutex;

} // namespace

MissingResourceLog* MissingResourceLog::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    if (!s_log)
        s_log = new MissingResourceLog();
    return s_log;
}

void MissingResourceLog::delInstance()
{
    std::lock_guard lock(s_instanceMutex);
    delete s_log;
    s_log = nullptr;
}

void MissingResourceLog::record(const std::string& name)
{
    if (name.empty())
        return;
    std::function<void(const std::string&)> callback;
    {
        std::lock_guard lock(m_mutex);
        if (m_seen.count(name))
            return;
        // Past the cap the set stops growing too, so a flood of distinct
        // names (a hostile catalogue) costs no memory; such names may be heard twice.
        if (m_names.size() < kMaxNames) {
            m_seen.insert(name);
            m_names.push_back(name);
        }
        callback = m_onMissing;
    }
    if (callback)
        callback(name);
}

std::vector<std::string> MissingResourceLog::getNames() const
{
    std::lock_guard lock(m_mutex);
    return m_names;
}

void MissingResourceLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_names.clear();
    m_seen.clear();
}

void MissingResourceLog::setOnMissing(std::function<void(const std::string&)> callback)
{
    std::lock_guard lock(m_mutex);
    m_onMissing = std::move(callback);
}

} // namespace engine
