/*
 * Hands the story player the screens it opens over itself, as one set of functions that each
 * receive the data they need from the player. The letters add their own openers to the same set
 * before it is handed over.
 */
#include "startup/StorySources.h"

#include "quest/screens/QuestClearRewardScene.h"
#include "startup/LetterSources.h"
#include "story/data/AdvResource.h"
#include "story/data/AdvRoot.h"
#include "story/screens/AdvChoice.h"
#include "story/screens/AdvMessageLogPopup.h"
#include "story/screens/AdvPrevEndPopup.h"
#include "story/screens/AdvScene.h"
#include "ui/MyScene.h"

#include <cstdint>
#include <utility>

void StorySources::install()
{
    AdvScene::Openers advOpeners;
    advOpeners.choice = [](AdvScene* layer, AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
        -> engine::Scene* { return AdvChoice::scene(layer, choices, std::move(jump)); };
    // The log is taken from the layer's script on opening, so it holds the messages shown up to
    // then.
    advOpeners.log = [](AdvScene* layer) -> engine::Scene* {
        return AdvMessageLogPopup::scene(layer, layer->getScript()->getMessageLog());
    };
    advOpeners.previewEnd
        = [](const SendLetterData& letter) -> engine::Scene* { return AdvPrevEndPopup::scene(letter); };
    // Must come before the move below, or the letters' openers would miss the set.
    LetterSources::addStoryOpeners(advOpeners);
    AdvScene::setOpeners(std::move(advOpeners));
    QuestLetterBgUnlockPopupScene::setBgThumbnail(
        [](std::uint32_t imgId) -> engine::Node* { return AdvResource::getAdvBgThumImg(imgId); });
}
