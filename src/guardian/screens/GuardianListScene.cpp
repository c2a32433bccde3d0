/*
 * Joins a collection of owned guardians to a sortable grid. Init takes the collection from a
 * shared holder, builds the frame around it and then the grid inside the frame's list area. A
 * chosen thumbnail goes from the grid through onIndexSelect to the detail pages, and a change of
 * sorting goes through onSort back to the grid.
 */
#include "guardian/screens/GuardianListScene.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/screens/GuardianListTableLayer.h"

#include "ui/HeaderEx.h"

#include "engine/RefPtr.h"

MyScene* GuardianListScene::scene() { return wrap([] { return create(); }, "GuardianListScene"); }

MyScene* GuardianListScene::wrap(const std::function<GuardianListScene*()>& create, const char* name)
{
    // The scene first: the layer's header takes the back key over the scene's.
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName(name);
    // A layer that fails to build leaves the scene empty; the caller still gets a scene.
    if (GuardianListScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GuardianListScene* GuardianListScene::create()
{
    auto* layer = new GuardianListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuardianListScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianListScene");
    ShareMyUserGuardianManager* share = ShareMyUserGuardianManager::create();
    if (!share)
        return false;
    // Added as a child so that the holder lives as long as the layer that uses its manager.
    addChild(share);
    m_manager = share->getManager();
    // The pushed form has to be chosen before initFrame builds the frame.
    if (m_pushed)
        usePushedFrame();
    if (!m_manager || !initFrame("ペルモ一覧", "", m_manager, "サムネイルをタップで詳細を表示出来ます"))
        return false;
    addSortItem(kSortFile, [this] { onSort(); });
    m_table = GuardianListTableLayer::create(m_manager, getListSize(), kSortFile);
    if (!m_table)
        return false;
    placeList(m_table);
    m_table->setSelectIndexCallBack([this](GuardianListTableIndex* index) { onIndexSelect(index); });
    addChild(m_table, 1);
    return true;
}

void GuardianListScene::onIndexSelect(GuardianListTableIndex* index)
{
    // The grid is kept while the view may call back.
    engine::RefPtr<GuardianListTableLayer> table(m_table);
    openDetailPages(m_table, index, [table] { table->reload(true); });
}

void GuardianListScene::onSort()
{
    resortList(m_table, kSortFile, [this] { addSortItem(kSortFile, [this] { onSort(); }); });
}
