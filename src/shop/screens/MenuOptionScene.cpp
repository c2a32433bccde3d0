/*
 * Lets the player edit the volumes, push switches, thumbnail view and push hours held in
 * m_settingModel. Controls write to the model first and the buttons and labels are then refreshed
 * to match. Closing runs through callBackPopScene, which saves the sound data and then either pops
 * the popup or sends the model with connnectStart; the answer arrives in onFinishedUpdate or
 * onErrorUpdate. m_drumOpenFlg and m_sending hold the close back while a picker or a request is
 * pending.
 */
#include "shop/screens/MenuOptionScene.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "device/Tapjoy.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr std::int32_t kHourDrumId = 0;
// Inclusive, so a picker offers 25 entries from 00 to 24.
constexpr int kLastHour = 24;

engine::ui::Widget* widgetOf(engine::Node* base, int tag)
{
    return base ? dynamic_cast<engine::ui::Widget*>(base->getChildByTag(tag)) : nullptr;
}

// The dimmed button is the current choice and takes no tap.
void setChoice(engine::Node* base, int tag, bool chosen)
{
    engine::ui::Widget* button = widgetOf(base, tag);
    if (!button)
        return;
    // Bright and enabled both take the opposite of chosen. Calling this for each button of a group
    // therefore makes them act as radio buttons, where just the other choices can be tapped.
    button->setBright(!chosen);
    button->setEnabled(!chosen);
    if (auto* text = dynamic_cast<engine::ui::Text*>(button->getChildByTag(MenuOptionScene::kButtonTextTag)))
        text->enableOutline(chosen ? NamedColor::DEEPBLUE_4B : NamedColor::BLACK_4B, 1);
}

engine::Label* rowLabel(const std::string& text, const engine::Vec2& position, const engine::Vec2& anchor)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 12);
    label->enableOutline(NamedColor::BLACK_4B, 1);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

} // namespace

MyScene* MenuOptionScene::scene()
{
    auto* layer = new MenuOptionScene();
    return namedSceneOver(layer, layer->init(), "MenuOptionScene");
}

std::uint8_t MenuOptionScene::volumeOf(float value)
{
    // Written as a negated comparison so that a NaN ends here as 0 too, and does not reach the
    // cast below.
    if (!(value > 0))
        return 0;
    if (value < 1)
        return 1;
    // The limit is applied while the value is still a float, because converting a float too large
    // for the integer type is undefined. The cast then drops the fraction.
    return static_cast<std::uint8_t>(std::min(value, static_cast<float>(UserSettingModel::kMaxVolume)));
}

std::string MenuOptionScene::hourText(std::uint8_t hour)
{
    char text[16];
    // Two digits with a leading zero. Even 255 fits the buffer: three digits, three UTF-8 bytes
    // for the sign and the terminator make 7.
    std::snprintf(text, sizeof text, "%02d時", static_cast<int>(hour));
    return text;
}

bool MenuOptionScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_settingModel = UserSetting::getInstance()->getSetting();
    // The methods below use the model without testing it, so the popup is not opened when there is
    // none.
    if (!m_settingModel)
        return false;
    m_frame = PopupBase::createTitlePopupOpenOption(" オプション ", "閉じる", [this](engine::Ref*) { callBackPopScene(); });
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    m_layoutRoot = m_frame->getCsbNode() ? m_frame->getCsbNode()->getChildByName("base_popup") : nullptr;
    // Without the layout the popup still opens and can be closed. The methods that look up buttons
    // and hour boxes test m_layoutRoot for this case.
    if (!m_layoutRoot)
        return true;
    // Relies on the seven button tags being consecutive, 1 to 7. A new button tag outside that
    // range would get no callback. The tag is captured by value, so each button reports its own.
    for (int tag = GamePushOff; tag <= ClothesShoes; ++tag) {
        auto* button = dynamic_cast<engine::ui::Button*>(m_layoutRoot->getChildByTag(tag));
        if (!button)
            continue;
        button->setPressedActionEnabled(true);
        TouchWidget::addTouchWidget(
            button, [this, tag](engine::ui::Widget*) { callBackButton(tag); }, nullptr, nullptr, TouchSe::Select);
    }
    buttonEventSetting();
    const float height = m_layoutRoot->getContentSize().height;
    addVolumeRow(height - 80, "BGM音量", BgmSlider, m_settingModel->getBgmVolume(), m_bgmValueLabel);
    addVolumeRow(height - 130, "SE音量", SeSlider, m_settingModel->getSeVolume(), m_seValueLabel);
    addVolumeRow(height - 180, "ボイス音量", VoiceSlider, m_settingModel->getVoiceVolume(), m_voiceValueLabel);
    return true;
}

