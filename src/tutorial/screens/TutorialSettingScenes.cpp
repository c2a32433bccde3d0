/*
 * Builds the birth date, confirmation, public-choice and transfer-id screens on a shared base
 * layer that finds the settings model, draws the background and frames the layout in a popup. The
 * screens hand nothing to each other directly: a choice is written into the settings model at once
 * and the next screen reads it from there. The entry leads to the confirmation, which goes back or
 * calls send; the second screen calls send itself, and a finished request opens the transfer
 * screen. initSetting has to succeed before a screen touches its model or layout.
 */
#include "tutorial/screens/TutorialSettingScenes.h"

#include "avatar/data/UserAvatar.h"
#include "core/AppsFlyer.h"
#include "core/DateTime.h"
#include "core/FacebookSdk.h"
#include "core/ServerTime.h"
#include "core/Str.h"
#include "data/Define.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/data/TutorialSettingModel.h"
#include "tutorial/requests/TutorialSettingConnect.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

// Node tags inside the layout files, so a value may change only together with its layout. Braced
// lists of them are paths from parent to child. The kLine tags serve two screens: the age lines on
// the confirmation, the id and password on the transfer screen.
enum Tag : int {
    kPanel = 61,
    kLimitBox = 62,
    kPublicBox = 64,
    kPublicInner = 65,
    kPrivateBox = 67,
    kPrivateInner = 68,
    kYearBox = 74,
    kYearText = 75,
    kMonthBox = 76,
    kMonthText = 77,
    kDayBox = 78,
    kDayText = 79,
    kLimitText1 = 83,
    kLimitText2 = 84,
    kDateLine = 124,
    kViewLine = 125,
    kViewText = 127,
    kDateText = 128,
    kLine1 = 130,
    kLine1Text = 131,
    kLine2 = 133,
    kLine2Text = 134,
    kNextButton = 157,
    kNextCaption = 159,
    kPassButton = 160,
    kPublicMark = 166,
    kPrivateMark = 167,
};

// A part number does three jobs: index into kUnits, drum id of the picker column, and selector in
// decide. The order of kUnits has to follow it.
constexpr int kYear = 0;
constexpr int kMonth = 1;
constexpr int kDay = 2;
constexpr const char* kUnits[] = { "年", "月", "日" };
constexpr const char* kTitleKey = "tutorial_setting_giveup";

// A node that is absent, or is not a Text, leaves the layout's own text in place without an error.
void setText(engine::Node* root, std::initializer_list<int> path, const std::string& text)
{
    if (auto* label = engine::layout::childAs<engine::ui::Text>(root, path))
        label->setString(text);
}

// Adds the touch handler to an existing layout node. A null node is skipped, so lookups can be
// passed in unchecked and a layout without that node simply has no such button.
void makeButton(engine::Node* node, std::function<void()> tap, TouchSe se)
{
    if (!node)
        return;
    TouchNode::addTouchNode(
        node, [tap = std::move(tap)](engine::Ref*) { tap(); }, nullptr, nullptr, nullptr, nullptr, nullptr, se);
}

// Pads to two digits, 7 to "07" and 12 to "12". The month and day pickers use this form as their
// keys, so it is also the text decide receives.
std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The server's today in local time: year, month 1 to 12, day.
std::tm today()
{
    const std::int32_t now = ServerTime::getInstance()->getNow();
    // The fields follow std::tm: years since 1900 and months from 0, so 5 March 2024 is held as
    // 124, 2 and 5. Callers add the 1900 and the 1 back. The other fields stay zero and must not
    // be read.
    std::tm fields {};
    fields.tm_year = std::atoi(DateTime::format("Y", now, DateTime::TimeDiff::Local).c_str()) - 1900;
    fields.tm_mon = std::atoi(DateTime::format("n", now, DateTime::TimeDiff::Local).c_str()) - 1;
    fields.tm_mday = std::atoi(DateTime::format("j", now, DateTime::TimeDiff::Local).c_str());
    return fields;
}

