#pragma once

// The notice that free text is locked below the chat age limit: why (by
// mode), the date from which the player may type (the birthday on which the
// limit age is reached, in Japan time) and that letters can still be made
// from fixed phrases. The screen it was opened over is drawn live beneath
// it, kept alive while it shows, with its tap effect off.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <string>

namespace engine {
class Label;
class Scene;
} // namespace engine
class UserData;

class LetterLimitationPopup final : public PopupBaseScene {
public:
    enum Mode : std::uint8_t {
        LetterTop = 0, // the letter top at the end of the letter tutorial
        Editor = 1, // the editor's message button
        FixedPhrase = 2, // the fixed phrase popup's register button
    };
    static constexpr float kTextSize = 12;
    static constexpr const char* kFixedPhraseOnly = "定型文のみでも手紙は作成可能です";

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(engine::Scene* backdrop, std::uint8_t mode);

    // "YYYY年MM月DD日 00:00〜", the birthday in the year the age reaches the
    // limit; empty when the birthday is no year, month and day joined by "-".
    static std::string calcReleaseDate(const UserData& user);
    // The explanation of the mode; empty for an unknown one.
    static std::string getModeText(std::uint8_t mode);

    void setMode(std::uint8_t mode);
    engine::Label* getModeLabel() const { return m_modeLabel; }
    void callbackClose(engine::Ref* sender) { popOnce(sender); }

protected:
    const char* getDumpKind() const override { return "LetterLimitationPopup"; }

private:
    LetterLimitationPopup() = default;
    using PopupBaseScene::init;
    bool init(engine::Scene* backdrop);
    bool initBase();
    void initLabels();

    PopupBase* m_frame { nullptr };
    engine::Node* m_dateBase { nullptr };
    engine::Label* m_modeLabel { nullptr };
    engine::Label* m_dateLabel { nullptr };
};
