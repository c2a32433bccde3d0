#pragma once

// The animated guardian figure on any animation whose parts follow the
// guardian part names: the guardian's own images from its downloaded pack on
// the body parts of its tribe's body kind (neutral placeholders while the
// pack is missing), the shared effect images, the attack effect images of an
// attribute and a note that stays readable when the figure is flipped.
//
// A figure whose animation does not load is no figure: create answers null.
//
// Threads: main thread only. The pack's download calls back on the main thread.

#include "ui/AnimBase.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GuardianAnimBase : public virtual AnimBase {
public:
    enum class BodyKind : std::uint8_t { None, Humanoid, Dog, Bird, Float };

    static GuardianAnimBase* create(const std::string& motionFile, float scale, std::int32_t imgId, std::int8_t tribeId,
        const std::string& motionFolder, const std::string& partPrefix);

    void setFlipX(bool flip) override;
    // The attack effect images of the attribute on the body kind's attack parts.
    void replaceAttackAttr(std::uint8_t attrId);
    // Loads the attribute's five attack effect images, then calls back.
    static void preloadBattle(std::int8_t attrId, const std::function<void()>& onLoaded);
    virtual engine::Rect getTribeRect() const { return m_bodyRect; }
    engine::Vec2 getTribeCenterPoint() const;
    // "jump", "healthy2" and "healthy1", shuffled.
    static std::vector<std::string> getStatusMotionLabelData();
    // The body kind of a tribe id by the server's tribe constants; None for another.
    static BodyKind bodyKindOf(std::int8_t tribeId);
    // The sprite sheet of a guardian's own images in its pack ("img/guardian/<tribe>/<img>/<img>").
    static std::string makeImageSheetName(std::int32_t imgId, std::int8_t tribeId);
    // The placeholders a tribe's figure shows on its body while its pack downloads.
    static std::vector<std::string> getLoadingImageFiles(std::int8_t tribeId);

    std::int32_t getImgId() const { return m_imgId; }
    std::int8_t getTribeId() const { return m_tribeId; }
    const std::string& getImageSheetName() const { return m_imageSheet; }

protected:
    GuardianAnimBase() = default;
    using AnimBase::init;
    bool init(const std::string& motionFile, float scale, std::int32_t imgId, std::int8_t tribeId, const std::string& motionFolder,
        const std::string& partPrefix);
    const char* getDumpKind() const override { return "GuardianAnimBase"; }

private:
    // The guardian's own images on the body parts; the bird's body is 20
    // points higher, the floating one's 3.
    void setRealParts();
    void setLoadingParts();
    std::vector<ReplaceData> bodyParts(bool loading) const;

    std::string m_imageSheet;
    std::int32_t m_imgId { 0 };
    std::int8_t m_tribeId { 0 };
    float m_scale { 1 };
    std::string m_motionFile;
    engine::Rect m_bodyRect;
    std::string m_partPrefix;
};
