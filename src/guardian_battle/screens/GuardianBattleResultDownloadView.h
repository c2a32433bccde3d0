#pragma once

// The wait between a guardian battle's end and its result: a waiting layer
// over a picture of the battle while the result request runs; the request's
// controller pushes the result screen once the answer is stored, or shows
// the notice back to the match select.
//
// Threads: main thread only.

#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"

#include "engine/Layer.h"

class GuardianBattleResultDownloadController;
class MyScene;

class GuardianBattleResultDownloadView : public engine::Layer {
public:
    using Args = GuardianBattleResultDownloadModel::GuardianBattleResultDownloadArgs;

    // A snapshot of the running scene behind a new waiting view.
    static MyScene* scene(const Args& args);
    static GuardianBattleResultDownloadView* create(const Args& args);

    virtual GuardianBattleResultDownloadController* createContoroller();
    GuardianBattleResultDownloadController* getController() const { return m_controller; }

protected:
    GuardianBattleResultDownloadView() = default;
    const char* getDumpKind() const override { return "GuardianBattleResultDownloadView"; }
    using Layer::init;
    bool init(const Args& args);
    GuardianBattleResultDownloadModel* getModel() const { return m_model; }

private:

    GuardianBattleResultDownloadModel* m_model { nullptr }; // a child
    GuardianBattleResultDownloadController* m_controller { nullptr }; // a child
};
