#include "partner/screens/PartnerQuestScene.h"

#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

#include <vector>

MyScene* PartnerQuestScene::scene(Kind kind)
{
    PartnerQuestScene* layer = create(kind);
    if (!layer)
        return nullptr;
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (scene) {
        scene->addChild(layer);
        // The battle's entry is named in the scene log; the partner quests' stays as it stood.
        if (kind == Kind::PartnerBattle)
            scene->setName(layer->getName());
    }
    return scene;
}

PartnerQuestScene* PartnerQuestScene::create(Kind kind)
{
    auto* layer = new PartnerQuestScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind));
}

bool PartnerQuestScene::init(Kind kind)
{
    if (!engine::Layer::init())
        return false;
    m_kind = kind;
    const bool battle = kind == Kind::PartnerBattle;
    setName(battle ? "PartnerBattleQuestScene" : "PartnerQuestScene");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パーティ結成", [this] { callbackReturn(); });
    float headerBottom = origin.y + visible.height;
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle()) {
            if (battle)
                title->addPartnerUserPoint();
            else
                title->addPartnerCoin();
        }
        headerBottom -= frame.header->getContentSize().height;
    }

    // Directly below the header, one point over it.
    engine::Scale9Sprite* strip = Layout::makeHeaderOptionBaseWhite({ visible.width, 24 });
    strip->setPosition(origin.x + visible.width / 2, headerBottom - 12 + 1);
    addChild(strip);
    engine::Label* hint = engine::Label::createWithTTF(battle ? "クエストをクリアするとパートナーポイントが獲得できます"
                                                              : "クエストをクリアするとパートナーコインが獲得できます",
        "FOT-RodinPro-B.otf", 10);
    hint->setTextColor(NamedColor::PINK_4B);
    hint->setLineHeight(hint->getLineHeight() / 2);
    hint->setAnchorPoint({ 0, 0.5f });
    hint->setPosition(5, 12);
    strip->addChild(hint);

    struct Button {
        const char* image;
        Tag tag;
        float aboveBottom;
        void (PartnerQuestScene::*callback)();
    };
    const Button buttons[] {
        { kPartyImage, kPartyTag, 350, &PartnerQuestScene::callbackPartyCreate },
        { kEntryImage, kEntryTag, 200, &PartnerQuestScene::callbackPartyEntry },
    };
    std::vector<engine::MenuItem*> items;
    for (const Button& button : buttons) {
        const auto callback = button.callback;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
            button.image, [this, callback](engine::Ref*) { (this->*callback)(); }, true, 1.2f, TouchSe::Select);
        item->setTag(button.tag);
        item->setPosition(origin.x + visible.width / 2, origin.y + button.aboveBottom);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    m_menu = menu;
    return true;
}

engine::Node* PartnerQuestScene::getButton(Tag tag) const { return m_menu ? m_menu->getChildByTag(tag) : nullptr; }

std::uint8_t PartnerQuestScene::questKind() const
{
    const Define d = DefineUtil::getDefine();
    return m_kind == Kind::PartnerBattle ? d.DEF_QUEST_KIND_PARTNER_BATTLE : d.DEF_QUEST_KIND_PARTNER;
}

void PartnerQuestScene::callbackReturn()
{
    MyScene* back = m_kind == Kind::PartnerBattle ? PartnerBattleScene::scene(false) : PartnerEntryScene::scene(false);
    if (back)
        engine::Director::getInstance()->replaceScene(back);
}

void PartnerQuestScene::callbackPartyCreate()
{
    QuestEntrySceneTable::Arguments arguments;
    arguments.questKind = questKind();
    arguments.situation = 1; // a new party
    if (engine::Scene* quests = QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelect, arguments))
        engine::Director::getInstance()->replaceRootScene(quests);
}

void PartnerQuestScene::callbackPartyEntry()
{
    if (m_kind == Kind::PartnerBattle)
        BaseQuestData::writeEntrySceneDataTypePartnerBattle();
    else
        BaseQuestData::writeEntrySceneDataTypePartnerQuest();
    const std::uint32_t pair = UserPartner::getInstance()->getData().partner_id;
    if (MyScene* search = QuestMatchingSearchRoomScene::sceneGroupJoin(questKind(), pair))
        engine::Director::getInstance()->pushScene(search);
}
