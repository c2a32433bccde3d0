#pragma once

// The guild records' singletons: created on first use by getInstance,
// destroyed by delInstance. A record derives from GuildSingleton<Record>
// and befriends it, keeping its constructor private.
//
// Threads: main thread only.

#include <memory>

template <typename Kind> class GuildSingleton {
public:
    static Kind* getInstance()
    {
        std::unique_ptr<Kind>& object = held();
        if (!object)
            object.reset(new Kind());
        return object.get();
    }
    static void delInstance() { held().reset(); }

protected:
    GuildSingleton() = default;

private:
    static std::unique_ptr<Kind>& held()
    {
        static std::unique_ptr<Kind> object;
        return object;
    }
};
