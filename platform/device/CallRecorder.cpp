/*
 * Keeps a mutex-guarded list of calls and passes each new one to an optional observer. Storing and
 * observing are independent: with keeping switched off, the observer is still told. Queries return
 * copies, so callers can walk them while other threads record.
 */
#include "device/CallRecorder.h"

#include <utility>

namespace device {

std::string RecordedCall::text() const
{
    return target + "." + method + toString(args);
}

CallRecorder* CallRecorder::getInstance()
{
    // Never destroyed: services shut down by other statics' destructors at
    // exit still record their last calls.
    static CallRecorder* recorder = new CallRecorder();
    return recorder;
}

void CallRecorder::record(RecordedCall call)
{
    std::function<void(const RecordedCall&)> observer;
    {
        std::lock_guard lock(m_mutex);
        if (m_keepsCalls)
            m_calls.push_back(call);
        // Copied under the lock so that setObserver() can replace it at any time; a call already
        // past this point still reaches the old observer.
        observer = m_observer;
    }
    // Outside the lock: the observer may read the recorder.
    if (observer)
        observer(call);
}

void CallRecorder::setObserver(std::function<void(const RecordedCall&)> observer)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void CallRecorder::setKeepsCalls(bool keeps)
{
    std::lock_guard lock(m_mutex);
    m_keepsCalls = keeps;
    // Switching off also discards what was kept so far, and switching on again starts from an
    // empty list.
    if (!keeps)
        m_calls.clear();
}

void CallRecorder::clear()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

std::vector<RecordedCall> CallRecorder::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<RecordedCall> CallRecorder::callsTo(std::string_view method) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedCall> out;
    for (const auto& call : m_calls) {
        if (call.method == method)
            out.push_back(call);
    }
    return out;
}

std::vector<RecordedCall> CallRecorder::callsTo(std::string_view target, std::string_view method) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedCall> out;
    for (const auto& call : m_calls) {
        // Both names must match exactly, and the matches stay in call order.
        if (call.target == target && call.method == method)
            out.push_back(call);
    }
    return out;
}

std::size_t CallRecorder::count(std::string_view method) const
{
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const auto& call : m_calls)
        n += call.method == method ? 1 : 0;
    return n;
}

} // namespace device
