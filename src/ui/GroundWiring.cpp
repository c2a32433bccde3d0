/*
 * Connects the lower layer's function slots to the stores, popups, transitions and scene table
 * that do the work. install fills one Slots value and hands it over whole, then sets the music
 * volume hook and the data answer fields. The two helpers above it translate between the lower
 * layer's enums and what the stores and the scene table offer.
 */
#include "ui/GroundWiring.h"

#include "core/GroundServices.h"
#include "core/SoundManager.h"
#include "data/DataAnswerFields.h"
#include "data/DefineCode.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "data/ValueMapStore.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/PopupTimeout.h"
#include "ui/SceneTable.h"
#include "ui/WaitConnect.h"
#include "ui/WaitConnectClear.h"

#include "engine/Director.h"

namespace {

// Maps by name, so the two enums need not share values or order. With no default label, a compiler
// can warn when a screen is added without a case.
SceneTable::Screen tableScreen(GroundServices::Screen screen)
{
    switch (screen) {
    case GroundServices::Screen::Title:
        return SceneTable::Screen::Title;
    case GroundServices::Screen::MaintenanceTitle:
        return SceneTable::Screen::MaintenanceTitle;
    case GroundServices::Screen::VersionUpNotice:
        return SceneTable::Screen::VersionUpNotice;
    case GroundServices::Screen::BanTitle:
        return SceneTable::Screen::BanTitle;
    case GroundServices::Screen::TransferErrorNotice:
        return SceneTable::Screen::TransferErrorNotice;
    }
    // Reached only by a value outside the listed screens, which falls back to the title.
    return SceneTable::Screen::Title;
}

// The default while no model is held (after the settings finished).
int volumeSetting(GroundServices::Volume kind)
{
    const UserSettingModel* model = UserSetting::getInstance()->getSetting();
    if (!model)
        return UserSettingModel::kDefaultVolume;
    switch (kind) {
    case GroundServices::Volume::Bgm:
        return model->getBgmVolume();
    case GroundServices::Volume::Se:
        return model->getSeVolume();
    case GroundServices::Volume::Voice:
        return model->getVoiceVolume();
    }
    return UserSettingModel::kDefaultVolume;
}

} // namespace

void GroundWiring::install()
{
    GroundServices::Slots slots;
    // The store is looked up when the slot is called, not at install, so the answer is the
    // account's state at that moment.
    slots.account = [] {
        UserData* user = UserData::getInstance();
        return GroundServices::AccountIdentity { user->getOwnId(), user->getAvatarId(), user->getUserAgent() };
    };
    slots.createUserAgent = [] { return UserData::getInstance()->getUserAgentCreate(); };
    slots.zipDirExceptions = [] { return ResourceManager::getZipDirExceptionPath(); };
    slots.returnCodes = [] {
        const DefineCode codes = DefineCodeUtil::getDefine();
        // Filled by position: success, maintenance, version up, ban, user agent error. The order
        // must match the fields of ReturnCodes, as swapped codes would still compile.
        return GroundServices::ReturnCodes { codes.DEF_RETURN_CODE_SUCCESS, codes.DEF_RETURN_CODE_MAINTENANCE,
            codes.DEF_RETURN_CODE_VERSION_UP, codes.DEF_RETURN_CODE_BAN_USER, codes.DEF_RETURN_CODE_ERROR_USER_AGENT };
    };
    slots.volume = volumeSetting;
    slots.gamePushOn = [] {
        const UserSettingModel* setting = UserSetting::getInstance()->getSetting();
        // Without a held model the answer is false, unlike the volumes, which fall back to a
        // default.
        return setting && setting->getGamePushFlg() != 0;
    };
    slots.writeValueMap = &ValueMapStore::writeValueMap;
    slots.readValueMap = &ValueMapStore::readValueMap;
    slots.valueMapExists = &ValueMapStore::fileExists;
    slots.dropValueMap = &ValueMapStore::dropFile;
    // The return type is spelled out because the two branches return different pointer types.
    slots.createWaitLayer = [](bool clear) -> engine::Node* {
        if (clear)
            return WaitConnectClear::create();
        return WaitConnect::create();
    };
    slots.pushErrorPopup = [](std::int16_t code, std::function<void()> retry, std::function<void()> cancel) {
        // When no popup is made, nothing is pushed and the current scene stays.
        if (MyScene* popup = PopupError::scene(code, std::move(retry), std::move(cancel)))
            engine::Director::getInstance()->pushScene(popup);
    };
    slots.pushReconnectQuestion = [](std::function<void()> onYes, std::function<void()> onNo) {
        return PopupTimeout::pushQuestion(std::move(onYes), std::move(onNo));
    };
    slots.createScreen = [](GroundServices::Screen screen) { return SceneTable::create(tableScreen(screen)); };
    slots.openAndCloseReplace = [](const GroundServices::SceneBuilder& build) {
        MyTransition::openAndCloseReplace(build, false);
    };
    slots.closeReplace = [](const GroundServices::SceneBuilder& build) { MyTransition::closeReplace(build); };
    // slots is moved from here, so a new slot must be filled above this line.
    GroundServices::install(std::move(slots));

    // The music follows the volume the player saved.
    UserSetting::setOnApplyBgmVolume([] { SoundManager::getInstance()->setVolumeBgm(); });
    DataAnswerFields::install();
}
