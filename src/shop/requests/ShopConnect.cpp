#include "shop/requests/ShopConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"
#include "equip/data/UserEquipmentRepository.h"

namespace {

template <typename Request>
Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

} // namespace

ShopListConnect* ShopListConnect::create() { return made(new ShopListConnect()); }

bool ShopListConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopListConnect::onConnectSuccess(VariantMap& answer)
{
    ShopItem::getInstance()->setAllData(ServerResponse::getMap(answer, "shop_list"));
    PaymentCampaign::getInstance()->setAllData(ServerResponse::getMap(answer, "payment_campaign_data"));
    FirstLimitedBuyModel::writeData(ServerResponse::getMap(answer, "user_first_limited_buy_data"));
}

bool ShopChargeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_requestKey = ServerRequest::newRequestKey();
    return true;
}

VariantMap ShopChargeConnect::makePostData()
{
    VariantMap post = ConnectBase::makePostData();
    post[kRequestKey] = m_requestKey;
    return post;
}

void ShopChargeConnect::writeAvatarData(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        { AnswerFieldRegistry::kAvatarData }, answer, { UserData::getInstance()->getAvatarId() });
}

void ShopChargeConnect::writeRepository(const VariantMap& answer)
{
    if (const VariantMap* repository = ServerResponse::findMap(answer, UserEquipmentRepository::kAnswerKey))
        UserEquipmentRepository::getInstance()->setData(*repository);
}

ShopBuyItemConnect* ShopBuyItemConnect::create() { return made(new ShopBuyItemConnect()); }

bool ShopBuyItemConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap ShopBuyItemConnect::makePostData()
{
    VariantMap post = ShopChargeConnect::makePostData();
    post["item_id"] = std::to_string(m_itemId);
    return post;
}

void ShopBuyItemConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write({ AnswerFieldRegistry::kUserItem, AnswerFieldRegistry::kAvatarData }, answer,
        { UserData::getInstance()->getAvatarId() });
    const std::string name = ServerResponse::getString(answer, "item_name", "");
    if (!name.empty())
        TapjoyLib::shopItemBuyCustomEvent(static_cast<std::int32_t>(m_itemId), name);
}

ShopExtensionEquipmentConnect* ShopExtensionEquipmentConnect::create()
{
    return made(new ShopExtensionEquipmentConnect());
}

bool ShopExtensionEquipmentConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopExtensionEquipmentConnect::onConnectSuccess(VariantMap& answer) { writeAvatarData(answer); }

ShopExtensionGuardianConnect* ShopExtensionGuardianConnect::create() { return made(new ShopExtensionGuardianConnect()); }

bool ShopExtensionGuardianConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopExtensionGuardianConnect::onConnectSuccess(VariantMap& answer) { writeAvatarData(answer); }

ShopExtensionEquipmentRepositoryConnect* ShopExtensionEquipmentRepositoryConnect::create()
{
    return made(new ShopExtensionEquipmentRepositoryConnect());
}

bool ShopExtensionEquipmentRepositoryConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

void ShopExtensionEquipmentRepositoryConnect::onConnectSuccess(VariantMap& answer)
{
    writeRepository(answer);
    writeAvatarData(answer);
}

ShopExtensionEquipmentRepositorySizeConnect* ShopExtensionEquipmentRepositorySizeConnect::create()
{
    return made(new ShopExtensionEquipmentRepositorySizeConnect());
}

bool ShopExtensionEquipmentRepositorySizeConnect::init()
{
    if (!ShopChargeConnect::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap ShopExtensionEquipmentRepositorySizeConnect::makePostData()
{
    VariantMap post = ShopChargeConnect::makePostData();
    post["slot_id"] = std::to_string(m_slotId);
    return post;
}

void ShopExtensionEquipmentRepositorySizeConnect::onConnectSuccess(VariantMap& answer)
{
    writeRepository(answer);
    writeAvatarData(answer);
}
