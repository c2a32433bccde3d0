#pragma once

// The login bonus screen the lobby shows instead of itself when a bonus is
// due: the stock's sheets one after the other in ascending kind order, over
// the dimmed lobby picture with falling paper flakes; after the last one the
// stock is freed and a new lobby replaces the screen. The stored login bonus
// record is deleted as the screen starts, so a bonus shows once.
//
// Threads: main thread only.

#include "reward/screens/LoginBonusAnim.h"

#include "core/Variant.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>

class MyScene;

class LoginBonusScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "LoginBonusScene";

    static MyScene* scene();
    static LoginBonusScene* create();
    // SceneTable's LoginBonus entry and the stock's sheet factory.
    static void install();

    // Closes the current sheet and shows the next, or returns to the lobby.
    void loginAnimPlay();

    LoginBonusAnim* getCurrentSheet() const;
    std::size_t getSheetCount() const { return m_sheets.size(); }

protected:
    const char* getDumpKind() const override { return "LoginBonusScene"; }

private:
    LoginBonusScene() = default;
    bool init() override;
    void showCurrent();

    std::map<std::uint8_t, engine::RefPtr<LoginBonusAnim>> m_sheets;
    std::map<std::uint8_t, VariantMap> m_sheetValues;
    std::map<std::uint8_t, VariantMap>::const_iterator m_currentSheet;
};
