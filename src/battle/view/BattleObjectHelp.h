#pragma once

// The battle's help button. While a finger rests on it, a popup lists what
// the own avatar can do in this battle: the weapon and clothes skills (name,
// description, skill-point cost), the accessory's ability and what its
// guardian's summon does. Lifting the finger or sliding off closes it.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <functional>
#include <string>

class BattleAvatar;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

class BattleObjectHelp final : public engine::Node, public TouchSimple {
public:
    using CheckShowPopup = std::function<bool()>;

    static BattleObjectHelp* create(BattleAvatar* avatar);
    using Node::init;
    bool init(BattleAvatar* avatar);

    // When set and it answers false, a touch shows nothing.
    const CheckShowPopup& getCheckShowPopup() const { return m_checkShowPopup; }
    void setCheckShowPopup(CheckShowPopup check) { m_checkShowPopup = std::move(check); }

    void showPopup();
    void hidePopup();

    engine::Sprite* getButton() const { return m_button; }
    engine::Scale9Sprite* getPopup() const { return m_popup; }
    engine::Node* getColumn() const { return m_column; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    BattleObjectHelp() = default;

    // Each block goes on the column above the running height h, which then
    // becomes the block's top.
    void place(engine::Node* block, float gap);
    static engine::Scale9Sprite* createFrame(const engine::Size& size);
    void createDetail(engine::Node* content);
    void createTitle(const std::string& image, engine::Node* extra = nullptr);
    void createSkillTitle(const std::string& image, std::uint32_t cost);
    void createSkillDetail(const std::string& name, const std::string& text);
    void createOtherDetail(const std::string& text);

    CheckShowPopup m_checkShowPopup;
    BattleAvatar* m_avatar { nullptr };
    engine::Sprite* m_button { nullptr };
    engine::Scale9Sprite* m_popup { nullptr };
    engine::Node* m_column { nullptr };
    float m_columnHeight { 0 };
};
