#pragma once

// The only way screens change: a covering animation, then every pushed scene
// is dropped and the root scene replaced (pop to the root, then replace).
// The new scene is built by the builder only once the covering half has
// ended, so its construction, and any request it starts, happen behind the
// cover. Every cover lays a swallowing TouchNode over the running scene, so
// no tap reaches a screen button while it runs.
//
// - fadeReplace: black fade out and in, 0.3 s each; a disabled key handler
//   of priority 0 tops the back-key stack meanwhile, so the back key does
//   nothing unless a handler of higher priority is registered.
// - closeReplace / openReplace: an iris over the running scene, 0.425 s,
//   then the new scene at once; the back key still reaches the running
//   scene's top handler. Every iris asks for the default music of the new
//   scene (playDefaultBgmFlg).
// - openAndCloseReplace: the iris closes, the scene is replaced, the iris
//   opens over the new scene. `_transitionEndFlg` is false until it is fully
//   open; unless the flag given was true, the new scene then gets its
//   transition-finished step once more, so screens that wait for the open
//   iris start there.
//
// Choices made here:
// - A builder that answers no scene leaves the running screen where it is
//   and takes the cover away again (the fade also its key blocker), instead
//   of replacing the screen with nothing.
// - Each fade takes its own key blocker out of the stack when it ends, so a
//   fade started while another runs cannot leave a disabled handler on top
//   of the stack for good.
//
// Threads: main thread only; driven by actions of the frame loop.

#include <functional>

class KeyBoardBase;
class MyScene;
namespace engine {
class Scene;
class Node;
} // namespace engine

class MyTransition final {
public:
    using SceneBuilder = std::function<engine::Scene*()>;

    static constexpr float kFadeHalf = 0.3f;
    static constexpr float kIrisHalf = 0.425f;
    static constexpr const char* kIrisImage = "Bg/Ssilhouette1.png";
    static constexpr float kIrisClosedScale = 1.3f;
    static constexpr float kIrisOpenScale = 6.0f;
    static constexpr float kFadeGlobalZ = 16777215.0f;
    static constexpr float kIrisGlobalZ = 65535.0f;
    static constexpr int kIrisImageTopZ = 0xFFFFF;
    static constexpr int kIrisBlackZ = 2;
    static constexpr int kIrisImageZ = 1;

    static void fadeReplace(const SceneBuilder& builder);
    static void closeReplace(const SceneBuilder& builder);
    static void openReplace(const SceneBuilder& builder);
    static void openAndCloseReplace(const SceneBuilder& builder, bool createRunTransition);

    // A disabled key handler of priority 0 on the scene, kept in _keyBase.
    static KeyBoardBase* createKeyBase(engine::Node* scene);
    // Takes _keyBase out of the back-key stack; the node stays where it is.
    static void deleteKeyBase();

    static inline KeyBoardBase* _keyBase { nullptr };
    static inline bool _transitionEndFlg { true };
    static inline bool _createRunTransitionFlg { false };

private:
    MyTransition() = delete;
};
