/*
 * Lets the player rename one warehouse slot or leave for its two item lists. Typing updates
 * m_name; the return key checks it, opens the question with a pointer to m_confirm, and a timer
 * then sends the request if the answer is 1. Once the server call finishes, m_name becomes the new
 * m_storedName. The two list buttons go through openers shared by all popups, which must be
 * installed with setOpeners before the buttons lead anywhere.
 */
#include "equip/screens/EquipRepositoryEditTop.h"

#include "equip/data/UserEquipmentRepository.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/screens/EquipNameEditBox.h"
#include "equip/screens/EquipScreenParts.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

#include <new>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

EquipRepositoryEditTop::Openers& openers()
{
    // Created on the first call, so setOpeners can run before any popup exists. Until then both
    // functions are empty.
    static EquipRepositoryEditTop::Openers installed;
    return installed;
}

void push(MyScene* scene)
{
    EquipScreenParts::push(scene);
}

void toLobby()
{
    EquipScreenParts::toLobby();
}

engine::Label* text(const std::string& value, float size, const engine::Color3B& colour = NamedColor::WHITE)
{
    return EquipScreenParts::label(value, size, colour);
}

void leaveFor(const std::function<engine::Scene*(std::uint8_t)>& open, std::uint8_t slot)
{
    // Calling an empty std::function throws, so it is tested first. The root scene is replaced
    // only when there is a scene to show.
    engine::Scene* next = open ? open(slot) : nullptr;
    if (next)
        engine::Director::getInstance()->replaceRootScene(next);
}

} // namespace

void EquipRepositoryEditTop::setOpeners(Openers given)
{
    openers() = std::move(given);
}

MyScene* EquipRepositoryEditTop::scene(std::uint8_t slot)
{
    auto* popup = new (std::nothrow) EquipRepositoryEditTop();
    return popup ? namedSceneOver(popup, popup->init(slot), "EquipRepositoryEditTop") : nullptr;
}

bool EquipRepositoryEditTop::init(std::uint8_t slot)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Only a listed slot opens the popup; any other builds nothing.
    const UserEquipmentRepository::Slots slots = UserEquipmentRepository::getInstance()->getUserEquipmentRepositoryData();
    const auto found = slots.find(slot);
    if (found == slots.end())
        return false;
    m_slot = slot;
    // Two copies are kept: m_name follows the box, while m_storedName holds the last accepted name
    // and is what a refused entry falls back to.
    m_storedName = found->second.name;
    m_name = m_storedName;
    engine::Node* base = nullptr;
    if (!setCentredFrame(PopupBase::createPopupSizeSpecification(engine::Size(300, 250), " 倉庫編集 ", "閉じる",
                             [this](engine::Ref* sender) { popOnce(sender); }, "", nullptr, "", nullptr),
            base))
        return false;
    // Here the popup opens without its name box, which is one reason the later code tests m_box
    // before using it.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* hint = text("1〜10文字で入力してください", 10, NamedColor::YELLOW);
    hint->setPosition(size.width / 2, size.height / 2 + 20);
    base->addChild(hint);
    const engine::Size boxSize(size.width * 0.8f, 30);
    // The box takes up to 15, more than the 10 of the hint; the length that counts is checked in
    // editBoxReturn.
    m_box = EquipNameEditBox::create(boxSize, static_cast<int>(kBoxMaxLength), m_name, this);
    if (m_box) {
        m_box->setName("name_box");
        m_box->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 55));
        base->addChild(m_box);
    }
    EquipScreenParts::addPopupButtons(base, true, 4,
        { { "引き出す", "recieve", -70, [this] { callbackRecieve(); } },
            { "預ける", "deposit", 70, [this] { callbackDeposit(); } } });
    return true;
}

void EquipRepositoryEditTop::editBoxTextChanged(engine::ui::EditBox*, const std::string& value)
{
    // Each change is stored unchecked, so m_name may be empty or too long until the return key is
    // pressed.
    m_name = value;
}

void EquipRepositoryEditTop::editBoxReturn(engine::ui::EditBox*)
{
    if (!UserEquipmentRepository::isNameLengthValid(m_name)) {
        push(EquipSaveNoticePopup::scene("倉庫名は１〜10文字で\n入力してください", "EquipRepositoryNameChangeErrorPopup"));
        // The refused text is dropped from the field and the box together, so the two keep showing
        // the same name.
        m_name = m_storedName;
        if (m_box)
            m_box->setText(m_name);
        return;
    }
    // Cleared before its address is handed out, so an answer from an earlier question cannot send
    // this name.
    m_confirm = 0;
    push(EquipRepositoryNameChangeCheckPopup::scene(&m_confirm, m_name));
    scheduleOnce([this](float) { nameChangeConnectStart(); }, 0.1f, "name_change_connect_start");
}

void EquipRepositoryEditTop::nameChangeConnectStart()
{
    // Still 0 after "いいえ": nothing is sent, and the typed name stays in the box without becoming
    // the stored one.
    if (m_confirm == 0)
        return;
    // The answer is used up here, so one "はい" sends one request.
    m_confirm = 0;
    EquipRepositoryNameChangeConnect* request = EquipRepositoryNameChangeConnect::create();
    if (!request)
        return;
    // The request becomes a child of the popup before it connects, which ties it to the popup that
    // its finish callback captures.
    addChild(request, 10);
    request->setSlotId(m_slot);
    request->setRepositoryName(m_name);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { nameChangeConnectEnd(); });
    // A failed request goes to the lobby instead of returning to the popup, so m_storedName is not
    // updated on that path.
    request->setOnErr(toLobby);
    request->connect();
}

void EquipRepositoryEditTop::nameChangeConnectEnd()
{
    // Taken over only after the request has finished; doing it earlier would make an unconfirmed
    // name the fallback for the next refused entry.
    m_storedName = m_name;
    push(EquipSaveNoticePopup::scene("倉庫名を変更しました", "EquipRepositoryNameChangeEndPopup"));
}

void EquipRepositoryEditTop::callbackRecieve()
{
    leaveFor(openers().recieve, m_slot);
}

void EquipRepositoryEditTop::callbackDeposit()
{
    leaveFor(openers().deposit, m_slot);
}

// ---- The rename's question ----

MyScene* EquipRepositoryNameChangeCheckPopup::scene(std::uint8_t* confirm, const std::string& name)
{
    auto* popup = new (std::nothrow) EquipRepositoryNameChangeCheckPopup();
    return popup ? pushable(popup, popup->init(confirm, name), "EquipRepositoryNameChangeCheckPopup") : nullptr;
}

bool EquipRepositoryNameChangeCheckPopup::init(std::uint8_t* confirm, const std::string& name)
{
    if (!initConfirm(confirm))
        return false;
    engine::Node* base = nullptr;
    if (!setConfirmFrame(engine::Size(300, 250), " 確認 ", base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* question = text("この倉庫名でよろしいですか？", 12);
    question->setPosition(size.width / 2, size.height / 2 - 20);
    base->addChild(question);
    engine::Scale9Sprite* mount = Layout::makeDarkBrownBase(engine::Size(size.width * 0.7f, 25));
    mount->setPosition(size.width / 2, size.height / 2 + 30);
    base->addChild(mount);
    engine::Label* shown = text(name, 12, NamedColor::YELLOW);
    shown->setName("name");
    // The label is a child of the mount, so it is placed from the mount's own corner and not from
    // the popup's.
    shown->setPosition(mount->getContentSize().width / 2, 12.5f - 6);
    mount->addChild(shown);
    return true;
}
