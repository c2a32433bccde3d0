#pragma once

// The first two screens of avatar making, writing straight into the shared
// avatar-making model; both with their keys locked, each change of screen a
// direct replace.
//
// - TutorialSelectSexScene: male or female (tags 133 and 135 of its layout);
//   building it or choosing the other sex draws clothes and resets voice and
//   name (the model's setSexType); "次へ" (136) to the speciality screen.
// - TutorialSelectSpecialityScene: three speciality buttons; building it or
//   choosing another draws a weapon; back (125) to the sex screen; "次へ"
//   (119) fetches the drawn weapon's motion pack when the device lacks it
//   (TutorialGetResourceConnect), draws a random face, fetches its part
//   packs and then opens the maker (setMakerBuilder). The first tap covers
//   the screen, so next runs once; a part pack that fails does not stop the
//   way on (the maker's rig fetches what it lacks).
//
// A null model makes a fresh one, with no choice lists.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>

namespace engine {
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
}
class MyScene;
class TutorialAvatarMakeModel;

class TutorialSelectSexScene final : public engine::Layer {
public:
    static constexpr const char* kName = "TutorialSelectSexScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialSelectSex.csb";

    static MyScene* scene(TutorialAvatarMakeModel* model);
    static TutorialSelectSexScene* create(TutorialAvatarMakeModel* model);
    bool init(TutorialAvatarMakeModel* model);

    // Marks the sex and, when it is another one, sets it in the model.
    void toCheck(std::int32_t sex);
    void next();

    TutorialAvatarMakeModel* getModel() const { return m_model.get(); }
    engine::Node* getLayout() const { return m_layout; }

private:
    TutorialSelectSexScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }

    engine::Node* m_layout { nullptr };
    engine::Sprite* m_check { nullptr };
    engine::RefPtr<TutorialAvatarMakeModel> m_model;
    bool m_leaving { false };
};

class TutorialSelectSpecialityScene final : public engine::Layer {
public:
    static constexpr const char* kName = "TutorialSelectSpecialityScene";
    static constexpr const char* kLayout = "Layouts/Tutorial/TutorialSelectSpecialty.csb";
    static constexpr int kPictureTag = 100;
    static constexpr int kWaitZ = 5000;

    // The maker screen for a model; until one is installed, a placeholder.
    using MakerBuilder = std::function<engine::Scene*(TutorialAvatarMakeModel* model)>;
    static void setMakerBuilder(MakerBuilder builder);

    static MyScene* scene(TutorialAvatarMakeModel* model);
    static TutorialSelectSpecialityScene* create(TutorialAvatarMakeModel* model);
    bool init(TutorialAvatarMakeModel* model);

    void toCheck(std::uint8_t speciality);
    void next();
    void back();
    // Draws the random face into the model and fetches its packs, then done.
    void equipInitResourceDownload(std::function<void()> done);

    TutorialAvatarMakeModel* getModel() const { return m_model.get(); }
    engine::Node* getLayout() const { return m_layout; }
    engine::MenuItemSprite* getSpecialityItem(std::uint8_t speciality) const;

private:
    TutorialSelectSpecialityScene() = default;
    using engine::Layer::init;
    const char* getDumpKind() const override { return kName; }
    void openMaker();

    engine::Node* m_layout { nullptr };
    engine::Sprite* m_check { nullptr };
    std::map<std::uint8_t, engine::MenuItemSprite*> m_items;
    engine::RefPtr<TutorialAvatarMakeModel> m_model;
    bool m_leaving { false };
};