// With a null scene the current screen stays.
void replace(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

// ---- TutorialSettingLayer ----

MyScene* TutorialSettingLayer::hold(TutorialSettingLayer* layer)
{
    // The scene takes over the layer's name, which initSetting has set by then. With a null layer
    // the scene is still returned, without name or child.
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    if (layer) {
        scene->setName(layer->getName());
        scene->addChild(layer);
    }
    return scene;
}

bool TutorialSettingLayer::initSetting(
    const char* name, engine::Sprite* picture, const char* layout, const char* title, const char* yes, const char* no)
{
    if (!Layer::init())
        return false;
    setName(name);
    // The settings model belongs to the running tutorial, so without a tutorial model the screen
    // cannot be built. This is checked before anything is drawn, because the derived init methods
    // use getModel() unchecked.
    const TutorialModel* model = TutorialController::getInstance()->getModel();
    m_model = model ? model->getTutorialSettingModel() : nullptr;
    if (!m_model)
        return false;
    const engine::Size size = getContentSize();
    engine::Sprite* background = picture ? picture : Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    m_layout = engine::layout::createNode(layout);
    if (!m_layout)
        return false;
    // A null label turns into an empty text with no callback; screens that pass null for both
    // bring their own button inside the layout. The callbacks call the virtual onYes and onNo, so
    // the derived screen decides what a tap does.
    PopupBase* popup = PopupBase::createWithNode(m_layout, title, yes ? yes : "",
        yes ? PopupBase::Callback([this](engine::Ref*) { onYes(); }) : nullptr, no ? no : "",
        no ? PopupBase::Callback([this](engine::Ref*) { onNo(); }) : nullptr, "", nullptr);
    if (!popup)
        return false;
    // The popup is centred on the visible part of the screen, whose origin need not be 0, while
    // the background is centred on the layer's own size.
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    popup->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(popup);
    return true;
}

// Sets both marks from the one flag, so they stay opposite: with the flag false, mark 166 is
// hidden and 167 is shown.
void TutorialSettingLayer::reloadBirthViewUnder(engine::Node* root)
{
    const bool shown = m_model->getBirthViewFlg();
    if (engine::Node* mark = engine::layout::getChildByTagPath(root, { kPublicBox, kPublicInner, kPublicMark }))
        mark->setVisible(shown);
    if (engine::Node* mark = engine::layout::getChildByTagPath(root, { kPrivateBox, kPrivateInner, kPrivateMark }))
        mark->setVisible(!shown);
}

void TutorialSettingLayer::addViewChoice(engine::Node* root)
{
    for (const auto& [tag, flag] : { std::pair { kPublicBox, true }, std::pair { kPrivateBox, false } }) {
        // Before C++20 a lambda may not capture a structured binding, hence the plain copy.
        const bool chosen = flag;
        makeButton(engine::layout::getChildByTagPath(root, { tag }), [this, chosen] {
            // The model is written first because the marks are redrawn from it. reloadBirthView is
            // virtual, since the marks lie below a different root on each screen.
            m_model->setBirthViewFlg(chosen);
            reloadBirthView();
        }, TouchSe::Select);
    }
}

// Shared by the confirmation and the second screen. It uses up once(), so neither another send nor
// the confirmation's way back can start while the request is under way.
void TutorialSettingLayer::send(bool withBirthDay, bool lobbyOnGiveUp)
{
    if (!once())
        return;
    TutorialSettingConnect* request = TutorialSettingConnect::create();
    if (!request) {
        // No request was started, so the latch is opened again and the button can be tapped once
        // more.
        m_done = false;
        return;
    }
    // Everything is set before connect(), so the callbacks are in place whatever the request
    // reports.
    request->setTutorialSettingModel(m_model.get());
    request->setBirthDaySetFlg(withBirthDay);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([] { replace(TutorialSettingPassCheckScene::scene()); });
    // The request's popup is still running while it calls this: leave once
    // this screen runs again.
    request->setOnErr([this, lobbyOnGiveUp] {
        // With a delay of 0 the change comes on a later update of this layer. The latch stays
        // closed meanwhile, so no tap can slip in between.
        scheduleOnce(
            [lobbyOnGiveUp](float) {
                engine::Director::getInstance()->replaceRootScene(
                    SceneTable::create(lobbyOnGiveUp ? SceneTable::Screen::Lobby : SceneTable::Screen::Title));
            },
            0, kTitleKey);
    });
    // As a child of this layer the request is tied to the screen whose pointer its error callback
    // holds.
    addChild(request);
    request->connect();
}

// ---- TutorialSettingBirthScene ----

MyScene* TutorialSettingBirthScene::scene(engine::Sprite* picture)
{
    return hold(create(picture));
}

TutorialSettingBirthScene* TutorialSettingBirthScene::create(engine::Sprite* picture)
{
    auto* layer = new (std::nothrow) TutorialSettingBirthScene();
    // Null when the allocation or init fails; the other create methods work the same way.
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(picture)) : nullptr;
}

