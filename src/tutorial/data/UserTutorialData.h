#pragma once

// The avatar's tutorial progress: the last finished step of the beginning
// tutorial (begin flag), the bit set of finished feature tours (each data)
// and the shortcut flag. The progress lives in "TDaEx.plist", a copy of the
// server's "user_avatar_tutorial" map as last received; objects of this
// class are short-lived readers of it. The client never sets progress
// itself: it reports an id and stores the map the server answers.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>

class UserTutorialData : public engine::Node {
public:
    static constexpr const char* kFileName = "TDaEx.plist";
    // The answer member every progress answer carries.
    static constexpr const char* kAnswerKey = "user_avatar_tutorial";

    // The feature tours getTutorialKind offers; the numbers are the lobby's.
    static constexpr unsigned kKindNone = 0;
    static constexpr unsigned kKindFoppery = 3;
    static constexpr unsigned kKindGuardianBattle = 7;
    static constexpr unsigned kKindGuild = 9;
    static constexpr unsigned kKindPartner = 10;

    // What getTutorialKind reads from the features that own it, installed
    // at start-up by those features: the rank unlock states of outfits,
    // guilds, partners and guardians, and the ids of the own guild and the
    // partner. A reader left empty answers 0 (closed, none).
    struct TourSources {
        std::function<bool()> fopperyOpen;
        std::function<bool()> guildOpen;
        std::function<bool()> partnerOpen;
        std::function<bool()> guardianOpen;
        std::function<std::int64_t()> guildId;
        std::function<std::int64_t()> partnerId;
    };
    static void setTourSources(TourSources sources);

    static UserTutorialData* create(const VariantMap& map);
    // create over readData().
    static UserTutorialData* createWithFile();

    // The stored map; empty when none is stored.
    static VariantMap readData();
    // Stores a copy of the map, replacing the stored one whole.
    static bool writeData(const VariantMap& map);
    // writeData of the answer's kAnswerKey map. An answer without that map
    // (or with something else under the key) keeps the stored progress:
    // storing an empty map would set every step and tour back to undone.
    // True when the map was stored.
    static bool writeAnswer(const VariantMap& answer);

    // Whether the tour of the mask (a DEF_TUTORIAL_EACH_* constant) is done.
    bool getEachFlg(std::int64_t id) const;
    // getEachFlg on the stored progress; false when it cannot be read.
    static bool getEachFlgFromFile(std::int64_t id);
    // The tour the lobby should offer next, by the stored progress: none
    // before the beginning tutorial's end, then the first of outfits, guild
    // (not yet in one), partner (none yet) and guardian battle whose feature
    // is open and whose tours are undone.
    static unsigned getTutorialKind();

    virtual std::int64_t getEachData() const { return m_eachData; }
    virtual void setEachData(std::int64_t eachData) { m_eachData = eachData; }
    virtual std::int32_t getBeginFlg() const { return m_beginFlg; }
    virtual void setBeginFlg(std::int32_t beginFlg) { m_beginFlg = beginFlg; }
    virtual bool getBeginShortcut() const { return m_beginShortcut; }
    virtual void setBeginShortcut(bool beginShortcut) { m_beginShortcut = beginShortcut; }

protected:
    UserTutorialData() = default;
    bool init(const VariantMap& map);
    using engine::Node::init;
    const char* getDumpKind() const override { return "UserTutorialData"; }

private:
    std::int64_t m_eachData { 0 };
    std::int32_t m_beginFlg { 0 };
    bool m_beginShortcut { false };
};