// Adds one row: a plate, the name, a colon, the number and the slider. The number label is handed
// back through valueLabel, so that onChangeSliderValue can update it later. If no slider can be
// made, the row stays with its texts alone.
void MenuOptionScene::addVolumeRow(float y, const char* name, int tag, std::uint8_t volume, engine::Label*& valueLabel)
{
    const float width = m_layoutRoot->getContentSize().width;
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(110, 33));
    plate->setPosition(width / 2 - 77.5f, y);
    m_layoutRoot->addChild(plate);
    const float plateWidth = plate->getContentSize().width;
    m_layoutRoot->addChild(rowLabel(name, { 25, y - 6 }, { 0, 0.5f }));
    m_layoutRoot->addChild(rowLabel(":", { plateWidth - 20, y - 6 }, { 0.5f, 0.5f }));
    valueLabel = rowLabel(std::to_string(volume), { plateWidth, y - 6 }, { 0.5f, 0.5f });
    m_layoutRoot->addChild(valueLabel);

    ControlSliderLib* slider = ControlSliderLib::createControlSlider(width * 0.23f, 0, 10, volume, 1, true);
    if (!slider)
        return;
    slider->rescissionGrayProc();
    slider->setPosition(width / 2 + 53, y);
    slider->setTag(tag);
    slider->setName(tag == BgmSlider ? "bgm_volume" : tag == SeSlider ? "se_volume" : "voice_volume");
    // Set after the tag, because onChangeSliderValue tells the three sliders apart by tag and
    // ignores an unknown one.
    slider->setListener(this);
    m_layoutRoot->addChild(slider);
}

engine::Label* MenuOptionScene::getValueLabel(int sliderTag) const
{
    switch (sliderTag) {
    case BgmSlider:
        return m_bgmValueLabel;
    case SeSlider:
        return m_seValueLabel;
    case VoiceSlider:
        return m_voiceValueLabel;
    default:
        return nullptr;
    }
}

