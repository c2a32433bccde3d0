#pragma once

// "加入申請中のギルド": the guild of the player's pending join request, whose
// button withdraws it after a question; the end popup's close returns to
// the non-member home, which offers the guild search again once no request
// is pending. The back button returns to the home without a request; giving
// up on a failed withdrawal returns to the lobby.
//
// Threads: main thread only.

#include "guild/screens/GuildDetailLayer.h"

class MyScene;

class GuildRequestDeleteScene final : public GuildDetailLayer {
public:
    // Null for a row past the end of the pending requests.
    static MyScene* scene(std::size_t row);
    void callbackIsSubscription(engine::Ref* node) override;
    void callbackReturn();

private:
    GuildRequestDeleteScene() = default;
    const char* getDumpKind() const override { return "GuildRequestDeleteScene"; }
};
