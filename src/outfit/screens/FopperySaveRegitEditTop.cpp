/*
 * Runs the edit popup of one saved outfit: rename, load and overwrite. init copies the slot's
 * saved data and the caller's looks into members, and the three actions work from those copies.
 * Each action has the same two steps: a tap or return key clears m_confirm, pushes a question that
 * holds its address and schedules a one-shot; the one-shot then goes on only if m_confirm is 1.
 * Since that check runs once, it relies on this scene's timers standing still while the question
 * is on top.
 */
#include "outfit/screens/FopperySaveRegitEditTop.h"

#include "outfit/data/AvatarFopperySave.h"
#include "outfit/requests/AvatarFopperyConnects.h"
#include "outfit/screens/EquipFopperyScene.h"
#include "outfit/screens/FopperySaveListScene.h"
#include "outfit/screens/FopperySavePopups.h"

#include "equip/screens/EquipNameEditBox.h"
#include "equip/screens/EquipSavePopups.h"
#include "equip/screens/EquipScreenParts.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <new>

MyScene* FopperySaveRegitEditTop::scene(std::uint8_t slot, const AvatarAppearanceData& base,
    const AvatarAppearanceData& current, const AvatarAppearanceData::PartUidMap& worn)
{
    auto* popup = new (std::nothrow) FopperySaveRegitEditTop();
    if (!popup)
        return nullptr;
    const bool ready = popup->init(slot, base, current, worn);
    // Autorelease comes before the check of ready, so a popup whose init failed is released as
    // well.
    popup->autorelease();
    if (!ready)
        return nullptr;
    MyScene* scene = sceneOver(popup, RenderSceneBase::getNowSceneRender(), kSceneTag);
    if (scene)
        scene->setName("FopperySaveRegitEditTop");
    return scene;
}

bool FopperySaveRegitEditTop::nameFits(const std::string& name)
{
    const Define define = DefineUtil::getDefine();
    const std::size_t length = Str::getStringNum(name);
    // Both limits are inclusive: with limits of 1 and 8, names of 1 and 8 characters pass, 0 and 9
    // do not.
    return length >= define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MIN && length <= define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MAX;
}

bool FopperySaveRegitEditTop::init(std::uint8_t slot, const AvatarAppearanceData& base,
    const AvatarAppearanceData& current, const AvatarAppearanceData::PartUidMap& worn)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const auto saved = AvatarFopperySave::getInstance()->getFopperySaveData();
    const auto found = saved.find(slot);
    if (found == saved.end())
        return false;
    // found points into the local saved, so what the popup needs later is copied into members
    // before init returns.
    m_slot = slot;
    m_savedName = found->second.name;
    m_name = m_savedName;
    m_saved = found->second.appearance;
    m_base = base;
    m_current = current;
    m_worn = worn;
    engine::Node* frame = nullptr;
    if (!setCentredFrame(
            PopupBase::createTitlePopupOpenMini(" マイセット編集 ", "閉じる", [this](engine::Ref* sender) { popOnce(sender); }),
            frame))
        return false;
    // Without a frame the popup still counts as ready, but m_box stays null, which is why
    // editBoxReturn tests it.
    if (!frame)
        return true;
    const engine::Size size = frame->getContentSize();
    const Define define = DefineUtil::getDefine();
    if (engine::Label* hint = makeText(std::to_string(define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MIN) + "〜"
                + std::to_string(define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MAX) + "文字で入力してください",
            10)) {
        hint->setColor(engine::Color3B(255, 255, 0));
        hint->setPosition(size.width / 2, size.height / 2 + 20);
        frame->addChild(hint);
    }
    // The box is given five more than the longest allowed name, 13 for a limit of 8, so an
    // overlong name can reach nameFits and get the notice.
    m_box = EquipNameEditBox::create(
        engine::Size(size.width * 0.8f, 30), define.DEF_AVATAR_FOPPERY_SAVE_NAME_LENGTH_MAX + 5, m_name, this);
    if (m_box) {
        m_box->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 55));
        frame->addChild(m_box, 0, 1);
    }
    EquipScreenParts::addPopupButtons(frame, false, 0,
        { { "マイセット読込", "マイセット読込", -70, [this] { loadTap(); } },
            { "マイセット登録", "マイセット登録", 70, [this] { registTap(); } } });
    return true;
}

