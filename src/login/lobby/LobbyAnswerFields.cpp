/*
 * Routes five keys of a server answer to the classes that keep their data. install registers one
 * small writer for each key; when an answer holds that key, the writer passes the value on and
 * keeps nothing itself.
 */
#include "login/lobby/LobbyAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "login/lobby/IncentiveData.h"
#include "login/lobby/InfoBannerData.h"
#include "login/lobby/InfoData.h"
#include "room/screens/RoomBgBase.h"
#include "ui/LoadingAnimationModel.h"

void LobbyAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    // The writers capture nothing and look up their singleton at each call.
    AnswerFieldRegistry::setWriter(kIncentive,
        [](const VariantMap& incentives, const Context&) { IncentiveData::getInstance()->setAllData(incentives); });
    AnswerFieldRegistry::setWriter(
        kInfo, [](const VariantMap& news, const Context&) { InfoData::getInstance()->setList(news); });
    AnswerFieldRegistry::setWriter(
        kInfoBanner, [](const VariantMap& banners, const Context&) { InfoBannerData::writeInfoBannerData(banners); });
    // Kept as sent: the lobby's field reads its seasons from it.
    AnswerFieldRegistry::setWriter(
        kLobbyBg, [](const VariantMap& background, const Context&) { RoomBgLobby::writeData(background); });
    // Anything but a list clears them.
    AnswerFieldRegistry::setValueWriter(kLoadingAnimations, [](const Variant& configs, const Context&) {
        // A value writer gets the Variant as sent, so its type is tested before getVector.
        LoadingAnimationModel::saveConfigs(configs.isVector() ? configs.getVector() : VariantVector());
    });
}
