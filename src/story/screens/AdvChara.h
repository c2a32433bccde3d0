#pragma once

// The characters of a story: NPC figures, player avatars, guardians and
// enemies behind one interface. Each shows a still picture of its figure
// (the first frame of the motion asked for, rendered at z 1 with tag 100);
// the live figure stays hidden beneath it. The character's position is its
// figure's centre, and its colour and opacity reach the figure and its
// emote, so the player's fades and focus colours tint both.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AdvEmotes;
class AnimBase;
class AvatarAnimLobby;
class AvatarAnimWeapon;
class AvatarAppear;
class EnemyAnim;
class EnemyBase;
class GuardianAnim;
class NpcBase;

class AdvChara : public virtual engine::Node {
public:
    static constexpr int kViewTag = 100;
    static constexpr int kViewZ = 1;
    static constexpr int kEmoteZ = 2;

    ~AdvChara() override;

    // 0 for none or an unknown kind.
    virtual std::uint8_t getKind() const { return 0; }
    virtual void setMotion(const std::string& motion) { (void)motion; }
    virtual bool isFlipX() const { return false; }
    virtual bool isFlipRight() const { return false; }
    virtual void setFlipX(bool flip) { (void)flip; }
    // Renders the figure in use into the still picture.
    virtual void setView() { }
    virtual void setEmote(AdvEmotes* emote);
    virtual void removeEmote();
    virtual const std::string& getAdvTag() const { return m_tag; }
    virtual AdvEmotes* getEmote() const { return m_emote; }

    // "npc" 1, "avatar" 2, "guardian" 3, "enemy" 4, else 0.
    static std::uint8_t checkKind(const std::string& kind);

protected:
    AdvChara() = default;
    using engine::Node::init;
    bool init(const std::string& tag);
    // Adds the figure at half its size and takes its size, centre-anchored.
    void addFigure(engine::Node* figure, bool visible);
    // Replaces the still picture by one of the figure, 1.5 times as wide.
    void renderView(engine::Node* figure, float divisor);

private:
    std::string m_tag;
    AdvEmotes* m_emote { nullptr };
};

class AdvCharaNpc final : public AdvChara {
public:
    static AdvCharaNpc* create(const std::string& tag, std::uint8_t npcId);

    std::uint8_t getKind() const override { return 1; }
    void setMotion(const std::string& motion) override;
    bool isFlipX() const override;
    void setFlipX(bool flip) override;
    void setView() override;
    NpcBase* getFigure() const { return m_figure; }

private:
    AdvCharaNpc() = default;
    using AdvChara::init;
    bool init(const std::string& tag, std::uint8_t npcId);
    const char* getDumpKind() const override { return "AdvCharaNpc"; }

    NpcBase* m_figure { nullptr };
};

class AdvCharaAvatar final : public AdvChara {
public:
    enum Rig : std::uint8_t { Lobby = 0, Weapon = 1 };

    static AdvCharaAvatar* create(const std::string& tag, AvatarAppear* appear);

    std::uint8_t getKind() const override { return 2; }
    // The lobby's eight wait motions use the lobby rig, every other name the
    // weapon rig; nothing plays when that rig does not exist.
    void setMotion(const std::string& motion) override;
    bool isFlipX() const override;
    bool isFlipRight() const override { return !isFlipX(); }
    void setFlipX(bool flip) override;
    void setView() override;

    Rig getRig() const { return m_rig; }
    AvatarAnimLobby* getLobbyRig() const { return m_lobby; }
    AvatarAnimWeapon* getWeaponRig() const { return m_weapon; }
    static bool isLobbyMotion(const std::string& motion);

private:
    AdvCharaAvatar() = default;
    using AdvChara::init;
    bool init(const std::string& tag, AvatarAppear* appear);
    const char* getDumpKind() const override { return "AdvCharaAvatar"; }
    AnimBase* rigInUse() const;

    Rig m_rig { Lobby };
    AvatarAnimLobby* m_lobby { nullptr };
    AvatarAnimWeapon* m_weapon { nullptr };
};

class AdvCharaGuardian final : public AdvChara {
public:
    // The record as the script holds it (BaseGuardian's keys).
    static AdvCharaGuardian* create(const std::string& tag, const VariantMap& record);

    std::uint8_t getKind() const override { return 3; }
    void setMotion(const std::string& motion) override;
    bool isFlipX() const override;
    bool isFlipRight() const override { return isFlipX(); }
    void setFlipX(bool flip) override;
    void setView() override;
    GuardianAnim* getFigure() const { return m_figure; }

private:
    AdvCharaGuardian() = default;
    using AdvChara::init;
    bool init(const std::string& tag, const VariantMap& record);
    const char* getDumpKind() const override { return "AdvCharaGuardian"; }

    GuardianAnim* m_figure { nullptr };
};

class AdvCharaEnemy final : public AdvChara {
public:
    static AdvCharaEnemy* create(const std::string& tag, const EnemyBase* record);

    std::uint8_t getKind() const override { return 4; }
    void setMotion(const std::string& motion) override;
    bool isFlipX() const override;
    bool isFlipRight() const override { return isFlipX(); }
    void setFlipX(bool flip) override;
    void setView() override;
    EnemyAnim* getFigure() const { return m_figure; }

private:
    AdvCharaEnemy() = default;
    using AdvChara::init;
    bool init(const std::string& tag, const EnemyBase* record);
    const char* getDumpKind() const override { return "AdvCharaEnemy"; }

    EnemyAnim* m_figure { nullptr };
};
