#pragma once

// The player search: the own player id (which the copy button puts on the
// clipboard) and a box for another player's id. The search sends the text
// as typed; a hit opens the friend-request popup for the player found, an
// unknown id the not-found popup (the box keeps its text), any other
// failure given up the lobby.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"

#include "engine/Layer.h"

#include <cstdint>
#include <string>

class Footer;
class HeaderEx;
class MyScene;

namespace engine {
class Ref;
}

class FriendSearchScene final : public engine::Layer, public MyEditBoxListener {
public:
    static constexpr const char* kLayout = "Layouts/Friend/FriendSearch.csb";
    static constexpr const char* kPlaceholder = "プレイヤーIDを入力してください";
    // The request popup's kind for a found player.
    static constexpr std::uint8_t kApplyKind = 1;

    static MyScene* scene(const std::string& text);
    static FriendSearchScene* create(const std::string& text);
    bool init(const std::string& text);

    void callbackSearch(engine::Ref* sender);
    void callbackCopy(engine::Ref* sender);
    void callbackReturn();

    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;

    const std::string& getSearchText() const { return m_text; }
    MyEditBox* getEditBox() const { return m_editBox; }
    // The own id as shown.
    std::string getOwnIdText() const;

private:
    FriendSearchScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return "FriendSearchScene"; }

    std::string m_text;
    std::uint32_t m_ownAvatarId { 0 };
    engine::Node* m_panel { nullptr };
    MyEditBox* m_editBox { nullptr };
    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
};
