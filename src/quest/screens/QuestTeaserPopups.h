#pragma once

// The teaser's confirmation ("ギルドメンバーを誘いますか？" or
// "パートナーを誘いますか？"): "はい" sends the teaser request, after which
// the guild popup closes and the partner popup hands over to the partner's
// result; a failed request leads to the lobby. "いいえ" closes it.
//
// Threads: main thread only.

#include "quest/screens/QuestLayerPopup.h"

#include <cstdint>

class QuestIdConnect;

class QuestTeaserCheckPopupBase : public QuestLayerPopup {
public:
    static constexpr float kHeight = 200;

    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);

protected:
    QuestTeaserCheckPopupBase() = default;
    bool initWith(std::uint32_t questId, std::uint8_t questKind, const char* question);
    // The guild's or the partner's request; its quest is set here.
    virtual QuestIdConnect* makeRequest() const = 0;
    virtual void onSent() = 0;

    std::uint32_t m_questId { 0 };
    std::uint8_t m_questKind { 0 };

private:
    bool m_sending { false };
};

class QuestTeaserGuildCheckPopup final : public QuestTeaserCheckPopupBase {
public:
    static QuestTeaserGuildCheckPopup* addNowScene(engine::Node* layer, std::uint32_t questId, std::uint8_t questKind);

private:
    QuestTeaserGuildCheckPopup() = default;
    const char* getDumpKind() const override { return "QuestTeaserGuildCheckPopup"; }
    QuestIdConnect* makeRequest() const override;
    // No result popup: the guild chat itself shows the notice.
    void onSent() override;
};

class QuestTeaserPartnerCheckPopup final : public QuestTeaserCheckPopupBase {
public:
    static QuestTeaserPartnerCheckPopup* addNowScene(engine::Node* layer, std::uint32_t questId, std::uint8_t questKind);

private:
    QuestTeaserPartnerCheckPopup() = default;
    const char* getDumpKind() const override { return "QuestTeaserPartnerCheckPopup"; }
    QuestIdConnect* makeRequest() const override;
    void onSent() override;
};

// The partner teaser's result, with the push line when the answer said one went out.
class QuestTeaserPartnerEndPopup final : public QuestLayerPopup {
public:
    static QuestTeaserPartnerEndPopup* addNowScene(engine::Node* layer);

private:
    QuestTeaserPartnerEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "QuestTeaserPartnerEndPopup"; }
};