// Redraws the choice buttons from the model; runs once in init and again after each accepted
// button tap. The second half, which sets up the hour boxes, is passed through once.
void MenuOptionScene::buttonEventSetting()
{
    if (!m_layoutRoot)
        return;
    // Any value other than 0 counts as on. The two buttons get opposite states, so one of them is
    // always the current choice.
    const bool gamePush = m_settingModel->getGamePushFlg() != 0;
    setChoice(m_layoutRoot, GamePushOn, gamePush);
    setChoice(m_layoutRoot, GamePushOff, !gamePush);
    const bool infoPush = m_settingModel->getInfoPushFlg() != 0;
    setChoice(m_layoutRoot, InfoPushOn, infoPush);
    setChoice(m_layoutRoot, InfoPushOff, !infoPush);
    const Define d = DefineUtil::getDefine();
    const std::uint8_t view = m_settingModel->getClothesView();
    // At most one of the three should match. If the stored value equals none of them, the three
    // buttons stay bright and can be tapped.
    setChoice(m_layoutRoot, ClothesAll, view == d.DEF_CLOTHES_THUM_VIEW_ALL);
    setChoice(m_layoutRoot, ClothesClothes, view == d.DEF_CLOTHES_THUM_VIEW_CLOTHES);
    setChoice(m_layoutRoot, ClothesShoes, view == d.DEF_CLOTHES_THUM_VIEW_SHOES);

    // Without this check each button tap would add another tilde and another pair of touch nodes
    // to the boxes.
    if (m_hoursReadyFlg)
        return;
    engine::Node* row = m_layoutRoot->getChildByTag(HoursRow);
    engine::Node* startBox = row ? row->getChildByTag(StartBox) : nullptr;
    engine::Node* endBox = row ? row->getChildByTag(EndBox) : nullptr;
    if (!startBox || !endBox)
        return;
    // Set after both boxes were found, so a call that found no boxes does not mark the work as
    // done.
    m_hoursReadyFlg = true;
    engine::Label* tilde = engine::Label::createWithTTF("〜", kFont, 14);
    tilde->setLineHeight(tilde->getLineHeight() * 0.6f);
    // Halfway between the boxes, moved left by half a point: boxes at 60 and 160 put it at 109.5.
    tilde->setPosition((startBox->getPositionX() + endBox->getPositionX()) / 2 - 0.5f, startBox->getPositionY());
    row->addChild(tilde);
    setHourLabel(StartBox, StartLabel, m_settingModel->getGamePushRecieveStart());
    setHourLabel(EndBox, EndLabel, m_settingModel->getGamePushRecieveEnd());
    TouchNode::addTouchNode(
        startBox, [this](engine::Ref*) { openHourPicker(true); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    TouchNode::addTouchNode(
        endBox, [this](engine::Ref*) { openHourPicker(false); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
}

void MenuOptionScene::setHourLabel(int boxTag, int labelTag, std::uint8_t hour)
{
    engine::Node* row = m_layoutRoot ? m_layoutRoot->getChildByTag(HoursRow) : nullptr;
    engine::Node* box = row ? row->getChildByTag(boxTag) : nullptr;
    engine::Node* label = box ? box->getChildByTag(labelTag) : nullptr;
    // The label may be either of two unrelated text types, so both are tried. A missing row, box
    // or label makes the call do nothing.
    if (auto* text = dynamic_cast<engine::ui::Text*>(label))
        text->setString(hourText(hour));
    else if (auto* plain = dynamic_cast<engine::Label*>(label))
        plain->setString(hourText(hour));
}

void MenuOptionScene::callBackButton(int tag)
{
    const Define d = DefineUtil::getDefine();
    switch (tag) {
    case GamePushOff:
    case GamePushOn:
        // The two tags of a pair share a case, and the flag follows from which one was tapped.
        m_settingModel->setGamePushFlg(tag == GamePushOn ? 1 : 0);
        break;
    case InfoPushOff:
    case InfoPushOn:
        m_settingModel->setInfoPushFlg(tag == InfoPushOn ? 1 : 0);
        break;
    case ClothesAll:
        m_settingModel->setClothesView(d.DEF_CLOTHES_THUM_VIEW_ALL);
        break;
    case ClothesClothes:
        m_settingModel->setClothesView(d.DEF_CLOTHES_THUM_VIEW_CLOTHES);
        break;
    case ClothesShoes:
        m_settingModel->setClothesView(d.DEF_CLOTHES_THUM_VIEW_SHOES);
        break;
    default:
        return;
    }
    // Moves the dimmed state to the new choice. An unknown tag has already returned, with neither
    // the model nor the buttons touched.
    buttonEventSetting();
}

void MenuOptionScene::onChangeSliderValue(ControlSliderLib* slider, float value, std::int8_t)
{
    if (!slider)
        return;
    const std::uint8_t volume = volumeOf(value);
    switch (slider->getTag()) {
    case BgmSlider:
        m_settingModel->setBgmVolume(volume);
        // Read back from the model, so the music plays at the value the model kept. The other two
        // sliders just store their value here.
        SoundManager::getInstance()->setVolumeBgm(m_settingModel->getBgmVolume());
        break;
    case SeSlider:
        m_settingModel->setSeVolume(volume);
        break;
    case VoiceSlider:
        m_settingModel->setVoiceVolume(volume);
        break;
    default:
        return;
    }
    // Shows the converted volume and not the raw slider value: a slider at 0.4 is stored and shown
    // as 1.
    if (engine::Label* label = getValueLabel(slider->getTag()))
        label->setString(std::to_string(volume));
}

void MenuOptionScene::openHourPicker(bool start)
{
    // Both are needed: after a picker closes, m_drum is null at once while the flag stays set
    // until drumClose runs.
    if (m_drumOpenFlg || m_drum)
        return;
    m_drumOpenFlg = true;
    DrumRollData column;
    column.drumId = kHourDrumId;
    for (int hour = 0; hour <= kLastHour; ++hour) {
        char key[4];
        std::snprintf(key, sizeof key, "%02d", hour);
        // The map leads from the shown text to the hour, and vecKey lists the same texts from 00
        // to 24 in order.
        column.list[key] = hour;
        column.vecKey.emplace_back(key);
    }
    const std::uint8_t now = start ? m_settingModel->getGamePushRecieveStart() : m_settingModel->getGamePushRecieveEnd();
    char selected[4];
    // Limited to the last entry, so that the preselected key exists in the list: a stored 30
    // selects "24".
    std::snprintf(selected, sizeof selected, "%02d", static_cast<int>(std::min<int>(now, kLastHour)));
    column.nowSelect = selected;
    column.size = engine::Size(130, 200);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_drum = DrumRollMenu::create(visible, column, 24);
    if (!m_drum) {
        // Otherwise the flag would stay set with no picker to clear it, and the popup could no
        // longer be closed.
        m_drumOpenFlg = false;
        return;
    }
    m_drum->setPosition(0, 0);
    m_drum->setOnFinished([this, start](DrumRollMenu* menu) {
        const std::int32_t hour = menu->getSelectNum(kHourDrumId);
        // Limited before the narrowing cast, as -1 would otherwise turn into 255. The hour is
        // taken and applied before closePicker removes the menu it comes from.
        decideHour(start, static_cast<std::uint8_t>(std::clamp(hour, 0, kLastHour)));
        closePicker();
    });
    m_drum->setOnCancel([this](DrumRollMenu*) { closePicker(); });
    addChild(m_drum, 10);
}

void MenuOptionScene::decideHour(bool start, std::uint8_t hour)
{
    // The end just chosen wins and the other one is moved to it if needed. With 9 to 18, choosing
    // 20 as start gives 20 to 20; choosing 7 as end gives 7 to 7.
    if (start) {
        m_settingModel->setGamePushRecieveStart(hour);
        if (m_settingModel->getGamePushRecieveEnd() < hour)
            m_settingModel->setGamePushRecieveEnd(hour);
    } else {
        m_settingModel->setGamePushRecieveEnd(hour);
        if (hour < m_settingModel->getGamePushRecieveStart())
            m_settingModel->setGamePushRecieveStart(hour);
    }
    // Both labels are refreshed, since one choice may have moved both hours.
    setHourLabel(StartBox, StartLabel, m_settingModel->getGamePushRecieveStart());
    setHourLabel(EndBox, EndLabel, m_settingModel->getGamePushRecieveEnd());
}

void MenuOptionScene::closePicker()
{
    if (m_drum) {
        // Not inside its own callback's frame: the menu is removed by the scheduler.
        DrumRollMenu* drum = m_drum;
        // Cleared before the removal, so the member never points to a menu that has left the
        // scene.
        m_drum = nullptr;
        drum->removeFromParent();
    }
    // The open flag is cleared by this delayed call and not here, which keeps the close button and
    // both hour boxes blocked for that time.
    scheduleOnce([this](float) { drumClose(); }, kDrumCloseDelay, kDrumCloseKey);
}

void MenuOptionScene::drumClose()
{
    m_drumOpenFlg = false;
}

void MenuOptionScene::callBackPopScene()
{
    // While a request is running, a second tap on close would send the options again.
    if (m_drumOpenFlg || m_sending)
        return;
    // Done before the choice below, so the volumes are saved even if nothing is sent or the
    // request fails later.
    UserSetting::getInstance()->saveSoundData();
    if (m_settingModel->isUpdateSetting()) {
        connnectStart();
        return;
    }
    SoundManager::getInstance()->setVolumeBgm();
    engine::Director::getInstance()->popScene();
}

void MenuOptionScene::connnectStart()
{
    // Set before the request starts, so an answer that came back within the call would still find
    // the flag set and clear it. The retry of the error popup enters here as well.
    m_sending = true;
    userSettingChangeConnect(*m_settingModel);
}

void MenuOptionScene::onFinishedUpdate()
{
    m_sending = false;
    // Reports the news switch as 1 or 0 after the request has succeeded, so a refused change is
    // not reported.
    device::Tapjoy::setUserCohortVariable(m_settingModel->getInfoPushFlg() != 0 ? 1 : 0, "NotificationApproval");
    engine::Director::getInstance()->popScene();
}

void MenuOptionScene::onErrorUpdate(const std::int16_t& code)
{
    // The request is over, so closing is possible again; a retry sets the flag anew in
    // connnectStart.
    m_sending = false;
    // The popup is pushed on top and this scene stays on the stack below it. Its two callbacks use
    // this scene: the first sends the same model again, the second restores the saved options and
    // leaves.
    MyScene* popup = PopupError::scene(
        code, [this] { connnectStart(); },
        [this] {
            // The lobby without the change: the model shows the saved options again.
            m_settingModel->setDataWithSetting(m_settingModel->getSavedSetting());
            // If no lobby can be made, the root scene is not replaced, but the options have been
            // restored by then.
            if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
                engine::Director::getInstance()->replaceRootScene(lobby);
        });
    if (popup)
        engine::Director::getInstance()->pushScene(popup);
}
