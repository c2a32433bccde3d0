#pragma once

// The download of one of the three legal texts the server keeps (terms of
// use, privacy policy, the notice on commercial transactions), as a mix-in
// of the screen that shows it. The answer's "contract_data" maps decimal
// line numbers to paragraphs; they are kept by number, so "10" follows "2".
// A request that cannot be sent reports -1, a refused one its code; the
// common reaction to special codes (timeout, maintenance, ...) reports
// nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Connect;

namespace engine::ui {
class ScrollView;
}

class ContractDataConnect {
public:
    static constexpr const char* kRulePath = "contract/download_rule_text.php";
    static constexpr const char* kPrivacyPolicyPath = "contract/download_privacy_policy_text.php";
    static constexpr const char* kTradingPath = "contract/download_trading_text.php";

    ContractDataConnect() = default;
    ContractDataConnect(const ContractDataConnect&) = delete;
    ContractDataConnect& operator=(const ContractDataConnect&) = delete;
    virtual ~ContractDataConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void getRuleData();
    void getPrivacyPolicyData();
    void getTradingData();
    void callbackGetContractData(Connect* client);

    const std::map<std::int32_t, std::string>& getContractData() const { return m_contractData; }
    // Every line in number order, each followed by a line break.
    std::string getContractText() const;
    // A key that is not a whole decimal number of 32 bits counts as 0.
    static std::int32_t lineNumber(const std::string& key);

protected:
    std::map<std::int32_t, std::string> m_contractData;
    engine::ui::ScrollView* m_scrollView { nullptr };

private:
    void post(const char* path);

    std::shared_ptr<ContractDataConnect*> m_self { std::make_shared<ContractDataConnect*>(this) };
};
