#pragma once

// The tutorial guide's texts as the server sends them ("tutorial_text"): per
// text id a message map of "pos" (the window stands at the top when above
// 0), "npc" (the guide who speaks) and the lines under decimal keys from
// "1", in which a written "\n" pair is a line break.
// - TutorialTextModel: one message; the default model (no server data) has
//   npc 1 and no lines.
// - TutorialText: the messages of one tutorial by text id; an id it lacks
//   gives its default model, never nothing.
// - TutorialTextManager: the feature tours' texts by their 64-bit flag, kept
//   until delInstance; a flag without texts gives an empty TutorialText.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

class TutorialTextModel final : public engine::Node {
public:
    static TutorialTextModel* create();
    static TutorialTextModel* create(const VariantMap& map);

    std::uint8_t getNpc() const { return m_npc; }
    bool getWindowPos() const { return m_windowPos; }
    // Line number from 1; empty for a line the text lacks.
    std::string getText(std::uint8_t line) const;

private:
    TutorialTextModel() = default;
    using engine::Node::init;
    bool init(const VariantMap& map);
    const char* getDumpKind() const override { return "TutorialTextModel"; }

    std::uint8_t m_npc { 1 };
    bool m_windowPos { false };
    std::map<std::uint8_t, std::string> m_lines;
};

class TutorialText final : public engine::Node {
public:
    static TutorialText* create(const VariantMap& map);

    // Never null: the default model for an id the texts lack.
    TutorialTextModel* getTextData(std::uint32_t id);

private:
    TutorialText() = default;
    using engine::Node::init;
    bool init(const VariantMap& map);
    const char* getDumpKind() const override { return "TutorialText"; }

    std::map<std::uint32_t, engine::RefPtr<TutorialTextModel>> m_models;
    engine::RefPtr<TutorialTextModel> m_default;
};

class TutorialTextManager final {
public:
    static TutorialTextManager* getInstance();
    static void delInstance();

    // The beginning tutorial's texts, by step id.
    void setBeginText(std::uint64_t flag, const VariantMap& map);
    bool isExistsBeginText(std::uint64_t flag) const;
    // Never null: an empty text for a flag without texts.
    TutorialText* getBeginText(std::uint64_t flag);

    // The feature tours' texts, by tour flag.
    void setEachText(std::uint64_t flag, const VariantMap& map);
    bool isExistsEachText(std::uint64_t flag) const;
    TutorialText* getEachText(std::uint64_t flag);

private:
    using Texts = std::map<std::uint64_t, engine::RefPtr<TutorialText>>;

    TutorialTextManager() = default;
    TutorialText* textOf(const Texts& texts, std::uint64_t flag);

    Texts m_beginTexts;
    Texts m_eachTexts;
    engine::RefPtr<TutorialText> m_dummy;
};
