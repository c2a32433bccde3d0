#pragma once

// The settings step's four screens, on the brown pattern (or a given
// picture), each a layout inside one popup frame; they replace each other at
// once, without a transition, and share the tutorial model's settings model.
//
// - TutorialSettingBirthScene: the birth date by three pickers and the
//   public/private choice; "次へ" to the confirmation.
// - TutorialSettingBirthCheckScene: the date, the choice and the age lines;
//   "はい" sends the settings, "いいえ" returns to the entry. Given up: the
//   lobby.
// - TutorialSettingBirthSecondScene: the public/private choice alone (a later
//   avatar), always starting on private; "次へ" sends only the flag. Given up:
//   the title.
// - TutorialSettingPassCheckScene: the transfer id and password of the
//   current avatar; its button leaves the step. The password is shown, never
//   logged.
//
// A button sends or leaves once; a second tap while the request runs or the
// screen changes does nothing.
//
// Threads: main thread only.

#include "tutorial/data/TutorialSettingModel.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine {
class Node;
class Sprite;
}
class MyScene;

class TutorialSettingLayer : public engine::Layer {
public:
    TutorialSettingModel* getModel() const { return m_model.get(); }
    engine::Node* getLayout() const { return m_layout; }

protected:
    TutorialSettingLayer() = default;
    // The layer named, its background, the layout in a popup frame.
    bool initSetting(const char* name, engine::Sprite* picture, const char* layout, const char* title,
        const char* yes, const char* no);
    virtual void onYes() { }
    virtual void onNo() { }
    static MyScene* hold(TutorialSettingLayer* layer);
    // The settings request; finished: the transfer screen; given up: the
    // given screen (lobby or title), every pushed scene dropped.
    void send(bool withBirthDay, bool lobbyOnGiveUp);
    // Marks 166 and 167 by the model's flag, below the given root.
    void reloadBirthViewUnder(engine::Node* root);
    // Boxes 64 and 67 below the root choose public and private.
    void addViewChoice(engine::Node* root);
    virtual void reloadBirthView() = 0;
    bool once() { return !std::exchange(m_done, true); }

private:
    // Held: the run's end (the title) lets the step machine and its model go
    // while this screen may still take a tap.
    engine::RefPtr<TutorialSettingModel> m_model;
    engine::Node* m_layout { nullptr };
    bool m_done { false };
};

class TutorialSettingBirthScene final : public TutorialSettingLayer {
public:
    static constexpr const char* kName = "TutorialSettingBirthScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialSetingbirth.csb";

    static MyScene* scene(engine::Sprite* picture = nullptr);
    static TutorialSettingBirthScene* create(engine::Sprite* picture = nullptr);
    bool init(engine::Sprite* picture);

    void reloadBirthView() override;
    void touchBirthViewFlg(bool flag);
    // The pickers: the column's entries (opened on the model's text) and what
    // their finish stores.
    void openYear();
    void openMonth();
    void openDay();
    void decide(int part, const std::string& text);

private:
    TutorialSettingBirthScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }
    void openPicker(int part);
    void showDate();
};

class TutorialSettingBirthCheckScene final : public TutorialSettingLayer {
public:
    static constexpr const char* kName = "TutorialSettingBirthCheckScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialSetingbirthCheck.csb";

    static MyScene* scene(engine::Sprite* picture = nullptr);
    static TutorialSettingBirthCheckScene* create(engine::Sprite* picture = nullptr);
    bool init(engine::Sprite* picture);
    void reloadBirthView() override { }
    void onYes() override;
    void onNo() override;

private:
    TutorialSettingBirthCheckScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }
};

class TutorialSettingBirthSecondScene final : public TutorialSettingLayer {
public:
    static constexpr const char* kName = "TutorialSettingBirthSecondScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialSetingbirthSecond.csb";

    static MyScene* scene(engine::Sprite* picture = nullptr);
    static TutorialSettingBirthSecondScene* create(engine::Sprite* picture = nullptr);
    bool init(engine::Sprite* picture);
    void reloadBirthView() override;
    void touchBirthViewFlg(bool flag);

private:
    TutorialSettingBirthSecondScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }
};

class TutorialSettingPassCheckScene final : public TutorialSettingLayer {
public:
    static constexpr const char* kName = "TutorialSettingPassCheckScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialSetingPassward.csb";

    static MyScene* scene(engine::Sprite* picture = nullptr);
    static TutorialSettingPassCheckScene* create(engine::Sprite* picture = nullptr);
    bool init(engine::Sprite* picture);
    void reloadBirthView() override { }

private:
    TutorialSettingPassCheckScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }
};
