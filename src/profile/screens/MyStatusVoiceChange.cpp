/*
 * Lists the voices by sex, plays samples of the one tapped and saves the choice. The popup first
 * makes sure the voice list is there, pushing a download scene if not, and builds its buttons only
 * afterwards. A tap selects a voice and plays it, fetching its files first when they are missing;
 * the decide button then pushes the saving scene with the selected id. Each scene pops itself once
 * the one above has closed, so a finished save unwinds step by step. The music is turned down
 * while the list is open, and each way out has to bring it back.
 */
#include "profile/screens/MyStatusVoiceChange.h"

#include "profile/requests/MyStatusDownloadVoice.h"
#include "profile/screens/StatusSceneBase.h"

#include "avatar/data/UserAvatar.h"
#include "battle/view/BattleAvatarVoice.h"
#include "core/Connect.h"
#include "core/SoundManager.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/ScrollBar.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <iterator>

namespace {

const engine::Size kFrameSize(300, 500);
const engine::Size kButtonSize(53, 48);
constexpr float kHeaderHeight = 20;
constexpr float kGap = 5;
constexpr int kCursorTag = 3;
constexpr int kSpeakerTag = 4;
constexpr int kCurrentTag = 5;

// The player's own music volume, or the default while no setting model exists.
int bgmSetting()
{
    const UserSettingModel* model = UserSetting::getInstance()->getSetting();
    return model ? model->getBgmVolume() : UserSettingModel::kDefaultVolume;
}

} // namespace

MyScene* MyStatusVoiceChangePopup::scene(UserAvatar* avatar)
{
    auto* layer = new MyStatusVoiceChangePopup();
    return namedSceneOver(layer, layer->init(avatar), "MyStatusVoiceChangePopup");
}

MyStatusVoiceChangePopup::~MyStatusVoiceChangePopup() = default;

bool MyStatusVoiceChangePopup::init(UserAvatar* avatar)
{
    if (!avatar || !PopupBaseScene::init(nullptr))
        return false;
    m_avatar = avatar;
    m_frame = PopupBase::create(kFrameSize, "ボイス変更", "決定", [this](engine::Ref*) { callbackChange(); }, "やめる",
        [this](engine::Ref* sender) { callbackClose(sender); }, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    const engine::Size listSize(kFrameSize.width * 0.85f, kFrameSize.height * 0.65f);
    m_listFrame = Layout::makeInLineFrame(listSize);
    m_listFrame->setPosition(kFrameSize.width / 2 - 5, kFrameSize.height * 0.57f);
    m_frame->addChild(m_listFrame, 1, kListTag);
    m_content = engine::Node::create();
    m_scroll = engine::ui::ScrollView::create(engine::Size(listSize.width - 10, listSize.height - 10), m_content);
    m_scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_scroll->setPosition(5, 5);
    m_listFrame->addChild(m_scroll);
    engine::Label* caption = makeText("ボイスを選択してください", captionSize());
    caption->setName("caption");
    caption->setPosition(kFrameSize.width / 2, kFrameSize.height * captionHeightShare());
    m_frame->addChild(caption, 1);
    // The voice in use starts as the selection but gets no cursor, and the decide button stays off
    // until a button has been tapped.
    m_selected = getNowVoiceid();
    enableChange(false);
    return true;
}

std::uint32_t MyStatusVoiceChangePopup::getNowVoiceid() { return m_avatar->getVoiceId(); }

void MyStatusVoiceChangePopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    nextSection();
}

void MyStatusVoiceChangePopup::nextSection()
{
    // m_section moves on before the work of its step is done, so a repeated call continues with
    // the next step and never starts the download or builds the list twice. With the list already
    // present, both steps run in one call.
    if (m_section == 0) {
        m_section = 1;
        if (!AvatarVoiceList::getInstance()->isExistsList()) {
            if (MyScene* download = MyStatusVoiceListDownloadScene::scene())
                engine::Director::getInstance()->pushScene(download);
            // Runs once the list's waiting screen has closed.
            scheduleOnce([this](float dt) { nextSectionSchedule(dt); }, 0, "voice_list_section");
            return;
        }
    }
    if (m_section == 1) {
        m_section = 2;
        makeList();
        scheduleOnce([this](float) { m_section = 3; }, 0, "voice_done_section");
    }
}

