/*
 * Requests one of three texts and collects its numbered lines. The three getters differ only in
 * the path they post; the answer comes back through callbackGetContractData, which ends in
 * onErrorUpdate or onFinishedUpdate unless a special code was handled elsewhere.
 */
#include "shop/requests/ContractDataConnect.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "login/data/LoginRequest.h"

#include <charconv>

void ContractDataConnect::getRuleData()
{
    post(kRulePath);
}

void ContractDataConnect::getPrivacyPolicyData()
{
    post(kPrivacyPolicyPath);
}

void ContractDataConnect::getTradingData()
{
    post(kTradingPath);
}

void ContractDataConnect::post(const char* path)
{
    // The callback is bound to m_self, which the destructor sets to null, rather than to a bare
    // this pointer that could outlive the screen.
    if (!LoginRequest::post(path, ServerRequest::getRequestFlg(0),
            LoginRequest::bind(m_self, &ContractDataConnect::callbackGetContractData)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

std::int32_t ContractDataConnect::lineNumber(const std::string& key)
{
    std::int32_t number = 0;
    const char* end = key.data() + key.size();
    const auto [last, error] = std::from_chars(key.data(), end, number);
    // The whole key must be used up: "10" gives 10, while "3a", an empty key and "99999999999"
    // give 0.
    return error == std::errc() && last == end ? number : 0;
}

void ContractDataConnect::callbackGetContractData(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // A value that is no text becomes an empty paragraph and keeps its line. Keys that read as 0
    // share one line, where the last stays.
    for (const auto& [key, value] : ServerResponse::getMap(answer, "contract_data"))
        m_contractData[lineNumber(key)] = value.isString() ? value.getString() : std::string();
    onFinishedUpdate();
}

std::string ContractDataConnect::getContractText() const
{
    std::string text;
    for (const auto& [number, line] : m_contractData)
        text += line + "\n";
    return text;
}
