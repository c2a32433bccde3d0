/*
 * Turns the stored login bonus record into sheets and a reward list that wait in one shared
 * object. setLoginBonusAnimStockData splits the record by kind, collects the rewards and asks the
 * installed factory for a sheet per kind. The factory is kept outside the object, so it outlasts
 * delInstance, and it must be set before the data call for sheets to appear.
 */
#include "reward/data/LoginBonusAnimStock.h"

#include "core/ServerResponse.h"

#include "data/Define.h"
#include "reward/data/LoginBonus.h"

#include <memory>
#include <utility>

namespace {

std::unique_ptr<LoginBonusAnimStock>& instance()
{
    static std::unique_ptr<LoginBonusAnimStock> stock;
    return stock;
}

LoginBonusAnimStock::SheetFactory& sheetFactory()
{
    static LoginBonusAnimStock::SheetFactory factory;
    return factory;
}

void appendRewards(const VariantMap& rewards, std::vector<VariantMap>& out)
{
    for (const auto& [key, value] : rewards) {
        out.push_back(ServerResponse::getMap(value));
    }
}

} // namespace

LoginBonusAnimStock* LoginBonusAnimStock::getInstance()
{
    if (!instance()) {
        instance().reset(new LoginBonusAnimStock());
    }
    return instance().get();
}

void LoginBonusAnimStock::delInstance()
{
    instance().reset();
}

void LoginBonusAnimStock::setSheetFactory(SheetFactory factory) { sheetFactory() = std::move(factory); }

void LoginBonusAnimStock::setLoginBonusAnimStockData()
{
    const VariantMap data = LoginBonus::readLoginBonusData();
    LoginBonus::deleteLoginBonusData();
    const Define define = DefineUtil::getDefine();

    struct Kind {
        const char* key;
        std::uint8_t kind;
        const char* rewardList;
    };
    const Kind lists[] = {
        { "login_bonus_normal", define.DEF_LOGIN_BONUS_KIND_NORMAL, "bonus_content" },
        { "login_bonus_beginner", define.DEF_LOGIN_BONUS_KIND_BEGINNER, "bonus_content" },
        { "login_bonus_total", define.DEF_LOGIN_BONUS_KIND_TOTAL, "reward_list" },
    };
    for (const Kind& list : lists) {
        // The presence of the key decides, not its content: a kind with an empty map is still kept
        // and offered to the factory.
        if (data.find(list.key) == data.end()) {
            continue;
        }
        VariantMap values = ServerResponse::getMap(data, list.key);
        // The rewards must be copied out before the next line moves values away.
        appendRewards(ServerResponse::getMap(values, list.rewardList), m_rewards);
        m_valuesByKind[list.kind] = std::move(values);
    }
    if (data.find("login_bonus_period") != data.end()) {
        VariantMap values = ServerResponse::getMap(data, "login_bonus_period");
        // Here bonus_content is a single reward rather than a list of them, so it is appended
        // whole and the period cannot join the table above.
        m_rewards.push_back(ServerResponse::getMap(values, "bonus_content"));
        if (values.find("next_bonus_content") != values.end()) {
            m_rewards.push_back(ServerResponse::getMap(values, "next_bonus_content"));
        }
        m_valuesByKind[define.DEF_LOGIN_BONUS_KIND_PERIOD] = std::move(values);
    }
    for (const auto& [kind, values] : m_valuesByKind) {
        // The loop also covers kinds held from earlier calls. A null from the factory removes the
        // kind's old sheet while its values stay, so the two maps may differ in their keys.
        engine::Node* sheet = sheetFactory() ? sheetFactory()(kind, values) : nullptr;
        if (sheet)
            m_sheetsByKind[kind] = sheet;
        else
            m_sheetsByKind.erase(kind);
    }
    if (!m_valuesByKind.empty()) {
        LoginBonus::writeLoginBonusData(data);
    }
}
