#pragma once

// The account's options as a mix-in of the options screen
// ("user/user_option_setting.php"): the game and news push flags, the
// clothes view and the game push hours, each sent as a decimal text. The
// answered "user_setting" becomes the saved settings. A request that cannot
// be sent, or a success that lacks the settings map, reports -1; a refused
// one its code; the common reaction to special codes reports nothing.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;
class UserSettingModel;

class UserSettingConnect {
public:
    static constexpr const char* kPath = "user/user_option_setting.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { DataAnswerFields::kSetting };

    UserSettingConnect() = default;
    UserSettingConnect(const UserSettingConnect&) = delete;
    UserSettingConnect& operator=(const UserSettingConnect&) = delete;
    virtual ~UserSettingConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void userSettingChangeConnect(const UserSettingModel& model);
    void callbackUserSettingChangeConnect(Connect* client);

private:
    std::shared_ptr<UserSettingConnect*> m_self { std::make_shared<UserSettingConnect*>(this) };
};
