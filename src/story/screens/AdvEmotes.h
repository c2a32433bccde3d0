#pragma once

// A small looping animation over a story character (a note, a question
// mark, a shock mark: the sections of "Adv/Emotion/Emotion.sam"). Emotes
// live in the story player's pool and are busy while they are in the scene
// graph; a character holds one while it shows it.
//
// Threads: main thread only.

#include "battle/view/ObjectPool.h"
#include "battle/view/PoolObjectBase.h"
#include "ui/AnimBase.h"

#include <string>

class AdvChara;

class AdvEmotes final : public AnimBase, public PoolObjectBase<AdvEmotes> {
public:
    static constexpr const char* kFile = "Adv/Emotion/Emotion.sam";
    // The pool the player makes: 5 + 5 emotes.
    static constexpr unsigned char kPoolCapacity = 5;

    // Loads the animation afresh, forgets its character, hides itself.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Shows the emote and loops the named section; a linked character that
    // faces right turns "note", "question" and "shock" into their
    // "_reverse" sections.
    void playStart(const std::string& name);
    virtual AdvChara* getAdvChara() const { return m_chara; }
    virtual void setAdvChara(AdvChara* chara) { m_chara = chara; }
    const std::string& getPlaying() const { return m_playing; }

private:
    friend class PoolObjectBase<AdvEmotes>;
    AdvEmotes() = default;
    const char* getDumpKind() const override { return "AdvEmotes"; }

    AdvChara* m_chara { nullptr };
    std::string m_playing;
};

using AdvEmotePool = ObjectPool<AdvEmotes>;
