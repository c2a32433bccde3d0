/*
 * Builds the popup in a fixed order: the backdrop is held first, then the frame and the strip for
 * the date, then the labels, and only after init has succeeded does scene() fill in the text of
 * the mode. The release date is worked out once, while the labels are made, from the user's stored
 * age and birthday and today's date in Japan. A frame that cannot be made ends the whole build
 * with null, while a missing strip only moves the date onto the frame.
 */
#include "letter/screens/LetterLimitationPopup.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

constexpr float kWidth = 300;
constexpr float kHeight = 280;

// Accepts a text only when all of it is one decimal number. from_chars stops at the first
// character that doesn't fit, so the end check turns down "12a", while "08" passes as 8.
std::optional<int> readNumber(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

MyScene* LetterLimitationPopup::scene(engine::Scene* backdrop, std::uint8_t mode)
{
    auto* popup = new LetterLimitationPopup();
    if (!engine::autoreleaseIfInitialised(popup, popup->init(backdrop)))
        return nullptr;
    // setMode writes into the label that init creates, so it can't run earlier.
    popup->setMode(mode);
    MyScene* scene = sceneOver(popup, nullptr, kSceneTag);
    if (scene)
        scene->setName("LetterLimitationPopup");
    return scene;
}

std::string LetterLimitationPopup::calcReleaseDate(const UserData& user)
{
    const Str::StringList parts = Str::split(user.getBirthDay(), "-");
    if (parts.size() != 3)
        return std::string();
    const std::optional<int> month = readNumber(parts[1]);
    const std::optional<int> day = readNumber(parts[2]);
    if (!month || !day)
        return std::string();
    const auto now = static_cast<std::int32_t>(DeviceClock::get().seconds());
    // Whole years from the present age to the limit. With a limit of 16 and an age of 14 this is
    // 2, so on 10 May 2024 the year starts out as 2026.
    const auto years = static_cast<std::uint16_t>(DefineUtil::getDefine().DEF_USER_AGE_LIMIT_CHAT - user.getAge());
    int year = readNumber(DateTime::format("Y", now, DateTime::TimeDiff::Japan)).value_or(0) + years;
    // Month and day are packed into one number so that dates compare in calendar order: 10 May is
    // 510. A birthday on 20 August, 820, is still ahead and gives 2025; one on 1 March, 301, or
    // today itself keeps 2026.
    const int today = readNumber(DateTime::format("m", now, DateTime::TimeDiff::Japan)).value_or(0) * 100
        + readNumber(DateTime::format("d", now, DateTime::TimeDiff::Japan)).value_or(0);
    // Not yet this year's birthday: the age of the limit comes a year earlier.
    if (*month * 100 + *day > today)
        --year;
    char text[64];
    std::snprintf(text, sizeof text, "%d年%02d月%02d日 00:00〜", year, *month, *day);
    return text;
}

std::string LetterLimitationPopup::getModeText(std::uint8_t mode)
{
    switch (mode) {
    case LetterTop:
        return "手紙作成時のメッセージ・定型文の編集は\n下記の日付を越えた後に使用できます";
    case Editor:
    case FixedPhrase:
        return "メッセージ・定型文の編集は下記の日付を\n越えた後に使用できます";
    default:
        return std::string();
    }
}

bool LetterLimitationPopup::init(engine::Scene* backdrop)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    holdBackdrop(backdrop);
    if (!initBase())
        return false;
    initLabels();
    return true;
}

bool LetterLimitationPopup::initBase()
{
    m_frame = PopupBase::createPopupSizeSpecification(
        engine::Size(kWidth, kHeight), "確認", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); }, "",
        nullptr, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    const engine::Size size = m_frame->getContentSize();
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(size.width - 30, 24));
    if (base) {
        base->setPosition(size.width / 2, size.height / 2);
        m_frame->addChild(base);
    }
    // May be null; initLabels then puts the date straight on the frame.
    m_dateBase = base;
    return true;
}

void LetterLimitationPopup::initLabels()
{
    const engine::Size size = m_frame->getContentSize();
    // Left blank here, as the mode isn't known until setMode. Centred because the explanations run
    // over two lines.
    m_modeLabel = Layout::createDefaultLabel("", kTextSize);
    m_modeLabel->setAlignment(engine::TextHAlignment::Center);
    m_modeLabel->setPosition(size.width * 0.5f, size.height * 0.675f);
    m_frame->addChild(m_modeLabel);

    m_dateLabel = Layout::createDefaultLabel(calcReleaseDate(*UserData::getInstance()), kTextSize);
    m_dateLabel->setColor(engine::Color3B::YELLOW);
    if (m_dateBase) {
        m_dateLabel->setPosition(m_dateBase->getContentSize().width / 2, m_dateBase->getContentSize().height / 2);
        m_dateBase->addChild(m_dateLabel);
    } else {
        m_dateLabel->setPosition(size.width / 2, size.height / 2);
        m_frame->addChild(m_dateLabel);
    }

    engine::Label* only = Layout::createDefaultLabel(kFixedPhraseOnly, kTextSize);
    only->setPosition(size.width * 0.5f, size.height * 0.375f);
    m_frame->addChild(only);
}

void LetterLimitationPopup::setMode(std::uint8_t mode)
{
    m_modeLabel->setString(getModeText(mode));
}
