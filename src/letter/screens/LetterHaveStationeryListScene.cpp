/*
 * Shows the owned stationery as a table whose data source and delegate are the layer itself. The
 * frame, the list and the cells come from LetterScreenParts, and this class holds the rows they
 * are drawn from.
 */
#include "letter/screens/LetterHaveStationeryListScene.h"

#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* LetterHaveStationeryListScene::scene()
{
    return LetterScreenParts::sceneOf(create(), "LetterHaveStationeryListScene");
}

LetterHaveStationeryListScene* LetterHaveStationeryListScene::create()
{
    auto* layer = new LetterHaveStationeryListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

void LetterHaveStationeryListScene::callBackPopScene() { LetterScreenParts::replaceRoot(LetterTopScene::scene(false)); }

// Finds the panel by its tag among the direct children, so the result is null when no child
// carries that tag.
engine::Node* LetterHaveStationeryListScene::getEmptyPanel() const
{
    return getChildByTag(LetterScreenParts::kEmptyPanelTag);
}

bool LetterHaveStationeryListScene::init()
{
    if (!engine::Layer::init())
        return false;
    const LetterScreenParts::Frame frame = LetterScreenParts::addFrame(
        this, LetterScreenParts::kPatternBackground, "所持便箋一覧", [] { callBackPopScene(); });
    // The row count and the cells are both taken from m_rows, so it has to be filled before the
    // table is made.
    m_rows = LetterScreenParts::ownedStationery();
    m_table = LetterScreenParts::addStationeryList(this, frame, this, this, !m_rows.empty(), 10, true);
    return true;
}

engine::ui::TableViewCell* LetterHaveStationeryListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::Node* row = nullptr;
    return LetterScreenParts::stationeryCell(table, m_rows, idx, row);
}