void MyStatusVoiceChangePopup::nextSectionSchedule(float) { nextSection(); }

void MyStatusVoiceChangePopup::makeList()
{
    // The list is laid out from the bottom up, because y grows upwards while the content height is
    // not yet known. Groups and voices are therefore walked backwards, which leaves the first
    // group at the top and its first voice at the top left.
    m_voices = listedVoices();
    const float width = m_listFrame->getContentSize().width - 5;
    const Define define = DefineUtil::getDefine();
    const std::uint32_t current = getNowVoiceid();
    m_content->removeAllChildren();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    float top = 0;
    for (auto group = m_voices.rbegin(); group != m_voices.rend(); ++group) {
        const int count = static_cast<int>(group->second.size());
        if (count == 0)
            continue;
        // The column of the group's last voice, where the walk begins. If a row held 4, 6 voices
        // would start at column 1 and fill 1, 0, then 3 to 0 one row higher; 8 voices would start
        // at column 3.
        int column = count % kPerRow == 0 ? kPerRow - 1 : count % kPerRow - 1;
        const float rowY = top + kGap + kButtonSize.height / 2;
        float y = rowY;
        for (auto voice = group->second.rbegin(); voice != group->second.rend(); ++voice) {
            engine::Scale9Sprite* button = Layout::makeYellowBtn(kButtonSize);
            engine::Label* name = makeText(Str::addLenStr(voice->second->getVoiceName(), 5, "\n"), 12);
            name->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
            name->setPosition(kButtonSize.width / 2, kButtonSize.height / 2);
            button->addChild(name);
            engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
                button, [this](engine::Ref* sender) { callbackSelect(sender); }, true, 1.2f, TouchSe::Select);
            // The tag carries the voice id: callbackSelect() reads it back and getVoiceButton()
            // searches by it.
            item->setTag(static_cast<int>(voice->first));
            item->setName("voice_" + std::to_string(voice->first));
            item->setPosition((0.13f + 0.245f * static_cast<float>(column)) * width, y);
            // This mark has a tag of its own, so moving the selection cursor leaves it in place.
            if (voice->first == current) {
                engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/Status/IconSetBlue.png");
                mark->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
                item->addChild(mark, 1, kCurrentTag);
            }
            menu->addChild(item);
            // Taken from the button just placed and not from y, which has already moved up a row
            // when the last button completes one. For two rows in the lowest group, y is 29 and
            // then 82, so top ends at 106.
            top = y + kButtonSize.height / 2;
            if (--column < 0) {
                column = kPerRow - 1;
                y += kButtonSize.height + kGap;
            }
        }
        engine::Scale9Sprite* band = Layout::makeSlantBase(engine::Size(width * 0.94f, kHeaderHeight));
        // The header comes after its buttons because it sits above them. With top at 106 its
        // centre is at 121, and the next group starts from 131.
        band->setPosition(width / 2, top + kGap + kHeaderHeight / 2);
        const char* sex = group->first == define.DEF_SEX_MALE ? "男性" : group->first == define.DEF_SEX_FEMALE ? "女性" : "";
        engine::Label* header = makeText(sex, 12);
        header->setColor(NamedColor::DEEPGRAY);
        header->setAnchorPoint({ 0, 0.5f });
        header->setPosition(10, kHeaderHeight / 2);
        band->addChild(header);
        band->setName("header");
        m_content->addChild(band);
        top += kGap + kHeaderHeight;
    }
    m_content->addChild(menu, 1, kMenuTag);
    const engine::Size view = m_scroll->getViewSize();
    // The size must be set before the offset, which is computed from it. The negative offset shows
    // the upper end first: content 500 high in a view of 315 gets -185.
    m_scroll->setContentSize(engine::Size(width, top + kGap));
    m_scroll->setContentOffset(engine::Vec2(0, view.height - m_scroll->getContentSize().height));
    if (engine::Node* bar = ScrollBar::createBarNode(m_scroll)) {
        bar->setPosition(kFrameSize.width - 18, m_listFrame->getPositionY());
        m_frame->addChild(bar, 2);
    }
    // Turned down so that the samples can be heard. A setting of 0 or 1 is left alone, as setting
    // 1 would make muted music audible.
    if (bgmSetting() > 1)
        SoundManager::getInstance()->setVolumeBgm(1);
}

