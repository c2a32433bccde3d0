#pragma once

// A message as the text window shows it: one text label per run of equally
// styled text, lines broken only at line-break tags, typed letter by letter
// at 0.05 s per letter position. `AdvMessageSpecialTag` keeps the style
// spans open while the label is built.
//
// Threads: main thread only.

#include "engine/Label.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class AdvMessageSpecialTag : public engine::Node {
public:
    enum Kind : std::uint8_t { None = 0, LineBreak = 1, Style = 2 };
    using Attributes = std::map<std::string, std::string>;

    ENGINE_CREATE_FUNC(AdvMessageSpecialTag)

    static std::vector<std::string> getSpTag(const std::string& text);
    static Kind checkValid(const std::string& name);
    static bool checkLineBreak(const std::string& tag);
    // Name → value of every `name="value"` piece.
    static Attributes getInfo(const std::string& attributes);

    // Opens or closes a style span; other tags change nothing.
    void addEffect(const std::string& tag);
    void addStyle(const std::string& attributes);
    // Unbalanced closings do nothing.
    void removeStyle();
    // The open spans merged, inner over outer.
    void grantStyleLabel(engine::Label* label) const;

    std::size_t getStyleDepth() const;

private:
    std::map<Kind, std::vector<Attributes>> m_stacks;
};

class AdvMessageLabel : public engine::Node {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr float kFontSize = 12;
    static constexpr float kLetterDelay = 0.05f;
    static constexpr float kEmptyLineHeight = 10;
    static constexpr int kFinishActionTag = 1;

    static AdvMessageLabel* create(const std::string& messageBase, const std::vector<std::string>& spTags);
    using engine::Node::init;
    virtual bool init(const std::string& messageBase, const std::vector<std::string>& spTags);

    // Types the message; nothing without a callback.
    void playStart(const std::function<void()>& finished);
    // Shows every letter at once and calls the callback.
    void playEnd();
    void finishedMessage();
    bool isStart() const { return m_started; }

    const std::vector<engine::Label*>& getSegments() const { return m_segments; }
    // When the last letter shows, from the start of the typing.
    float getTypingTime() const { return m_typingTime; }

private:
    // Every letter sprite with its letter position in the whole message.
    void forEachLetter(const std::function<void(engine::LabelLetter*, std::size_t)>& apply);

    bool m_started = false;
    std::vector<engine::Label*> m_segments;
    AdvMessageSpecialTag* m_styles = nullptr;
    std::function<void()> m_finished;
    float m_typingTime = 0;
};
