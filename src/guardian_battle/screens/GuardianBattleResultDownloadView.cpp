/*
 * Builds the screen shown while the result request runs, and starts that request as part of its
 * own initialisation. The arguments make the model, and the model together with the view makes the
 * controller. Both become children of the view, so they live as long as it does.
 */
#include "guardian_battle/screens/GuardianBattleResultDownloadView.h"

#include "guardian_battle/requests/GuardianBattleResultDownloadController.h"

#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"
#include "ui/WaitConnect.h"

#include "engine/RenderTexture.h"

MyScene* GuardianBattleResultDownloadView::scene(const Args& args)
{
    engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender();
    MyScene* scene = MyScene::create();
    scene->setName("GuardianBattleResultDownloadView");
    // The picture goes in at order -1 and is therefore drawn behind the view, which is added at
    // the default order 0.
    if (snapshot)
        scene->addChild(snapshot, -1);
    if (GuardianBattleResultDownloadView* view = create(args))
        scene->addChild(view);
    return scene;
}

GuardianBattleResultDownloadView* GuardianBattleResultDownloadView::create(const Args& args)
{
    auto* view = new GuardianBattleResultDownloadView();
    return engine::autoreleaseIfInitialised(view, view->init(args));
}

GuardianBattleResultDownloadController* GuardianBattleResultDownloadView::createContoroller()
{
    return GuardianBattleResultDownloadController::create(m_model, this);
}

bool GuardianBattleResultDownloadView::init(const Args& args)
{
    if (!engine::Layer::init())
        return false;
    addChild(WaitConnect::create());
    m_model = GuardianBattleResultDownloadModel::create(args);
    if (!m_model)
        return false;
    addChild(m_model);
    m_controller = createContoroller();
    if (!m_controller)
        return false;
    addChild(m_controller);
    // The download starts only once the model and the controller both exist and are in the tree;
    // if either cannot be made, init() has already returned false.
    m_controller->downloadStart();
    return true;
}