bool TutorialSettingBirthScene::init(engine::Sprite* picture)
{
    // No popup buttons here; the layout has its own next button, wired below.
    if (!initSetting(kName, picture, kLayout, "生年月日登録", nullptr, nullptr))
        return false;
    engine::Node* layout = getLayout();
    engine::Node* panel = engine::layout::getChildByTagPath(layout, { kPanel });
    makeButton(engine::layout::getChildByTagPath(panel, { kYearBox }), [this] { openYear(); }, TouchSe::Select);
    makeButton(engine::layout::getChildByTagPath(panel, { kMonthBox }), [this] { openMonth(); }, TouchSe::Select);
    makeButton(engine::layout::getChildByTagPath(panel, { kDayBox }), [this] { openDay(); }, TouchSe::Select);
    showDate();
    addViewChoice(panel);
    if (engine::Node* next = engine::layout::findNodeByTag(layout, kNextButton)) {
        setText(next, { kNextCaption }, "次へ");
        // Nothing is sent yet. The date and the flag are already in the model, where the
        // confirmation finds them. The pickers and the view choice do not use once(), so they can
        // be tapped repeatedly.
        makeButton(next, [this] {
            if (once())
                replace(TutorialSettingBirthCheckScene::scene());
        }, TouchSe::Yes);
    }
    if (engine::Node* limits = engine::layout::findNodeByTag(layout, kLimitBox)) {
        // The amounts come from the game's definitions and are printed without grouping: a limit
        // of 5000 reads "月￥5000まで".
        const Define define = DefineUtil::getDefine();
        setText(limits, { kLimitText1 }, "16歳未満  : 月￥" + std::to_string(define.DEF_SETTLEMENT_LIMIT1) + "まで");
        setText(limits, { kLimitText2 }, "16～19歳  : 月￥" + std::to_string(define.DEF_SETTLEMENT_LIMIT2) + "まで");
    }
    // Replaces whatever mark visibility the layout was saved with by the model's flag.
    reloadBirthView();
    return true;
}

// Appends the unit to the model's text, "1990" giving "1990年"; an empty part shows the unit alone.
// Called after each stored pick, so the boxes follow the model.
void TutorialSettingBirthScene::showDate()
{
    engine::Node* panel = engine::layout::getChildByTagPath(getLayout(), { kPanel });
    setText(panel, { kYearBox, kYearText }, getModel()->getBirthYear() + kUnits[kYear]);
    setText(panel, { kMonthBox, kMonthText }, getModel()->getBirthMonth() + kUnits[kMonth]);
    setText(panel, { kDayBox, kDayText }, getModel()->getBirthDay() + kUnits[kDay]);
}

void TutorialSettingBirthScene::reloadBirthView()
{
    reloadBirthViewUnder(engine::layout::getChildByTagPath(getLayout(), { kPanel }));
}