engine::MenuItem* MyStatusVoiceChangePopup::getVoiceButton(std::uint32_t voiceId) const
{
    // Null until makeList() has added the menu, and for an id that is not listed; the cursor
    // methods then do nothing.
    engine::Node* menu = m_content ? m_content->getChildByTag(kMenuTag) : nullptr;
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(static_cast<int>(voiceId))) : nullptr;
}

void MyStatusVoiceChangePopup::addSelectCursor(std::uint32_t voiceId)
{
    engine::MenuItem* button = getVoiceButton(voiceId);
    if (!button)
        return;
    const engine::Size size = button->getContentSize();
    engine::Scale9Sprite* cursor = Layout::makeTarget(size);
    cursor->setPosition(size.width / 2, size.height / 2);
    button->addChild(cursor, 2, kCursorTag);
    engine::Sprite* speaker = Layout::createSpriteOrEmpty("Parts/Status/IconSpeaker.png");
    speaker->setPosition(size.width / 2, size.height / 2);
    button->addChild(speaker, 3, kSpeakerTag);
}

void MyStatusVoiceChangePopup::removeSelectCursor(std::uint32_t voiceId)
{
    if (engine::MenuItem* button = getVoiceButton(voiceId)) {
        button->removeChildByTag(kCursorTag);
        button->removeChildByTag(kSpeakerTag);
    }
}

void MyStatusVoiceChangePopup::enableChange(bool enabled)
{
    if (m_frame)
        m_frame->setYesButtonEnable(enabled);
}

bool MyStatusVoiceChangePopup::isChangeEnabled() const
{
    // The button itself holds the state; there is no separate flag to keep in step with it.
    auto* yes = m_frame ? dynamic_cast<engine::ui::Widget*>(m_frame->getYesButton()) : nullptr;
    return yes && yes->isEnabled();
}

void MyStatusVoiceChangePopup::callbackSelect(engine::Ref* sender)
{
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (!button || !m_listFrame)
        return;
    // A button scrolled out of the list's view does nothing.
    const engine::Vec2 centre = m_frame->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
    if (!m_listFrame->getBoundingBox().containsPoint(centre))
        return;
    const std::uint32_t previous = m_selected;
    const std::uint32_t voiceId = static_cast<std::uint32_t>(button->getTag());
    m_selected = voiceId;
    // Removing comes before adding, so tapping the same button again does not stack a second
    // cursor. On the first tap there is nothing to remove.
    removeSelectCursor(previous);
    addSelectCursor(voiceId);
    enableChange(true);
    // A newly chosen voice starts with its first sample; tapping the same one again goes on to the
    // next.
    if (previous != voiceId || !m_voice)
        m_sample = 0;
    // Not preloaded: a preview plays its samples only, once the pack is here.
    m_voice = engine::RefPtr<BattleAvatarVoice>(
        BattleAvatarVoice::create(AvatarVoiceList::getInstance()->getVoiceFileId(voiceId)));
    // This one sample stands for the whole pack: if its file is in the writable folder the voice
    // plays at once, otherwise the download starts.
    const std::string path = m_voice ? m_voice->getVoicePath(BattleAvatarVoice::UsualAction, 1) : std::string();
    if (!path.empty() && Connect::isSafeRelativePath(path)
        && engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() + path)) {
        playVoice();
        return;
    }
    MyStatusDownloadVoice* request = MyStatusDownloadVoice::create();
    if (!request)
        return;
    request->setVoiceId(voiceId);
    request->setOnFinishedUpdate([this, request] {
        request->removeFromParent();
        // A wait display that is already up is kept, so a second download does not add another.
        if (!m_wait) {
            m_wait = WaitConnect::create();
            if (m_wait)
                addChild(m_wait, 10);
        }
        startResourceDownload();
    });
    request->setOnErr([] { StatusSceneBase::backToLobby(); });
    addChild(request);
    request->connect();
}

