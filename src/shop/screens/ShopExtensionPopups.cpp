/*
 * Builds the confirmation, result and limit popups for three kinds of slot extension, plus two
 * refusal popups with fixed texts. The kind selects a row of texts and, through values(), the
 * current count, price and step, so one class per popup role serves all three kinds. Each scene()
 * creates its popup, runs init and passes the outcome on with the scene name. In init the frame
 * comes before the contents, except in the guardian refusal, whose frame is made around its
 * finished lines. The result popup works the old count out backwards, so it has to be built after
 * the stored count has changed.
 */
#include "shop/screens/ShopExtensionPopups.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "equip/data/UserEquipmentRepository.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <vector>

namespace {

// The first three fields are scene names and are not drawn. The confirmation uses question and
// checkCaption, the result message and endCaption, the limit popup limitCaption. The captions are
// separate fields because their brackets and spacing differ between popups, even within one kind.
struct KindTexts {
    const char* check;
    const char* end;
    const char* limit;
    const char* question;
    const char* checkCaption;
    const char* message;
    const char* endCaption;
    const char* limitCaption;
};

const KindTexts& texts(ShopExtensionKind kind)
{
    // The enum value is the index, so the rows must stay in the enum's order: Equipment is row 0,
    // Guardian row 1, Repository row 2. A new kind needs its row at the matching place, and a case
    // in values().
    static const KindTexts kTexts[] {
        { "ShopEquipmentExtensionCheck", "ShopEquipmentExtensionEndPopup", "ShopEquipmentExtensionLimitPopup",
            "ルモストーンを消費して\n装備の所持枠を拡張しますか？", "【装備の所持枠】", "装備の所持枠を拡張しました",
            "[装備の所持枠]", "【装備の所持枠】" },
        { "ShopGuardianExtensionCheck", "ShopGuardianExtensionEndPopup", "ShopGuardianExtensionLimitPopup",
            "ルモストーンを消費して\nペルモ枠を拡張しますか？", "【ペルモ枠】", "ペルモ枠を拡張しました", "[ペルモ枠]",
            "【ペルモ枠】" },
        { "ShopEquipmentRepositoryExtensionCheck", "ShopEquipmentRepositoryExtensionEndPopup",
            "ShopEquipmentRepositoryLimitPopup", "ルモストーンを消費して\n倉庫枠を拡張しますか？", "【倉庫枠】",
            "倉庫枠を拡張しました", "【倉庫枠】", "【倉庫枠】 " },
    };
    return kTexts[static_cast<std::size_t>(kind)];
}

engine::Label* text(const std::string& line, float size, const engine::Color3B& colour = NamedColor::WHITE)
{
    return ShopPopupParts::label(line, size, colour);
}

} // namespace

ShopExtensionValues ShopExtensionPopups::values(ShopExtensionKind kind)
{
    const Define d = DefineUtil::getDefine();
    ShopExtensionValues out;
    // The RefPtr keeps the avatar alive until the function returns. If none could be created, the
    // two avatar kinds report a current count of 0 but still carry their price and step.
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    switch (kind) {
    case ShopExtensionKind::Equipment:
        out = { avatar ? avatar->getEquipmentMax() : 0, d.DEF_SHOP_PRICE_EQUIPMENT_EXTENSION, d.DEF_EXTENSION_NUM_EQUIPMENT };
        break;
    case ShopExtensionKind::Guardian:
        out = { avatar ? avatar->getGuardianMax() : 0, d.DEF_SHOP_PRICE_GUARDIAN_EXTENSION, d.DEF_EXTENSION_NUM_GUARDIAN };
        break;
    // This count comes from the storage repository, not from the avatar.
    case ShopExtensionKind::Repository:
        out = { UserEquipmentRepository::getInstance()->getReleaseRepository(),
            d.DEF_SHOP_PRICE_EQUIPMENT_REPOSITORY_NUM_EXTENSION, d.DEF_EXTENSION_NUM_EQUIPMENT_REPOSITORY_NUM };
        break;
    }
    return out;
}

// The same string that ShopExtensionEndPopup::scene gives its scene, so a caller can recognise the
// result popup by name without repeating the literal.
const char* ShopExtensionPopups::endName(ShopExtensionKind kind) { return texts(kind).end; }

MyScene* ShopExtensionCheck::scene(ShopExtensionKind kind, std::uint8_t* flag)
{
    auto* popup = new ShopExtensionCheck();
    // This init takes arguments, so it is run here and only its result goes to namedSceneOver
    // together with the popup.
    return namedSceneOver(popup, popup->init(kind, flag), texts(kind).check);
}

