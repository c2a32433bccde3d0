/*
 * Gives each battle event one text key, spelled exactly like its constant, and lists the constants
 * again in kAll. An event is identified by its text and not by its address: a name received from
 * another client lies in another buffer, so it has to be compared by content. kAll points at the
 * same arrays, so a changed literal carries over, but a new constant has to be added there by hand
 * and the size raised. Too many entries do not compile, while too few leave null pointers at the
 * end. The 175 are 14 section names, 15 for the flow, 41 for subjects, 48 for avatars, 19 for
 * enemies and 38 channel messages.
 */
#pragma once

// The names of the battle's events on the battle bus, one table for every
// unit of the battle. The channel sends the names of its events to the
// other clients as they are, so a name never changes once it is in use.
//
// Threads: constants only.

#include <array>

namespace BattleEventName {

// Sections, emitted by the section controller.
inline constexpr char SceneConnect[] = "SceneConnect";
// This text begins with the whole of SceneQuestStart, the next name. Match complete texts: a
// prefix test for SceneQuestStart would accept this one too.
inline constexpr char SceneQuestStartWait[] = "SceneQuestStartWait";
inline constexpr char SceneQuestStart[] = "SceneQuestStart";
// The wave, rare and boss forms of Ready are three keys of their own, with no common Ready key
// beside them. Code that treats them alike has to name all three.
inline constexpr char SceneWaveReady[] = "SceneWaveReady";
inline constexpr char SceneRareReady[] = "SceneRareReady";
inline constexpr char SceneBossReady[] = "SceneBossReady";
inline constexpr char SceneBattleStart[] = "SceneBattleStart";
// SceneBattle is also the beginning of SceneBattleStart, so the two differ only when the full text
// is compared.
inline constexpr char SceneBattle[] = "SceneBattle";
inline constexpr char SceneWaveEnd[] = "SceneWaveEnd";
inline constexpr char SceneGameOver[] = "SceneGameOver";
inline constexpr char SceneClear[] = "SceneClear";
// Not the same key as Retire in the next group. This one belongs to the section names, and the
// prefix is the only thing that tells the two apart.
inline constexpr char SceneRetire[] = "SceneRetire";
inline constexpr char SceneRestart[] = "SceneRestart";
// Last of the section names, at index 13 of kAll. A section name added after it moves every later
// entry of the array up by one, which matters to code that keeps an index instead of a text.
inline constexpr char SceneDrawEnemy[] = "SceneDrawEnemy";

// Screen and flow.
inline constexpr char ScrollStart[] = "ScrollStart";
inline constexpr char ScrollEnd[] = "ScrollEnd";
inline constexpr char GetRoomMember[] = "GetRoomMember";
// The flow names carry no common prefix, unlike the other groups, so their group cannot be told
// from the text. Retire is also the tail of SceneRetire, which makes a suffix test as unreliable
// as a prefix test.
inline constexpr char Retire[] = "Retire";
inline constexpr char DeadNum[] = "DeadNum";
// The channel's counterpart is ConnectBattleSpeedChange. The two texts differ, so a handler for
// one is not a handler for the other.
inline constexpr char SpeedChange[] = "SpeedChange";
// Three keys end in SyncParam: this bare one, SubjectSyncParam and ConnectSyncParam. Take care to
// pick the right constant, since a mix-up still compiles: each of them is a plain character array.
inline constexpr char SyncParam[] = "SyncParam";
inline constexpr char PlayerUpdate[] = "PlayerUpdate";
inline constexpr char UpdateView[] = "UpdateView";
// The pause pair here is ActivePause and ActivePauseEnd, while the channel's pair is
// ConnectBattlePause and ConnectBattleResume. The endings differ, so one pair cannot be derived
// from the other by swapping the prefix.
inline constexpr char ActivePause[] = "ActivePause";
inline constexpr char ActivePauseEnd[] = "ActivePauseEnd";
inline constexpr char ToSinglePlay[] = "ToSinglePlay";
inline constexpr char StagingDirectionQuestStartEnd[] = "StagingDirectionQuestStartEnd";
inline constexpr char StagingDirectionWaveEnd[] = "StagingDirectionWaveEnd";
inline constexpr char StagingEventPoint[] = "StagingEventPoint";

// Avatars and enemies alike.
inline constexpr char SubjectStatusHp[] = "SubjectStatusHp";
// A key apart from SubjectStatusHp, which it extends by Sync. Code interested in both has to name
// both.
inline constexpr char SubjectStatusHpSync[] = "SubjectStatusHpSync";
inline constexpr char SubjectTarget[] = "SubjectTarget";
inline constexpr char SubjectAppear[] = "SubjectAppear";
inline constexpr char SubjectAppearEnd[] = "SubjectAppearEnd";
// Names ending in All stand beside a form without it, here SubjectAppearEnd. The shorter text is a
// prefix of the longer one, so the pair has to be told apart by the full text.
inline constexpr char SubjectAppearEndAll[] = "SubjectAppearEndAll";
inline constexpr char SubjectDisappear[] = "SubjectDisappear";
inline constexpr char SubjectDisappearAll[] = "SubjectDisappearAll";
// Ally and Enemy are part of the name here, so the side is known from the key alone. SubjectTarget
// above carries no side in its text.
inline constexpr char SubjectUpdateTargetAlly[] = "SubjectUpdateTargetAlly";
inline constexpr char SubjectUpdateTargetEnemy[] = "SubjectUpdateTargetEnemy";
inline constexpr char SubjectStateNone[] = "SubjectStateNone";
// BattleEquipmentManager.h uses a type that is also called SubjectAction. Keep this constant
// qualified as BattleEventName::SubjectAction: pulling the whole namespace in with a using
// directive would make the bare name ambiguous wherever both are visible.
inline constexpr char SubjectAction[] = "SubjectAction";
inline constexpr char SubjectActionStart[] = "SubjectActionStart";
// First and second skill have separate keys for the skill and for its start. The later names
// SubjectSkillEffect, SubjectSkillDamage and SubjectSkillEnd are shared, so from those texts alone
// a listener cannot tell which of the two skills is meant.
inline constexpr char SubjectFirstSkill[] = "SubjectFirstSkill";
inline constexpr char SubjectFirstSkillStart[] = "SubjectFirstSkillStart";
inline constexpr char SubjectSecondSkill[] = "SubjectSecondSkill";
inline constexpr char SubjectSecondSkillStart[] = "SubjectSecondSkillStart";
inline constexpr char SubjectActionEffect[] = "SubjectActionEffect";
inline constexpr char SubjectActionDamage[] = "SubjectActionDamage";
inline constexpr char SubjectActionEnd[] = "SubjectActionEnd";
inline constexpr char SubjectSkillEffect[] = "SubjectSkillEffect";
// Only the skill has an All form of its effect name; the usual action has SubjectActionEffect
// alone. Appending All to an action name gives a text that is not in the table.
inline constexpr char SubjectSkillEffectAll[] = "SubjectSkillEffectAll";
inline constexpr char SubjectSkillDamage[] = "SubjectSkillDamage";
inline constexpr char SubjectSkillEnd[] = "SubjectSkillEnd";
// Plain, half and slip damage are three keys, as are the two heals below for HP and SP. A listener
// that has to see every loss of this kind needs SubjectReceiveDamage, SubjectReceiveHalfDamage and
// SubjectReceiveSlipDamage.
inline constexpr char SubjectReceiveDamage[] = "SubjectReceiveDamage";
inline constexpr char SubjectReceiveHalfDamage[] = "SubjectReceiveHalfDamage";
inline constexpr char SubjectReceiveHeal[] = "SubjectReceiveHeal";
inline constexpr char SubjectReceiveSpHeal[] = "SubjectReceiveSpHeal";
inline constexpr char SubjectReceiveSlipDamage[] = "SubjectReceiveSlipDamage";
// The effects received from an action, a skill and an ability are split by source. The first two
// mirror SubjectActionEffect and SubjectSkillEffect with Receive put in the middle, so the words
// are close enough to confuse.
inline constexpr char SubjectReceiveActionEffect[] = "SubjectReceiveActionEffect";
inline constexpr char SubjectReceiveSkillEffect[] = "SubjectReceiveSkillEffect";
inline constexpr char SubjectReceiveAbilityEffect[] = "SubjectReceiveAbilityEffect";
inline constexpr char SubjectUpdateAilment[] = "SubjectUpdateAilment";
inline constexpr char SubjectDown[] = "SubjectDown";
inline constexpr char SubjectDownEnd[] = "SubjectDownEnd";
inline constexpr char SubjectDownEndAll[] = "SubjectDownEndAll";
inline constexpr char SubjectRevival[] = "SubjectRevival";
inline constexpr char SubjectKill[] = "SubjectKill";
// All stands before Kill here, whereas SubjectDownEndAll and the other group names put it last. A
// name built by adding All to SubjectKill would match nothing in the table.
inline constexpr char SubjectAllKill[] = "SubjectAllKill";
inline constexpr char SubjectSyncParam[] = "SubjectSyncParam";
// Last of the names for avatars and enemies alike, at index 69 of kAll. The channel splits its
// periodic messages into All, Avatar and Enemy, while this key makes no such difference.
inline constexpr char SubjectSyncPeriodic[] = "SubjectSyncPeriodic";

// Avatars.
inline constexpr char AvatarStatusSp[] = "AvatarStatusSp";
inline constexpr char AvatarStatusEnergy[] = "AvatarStatusEnergy";
inline constexpr char AvatarStatusGuard[] = "AvatarStatusGuard";
inline constexpr char AvatarStatusTimeLimit[] = "AvatarStatusTimeLimit";
inline constexpr char AvatarEffectBonusEnd[] = "AvatarEffectBonusEnd";
inline constexpr char AvatarEffectBonusEndAll[] = "AvatarEffectBonusEndAll";
inline constexpr char AvatarVanguardCharge[] = "AvatarVanguardCharge";
inline constexpr char AvatarReceiveStampBonus[] = "AvatarReceiveStampBonus";
// The avatar's burst names come in Receive, Response, Success and Run forms, not all of them for
// each step: the target has only a Receive form, the warning has Receive and Response, and the
// defense has all four.
inline constexpr char AvatarReceiveBurstTarget[] = "AvatarReceiveBurstTarget";
inline constexpr char AvatarReceiveBurstWarning[] = "AvatarReceiveBurstWarning";
inline constexpr char AvatarResponseBurstWarning[] = "AvatarResponseBurstWarning";
// Spelled Defense with an s in the avatar names, but ConnectBurstDefence with a c among the
// channel's messages. The literals are compared letter by letter, so a text typed by hand with the
// other spelling matches nothing; use the constants.
inline constexpr char AvatarReceiveBurstDefense[] = "AvatarReceiveBurstDefense";
inline constexpr char AvatarResponseBurstDefense[] = "AvatarResponseBurstDefense";
inline constexpr char AvatarSuccessBurstDefense[] = "AvatarSuccessBurstDefense";
inline constexpr char AvatarRunBurstDefense[] = "AvatarRunBurstDefense";
inline constexpr char AvatarChangeSealed[] = "AvatarChangeSealed";
inline constexpr char AvatarChangeSealedEnd[] = "AvatarChangeSealedEnd";
// Request, agree, disagree and cancel each have a Sent and a Receive key, so the direction is part
// of the text. The Sent form is not a prefix of the Receive form or the other way round.
inline constexpr char AvatarSentChangeRequest[] = "AvatarSentChangeRequest";
inline constexpr char AvatarReceiveChangeRequest[] = "AvatarReceiveChangeRequest";
// Easily confused with AvatarReceiveChangeCancel below: both are Receive keys with Cancel at the
// end, but they are separate events. This one has no Sent counterpart, while the other is paired
// with AvatarSentChangeCancel.
inline constexpr char AvatarReceiveChangeRequestCancel[] = "AvatarReceiveChangeRequestCancel";
inline constexpr char AvatarSentChangeAgree[] = "AvatarSentChangeAgree";
inline constexpr char AvatarReceiveChangeAgree[] = "AvatarReceiveChangeAgree";
inline constexpr char AvatarSentChangeDisagree[] = "AvatarSentChangeDisagree";
inline constexpr char AvatarReceiveChangeDisagree[] = "AvatarReceiveChangeDisagree";
inline constexpr char AvatarSentChangeCancel[] = "AvatarSentChangeCancel";
inline constexpr char AvatarReceiveChangeCancel[] = "AvatarReceiveChangeCancel";
// AvatarGuardChange is a prefix of the Pulse and End names that follow. AvatarStatusGuard and
// AvatarGuardCheck also speak of the guard but are keys of their own.
inline constexpr char AvatarGuardChange[] = "AvatarGuardChange";
inline constexpr char AvatarGuardChangePulse[] = "AvatarGuardChangePulse";
inline constexpr char AvatarGuardChangeEnd[] = "AvatarGuardChangeEnd";
inline constexpr char AvatarSummonTimeOut[] = "AvatarSummonTimeOut";
inline constexpr char AvatarSummonReady[] = "AvatarSummonReady";
inline constexpr char AvatarSummonCancel[] = "AvatarSummonCancel";
// AvatarSummonRun is the beginning of AvatarSummonRunSuccess, so a handler that tests only the
// start of a text would take a success for a run.
inline constexpr char AvatarSummonRun[] = "AvatarSummonRun";
inline constexpr char AvatarSummonRunSuccess[] = "AvatarSummonRunSuccess";
inline constexpr char AvatarSummonChance[] = "AvatarSummonChance";
inline constexpr char AvatarSummonEffect[] = "AvatarSummonEffect";
inline constexpr char AvatarSummonEffectAll[] = "AvatarSummonEffectAll";
inline constexpr char AvatarSummonDamage[] = "AvatarSummonDamage";
inline constexpr char AvatarSummonEnd[] = "AvatarSummonEnd";
inline constexpr char AvatarComboUpdate[] = "AvatarComboUpdate";
inline constexpr char AvatarComboEnd[] = "AvatarComboEnd";
inline constexpr char AvatarToNpc[] = "AvatarToNpc";
inline constexpr char AvatarConfluence[] = "AvatarConfluence";
inline constexpr char AvatarGuardCheck[] = "AvatarGuardCheck";
inline constexpr char AvatarChatComment[] = "AvatarChatComment";
inline constexpr char AvatarChatStamp[] = "AvatarChatStamp";
// Stands apart from AvatarConfluence, with the guard check and chat names between them. kAll
// repeats this order, at indices 112 and 116; moving the line here without moving it there breaks
// the match between the two lists.
inline constexpr char AvatarConfluenceEnd[] = "AvatarConfluenceEnd";
inline constexpr char AvatarPairDown[] = "AvatarPairDown";

// Enemies.
inline constexpr char EnemyBurst[] = "EnemyBurst";
// Only the burst has a WaitStart key. Stamp and pulse go by the plain name and its Start form, so
// code that handles the three alike needs an extra case for the burst.
inline constexpr char EnemyBurstWaitStart[] = "EnemyBurstWaitStart";
inline constexpr char EnemyBurstStart[] = "EnemyBurstStart";
inline constexpr char EnemyStamp[] = "EnemyStamp";
inline constexpr char EnemyStampStart[] = "EnemyStampStart";
inline constexpr char EnemyPulse[] = "EnemyPulse";
inline constexpr char EnemyPulseStart[] = "EnemyPulseStart";
inline constexpr char EnemyBurstEffect[] = "EnemyBurstEffect";
inline constexpr char EnemyBurstDamage[] = "EnemyBurstDamage";
inline constexpr char EnemyBurstEnd[] = "EnemyBurstEnd";
inline constexpr char EnemyStampEffect[] = "EnemyStampEffect";
inline constexpr char EnemyStampDamage[] = "EnemyStampDamage";
inline constexpr char EnemyStampEnd[] = "EnemyStampEnd";
inline constexpr char EnemyPulseEffect[] = "EnemyPulseEffect";
inline constexpr char EnemyPulseDamage[] = "EnemyPulseDamage";
inline constexpr char EnemyPulseEnd[] = "EnemyPulseEnd";
inline constexpr char EnemyDrop[] = "EnemyDrop";
inline constexpr char EnemyDropEnd[] = "EnemyDropEnd";
// Last of the enemy names, at index 136 of kAll. The channel's message about the boss's HP has its
// own key, ConnectSetBossHp.
inline constexpr char EnemyBossHp[] = "EnemyBossHp";

// The battle channel's messages.
inline constexpr char ConnectConnect[] = "ConnectConnect";
// ConnectEnterRoom is a prefix of ConnectEnterRoomOther on the next line, so the two messages have
// to be told apart by their full text.
inline constexpr char ConnectEnterRoom[] = "ConnectEnterRoom";
inline constexpr char ConnectEnterRoomOther[] = "ConnectEnterRoomOther";
inline constexpr char ConnectStartQuest[] = "ConnectStartQuest";
inline constexpr char ConnectEndQuest[] = "ConnectEndQuest";
inline constexpr char ConnectSectionCheck[] = "ConnectSectionCheck";
inline constexpr char ConnectStartWave[] = "ConnectStartWave";
inline constexpr char ConnectEndWave[] = "ConnectEndWave";
// The channel has one ConnectChangeResponse, while the avatar names split the answer into agree
// and disagree. The answer itself therefore cannot be read from this message's name.
inline constexpr char ConnectChangeRequest[] = "ConnectChangeRequest";
inline constexpr char ConnectChangeResponse[] = "ConnectChangeResponse";
inline constexpr char ConnectChangeRun[] = "ConnectChangeRun";
inline constexpr char ConnectChangeCancel[] = "ConnectChangeCancel";
inline constexpr char ConnectActionAvatar[] = "ConnectActionAvatar";
inline constexpr char ConnectReviveAvatar[] = "ConnectReviveAvatar";
inline constexpr char ConnectComboEndRequest[] = "ConnectComboEndRequest";
inline constexpr char ConnectSummonStart[] = "ConnectSummonStart";
inline constexpr char ConnectSummonTimeOut[] = "ConnectSummonTimeOut";
inline constexpr char ConnectSummonEnd[] = "ConnectSummonEnd";
inline constexpr char ConnectVanguardCharge[] = "ConnectVanguardCharge";
inline constexpr char ConnectActionEnemy[] = "ConnectActionEnemy";
inline constexpr char ConnectBurstTargetEnemy[] = "ConnectBurstTargetEnemy";
inline constexpr char ConnectBurstEnemy[] = "ConnectBurstEnemy";
inline constexpr char ConnectBurstWarning[] = "ConnectBurstWarning";
inline constexpr char ConnectBurstDefence[] = "ConnectBurstDefence";
inline constexpr char ConnectCandidacyHost[] = "ConnectCandidacyHost";
inline constexpr char ConnectSyncRequest[] = "ConnectSyncRequest";
inline constexpr char ConnectSyncParam[] = "ConnectSyncParam";
inline constexpr char ConnectSyncComplete[] = "ConnectSyncComplete";
// Three periodic messages, for all, avatar and enemy. None of their texts is a prefix of another,
// but ConnectSyncPeriodic alone is no key.
inline constexpr char ConnectSyncPeriodicAll[] = "ConnectSyncPeriodicAll";
inline constexpr char ConnectSyncPeriodicAvatar[] = "ConnectSyncPeriodicAvatar";
inline constexpr char ConnectSyncPeriodicEnemy[] = "ConnectSyncPeriodicEnemy";
inline constexpr char ConnectConfluenceNotice[] = "ConnectConfluenceNotice";
inline constexpr char ConnectConfluenceComplete[] = "ConnectConfluenceComplete";
inline constexpr char ConnectBattlePause[] = "ConnectBattlePause";
inline constexpr char ConnectBattleResume[] = "ConnectBattleResume";
inline constexpr char ConnectBattleSpeedChange[] = "ConnectBattleSpeedChange";
inline constexpr char ConnectSetHelpRequest[] = "ConnectSetHelpRequest";
// Last name of the table, at index 174 of kAll. A message added after it needs its entry at the
// end of the array and a size of 176.
inline constexpr char ConnectSetBossHp[] = "ConnectSetBossHp";

// Every name above, in table order.
inline constexpr std::array<const char*, 175> kAll {
    SceneConnect,
    SceneQuestStartWait,
    SceneQuestStart,
    SceneWaveReady,
    SceneRareReady,
    SceneBossReady,
    SceneBattleStart,
    SceneBattle,
    SceneWaveEnd,
    SceneGameOver,
    SceneClear,
    SceneRetire,
    SceneRestart,
    SceneDrawEnemy,
    ScrollStart,
    ScrollEnd,
    GetRoomMember,
    Retire,
    DeadNum,
    SpeedChange,
    SyncParam,
    PlayerUpdate,
    UpdateView,
    ActivePause,
    ActivePauseEnd,
    ToSinglePlay,
    StagingDirectionQuestStartEnd,
    StagingDirectionWaveEnd,
    StagingEventPoint,
    SubjectStatusHp,
    SubjectStatusHpSync,
    SubjectTarget,
    SubjectAppear,
    SubjectAppearEnd,
    SubjectAppearEndAll,
    SubjectDisappear,
    SubjectDisappearAll,
    SubjectUpdateTargetAlly,
    SubjectUpdateTargetEnemy,
    SubjectStateNone,
    SubjectAction,
    SubjectActionStart,
    SubjectFirstSkill,
    SubjectFirstSkillStart,
    SubjectSecondSkill,
    SubjectSecondSkillStart,
    SubjectActionEffect,
    SubjectActionDamage,
    SubjectActionEnd,
    SubjectSkillEffect,
    SubjectSkillEffectAll,
    SubjectSkillDamage,
    SubjectSkillEnd,
    SubjectReceiveDamage,
    SubjectReceiveHalfDamage,
    SubjectReceiveHeal,
    SubjectReceiveSpHeal,
    SubjectReceiveSlipDamage,
    SubjectReceiveActionEffect,
    SubjectReceiveSkillEffect,
    SubjectReceiveAbilityEffect,
    SubjectUpdateAilment,
    SubjectDown,
    SubjectDownEnd,
    SubjectDownEndAll,
    SubjectRevival,
    SubjectKill,
    SubjectAllKill,
    SubjectSyncParam,
    SubjectSyncPeriodic,
    AvatarStatusSp,
    AvatarStatusEnergy,
    AvatarStatusGuard,
    AvatarStatusTimeLimit,
    AvatarEffectBonusEnd,
    AvatarEffectBonusEndAll,
    AvatarVanguardCharge,
    AvatarReceiveStampBonus,
    AvatarReceiveBurstTarget,
    AvatarReceiveBurstWarning,
    AvatarResponseBurstWarning,
    AvatarReceiveBurstDefense,
    AvatarResponseBurstDefense,
    AvatarSuccessBurstDefense,
    AvatarRunBurstDefense,
    AvatarChangeSealed,
    AvatarChangeSealedEnd,
    AvatarSentChangeRequest,
    AvatarReceiveChangeRequest,
    AvatarReceiveChangeRequestCancel,
    AvatarSentChangeAgree,
    AvatarReceiveChangeAgree,
    AvatarSentChangeDisagree,
    AvatarReceiveChangeDisagree,
    AvatarSentChangeCancel,
    AvatarReceiveChangeCancel,
    AvatarGuardChange,
    AvatarGuardChangePulse,
    AvatarGuardChangeEnd,
    AvatarSummonTimeOut,
    AvatarSummonReady,
    AvatarSummonCancel,
    AvatarSummonRun,
    AvatarSummonRunSuccess,
    AvatarSummonChance,
    AvatarSummonEffect,
    AvatarSummonEffectAll,
    AvatarSummonDamage,
    AvatarSummonEnd,
    AvatarComboUpdate,
    AvatarComboEnd,
    AvatarToNpc,
    AvatarConfluence,
    AvatarGuardCheck,
    AvatarChatComment,
    AvatarChatStamp,
    AvatarConfluenceEnd,
    AvatarPairDown,
    EnemyBurst,
    EnemyBurstWaitStart,
    EnemyBurstStart,
    EnemyStamp,
    EnemyStampStart,
    EnemyPulse,
    EnemyPulseStart,
    EnemyBurstEffect,
    EnemyBurstDamage,
    EnemyBurstEnd,
    EnemyStampEffect,
    EnemyStampDamage,
    EnemyStampEnd,
    EnemyPulseEffect,
    EnemyPulseDamage,
    EnemyPulseEnd,
    EnemyDrop,
    EnemyDropEnd,
    EnemyBossHp,
    ConnectConnect,
    ConnectEnterRoom,
    ConnectEnterRoomOther,
    ConnectStartQuest,
    ConnectEndQuest,
    ConnectSectionCheck,
    ConnectStartWave,
    ConnectEndWave,
    ConnectChangeRequest,
    ConnectChangeResponse,
    ConnectChangeRun,
    ConnectChangeCancel,
    ConnectActionAvatar,
    ConnectReviveAvatar,
    ConnectComboEndRequest,
    ConnectSummonStart,
    ConnectSummonTimeOut,
    ConnectSummonEnd,
    ConnectVanguardCharge,
    ConnectActionEnemy,
    ConnectBurstTargetEnemy,
    ConnectBurstEnemy,
    ConnectBurstWarning,
    ConnectBurstDefence,
    ConnectCandidacyHost,
    ConnectSyncRequest,
    ConnectSyncParam,
    ConnectSyncComplete,
    ConnectSyncPeriodicAll,
    ConnectSyncPeriodicAvatar,
    ConnectSyncPeriodicEnemy,
    ConnectConfluenceNotice,
    ConnectConfluenceComplete,
    ConnectBattlePause,
    ConnectBattleResume,
    ConnectBattleSpeedChange,
    ConnectSetHelpRequest,
    ConnectSetBossHp,
};

} // namespace BattleEventName