void MyStatusVoiceChangePopup::onFinishedResourceDownload()
{
    // The wait display stays up through errors and retries and goes only here. What plays is the
    // voice m_voice holds by now, which is the one tapped last.
    if (m_wait) {
        m_wait->removeFromParent();
        m_wait = nullptr;
    }
    playVoice();
}

void MyStatusVoiceChangePopup::onErrorResourceDownload(std::int16_t code)
{
    // The reference held by the handler keeps this popup alive until the retry can no longer be
    // called.
    const engine::RefPtr<MyStatusVoiceChangePopup> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->retryResourceDownload(); }));
}

void MyStatusVoiceChangePopup::playVoice()
{
    m_lastSample = kSamples[m_sample];
    if (m_voice)
        m_voice->playStatus(m_lastSample);
    // Moves on for the next tap and wraps round after the last sample.
    m_sample = static_cast<std::uint8_t>((m_sample + 1) % std::size(kSamples));
}

void MyStatusVoiceChangePopup::callbackChange()
{
    // m_closed makes deciding and closing exclude each other and work once. It is set only after
    // the saving scene exists, so a failure to build that leaves the popup usable.
    if (m_closed || !isChangeEnabled())
        return;
    MyScene* save = MyStatusVoiceUpdateScene::scene(m_selected);
    if (!save)
        return;
    m_closed = true;
    engine::Director::getInstance()->pushScene(save);
    // Takes effect when the scenes above have gone. The music is not restored here; the finished
    // popup does that.
    setPopImmediate([] { engine::Director::getInstance()->popScene(); });
}

void MyStatusVoiceChangePopup::callbackClose(engine::Ref* sender)
{
    if (m_closed)
        return;
    m_closed = true;
    popOnce(sender);
    restoreVolume();
}

AvatarVoiceList::BySex MyStatusVoiceChangePopup::listedVoices() const { return AvatarVoiceList::getInstance()->getList(); }

void MyStatusVoiceChangePopup::restoreVolume() { SoundManager::getInstance()->setVolumeBgm(); }

// --- The waiting screens and the finished popup ---

MyScene* MyStatusVoiceListDownloadScene::scene()
{
    auto* layer = new MyStatusVoiceListDownloadScene();
    return sceneOf(layer, layer->init(), "MyStatusVoiceListDownloadScene");
}

void MyStatusVoiceListDownloadScene::onErrorGetVoiceList(const std::int16_t& code)
{
    const engine::RefPtr<MyStatusVoiceListDownloadScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

// Uncovers the voice popup, whose scheduled step then builds the list.
void MyStatusVoiceListDownloadScene::onFinishedGetVoiceList() { engine::Director::getInstance()->popScene(); }

MyScene* MyStatusVoiceUpdateScene::scene(const std::uint32_t& voiceId)
{
    auto* layer = new MyStatusVoiceUpdateScene();
    // Set before init(), so the id is in place whenever the connection starts.
    layer->m_voiceId = voiceId;
    return sceneOf(layer, layer->init(), "MyStatusVoiceUpdateScene");
}

void MyStatusVoiceUpdateScene::onErrorVoiceUpdate(const std::int16_t& code)
{
    const engine::RefPtr<MyStatusVoiceUpdateScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void MyStatusVoiceUpdateScene::onFinishedVoiceUpdate()
{
    if (MyScene* done = MyStatusVoiceUpdateFinishedPopup::scene())
        engine::Director::getInstance()->pushScene(done);
    // Once the finished popup closes, this scene pops itself, and the voice popup beneath then
    // does the same through its own handler.
    setPopImmediate([] { engine::Director::getInstance()->popScene(); });
}

MyScene* MyStatusVoiceUpdateFinishedPopup::scene()
{
    auto* layer = new MyStatusVoiceUpdateFinishedPopup();
    return namedSceneOver(layer, layer->init(), "MyStatusVoiceUpdateFinishedPopup");
}

bool MyStatusVoiceUpdateFinishedPopup::init() { return initNotice("ボイスを変更しました", 10); }

void MyStatusVoiceUpdateFinishedPopup::callbackYes(engine::Ref* button)
{
    popOnce(button);
    // Ends the lowered volume that makeList() set, as callbackClose() does when the player
    // cancels.
    SoundManager::getInstance()->setVolumeBgm();
}
