#pragma once

// The wider info panel of another player ("Layouts/Avatar/AvatarInfo2.csb"):
// the touchable round thumbnail with the weapon kind's icon, rank, time
// since the last login, name, the comment cut to 20 characters, and the
// check mark pair that changeCheck switches.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AvatarAppear;
class AvatarThumTouch;

class AvatarInfo2 final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Avatar/AvatarInfo2.csb";
    static constexpr std::size_t kCommentMax = 20;

    // Nothing without the layout or its panel.
    static AvatarInfo2* create(std::uint32_t ownId, AvatarAppear* appear, std::uint8_t weaponKind, std::uint16_t rank,
        std::int32_t lastLogin, const std::string& name, const std::string& comment, bool checkFlg);
    static engine::Node* createCsb();
    static engine::Size getCsbSize();
    // A comment of more than 20 characters: its first 20 and "……".
    static std::string cutComment(const std::string& comment);

    // Child 7 of the panel shows while the flag is clear, child 8 while it is set.
    void changeCheck(bool flag);
    // Touches on the thumbnail count only inside the node.
    void setEffectiveRangeNode(engine::Node* node);

    engine::Node* getPanel() const { return m_panel; }
    AvatarThumTouch* getThum() const { return m_thum; }

private:
    AvatarInfo2() = default;
    using engine::Node::init;
    bool init(std::uint32_t ownId, AvatarAppear* appear, std::uint8_t weaponKind, std::uint16_t rank,
        std::int32_t lastLogin, const std::string& name, const std::string& comment, bool checkFlg);
    const char* getDumpKind() const override { return "AvatarInfo2"; }

    engine::Node* m_layout { nullptr };
    engine::Node* m_panel { nullptr };
    AvatarThumTouch* m_thum { nullptr };
};
