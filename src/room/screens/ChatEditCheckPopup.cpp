/*
 * Works out the date on which a player reaches the chat age limit and shows it in a popup over a
 * still picture of the running screen. init takes the limit, age, birthday and server time and
 * hands them to getFreeTextDate, which does the calculation without touching the display. That
 * function splits the birthday text, counts the target year from the current year and the missing
 * years of age, and corrects it when this year's birthday is still to come.
 */
#include "room/screens/ChatEditCheckPopup.h"

#include "core/DateTime.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Label* centredText(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 12);
    label->setAlignment(engine::TextHAlignment::Center);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

// Succeeds only if the whole text is one number: empty text, trailing characters and a value too
// large for an int all fail. Leading zeros are accepted, so "05" gives 5.
bool readNumber(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads one date field in Japan time through its formatted text; a field that is not a number
// gives 0.
int fieldOf(std::int32_t t, const char* letter)
{
    int value = 0;
    readNumber(DateTime::format(letter, t, DateTime::TimeDiff::Japan), value);
    return value;
}

} // namespace

ChatEditCheckPopup* ChatEditCheckPopup::create()
{
    auto* popup = new ChatEditCheckPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

MyScene* ChatEditCheckPopup::scene()
{
    // The picture of the running screen is taken before the popup is created, so the popup is not
    // part of it.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(), snapshot, kSceneTag);
}

std::string ChatEditCheckPopup::getFreeTextDate(
    std::uint8_t limit, std::uint16_t age, const std::string& birthday, std::int32_t now)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = birthday.find('-'); at != std::string::npos; at = birthday.find('-', from)) {
        parts.push_back(birthday.substr(from, at - from));
        from = at + 1;
    }
    // The loop stores only parts that end at a dash, so the last part is added here. "2009-5-20"
    // gives three parts, while a text without dashes gives one and is rejected below.
    parts.push_back(birthday.substr(from));
    int month = 0;
    int day = 0;
    int year = 0;
    if (parts.size() != 3 || !readNumber(parts[0], year) || !readNumber(parts[1], month) || !readNumber(parts[2], day))
        return "";
    // Example with limit 16 and age 14 on 10 March 2024: the sum is 2026. For a birthday on 20 May
    // 2009 this year's is still ahead, so the year drops to 2025; for 1 February 2010 it has
    // passed and 2026 stands. The birth year itself is only checked to be a number.
    int target = fieldOf(now, "Y") + static_cast<std::uint8_t>(limit - age);
    // Month and day together: a birthday earlier in the current month has
    // passed, so the limit is reached in the year counted above.
    const int nowMonth = fieldOf(now, "n");
    const int nowDay = fieldOf(now, "j");
    const bool passed = month < nowMonth || (month == nowMonth && day <= nowDay);
    if (!passed && target != 0)
        --target;
    // Even three ints of 11 characters each fit here together with the UTF-8 text around them.
    char text[64];
    std::snprintf(text, sizeof text, "%d年%02d月%02d日 00:00〜", target, month, day);
    return text;
}

bool ChatEditCheckPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification({ 300, 260 }, "確認", "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // A frame without a base of its own takes the contents directly.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    engine::Label* note = centredText("自由文入力は下記の日付を\n越えた後に使用できます");
    const float noteHeight = note->getContentSize().height;
    note->setPosition(size.width / 2, size.height - noteHeight / 2 - 6 - 70);
    base->addChild(note);
    engine::Node* plate = Layout::makeDarkBrownBase({ size.width - 30, 24 });
    const float plateHeight = plate->getContentSize().height;
    // Placed from the note's lower edge with a gap of 20, so the plate moves down if the note gets
    // taller.
    plate->setPosition(size.width / 2, note->getPositionY() - noteHeight / 2 - plateHeight / 2 - 20);
    base->addChild(plate);
    UserData* user = UserData::getInstance();
    // An unreadable birthday gives an empty text; the popup still opens, with nothing on the
    // plate.
    engine::Label* date = centredText(getFreeTextDate(DefineUtil::getDefine().DEF_USER_AGE_LIMIT_CHAT, user->getAge(),
        user->getBirthDay(), ServerTime::getInstance()->getNow()));
    date->setTextColor(NamedColor::YELLOW_4B);
    date->setPosition(plate->getContentSize().width / 2, plateHeight / 2);
    date->setName("date");
    plate->addChild(date);
    return true;
}
