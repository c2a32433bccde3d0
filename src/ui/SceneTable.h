#pragma once

// The screens that the ground itself must open (the first screen, the title
// after a lost connection, the server notices). The features that build them
// fill the table in at start-up (startup/); an empty entry builds nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}

class SceneTable final {
public:
    enum class Screen : std::uint8_t {
        Launch, // the first screen of the launch
        Title,
        MaintenanceTitle, // the title with its maintenance notice
        BanTitle, // the title with its ban notice
        VersionUpNotice,
        Login, // the login screen, whose sequence downloads everything again
        TransferErrorNotice,
        // The header's and the footer's destinations, and the targets of
        // the web pages' game links.
        Lobby,
        PointBuyList, // pushed over the screen
        QuestStageSelect, // the last viewed area
        EquipTop,
        TutorialEquipTop,
        Gacha,
        ShopTop, // the footer's shop: its assistant slides in and speaks
        ShopTopLinked, // the shop of a link or banner: the assistant stands silent
        GuardianTop,
        TutorialGuardianTop,
        Friend,
        Guild,
        Partner,
        EventList,
        EquipPowerup,
        EquipStampTop, // the equipment card
        SpecialEventTop,
        SpecialEventReward, // the special event top opened on its rewards
        Mission,
        // Where a guild or partner battle quest returns once the battle period has ended.
        GuildBattle,
        PartnerBattle,
        SupportMenu, // the title's support menu, pushed over it
        PresentBox, // the present box of the lobby's button
        PartnerScout, // the partner scout screen, where its partner box returns
        MyStatus, // the own status screen, pushed over the screen
        LoginBonus, // the login bonus screen, which returns to a new lobby
        TradingText, // the legal text of specified commercial transactions, pushed over the screen
        LetterTop, // the letter box the menu leaves for
        WeekRankingTop, // the weekly ranking the menu leaves for
        HaveItemList, // the owned items, pushed over the screen
        PartnerSearch, // the partner search, which the letter addressee screen opens as the root
        PartnerStance, // the unpartnered player's desired stances
        EquipFoppery, // the outfit screen
        EquipTopStanding, // the equipment hub a sub-screen returns to: its guide stands silent
        LetterHelp, // the letters' help page, pushed over the screen
        FriendSearchEmpty, // the player search with an empty id, as the root
        GuildInviteSearchEmpty, // the guild's invitation search with no conditions, as the root
        GuildNotEntry, // the hub of a player in no guild
        FriendTrade, // the friend exchange, downloading its list as it opens
        GuildTradeLimit, // the guild exchange's limited goods, downloading its list
        PartnerTradeLimit, // the partner exchange's limited goods, downloading its list
        TutorialAvatarPR, // the outfit tour's closing teaser of equipment to come
        QuestStageSelectCoopLesson, // the map after the co-op lesson's battle, which reports the lesson
        FriendTradeHelp, // the friend exchange's help page, pushed over the screen
        MyStatusIdCopy, // the notice that the own id was copied, pushed over the screen
        Count, // the number of entries, no screen
    };
    using Builder = std::function<engine::Scene*()>;

    // An empty builder clears the entry.
    static void setBuilder(Screen screen, Builder builder);
    static bool hasBuilder(Screen screen);
    // The new screen, autoreleased; null when the entry is empty.
    static engine::Scene* create(Screen screen);
    // The login screen, whose sequence downloads everything again; until a
    // feature registers it, the title (whose tap starts the login) stands in.
    static engine::Scene* createLogin();

    // What a screen's build can start ahead, as the fade to it begins (its
    // largest pictures decoding off the main thread); none by default.
    static void setAhead(Screen screen, std::function<void()> ahead);
    static void loadAhead(Screen screen);
    // Starts the screen's ahead, then fades to it (MyTransition::fadeReplace).
    static void fadeTo(Screen screen);

private:
    SceneTable() = delete;
};
