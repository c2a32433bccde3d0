/*
 * Holds the event and motion names as string constants shared by the battle's objects, its views
 * and its controller. An emitter passes a name with a map of values, and a listener registers a
 * callback under the same name. The constants are inline, so every source file that includes them
 * shares one definition.
 */
#pragma once

// The names of the events that the battle's objects emit to the views (one
// table for every battle class, so that an emitter and its listener never
// spell a name apart).

namespace GuardianBattleEvent {

// The figure's motions the battle names.
inline constexpr const char* kComboLabelAttackChain = "combo_label_attack_chain";
inline constexpr const char* kComboLabelAttack = "combo_label_attack";
inline constexpr const char* kComboLabelDown = "combo_label_down";
inline constexpr const char* kComboLabelWin = "combo_label_win";
inline constexpr const char* kComboLabelAttack2 = "combo_label_attack2";
inline constexpr const char* kComboLabelTmpTest = "combo_label_tmp_test";

inline constexpr const char* kSetMoveFlg = "setMoveFlg";
inline constexpr const char* kSetPos = "setPos";
inline constexpr const char* kSetMotion = "setMotion";
inline constexpr const char* kSetSp = "setSp";
// The tutorial guardian sends "hp", "add" and "unique" with this one: the new HP, the change asked
// for and the caller's number.
inline constexpr const char* kSetHp = "setHp";
// Carries the number to show, which can differ from the HP change: a tutorial guardian felled by
// effect kind 3 shows -9999.
inline constexpr const char* kSetDamageHp = "setDamageHp";
inline constexpr const char* kSetDamageSp = "setDamageSp";
inline constexpr const char* kSetDead = "setDead";
inline constexpr const char* kInitSkill = "initSkill";
inline constexpr const char* kSetDirection = "setDirection";
inline constexpr const char* kSetEffect = "setEffect";
inline constexpr const char* kSetAtkSupport = "setAtkSupport";
inline constexpr const char* kSetDefSupport = "setDefSupport";
inline constexpr const char* kBuffAdd = "buffAdd";
inline constexpr const char* kBuffDel = "buffDel";
// Differs from kFeaver further down only in the case of its first letter, so the two are separate
// events and the spelling must be kept exactly.
inline constexpr const char* kFeaverChar = "feaver";
inline constexpr const char* kDebug = "debug";
inline constexpr const char* kHitSkillAtk = "hitSkillAtk";
inline constexpr const char* kCoolTimeReset = "coolTimeReset";
inline constexpr const char* kSetSkill = "setSkill";
inline constexpr const char* kInvovationSkill = "invovationSkill";
inline constexpr const char* kSetManualSkill = "setManualSkill";
inline constexpr const char* kActionInitPosEnd = "actionInitPosEnd";
inline constexpr const char* kEndBattle = "endBattle";
inline constexpr const char* kTagFlgSet = "TagFlgSet";
inline constexpr const char* kRunTagSkill = "RunTagSkill";
inline constexpr const char* kTagFlgReset = "TagFlgReset";
inline constexpr const char* kTagEnabledReset = "TagEnabledReset";
// Sent when a cheer opens, with its direction in degrees, 0 to 359, as "dig".
inline constexpr const char* kSetStamp = "setStamp";
inline constexpr const char* kSetStampTime = "setStampTime";
// Repeated every 0.05 seconds while a cheer runs, with the elapsed milliseconds as "timeRecode";
// it stops on a client once an answer is accepted there.
inline constexpr const char* kProcessTime = "processTime";
inline constexpr const char* kInputSuccess = "inputSuccess";
inline constexpr const char* kResult = "result";
// The map is empty when nobody won; otherwise it holds "result" 1, "groupId" and "fastEntryId".
inline constexpr const char* kEndCheerTime = "endCheerTime";
inline constexpr const char* kTagPtSet = "TagPtSet";
inline constexpr const char* kTagHpSet = "TagHpSet";
inline constexpr const char* kPlayerFlgSet = "playerFlgSet";
inline constexpr const char* kHelpPtSet = "HelpPtSet";
inline constexpr const char* kProcNowSet = "ProcNowSet";
// Its "countTime" value is what the manual guardians look up in their schedule.
inline constexpr const char* kCountTimeSet = "CountTimeSet";
inline constexpr const char* kFeaver = "Feaver";
inline constexpr const char* kPlayerToCpu = "playerToCpu";
inline constexpr const char* kSetLocal = "setLocal";
inline constexpr const char* kSetResult = "setResult";

// What the battle view reports to the controller.
inline constexpr const char* kTagSkillViewHit = "tagSkillViewHit";
inline constexpr const char* kEndViewSet = "endViewSet";
inline constexpr const char* kInputAtkSupport = "inputAtkSupport";
inline constexpr const char* kInputDefSupport = "inputDefSupport";
inline constexpr const char* kInputTagSkill = "inputTagSkill";
inline constexpr const char* kInputEndBattle = "inputEndBattle";
inline constexpr const char* kInputStop = "inputStop";
inline constexpr const char* kInputStamp = "inputStamp";

} // namespace GuardianBattleEvent
