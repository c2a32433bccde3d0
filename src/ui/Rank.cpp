/*
 * Maps a place number to a medal picture path, a sprite or a small grey label. The path and the
 * sprite share one range test, so they agree on which places have a medal, and both labels get
 * their font, size and colour from one helper.
 */
#include "ui/Rank.h"

#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <array>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr std::array<const char*, 10> kPlaces { "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh",
    "Eighth", "Ninth", "Tenth" };

// Place 0 has to fail here, because getRankSpritePath indexes with place - 1, which would wrap to
// the largest unsigned value. Place 10 passes and reads index 9, the last name.
bool hasMedal(std::uint32_t place) { return place >= 1 && place <= kPlaces.size(); }

engine::Label* greyLabel(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 12);
    label->setTextColor(NamedColor::DEEPGRAY_4B);
    return label;
}

} // namespace

std::string Rank::getRankSpritePath(std::uint32_t place)
{
    return std::string("Parts/General/Rank") + (hasMedal(place) ? kPlaces[place - 1] : "Outside") + ".png";
}

engine::Label* Rank::createRankImageRankOverLabel(std::uint32_t place)
{
    engine::Label* label = greyLabel(std::to_string(place) + "位");
    label->setAnchorPoint({ 1, 0.5f });
    return label;
}

engine::Label* Rank::createRankOutSideLabel()
{
    engine::Label* label = greyLabel("ランク外");
    label->setAnchorPoint({ 0.5f, 0.5f });
    return label;
}

engine::Sprite* RankingView::getRankingImage(std::uint32_t place)
{
    // Outside the medals this picks Dot.png itself, so the "Outside" path is not reached from
    // here.
    return engine::Sprite::create(hasMedal(place) ? Rank::getRankSpritePath(place) : std::string("Dot.png"));
}
