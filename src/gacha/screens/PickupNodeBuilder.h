#pragma once

// The display node of one pick-up, by its kind: an avatar in its outfit, an
// animated guardian, or an equipment or guardian card whose long press opens
// the reward's detail. A figure whose animation is not on the device, or a
// card whose layout cannot be read, makes no node.
//
// Threads: main thread only.

#include <cstdint>

namespace engine {
class Node;
}
class PickupBase;
class PickupBaseEquipDetail;
class PickupBaseGuardianDetail;

class PickupNodeBuilder final {
public:
    static constexpr const char* kDefaultMotion = "wait_smile";
    static constexpr const char* kEquipLayout = "Layouts/Gacha/GachaPickupDetail.csb";
    static constexpr const char* kFacePartLayout = "Layouts/Gacha/GachaPickupDetail2.csb";
    static constexpr const char* kGuardianLayout = "Layouts/Gacha/GachaPickupDetail3.csb";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr float kAvatarScale = 1.5f;
    static constexpr float kGuardianScale = 2.0f;
    static constexpr float kThumScale = 0.8f;
    static constexpr std::uint16_t kDetailLevel = 999;

    // The layouts' tags.
    static constexpr int kCardTag = 129;
    static constexpr int kPictureTag = 147;
    static constexpr int kNameTag = 131;
    static constexpr int kValuesTag = 132;
    static constexpr int kSkillTag = 133;
    static constexpr int kFirstValueTag = 138;
    static constexpr int kFirstCaptionTag = 134;
    static constexpr int kSecondValueTag = 139;
    static constexpr int kSecondCaptionTag = 136;
    static constexpr int kThirdValueTag = 141;
    static constexpr int kSkillTitleTag = 142;
    static constexpr int kSkillBoxTag = 346;
    static constexpr int kLearnLevelTag = 159;
    // The description and skill-line labels in the box.
    static constexpr int kDescriptionTag = 1;

    // A new node, autoreleased; none when it cannot be made.
    static engine::Node* makeViewNode(const PickupBase* pickup);

private:
    PickupNodeBuilder() = delete;
    static engine::Node* makeEquipCard(const PickupBaseEquipDetail* pickup);
    static engine::Node* makeGuardianCard(const PickupBaseGuardianDetail* pickup);
};
