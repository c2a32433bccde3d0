#pragma once

// The battle screen's pause and speed buttons in the top-right corner. The
// pause button asks the battle scene to pause ("ActivePause", whose handler
// opens the pause popup); the speed button shows the current battle speed
// and asks the controller to switch it ("SpeedChange"), taking its new
// picture only when the change comes back from the connection. Alone both
// show; with others the pause hides and only the room's host sees the speed.
//
// Threads: main thread only.

#include "ui/TouchSimple.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class BattleRoom;

// One button: pressed it grows its icon, released on it it plays its sound
// and sends its event; a hidden button hears no touch.
class BattleObjectMenuButton : public engine::Node, public TouchSimple {
public:
    // Showing opens its touches, hiding closes them.
    void setVisible(bool visible) override;
    engine::Sprite* getIcon() const { return m_icon; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    BattleObjectMenuButton() = default;
    using engine::Node::init;
    bool init(engine::Sprite* icon);
    virtual void emitPressed() = 0;

    engine::Sprite* m_icon { nullptr };
};

class BattleObjectMenuPause final : public BattleObjectMenuButton {
public:
    static BattleObjectMenuPause* create();

private:
    BattleObjectMenuPause() = default;
    bool init() override;
    const char* getDumpKind() const override { return "BattleObjectMenuPause"; }
    void emitPressed() override;
};

class BattleObjectMenuSpeedup final : public BattleObjectMenuButton {
public:
    static BattleObjectMenuSpeedup* create(std::uint8_t speedFlg);

    // The picture of that speed.
    void setSpeedFlg(std::uint8_t speedFlg);
    const std::string& getIconPath() const { return m_iconPath; }

private:
    BattleObjectMenuSpeedup() = default;
    using BattleObjectMenuButton::init;
    bool init(std::uint8_t speedFlg);
    const char* getDumpKind() const override { return "BattleObjectMenuSpeedup"; }
    void emitPressed() override;

    std::string m_iconPath;
};

class BattleObjectMenu final : public engine::Node {
public:
    // nullptr without a room.
    static BattleObjectMenu* create(BattleRoom* room, std::uint8_t speedFlg);
    // The buttons' pictures, both speeds'.
    static std::vector<std::string> getImageFiles();

    // By the room: alone both, else the speed for the host only.
    void setVisible();
    // Both buttons and the menu.
    void setVisible(bool visible) override;
    // While locked neither form changes anything.
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    BattleObjectMenuPause* getPause() const { return m_pause; }
    BattleObjectMenuSpeedup* getSpeedup() const { return m_speedup; }

private:
    BattleObjectMenu() = default;
    using engine::Node::init;
    bool init(BattleRoom* room, std::uint8_t speedFlg);
    const char* getDumpKind() const override { return "BattleObjectMenu"; }

    engine::RefPtr<BattleRoom> m_room;
    BattleObjectMenuPause* m_pause { nullptr };
    BattleObjectMenuSpeedup* m_speedup { nullptr };
    bool m_locked { false };
};
