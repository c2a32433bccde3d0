#pragma once

// The least store of a record the server sends whole: one value map per
// store kind, kept as the last answer sent it and replaced whole. The
// features whose records are not built yet keep their login data in such a
// store, so that nothing the server sent is lost; their own work replaces
// the store by the record.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <memory>

template <typename Kind>
class AnswerMapStore {
public:
    static Kind* getInstance()
    {
        std::unique_ptr<Kind>& object = instance();
        if (!object)
            object.reset(new Kind());
        return object.get();
    }
    static void delInstance() { instance().reset(); }

    const VariantMap& getMap() const { return m_map; }

    AnswerMapStore(const AnswerMapStore&) = delete;
    AnswerMapStore& operator=(const AnswerMapStore&) = delete;

protected:
    AnswerMapStore() = default;
    void store(const VariantMap& map) { m_map = map; }

private:
    static std::unique_ptr<Kind>& instance()
    {
        static std::unique_ptr<Kind> object;
        return object;
    }

    VariantMap m_map;
};
