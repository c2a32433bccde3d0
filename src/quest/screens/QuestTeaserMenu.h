#pragma once

// The waiting room's teaser button of guild and partner quests: "お誘い"
// while a teaser may be sent, the time left until the next one while it may
// not, and for good a greyed button (for a guest). Each frame it reads the
// cool-down start of the guild's or the partner's state against the server
// clock; both wait DEF_PARTNER_TEASER_RECOVERY_DATE seconds, the only such
// constant the server sends.
//
// Threads: main thread only.

#include "engine/Menu.h"
#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Label;
}

class QuestTeaserMenuBase : public engine::Node {
public:
    enum class Look : std::uint8_t { None, Ready, Countdown, Disabled };
    using Callback = std::function<void(engine::Ref* sender)>;
    static constexpr float kWidth = 0.35f * 320;
    static constexpr float kHeight = 40;

    // The seconds left: never below 0.
    static std::int32_t remainingSeconds(std::int32_t now, std::int32_t recoveryDate, std::int32_t coolDown);
    // "%02ld" of the whole minutes and of the seconds.
    static std::pair<std::string, std::string> countdownTexts(std::int32_t remaining);

    void teaserRecoveryUpdate();
    // The greyed look for good; the updates stop.
    void onMenuEnableOff();

    void update(float dt) override;

    Look getLook() const { return m_look; }
    engine::Label* getMinutesLabel() const { return m_minutes; }
    engine::Label* getSecondsLabel() const { return m_seconds; }
    engine::MenuItem* getMenuItem() const { return m_item; }

protected:
    QuestTeaserMenuBase() = default;
    bool initWithCallback(Callback callback);
    // The cool-down start of the menu's state.
    virtual std::int32_t recoveryDate() const = 0;

private:
    void clearLook();
    // The yellow "お誘い" button with the mail icon, its label at the fraction of its width.
    engine::MenuItem* makeYellowItem(float labelAt);
    void showReady();
    void showCountdown();
    void addItem(engine::MenuItem* item);

    Callback m_callback;
    engine::Label* m_minutes { nullptr };
    engine::Label* m_seconds { nullptr };
    engine::Menu* m_menu { nullptr };
    engine::MenuItem* m_item { nullptr };
    Look m_look { Look::None };
};

class QuestTeaserGuildMenu final : public QuestTeaserMenuBase {
public:
    static QuestTeaserGuildMenu* create(Callback callback);

protected:
    std::int32_t recoveryDate() const override;

private:
    QuestTeaserGuildMenu() = default;
    const char* getDumpKind() const override { return "QuestTeaserGuildMenu"; }
};

class QuestTeaserPartnerMenu final : public QuestTeaserMenuBase {
public:
    static QuestTeaserPartnerMenu* create(Callback callback);

protected:
    std::int32_t recoveryDate() const override;

private:
    QuestTeaserPartnerMenu() = default;
    const char* getDumpKind() const override { return "QuestTeaserPartnerMenu"; }
};
