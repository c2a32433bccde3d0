#pragma once

// One master as a value map ("master/download.php"): posts the master's name
// and its pri_id (0 for the whole master) and hands the answer's "master"
// (empty when missing) to the success callback.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <functional>
#include <string>

class MasterGetConnect : public ConnectBase {
public:
    static constexpr const char* kPath = "master/download.php";

    using SuccessCallback = std::function<void(const VariantMap& master)>;

    ENGINE_CREATE_FUNC(MasterGetConnect)
    static MasterGetConnect* create(const std::string& masterName, std::uint32_t priId = 0);
    bool init() override;
    bool init(const std::string& masterName, std::uint32_t priId);

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    // Kept for the caller; the request does not read it.
    virtual bool getDBInsert() const { return m_dbInsert; }
    virtual void setDBInsert(bool insert) { m_dbInsert = insert; }
    virtual const std::string& getMasterName() const { return m_masterName; }
    virtual void setMasterName(const std::string& name) { m_masterName = name; }
    virtual std::uint32_t getPriId() const { return m_priId; }
    virtual void setPriId(std::uint32_t priId) { m_priId = priId; }
    virtual const SuccessCallback& getOnSuccessCallback() const { return m_onSuccess; }
    virtual void setOnSuccessCallback(SuccessCallback callback) { m_onSuccess = std::move(callback); }

protected:
    MasterGetConnect() = default;
    const char* getDumpKind() const override { return "MasterGetConnect"; }

private:
    std::string m_masterName;
    std::uint32_t m_priId { 0 };
    bool m_dbInsert { false };
    SuccessCallback m_onSuccess;
};
