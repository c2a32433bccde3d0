#pragma once

// The battle voice of one avatar: the files of every line of its voice set
// (two takes each) under the battle voice folder of the writable directory,
// preloaded, and one take drawn at random when a line is spoken. A missing
// file is skipped silently. Three ranges: every avatar has the action
// lines, the pair partner adds the party lines, the own avatar adds the
// battle's progress lines.
//
// The takes come from the engine's shared generator, not the battle's
// seeded one: clients may speak different takes.
//
// Threads: main thread only.

#include "core/SoundManagerBase.h"

#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <string>

class BattleAvatarVoice : public engine::Ref, public SoundManagerBase {
public:
    enum Kind : std::uint8_t { My = 1, Pair = 2 };
    enum Voice : std::uint8_t {
        QuestStart = 0,
        UsualAction = 1,
        AttackSkill = 2,
        SupportSkill = 3,
        Vanguard = 4,
        Rearguard = 5,
        Damage = 6,
        Summon = 7,
        ThankYou = 8,
        ChangeRequest = 9,
        BurstWarning = 10,
        Wave = 11,
        GameClear = 12,
        GameOver = 13,
    };

    // Kind 1 the own avatar's, 2 the pair partner's, any other a plain one;
    // preloaded. nullptr when init fails.
    static BattleAvatarVoice* create(std::uint8_t kind, std::uint32_t voiceId);
    static BattleAvatarVoice* create(std::uint32_t voiceId);

    virtual void playQuestStart() { }
    virtual void playUsualAction();
    virtual void playAttackSkill();
    virtual void playSupportSkill();
    virtual void playVanguard() { }
    virtual void playRearguard() { }
    virtual void playDamage();
    virtual void playSummon();
    virtual void playThankYou() { }
    virtual void playChangeRequest() { }
    virtual void playBurstWarning() { }
    virtual void playWave() { }
    virtual void playGameClear() { }
    virtual void playGameOver() { }
    // The file named prefix + name + ".ogg" ("13_1": line 13, take 1), for
    // the profile's preview.
    virtual void playStatus(const std::string& name);
    // The usual-action file with a freshly drawn take.
    virtual std::string getPathUsualAction();
    // False when the sound base fails.
    virtual bool init(std::uint32_t voiceId);
    using SoundManagerBase::init;

    // Each line's two takes.
    void preload();
    // The file when it lies in the writable directory; else nothing.
    void play(const std::string& path);

    // The common start of every file of the set ("" when the path constant
    // would lead outside the writable directory), and the line patterns
    // with "%d" for the take.
    const std::map<Voice, std::string>& getVoicePaths() const { return m_voicePaths; }
    // The line's file of take 1 or 2; "" for a line the set does not fill.
    std::string getVoicePath(Voice voice, int take) const;

protected:
    BattleAvatarVoice() = default;
    void speak(Voice voice);
    void addVoice(Voice voice);

private:
    std::string m_voicePrefix;
    std::map<Voice, std::string> m_voicePaths;
};

// The pair partner's: adds the front and rear line, thanks, change request
// and burst warning.
class BattleAvatarVoicePair : public BattleAvatarVoice {
public:
    static BattleAvatarVoicePair* create(std::uint32_t voiceId);

    void playVanguard() override { speak(Vanguard); }
    void playRearguard() override { speak(Rearguard); }
    void playThankYou() override { speak(ThankYou); }
    void playChangeRequest() override { speak(ChangeRequest); }
    void playBurstWarning() override { speak(BurstWarning); }
    bool init(std::uint32_t voiceId) override;
    using BattleAvatarVoice::init;

protected:
    BattleAvatarVoicePair() = default;
};

// The own avatar's: all fourteen lines.
class BattleAvatarVoiceMy : public BattleAvatarVoicePair {
public:
    static BattleAvatarVoiceMy* create(std::uint32_t voiceId);

    void playQuestStart() override { speak(QuestStart); }
    void playWave() override { speak(Wave); }
    void playGameClear() override { speak(GameClear); }
    void playGameOver() override { speak(GameOver); }
    bool init(std::uint32_t voiceId) override;
    using BattleAvatarVoicePair::init;

protected:
    BattleAvatarVoiceMy() = default;
};
