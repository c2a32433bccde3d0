#pragma once

// The store of a record the server sends whole: one value map per store
// kind, kept as the last answer sent it and replaced whole. A record read
// from the map as it came (friends, special events, the unlock table, the
// rankings) derives from it, so that nothing the server sent is lost.
//
// A store whose section comes under one key in every answer that carries it
// names that key kAnswerKey, and each answer's writer stores it through
// writeAnswer, so the paths that receive the same section write it alike.
//
// Threads: main thread only.

#include "core/ServerResponse.h"
#include "core/Variant.h"

#include <memory>
#include <string_view>

// Hands the answer's map under key to write. An answer without it, or with
// something other than a map under the key, writes nothing. True when written.
template <typename Write> bool writeAnswerMap(const VariantMap& answer, std::string_view key, Write&& write)
{
    const VariantMap* map = ServerResponse::findMap(answer, key);
    if (map == nullptr)
        return false;
    write(*map);
    return true;
}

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

    // The answer's Kind::kAnswerKey map replaces the stored one. An answer
    // without it, or with something other than a map under the key, keeps
    // the store: an empty one would lose what the player holds. True when
    // stored.
    static bool writeAnswer(const VariantMap& answer)
    {
        return writeAnswerMap(answer, Kind::kAnswerKey, [](const VariantMap& map) { writeSection(map); });
    }
    // The section itself, as its answer field's writer hands it over.
    static void writeSection(const VariantMap& map) { getInstance()->store(map); }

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

// A least store that is nothing but the section under Key:
//   inline constexpr char kFooKey[] = "foo_data";
//   using Foo = AnswerSectionStore<kFooKey>;
template <const char* Key>
class AnswerSectionStore final : public AnswerMapStore<AnswerSectionStore<Key>> {
public:
    static constexpr const char* kAnswerKey = Key;

private:
    friend class AnswerMapStore<AnswerSectionStore<Key>>;
    AnswerSectionStore() = default;
};
