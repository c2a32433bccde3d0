#pragma once

// The letter editor as the stationery selection opens it: the letter in
// progress and the code it was entered with. Entered after a send or a
// refusal (codes 6 to 9) it shows the outcome's notice; its close button
// offers to discard the pages once the letter tutorial is done, and during
// the tutorial returns to the letter top as after the tutorial's send (its
// closing section). The pages,
// the tools and the send come with the editor's own issue (108).
//
// Threads: main thread only.

#include "letter/data/LetterData.h"
#include "letter/screens/LetterTutorialBase.h"

#include <cstdint>

class MyScene;

class LetterMakeEditTopScene final : public LetterTutorialBase {
public:
    static constexpr std::uint8_t kEntrySent = 6;

    static MyScene* scene(const SendLetterData& letter, std::uint8_t entryCode);
    static LetterMakeEditTopScene* create(const SendLetterData& letter, std::uint8_t entryCode);

    void callbackClose();
    const SendLetterData& getLetter() const { return m_letter; }
    std::uint8_t getEntryCode() const { return m_entryCode; }

private:
    LetterMakeEditTopScene() = default;
    using engine::Layer::init;
    bool init(const SendLetterData& letter, std::uint8_t entryCode);
    const char* getDumpKind() const override { return "LetterMakeEditTopScene"; }
    void onEnterTransitionDidFinish() override;

    SendLetterData m_letter;
    std::uint8_t m_entryCode { 0 };
    bool m_noticeShown { false };
};
