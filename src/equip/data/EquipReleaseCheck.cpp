/*
 * Collects the places an owned item is in use, reduces them to one case number and turns that
 * number into the popup's text. useOf is the step that reads the live stores; caseFor and lines
 * work from their arguments alone, so the result of one is handed on to the next. The state is a
 * snapshot and has to be taken again once the item has moved.
 */
#include "equip/data/EquipReleaseCheck.h"

#include "equip/data/AvatarEquip.h"
#include "equip/data/EquipmentSave.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/UserEquipStamp.h"

#include "avatar/data/AvatarAppearance.h"

EquipUseState EquipReleaseCheck::useOf(
    std::uint32_t uid, const AvatarEquipManager* worn, const AvatarAppearanceData::PartUidMap& outfit)
{
    EquipUseState use;
    // Without a manager the item counts as not worn.
    use.wornSlot = worn ? worn->getSlotId(uid) : 0;
    use.cardCell = UserEquipStamp::getInstance()->getStampInstallationSearch(uid);
    use.inOutfit = AvatarAppearance::getFopperyJudge(outfit, uid);
    use.equipSet = EquipmentSave::getEquipSaveMain(uid);
    use.outfitSet = AvatarFopperySave::getInstance()->avatarFopperySaveCheck(uid);
    return use;
}

std::int8_t EquipReleaseCheck::caseFor(const EquipUseState& use, std::uint8_t mainSlot)
{
    // Only the first use is reported: an item in slot 3 with main slot 1, also on card cell 2,
    // gives 1.
    if (use.wornSlot != 0)
        return use.wornSlot == mainSlot ? 0 : 1;
    if (use.cardCell != 0)
        return 2;
    if (use.inOutfit)
        return 3;
    if (use.equipSet != 0)
        return use.equipSet == 1 ? 5 : 4;
    if (use.outfitSet != 0)
        return use.outfitSet == 1 ? 7 : 6;
    return kNone;
}

std::array<std::string, 3> EquipReleaseCheck::lines(std::int8_t kind, const std::string& actionWord, std::uint8_t cardCell)
{
    const std::string off = actionWord + "時に外れます";
    const std::string deleted = actionWord + "時にセットが削除されます";
    const std::string question = "選択してよろしいですか？";
    // Cases 4 and 5, like 6 and 7, differ only in the third line.
    switch (kind) {
    case 0:
        return { "メインに装備しています", question, off };
    case 1:
        return { "サブに装備しています", question, off };
    case 2:
        return { "ルモスタカードの【" + std::to_string(cardCell) + "】番に設置されています", question, off };
    case 3:
        return { "おしゃれに装備しています", question, off };
    case 4:
        return { "装備マイセットに登録しています", question, off };
    case 5:
        return { "装備マイセットに登録しています", question, deleted };
    case 6:
        return { "おしゃれマイセットに登録しています", question, off };
    case 7:
        return { "おしゃれマイセットに登録しています", question, deleted };
    default:
        return {};
    }
}
