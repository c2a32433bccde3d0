#pragma once

// The partner search of a player without a partner: by player information
// (the player id as typed, a name, the usual login hours, sent together) or
// by desired stances (battle and chat, first the player's own). Each search
// replaces the search results and pushes their list, whose back returns
// here with the inputs as they were; the header's back leads to the hub.
// The pickers offer the unset option first (sent as 0) and always open on
// the option their button showed when the screen was built.
//
// Threads: main thread only.

#include "ui/MyEditBox.h"

#include "engine/Layer.h"

#include <array>
#include <cstdint>
#include <string>

class MyScene;
namespace engine {
class Label;
}

class PartnerRequestSearchScene final : public engine::Layer, public MyEditBoxListener {
public:
    // The pickers, by the stance kind of their options.
    enum Picker : std::uint8_t { Battle = 0, Chat = 1, LoginTime = 2 };

    static MyScene* scene();
    static PartnerRequestSearchScene* create();
    bool init() override;

    void callbackUserSearch(engine::Ref* button);
    void callbackStanceSearch(engine::Ref* button);
    // Opens the picker (the screen's child named "search_picker").
    void openPicker(Picker picker);
    // What confirming a picker's row does: the row's index becomes the value
    // and its text the button's.
    void choose(Picker picker, std::uint8_t index, const std::string& text);

    // Tag 0 the player id's box, any other the name's.
    void onMyEditBoxTextChanged(MyEditBox* box, const std::string& text) override;

    const std::string& getAvatarIdText() const { return m_avatarId; }
    const std::string& getUserNameText() const { return m_userName; }
    std::uint8_t getValue(Picker picker) const { return m_values[picker]; }
    std::string getButtonText(Picker picker) const;

private:
    PartnerRequestSearchScene() = default;
    const char* getDumpKind() const override { return "PartnerRequestSearchScene"; }
    void addInformationBox(engine::Node* box);
    void addStanceBox(engine::Node* box);
    engine::Node* addPickerButton(engine::Node* parent, Picker picker, const engine::Size& size, float textX);
    engine::Node* addSearchButton(engine::Node* parent, float top, void (PartnerRequestSearchScene::*action)(engine::Ref*));
    void startSearch(class ConnectBase* request);

    std::string m_avatarId;
    std::string m_userName;
    std::array<std::uint8_t, 3> m_values {};
    std::array<std::string, 3> m_builtTexts;
    std::array<engine::Label*, 3> m_buttonTexts {};
};
