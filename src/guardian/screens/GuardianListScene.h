#pragma once

// Every owned guardian in one sortable grid, with the owned count against
// the avatar's limit; a tap opens the detail pages of the whole grid on the
// tapped guardian, and closing them redraws the grid where it was. Back
// returns to the guardian hub.
//
// Threads: main thread only.

#include "ui/MyScene.h"

#include "guardian/screens/GuardianCareSceneBase.h"

#include <functional>

class GuardianListTableIndex;
class GuardianListTableLayer;
class HeaderEx;
class UserGuardianManager;

class GuardianListScene : public GuardianCareSceneBase {
public:
    static constexpr const char* kSortFile = "GuSorLiDa.plist";

    static MyScene* scene();
    static GuardianListScene* create();

    bool init() override;
    void onIndexSelect(GuardianListTableIndex* index);
    void onSort();

    GuardianListTableLayer* getTable() const { return m_table; }

protected:
    GuardianListScene() = default;
    // A list pushed over another screen: its close pops it.
    explicit GuardianListScene(bool pushed)
        : m_pushed(pushed)
    {
    }
    // A scene of the name holding the layer that create makes.
    static MyScene* wrap(const std::function<GuardianListScene*()>& create, const char* name);

private:
    bool m_pushed { false };

    UserGuardianManager* m_manager { nullptr };
    GuardianListTableLayer* m_table { nullptr };
};