// Keeps m_name in step with the typing; editBoxReturn and the request read m_name, not the box.
void FopperySaveRegitEditTop::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) { m_name = text; }

void FopperySaveRegitEditTop::editBoxReturn(engine::ui::EditBox*)
{
    if (nameFits(m_name)) {
        m_confirm = 0;
        EquipScreenParts::push(EquipSaveNameChangeCheckPopup::scene(&m_confirm, m_name));
        scheduleOnce([this](float) { nameChangeConnectStart(); }, 0.1f, "name_change_connect_start");
        return;
    }
    EquipScreenParts::push(FopperySaveNotices::nameChangeError());
    // The text and the box are put back together, otherwise the next return key would judge a name
    // the player no longer sees.
    m_name = m_savedName;
    if (m_box)
        m_box->setText(m_name);
}

void FopperySaveRegitEditTop::nameChangeConnectStart()
{
    if (m_confirm != 1)
        return;
    // Cleared at once so that one yes starts one request.
    m_confirm = 0;
    AvatarFopperyNameChangeConnect* request = AvatarFopperyNameChangeConnect::create();
    if (!request)
        return;
    request->setSlotId(m_slot);
    request->setAvatarFopperyName(m_name);
    // The request handles its own failures (a refused name is the player's to mend).
    addChild(request);
    request->setEndRemoveFlg(true);
    // Captures nothing, so the notice does not depend on this popup's members.
    request->setOnFinishedUpdate([] { EquipScreenParts::push(FopperySaveNotices::nameChangeEnd()); });
    request->connect();
}

void FopperySaveRegitEditTop::loadTap()
{
    m_confirm = 0;
    EquipScreenParts::push(FopperySaveLoadPopup::scene(&m_confirm, m_base, m_worn, m_slot));
    scheduleOnce([this](float) { loadConnectStart(); }, 0, "load_slot_connect_start");
}

void FopperySaveRegitEditTop::loadConnectStart()
{
    if (m_confirm != 1)
        return;
    m_confirm = 0;
    // The merge must come before requestList, which builds the sent list from the merged map.
    // previewMap showed the same merge in the question.
    m_worn = AvatarFopperySave::loadMerge(m_worn, m_saved.part_uid_list);
    AvatarFopperyLoadConnect* request = AvatarFopperyLoadConnect::create();
    if (request) {
        request->setSlotId(m_slot);
        request->setAvatarFopperySaveUpdateList(FopperySaveListScene::requestList(m_worn, m_saved));
    }
    EquipScreenParts::send(this, request, [this] {
        EquipScreenParts::push(FopperySaveNotices::loadEnd());
        // Once the notice has closed: a new outfit screen wears the loaded outfit.
        scheduleOnce(
            [](float) {
                // If no outfit screen can be made, the running scenes are left as they are.
                if (MyScene* outfit = EquipFopperyScene::scene())
                    engine::Director::getInstance()->replaceRootScene(outfit);
            },
            0.1f, "load_slot_connect_after");
    });
}

void FopperySaveRegitEditTop::registTap()
{
    m_confirm = 0;
    // The question previews m_current over m_base, while registConnectStart sends m_worn and
    // m_current without the base.
    EquipScreenParts::push(FopperySaveRegistPopup::scene(&m_confirm, m_base, m_current, m_worn));
    scheduleOnce([this](float) { registConnectStart(); }, 0, "regist_slot_connect_start");
}

void FopperySaveRegitEditTop::registConnectStart()
{
    if (m_confirm != 1)
        return;
    m_confirm = 0;
    FopperySaveListScene::sendRegist(this, m_slot, m_worn, m_current, [this] { popOnce(nullptr); }, "connect_after_popscene");
}
