#pragma once

// Installs the writers of the lobby's records (core/AnswerFieldRegistry): the
// battle incentives, the news and its banners, the lobby's background, and
// the loading animations the login's last download names.

#include <string_view>

class LobbyAnswerFields final {
public:
    static constexpr std::string_view kIncentive = "user_battle_incentive";
    static constexpr std::string_view kInfo = "info_data";
    static constexpr std::string_view kInfoBanner = "info_banner_data";
    static constexpr std::string_view kLobbyBg = "lobby_bg";
    static constexpr std::string_view kLoadingAnimations = "loading_animation_configs";

    static void install();

private:
    LobbyAnswerFields() = delete;
};
