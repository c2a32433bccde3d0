#pragma once

// Keeps reference-counted objects alive under text or number keys, outside
// any node tree. Each push retains once and each pop releases once; the
// holder counts how often it holds each object, so an object pushed under
// several keys is released exactly as often as it was pushed. Whatever is
// still held is released when the holder dies.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>

class RetainStack : public engine::Node {
public:
    ENGINE_CREATE_FUNC(RetainStack)
    bool init() override;

    // An empty key takes the next anonymous key ("-1", "-2", ...). A key
    // already held is popped first. Null objects are not held.
    void push(engine::Ref* object, const std::string& key);
    void push(engine::Ref* object, std::int32_t key);
    // The object under the key; null when the key is missing or popped.
    engine::Ref* get(const std::string& key) const;
    engine::Ref* get(std::int32_t key) const;
    // Releases the object of the key once and empties the entry.
    void pop(const std::string& key);
    void pop(std::int32_t key);
    // The same for the first entry, in key order, that holds the object.
    void pop(engine::Ref* object);
    // Releases every object as often as it is held, and forgets every entry.
    void allPop();

    // How often the holder holds the object (0 when not at all).
    std::int32_t getCount(engine::Ref* object) const;

    ~RetainStack() override;

protected:
    RetainStack() = default;
    const char* getDumpKind() const override { return "RetainStack"; }

private:
    void releaseEntry(std::map<std::string, engine::Ref*>::iterator entry);

    std::map<std::string, engine::Ref*> m_entries;
    std::map<engine::Ref*, std::int32_t> m_counts;
    std::int32_t m_anonymous { -1 };
};