void TutorialSettingBirthScene::touchBirthViewFlg(bool flag)
{
    getModel()->setBirthViewFlg(flag);
    reloadBirthView();
}

void TutorialSettingBirthScene::openYear()
{
    openPicker(kYear);
}

void TutorialSettingBirthScene::openMonth()
{
    openPicker(kMonth);
}

void TutorialSettingBirthScene::openDay()
{
    openPicker(kDay);
}

// Builds a single column for the part. list maps each text to its number, and vecKey holds the
// same texts in order, so both have to be filled together.
void TutorialSettingBirthScene::openPicker(int part)
{
    DrumRollData column;
    column.drumId = part;
    if (part == kYear) {
        for (const int year : TutorialSettingModel::yearChoices(today().tm_year + 1900)) {
            column.list[std::to_string(year)] = year;
            column.vecKey.push_back(std::to_string(year));
        }
        column.nowSelect = getModel()->getBirthYear();
        column.size = engine::Size(150, 200);
    } else {
        int last = 12;
        if (part == kDay) {
            // The number of days depends on the year and month in the model, so a month with 28
            // days offers "01" to "28". atoi turns an empty text into 0; a result of 0 or less
            // falls back to 31 so that the column is never empty.
            last = DateTime::getLastDay(std::atoi(getModel()->getBirthYear().c_str()),
                std::atoi(getModel()->getBirthMonth().c_str()));
            if (last <= 0)
                last = 31;
        }
        for (int value = 1; value <= last; ++value) {
            column.list[twoDigits(value)] = value;
            column.vecKey.push_back(twoDigits(value));
        }
        column.nowSelect = part == kMonth ? getModel()->getBirthMonth() : getModel()->getBirthDay();
        column.size = engine::Size(130, 200);
    }
    DrumRollMenu* menu = DrumRollMenu::create(engine::Director::getInstance()->getVisibleSize(), column, 24);
    if (!menu)
        return;
    menu->setPosition(0, 0);
    // The text is read before the picker is removed, since the picker may be gone afterwards. The
    // part is also the column's drum id, which is how getSelectStr finds the column.
    menu->setOnFinished([this, part](DrumRollMenu* picker) {
        const std::string text = picker->getSelectStr(part);
        picker->removeFromParentAndCleanup(true);
        decide(part, text);
    });
    menu->setOnCancel([](DrumRollMenu* picker) { picker->removeFromParentAndCleanup(true); });
    // Drawn above the background and the popup, which were added without a z order.
    addChild(menu, 10);
}

void TutorialSettingBirthScene::decide(int part, const std::string& text)
{
    // An empty text means nothing was picked; the stored date stays.
    if (text.empty())
        return;
    if (part == kYear)
        getModel()->setBirthYear(text);
    else if (part == kMonth)
        getModel()->setBirthMonth(text);
    else
        getModel()->setBirthDay(text);
    // A new year or month can leave the stored day too high, such as 31 after a change to
    // February. A picked day needs no clamping, as its column was already cut to the month.
    // showDate comes after this so that it shows the clamped day.
    if (part != kDay)
        getModel()->clampDay();
    showDate();
}

// ---- TutorialSettingBirthCheckScene ----

MyScene* TutorialSettingBirthCheckScene::scene(engine::Sprite* picture)
{
    return hold(create(picture));
}

TutorialSettingBirthCheckScene* TutorialSettingBirthCheckScene::create(engine::Sprite* picture)
{
    auto* layer = new (std::nothrow) TutorialSettingBirthCheckScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(picture)) : nullptr;
}

