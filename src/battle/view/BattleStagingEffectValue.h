#pragma once

// The number that rises over a subject: a damage (digits coloured by the
// attack's attribute, with the critical mark or the attribute and type
// advantage labels), a slip damage, an HP or SP heal, or the miss mark. One
// animation, whose digit and label sprites are swapped for images; its size
// tells how strong the hit was. Pooled: a number leaves its rig at the end
// of its section and is free again.
//
// Threads: main thread only.

#include "battle/view/PoolObjectBase.h"

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>
#include <string>

class BattleStagingEffectValue : public AnimBase, public PoolObjectBase<BattleStagingEffectValue> {
public:
    // The largest number drawn: the animation has five digit places.
    static constexpr std::uint32_t VIEW_MAX = 99999;
    static constexpr char kNodeName[] = "BattleStagingEffectValue";

    // Loads once; a fetch from the pool keeps the sprites as they were.
    bool init() override;
    using AnimBase::init;
    void onEnter() override;
    void onExit() override;

    // The animation and every label and digit image into the caches.
    static void preload(const std::function<void()>& done);
    // The last number child of parent; nullptr when none or no parent.
    static engine::Node* getAddedNode(engine::Node* parent);

    std::uint32_t getViewNum(const std::uint32_t& value) const { return value > VIEW_MAX ? VIEW_MAX : value; }

    void setScaleUsual() { setScale(1.0f); }
    void setScaleWeak() { setScale(0.9f); }
    void setScaleStrong() { setScale(1.5f); }
    void setScaleVeryStrong() { setScale(2.0f); }
    // By the hit's correction flags: 0x20 very strong, 0x10 strong, 0x08 weak.
    void setViewScale(const std::uint8_t& flags);

    // Compatibilities: 1 disadvantage, 2 neutral, 3 advantage.
    void playDamage(const std::uint32_t& value, const std::uint8_t& attr, const bool& critical,
        const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility);
    void playDamage(const std::uint32_t& value, const std::uint8_t& attr);
    void playMiss();
    void playSlipDamage(const std::uint32_t& value);
    void playHeal(const std::uint32_t& value, const bool& critical, const std::uint8_t& attrCompatibility);
    void playHealSp(const std::uint32_t& value);

    void replaceDamageNum(const std::uint32_t& value, const std::uint8_t& attr);
    void replaceSlipDamageNum(const std::uint32_t& value);
    void replaceHealNum(const std::uint32_t& value, const std::string& family);
    void replaceHpHealNum(const std::uint32_t& value);
    void replaceSpHealNum(const std::uint32_t& value);
    void replaceSingleCorrection(const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility);
    void replaceDoubleCorrection(const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility);

    // The end of every section: hidden, and off its rig as the section ends.
    void callbackRemove(engine::Node* node, const std::string& label);

protected:
    BattleStagingEffectValue() = default;
    // The loading shared with the guardian battle's numbers, which keep no name.
    bool initCommon();

private:
    friend class PoolObjectBase<BattleStagingEffectValue>;

    // Digits of the family path, lowest first, on the five places of prefix.
    void replaceNum(const std::uint32_t& value, const std::string& familyPath, const char* prefix);
    void playOnce(const std::string& section);
};
