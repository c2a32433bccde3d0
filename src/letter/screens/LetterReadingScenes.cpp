/*
 * Builds both screens through one helper, so that they differ only in header title and scene name.
 */
#include "letter/screens/LetterReadingScenes.h"

#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "ui/MyScene.h"

#include "engine/Layer.h"

namespace {

// The letter top is created when back is tapped, not with the screen, and replaces the root scene.
MyScene* titled(const char* title, const char* name)
{
    engine::Layer* layer = engine::Layer::create();
    LetterScreenParts::addFrame(layer, LetterScreenParts::kPatternBackground, title,
        [] { LetterScreenParts::replaceRoot(LetterTopScene::scene(false)); });
    return LetterScreenParts::sceneOf(layer, name);
}

} // namespace

MyScene* LetterInboxConnectScene::scene() { return titled("手紙を読む", "LetterInboxConnectScene"); }

MyScene* LetterSendHistoryListScene::scene() { return titled("送信履歴", "LetterSendHistoryListScene"); }