bool ShopExtensionCheck::init(ShopExtensionKind kind, std::uint8_t* flag)
{
    engine::Node* base = nullptr;
    // The frame is set only after the base init succeeded. It hands its content node back through
    // base, which can stay null even on success.
    if (!PopupBaseScene::init(nullptr) || !setBranchFrame(false, base))
        return false;
    // Stored before the check on base, so a popup that ends up without contents still has its
    // flag.
    setFlag(flag);
    if (!base)
        return true;
    const ShopExtensionValues v = ShopExtensionPopups::values(kind);
    // The column starts with the question and the price; the caption and the counts are pushed
    // below in reading order. Only the caption gets the extra gap of 10 above it, which sets the
    // counts apart from the price.
    FlexibleLayer* column = ShopPopupParts::makeCostColumn(texts(kind).question, v.price, 10);
    const FlexibleLayerChildData stacked;
    FlexibleLayerChildData apart;
    apart.top = 10;
    column->nodePush(ShopPopupParts::label(texts(kind).checkCaption, 12, NamedColor::WHITE, ShopPopupParts::kLineHeight), apart);
    // Shows the count before and after: a current value of 50 with a step of 5 gives 50 and 55.
    engine::Node* counts = Layout::createAdjustmentView(v.current, v.current + v.step, nullptr);
    counts->setName("counts");
    column->nodePush(counts, stacked);
    ShopPopupParts::placeColumn(base, column);
    return true;
}

MyScene* ShopExtensionEndPopup::scene(ShopExtensionKind kind)
{
    auto* popup = new ShopExtensionEndPopup();
    return namedSceneOver(popup, popup->init(kind), texts(kind).end);
}

bool ShopExtensionEndPopup::init(ShopExtensionKind kind)
{
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr) || !setOpenMiniFrame(" 購入完了 ", base))
        return false;
    if (!base)
        return true;
    ShopPopupParts::addLabel(base, texts(kind).message, 18, 25)->setName("message");
    ShopPopupParts::addLabel(base, texts(kind).endCaption, 12, -10);
    // Read after the extension was applied: a stored 55 with a step of 5 shows 50 and 55. Built
    // too early, while 50 was still stored, it would show 45 and 50.
    const ShopExtensionValues v = ShopExtensionPopups::values(kind);
    ShopPopupParts::addResultPlate(base, v.current - v.step, v.current);
    return true;
}

MyScene* ShopExtensionLimitPopup::scene(ShopExtensionKind kind)
{
    auto* popup = new ShopExtensionLimitPopup();
    return namedSceneOver(popup, popup->init(kind), texts(kind).limit);
}

bool ShopExtensionLimitPopup::init(ShopExtensionKind kind)
{
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr) || !setOpenMiniFrame(" 確認 ", base))
        return false;
    // Only the current count is shown; the price and step that values() also reads play no part
    // here.
    if (base)
        ShopPopupParts::addLimitContents(base, texts(kind).limitCaption, ShopExtensionPopups::values(kind).current);
    return true;
}

MyScene* ShopGuardianExtensionWarningPopup::scene()
{
    auto* popup = new ShopGuardianExtensionWarningPopup();
    return namedSceneOver(popup, popup->init(), "ShopGuardianExtensionWarningPopup");
}

bool ShopGuardianExtensionWarningPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The lines are complete before the frame is created, because createWithNode takes them as its
    // content. So nothing is added to base afterwards, and the result of placeFrame is the result
    // of init.
    FlexibleLayer* lines = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked;
    for (const char* line : { "ペルモ機能が未解放です", "【ランクアップで解放】", "クエストで経験値を獲得できます" })
        lines->nodePush(text(line, 12), stacked);
    engine::Node* base = nullptr;
    return placeFrame(PopupBase::createWithNode(lines, " 確認 ", "閉じる", [this](engine::Ref* b) { popOnce(b); }, "",
                          nullptr, "", nullptr),
        base);
}

MyScene* ShopEquipmentRepositoryWarningPopup::scene()
{
    auto* popup = new ShopEquipmentRepositoryWarningPopup();
    return namedSceneOver(popup, popup->init(), "ShopEquipmentRepositoryWarningPopup");
}

bool ShopEquipmentRepositoryWarningPopup::init()
{
    engine::Node* base = nullptr;
    // Unlike the guardian refusal, this frame is made empty and the lines are placed on its base
    // afterwards, so a missing base leaves the popup open without text.
    if (!PopupBaseScene::init(nullptr)
        || !placeFrame(PopupBase::createTitlePopupOpen(" 確認 ", "閉じる", [this](engine::Ref* b) { popOnce(b); }), base))
        return false;
    if (!base)
        return true;
    FlexibleLayer* lines = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked;
    lines->nodePush(text("倉庫がありません", 18), stacked);
    lines->nodePush(text("下記の条件で獲得できます", 18), stacked);
    // Two pairs of a heading and its explanation, for the two ways to get a storage; the order of
    // the list is the order on screen.
    for (const char* line : { "【ランクアップで解放】", "クエストで経験値を獲得できます", "【倉庫の拡張】", "ショップから購入できます" })
        lines->nodePush(text(line, 16), stacked);
    ShopPopupParts::placeColumn(base, lines);
    return true;
}
