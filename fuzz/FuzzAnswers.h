#pragma once

// Answers of the game server as the request classes get them: the JSON text
// sealed with the target's own key pair (its public half on the search
// paths, as the server's is), opened by Connect with the key palette
// expanded and the common update fields applied, as Connect's reading of a
// received body does. Also the stage the answers land on: the result codes
// of the stand-in server, an account with its database, a running scene.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class FuzzAnswers final {
public:
    static constexpr std::uint32_t kOwnId = 1001;
    static constexpr std::uint32_t kAvatarId = 2001;

    // Once: the key, the codes, the account, its database and, unless one
    // runs, a scene.
    static void stage();
    // Once: the stand-in's constants (its define/general.json), so that the
    // kinds an answer names (the present boxes among them) mean what they
    // mean in a run.
    static void stageDefines();
    // The body as the server would send it: {"data", "h"} over the text.
    static std::string seal(const std::string& json);
    // The opened answer of a body (through Connect); empty when it does not open.
    static VariantMap open(const std::string& body);
    // A finding unless every stored holding of the avatar is within its
    // range and unwrapped and no item is held a negative number of times;
    // `after` names the answer in the finding.
    static void checkHoldings(const std::string& after);
    // Waits for what an answer left to the background (the resource
    // manager's queued files, the database's writes): the checks then see
    // them done, and no worker still runs on the stores when the process
    // ends (it would read paths the end has freed).
    static void settle();
    // What the player holds: the stored avatar and the owned items' counts.
    struct Holdings {
        VariantMap avatar;
        std::map<std::uint32_t, std::int32_t> items;
        bool operator==(const Holdings&) const = default;
    };
    static Holdings holdings();
    // Applies an answer twice, as a resent request gets it again: settled,
    // the holdings checked after each, and a finding when the second changed them.
    static void applyTwice(const std::string& after, const std::function<void()>& apply);

    FuzzAnswers() = delete;
};
