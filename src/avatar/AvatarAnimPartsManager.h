#pragma once

// The seventeen part patterns, built once for the process and shared by
// every rig: the general one (lobby, thumbnail and plain rigs) and sixteen
// weapon patterns, which put the face expressions on the placeholders of
// the weapon and weapon-skill animation families. Patterns never change
// after the build; rigs hold plain pointers to them.
//
// Threads: main thread only.

#include "avatar/AvatarAnimParts.h"

#include "engine/RefPtr.h"

#include <array>

class AvatarAnimPartsManager {
public:
    static constexpr int kWeaponPatterns = 16;

    // Built with every pattern on the first call; never freed.
    static AvatarAnimPartsManager* getInstance();

    virtual AvatarAnimParts* getGeneral() const { return m_general.get(); }
    virtual AvatarAnimParts* getWeaponPtn1() const { return getWeaponPtn(1); }
    virtual AvatarAnimParts* getWeaponPtn2() const { return getWeaponPtn(2); }
    virtual AvatarAnimParts* getWeaponPtn3() const { return getWeaponPtn(3); }
    virtual AvatarAnimParts* getWeaponPtn4() const { return getWeaponPtn(4); }
    virtual AvatarAnimParts* getWeaponPtn5() const { return getWeaponPtn(5); }
    virtual AvatarAnimParts* getWeaponPtn6() const { return getWeaponPtn(6); }
    virtual AvatarAnimParts* getWeaponPtn7() const { return getWeaponPtn(7); }
    virtual AvatarAnimParts* getWeaponPtn8() const { return getWeaponPtn(8); }
    virtual AvatarAnimParts* getWeaponPtn9() const { return getWeaponPtn(9); }
    virtual AvatarAnimParts* getWeaponPtn10() const { return getWeaponPtn(10); }
    virtual AvatarAnimParts* getWeaponPtn11() const { return getWeaponPtn(11); }
    virtual AvatarAnimParts* getWeaponPtn12() const { return getWeaponPtn(12); }
    virtual AvatarAnimParts* getWeaponPtn13() const { return getWeaponPtn(13); }
    virtual AvatarAnimParts* getWeaponPtn14() const { return getWeaponPtn(14); }
    virtual AvatarAnimParts* getWeaponPtn15() const { return getWeaponPtn(15); }
    virtual AvatarAnimParts* getWeaponPtn16() const { return getWeaponPtn(16); }
    // Weapon pattern 1 to 16; nullptr outside.
    AvatarAnimParts* getWeaponPtn(int number) const;

    AvatarAnimPartsManager(const AvatarAnimPartsManager&) = delete;
    AvatarAnimPartsManager& operator=(const AvatarAnimPartsManager&) = delete;

protected:
    AvatarAnimPartsManager();
    virtual ~AvatarAnimPartsManager() = default;

private:
    engine::RefPtr<AvatarAnimParts> m_general;
    std::array<engine::RefPtr<AvatarAnimParts>, kWeaponPatterns> m_weapons;
};
