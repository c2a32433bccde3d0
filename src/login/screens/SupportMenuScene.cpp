/*
 * Builds the support menu from a constant table of rows, each pairing an icon and a text with the
 * member function its tap runs. init() counts the stored avatars before it lays out the rows,
 * because the count decides whether the avatar row gets a touch. The row callbacks push a further
 * scene or open the browser and leave the menu in place beneath. Closing goes back to the root
 * scene, past the scene that pushed the menu.
 */
#include "login/screens/SupportMenuScene.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatarBase.h"
#include "core/ObjCMyStd.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "login/screens/MigrationScene.h"
#include "login/screens/SupportMenuAvatarChangePopup.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ResourceRepairScene.h"
#include "ui/TouchNode.h"
#include "ui/WebViewBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"


namespace {

// The action is a pointer to member, so one constant table serves every instance; init() binds it
// to this when it adds the touch.
struct Entry {
    const char* icon;
    const char* text;
    void (SupportMenuScene::*action)();
};

const Entry kEntries[] = {
    { "Parts/Title/IconRepair.png", "リソース修復", &SupportMenuScene::callBackRepairScene },
    { "Parts/Title/IconData.png", "データ引継ぎ", &SupportMenuScene::callBackMigrationScene },
    { "Parts/Title/IconInquiry.png", "お問い合わせ", &SupportMenuScene::callBackContactForm },
    { "Parts/Title/IconAvatarChange.png", "アバター切替", &SupportMenuScene::callBackAvatarChangeScene },
};

// Index into kEntries, counted from 0. It has to follow the avatar row when the table is
// reordered, or another row would be greyed instead.
constexpr std::size_t kAvatarChangeRow = 3;

} // namespace

MyScene* SupportMenuScene::scene()
{
    auto* layer = new SupportMenuScene();
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, layer->init()), getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("SupportMenuScene");
    return scene;
}

std::string SupportMenuScene::getContactUrl(std::uint32_t ownId)
{
    // The official site lies on the API host, beside its web views.
    return WebViewBase::inquiryUrl(ownId);
}

bool SupportMenuScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Read once per menu: the contact form later uses the id that was stored when the menu was
    // built.
    m_ownId = UserData::getInstance()->getOwnId();
    for (const auto& [key, value] : AvatarData::readAvatarSlot()) {
        const VariantMap* map = value.getMapIf();
        if (map == nullptr)
            continue;
        const engine::RefPtr<UserAvatarSlot> slot(UserAvatarSlot::create(*map));
        // The count is 8-bit; without the limit a 256th avatar would wrap it to 0 and grey the
        // avatar row.
        if (slot && slot->getAvatarId() != 0 && m_avatarCount < 255)
            ++m_avatarCount;
    }

    // The frame is drawn for three rows: the fourth gets a row's height more,
    // or it would lie over the close button.
    const float height = 315 + (std::size(kEntries) - 3) * (kRowHeight + 10);
    // Four entries give a height of 315 + (4 - 3) * (47 + 10) = 372. The subtraction is unsigned,
    // so the table needs at least three entries.
    PopupBase* frame = PopupBase::create(engine::Size(300, height), "サポート", "閉じる",
        [this](engine::Ref*) { callBackPopScene(); }, "", nullptr, "", nullptr);
    if (frame == nullptr)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const Entry& entry = kEntries[i];
        engine::Scale9Sprite* row = Layout::makeThickWhiteRoundYellow(engine::Size(kRowWidth, kRowHeight));
        if (row == nullptr)
            continue;
        // Rows are placed by their centre, from the top down: row 0 lies 23.5 + 44 + 20 = 87.5
        // below the top edge, and row 3 three steps of 57 lower, at 258.5.
        row->setPosition(size.width / 2, size.height - kRowHeight / 2 - 44 - 20 - i * (kRowHeight + 10));
        base->addChild(row);
        if (engine::Sprite* icon = engine::Sprite::create(entry.icon)) {
            icon->setPosition(0.2f * kRowWidth, 0.6f * kRowHeight);
            row->addChild(icon);
        }
        engine::Label* text = Layout::createDefaultLabel(entry.text, 16);
        text->enableOutline(engine::Color4B(90, 50, 20, 255), 1);
        text->setPosition(0.62f * kRowWidth, kRowHeight / 2 + 2);
        row->addChild(text);
        // A greyed row is recorded too, but one that could not be made is not, so an index here
        // matches kEntries only when every row was made.
        m_rows.push_back(row);
        // Switching needs another avatar to switch to.
        if (i == kAvatarChangeRow && m_avatarCount < 2) {
            row->setColor(NamedColor::GRAY);
            continue;
        }
        const auto action = entry.action;
        TouchNode::addTouchNode(
            row, [this, action](engine::Ref*) { (this->*action)(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
    }
    return true;
}

void SupportMenuScene::callBackRepairScene()
{
    if (MyScene* repair = ResourceRepairScene::scene())
        engine::Director::getInstance()->pushScene(repair);
}

void SupportMenuScene::callBackMigrationScene()
{
    if (MyScene* transfer = MigrationScene::scene())
        engine::Director::getInstance()->pushScene(transfer);
}

void SupportMenuScene::callBackAvatarChangeScene()
{
    if (MyScene* change = SupportMenuAvatarChangePopup::scene())
        engine::Director::getInstance()->pushScene(change);
}

void SupportMenuScene::callBackContactForm()
{
    ObjCMyStd::openURL(getContactUrl(m_ownId));
}

void SupportMenuScene::callBackPopScene()
{
    // Popping one scene would uncover the waiting screen that pushed the menu.
    engine::Director::getInstance()->popToRootScene();
}
