#include "login/requests/LoginUsual.h"

#include "core/Connect.h"
#include "core/Push.h"
#include "core/ServerRequest.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "guardian/data/UserGuardianManager.h"
#include "login/requests/LoginUsualWriters.h"
#include "login/data/LoginRequest.h"
#include "room/data/ChatStampManager.h"

#include <string>

namespace {

struct StepRow {
    const char* label;
    const char* path;
};

// Indexed by section.
constexpr StepRow kSteps[] = {
    { "", "" },
    { "ユーザーデータ読み込み", "login/download_user.php" },
    { "デバイストークン読み込み", "push/set_device_token.php" },
    { "所持装備読み込み", "login/download_equip.php" },
    { "クエストデータ読み込み", "login/download_quest.php" },
    { "イベントクエスト読み込み", "login/download_event_quest.php" },
    { "チャットデータ読み込み", "login/download_chat.php" },
    { "フレンドデータ読み込み", "login/download_friend.php" },
    { "ギルドデータ読み込み", "login/download_guild.php" },
    { "ペルモ読み込み", "login/download_guardian.php" },
    { "パートナー読み込み", "login/download_partner.php" },
    { "ミッション読み込み", "login/download_mission.php" },
    { "ロビーデータ読み込み", "login/download_lobby.php" },
    { "アイテム読み込み", "login/download_item.php" },
    { "ショップ読み込み", "login/download_shop.php" },
    { "ガチャデータ一部読み込み", "login/download_gacha.php" },
    { "チュートリアルデータ読み込み", "login/download_tutorial.php" },
    { "汎用ボイス読み込み", "resource/get_download_list.php" },
    { "その他データ読み込み", "login/download_other.php" },
    { "データ読み込み終了", "" },
};
static_assert(std::size(kSteps) == LoginUsual::Finish + 1);

// A local table is trusted when the server has versioned it and asked for
// no reset; without a version row the device holds none of its rows.
bool isTrusted(const char* table)
{
    Database* database = Database::getInstance();
    if (!database)
        return false;
    const Database::UpdateCheckStruct row = database->getUpdateCheck(table);
    return !row.table_name.empty() && !row.reset_flg;
}

std::string countRows(const char* table)
{
    Database* database = Database::getInstance();
    if (!database)
        return "0";
    const Database::Rows rows = database->selectQuery(std::string("select count(*) as n from ") + table);
    if (rows.empty())
        return "0";
    const auto found = rows.front().find("n");
    return found != rows.front().end() ? std::to_string(found->second.getInt()) : "0";
}

} // namespace

const char* LoginUsual::getSectionLabel(LoginUsualSection section)
{
    return section >= Start && section <= Finish ? kSteps[section].label : "";
}

const char* LoginUsual::getSectionPath(LoginUsualSection section)
{
    return section >= Start && section <= Finish ? kSteps[section].path : "";
}

void LoginUsual::startLoginUsual()
{
    m_avatarId = UserData::getInstance()->getAvatarId();
    m_section = Start;
    nextSection(false);
}

void LoginUsual::retryLoginUsual(LoginUsualSection section)
{
    m_section = section;
    nextSection(true);
}

void LoginUsual::nextSection(const bool& retry)
{
    if (!retry)
        m_section = m_section >= Start && m_section < Finish ? static_cast<LoginUsualSection>(m_section + 1) : Finish;
    if (m_section == Finish) {
        onUpdateLoginUsualPercentage(1.0f, getSectionLabel(Finish));
        onFinishedLoginUsual();
        return;
    }
    runSection();
    onUpdateLoginUsualPercentage(static_cast<float>(m_section) / static_cast<float>(Finish), getSectionLabel(m_section));
}

void LoginUsual::runSection()
{
    if (m_section == Start || (m_section == DeviceToken && Push::readDeviceToken().empty())) {
        nextSection(false);
        return;
    }
    if (!LoginRequest::post(getSectionPath(m_section), makeParams(),
            LoginRequest::bind(m_self, &LoginUsual::callbackSection))) {
        fail(LoginRequest::kCodeNotSent);
    }
}

VariantMap LoginUsual::makeParams() const
{
    if (m_section == UserData)
        return ServerRequest::getRequestFlgAppliUpdate();
    VariantMap params = ServerRequest::getRequestFlgUsual();
    switch (m_section) {
    case DeviceToken:
        params["device_token"] = Push::readDeviceToken();
        break;
    case UserEquip:
        if (isTrusted(EquipmentData::kUserEquipTable)) {
            params["user_equip_skip"] = 1;
            params["user_equip_count"] = countRows(EquipmentData::kUserEquipTable);
        }
        break;
    case Guardian:
        if (isTrusted(UserGuardianManager::kTableName)) {
            params["skip"] = 1;
            params["data_count"] = countRows(UserGuardianManager::kTableName);
        }
        break;
    case Chat:
        // The stamps' last update dates: the server sends only what changed since.
        for (auto& [key, value] : ChatStampManager::getInstance()->getManageData())
            params[key] = std::move(value);
        break;
    case EtcVoice: {
        ResourceManager* catalogue = ResourceManager::getInstance();
        catalogue->threadJoin();
        params["collation_key"] = catalogue->getDownloadCollasionAllKey();
        params["item"] = std::to_string(DefineUtil::getDefine().DEF_DOWNLOAD_ITEM_OTHER_SOUND);
        break;
    }
    default:
        break;
    }
    return params;
}

void LoginUsual::callbackSection(Connect* client)
{
    const LoginUsualSection section = m_section;
    const std::uint32_t avatarId = m_avatarId;
    // Reading the answer stores what the common reaction takes of every
    // answer; a success then goes to the step's writers.
    auto save = [client, section, avatarId](std::int16_t& code) {
        VariantMap answer;
        const LoginRequest::Outcome outcome = LoginRequest::read(client, answer, code);
        if (outcome != LoginRequest::Outcome::Success)
            return outcome;
        LoginUsualWriters::write(section, answer, avatarId);
        if (section == UserEquip)
            if (Database* database = Database::getInstance())
                database->resetUpdateCheckResetFlg(EquipmentData::kUserEquipTable);
        return outcome;
    };
    Database* database = Database::getInstance();
    if (!database) {
        std::int16_t code = 0;
        const LoginRequest::Outcome outcome = save(code);
        savedSection(outcome, code, true);
        return;
    }
    // The step's rows go in one transaction whose commit and syncs are the
    // writer thread's; what follows the step waits until it is committed.
    auto read = std::make_shared<std::pair<LoginRequest::Outcome, std::int16_t>>(LoginRequest::Outcome::Handled, 0);
    database->writeBatch([&save, read] { read->first = save(read->second); },
        [self = m_self, read](bool saved) {
            if (*self)
                (*self)->savedSection(read->first, read->second, saved);
        });
}

void LoginUsual::savedSection(LoginRequest::Outcome outcome, std::int16_t code, bool saved)
{
    if (outcome == LoginRequest::Outcome::Refused)
        fail(m_section < Quest ? code : LoginRequest::kCodeNotSent);
    else if (outcome == LoginRequest::Outcome::Success)
        saved ? nextSection(false) : fail(kCodeNotSaved);
}

void LoginUsual::fail(std::int16_t code)
{
    onErrorLoginUsual(code, m_section);
}
