#pragma once

// The multi-difficulty event's choice of difficulty (the number of players
// in a battle depends on it): one button per difficulty of the event's
// quests, the first lowest on the page, each marked with the clear state of
// its visible quests (complete; cleared with a question mark; NEW while one
// of them is new and not all are cleared). A tap opens that difficulty's
// quest list. A difficulty the server's constants do not name gets no button.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>
#include <vector>

class MyScene;
class SpecialEventHeaderEx;

class SpecialEventDifficultySelectScene final : public engine::Layer {
public:
    static constexpr const char* kTitle = "難易度選択";
    static constexpr const char* kNote = "難易度によって戦闘人数が変わります";
    static constexpr const char* kBackground = "Bg/BgPatternBrown.png";
    static constexpr const char* kCompleteMark = "Parts/Quest/QuestCompleteIcon.png";
    static constexpr const char* kClearMark = "Parts/Quest/QuestClearIcon.png";
    static constexpr const char* kQuestionMark = "Parts/Quest/QuestQuestionIcon.png";
    static constexpr float kStart = 8;
    static constexpr float kGap = 16;
    // The names of a button's marks.
    static constexpr const char* kCompleteName = "completeMark";
    static constexpr const char* kClearName = "clearMark";
    static constexpr const char* kNewName = "newMark";

    static MyScene* scene();
    static SpecialEventDifficultySelectScene* create();

    // The button image of a difficulty; null for one the constants do not name.
    static const char* getButtonImage(std::uint8_t difficulty);

    // The button's tag is its difficulty.
    void callBackDifficultySelect(engine::Ref* button);
    void callbackEventTop();
    void callbackReturn();

    // The buttons in list order.
    const std::vector<engine::Node*>& getButtons() const { return m_buttons; }
    engine::ui::ScrollView* getScrollView() const { return m_scrollView; }
    engine::Node* getContent() const { return m_content; }

protected:
    const char* getDumpKind() const override { return "SpecialEventDifficultySelectScene"; }

private:
    SpecialEventDifficultySelectScene() = default;
    bool init() override;
    void addClearMark(engine::Node* button, std::uint8_t difficulty);

    SpecialEventHeaderEx* m_header { nullptr };
    engine::Node* m_questData { nullptr };
    engine::Node* m_content { nullptr };
    engine::ui::ScrollView* m_scrollView { nullptr };
    std::vector<engine::Node*> m_buttons;
};
