/*
 * Posts one mission's kind and id and handles both endings of the request. The setters must run
 * before it is connected, since makePostData reads the members. Success updates the tables and the
 * completion flag; the period-end code leads to a popup that offers a fresh mission screen.
 */
#include "reward/requests/MissionClearConnect.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/TapjoyLib.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Ref.h"

#include <string>

MissionClearConnect* MissionClearConnect::create()
{
    auto* request = new MissionClearConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool MissionClearConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap MissionClearConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["mission_kind"] = std::to_string(m_missionKind);
    params["mission_id"] = std::to_string(m_missionId);
    return params;
}

void MissionClearConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    m_compFlg = ServerResponse::getBool(answer, "complete_flg", false);
    // Both conditions count: a daily receipt that completes no set is not reported, nor is a
    // completed set of another kind.
    if (m_compFlg && m_missionKind == DefineUtil::getDefine().DEF_MISSION_KIND_DAILY)
        TapjoyLib::dailyMissionCompleteCustomEvent();
}

void MissionClearConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t periodEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END;
    // A period-end constant of 0 turns the special case off, so an error code of 0 can't match it
    // by accident.
    if (periodEnd == 0 || code != periodEnd) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // The base handler is not called on this path, so the waiting layer has to be removed here.
    removeWaitLayer();
    // The fresh mission screen takes the popup's place; the scenes under it stay.
    PopupBase* popup = PopupBase::createTitlePopupOpenMini("再更新", "更新", [](engine::Ref*) {
        if (engine::Scene* missions = SceneTable::create(SceneTable::Screen::Mission))
            engine::Director::getInstance()->replaceScene(missions);
    });
    if (!popup)
        return;
    // A popup without a base node is still shown, only without the message.
    if (engine::Node* base = popup->getBase()) {
        engine::Label* label = engine::Label::createWithTTF("期間が終了しています", "FOT-RodinPro-B.otf", 15);
        label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        base->addChild(label);
    }
    if (MyScene* scene = PopupBaseScene::scene(popup, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}