bool TutorialSettingBirthCheckScene::init(engine::Sprite* picture)
{
    if (!initSetting(kName, picture, kLayout, "生年月日登録", "はい", "いいえ"))
        return false;
    const TutorialSettingModel* model = getModel();
    engine::Node* panel = engine::layout::getChildByTagPath(getLayout(), { kPanel });
    setText(panel, { kDateLine, kDateText },
        model->getBirthYear() + "年　" + model->getBirthMonth() + "月" + model->getBirthDay() + "日");
    setText(panel, { kViewLine, kViewText }, model->getBirthViewFlg() ? "公開" : "非公開");
    // The age is reckoned from the server's date, not the device clock. The 1900 and 1 undo the
    // std::tm offsets: 124 and 2 become 2024 and 3.
    const std::tm now = today();
    const int age = model->ageOn(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    setText(panel, { kLine1, kLine1Text }, TutorialSettingModel::adultLine(age));
    setText(panel, { kLine2, kLine2Text }, TutorialSettingModel::childLine(age));
    return true;
}

void TutorialSettingBirthCheckScene::onYes()
{
    // Sends the birth date along with the flag; giving up leads to the lobby.
    send(true, true);
}

void TutorialSettingBirthCheckScene::onNo()
{
    // Opens a new entry screen, which shows the same date again because the model still holds it.
    if (once())
        replace(TutorialSettingBirthScene::scene());
}

// ---- TutorialSettingBirthSecondScene ----

MyScene* TutorialSettingBirthSecondScene::scene(engine::Sprite* picture)
{
    return hold(create(picture));
}

TutorialSettingBirthSecondScene* TutorialSettingBirthSecondScene::create(engine::Sprite* picture)
{
    auto* layer = new (std::nothrow) TutorialSettingBirthSecondScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(picture)) : nullptr;
}

bool TutorialSettingBirthSecondScene::init(engine::Sprite* picture)
{
    if (!initSetting(kName, picture, kLayout, "誕生日公開設定", nullptr, nullptr))
        return false;
    addViewChoice(getLayout());
    if (engine::Node* next = engine::layout::findNodeByTag(getLayout(), kNextButton)) {
        setText(next, { kNextCaption }, "次へ");
        // The birth date is left out here, and giving up leads to the title.
        makeButton(next, [this] { send(false, false); }, TouchSe::Yes);
    }
    // Writes the model as well as the marks, so a flag left from earlier is overwritten and
    // tapping next without choosing sends private.
    touchBirthViewFlg(false);
    return true;
}

void TutorialSettingBirthSecondScene::reloadBirthView()
{
    reloadBirthViewUnder(getLayout());
}

void TutorialSettingBirthSecondScene::touchBirthViewFlg(bool flag)
{
    getModel()->setBirthViewFlg(flag);
    reloadBirthView();
}

// ---- TutorialSettingPassCheckScene ----

MyScene* TutorialSettingPassCheckScene::scene(engine::Sprite* picture)
{
    return hold(create(picture));
}

TutorialSettingPassCheckScene* TutorialSettingPassCheckScene::create(engine::Sprite* picture)
{
    auto* layer = new (std::nothrow) TutorialSettingPassCheckScene();
    return layer ? engine::autoreleaseIfInitialised(layer, layer->init(picture)) : nullptr;
}

bool TutorialSettingPassCheckScene::init(engine::Sprite* picture)
{
    if (!initSetting(kName, picture, kLayout, "引継ぎID", nullptr, nullptr))
        return false;
    // Without a current avatar the layout's own texts stay, and the button below still works.
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (avatar) {
        setText(getLayout(), { kLine1, kLine1Text }, Str::intToCommaSeparateString(avatar->getOwnId()));
        setText(getLayout(), { kLine2, kLine2Text }, avatar->getPass());
    }
    makeButton(engine::layout::findNodeByTag(getLayout(), kPassButton), [this] {
        if (!once())
            return;
        // Both events are logged on the tap, not when the screen appears, and behind once(), so a
        // double tap counts as one. The controller then picks the following step.
        FacebookSdk::logEvent(AppsFlyer::kTutorialRegisteredTransferId);
        AppsFlyer::trackEvent(AppsFlyer::kTutorialRegisteredTransferId);
        replace(TutorialController::getInstance()->createNextScene());
    }, TouchSe::Yes);
    return true;
}
