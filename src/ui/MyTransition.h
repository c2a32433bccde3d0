#pragma once

// The only way screens change: a covering animation, then every pushed scene
// is dropped and the root scene replaced (pop to the root, then replace).
// The new scene is built by the builder only once the covering half has
// ended, so its construction, and any request it starts, happen behind the
// cover. Every cover lays a swallowing TouchNode over the running scene, so
// no tap reaches a screen button while it runs. A builder that answers no
// scene leaves the running screen where it is and takes the cover away
// again, rather than replacing the screen with nothing.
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
    // The name of every node a cut lays over the screens it runs between.
    static constexpr const char* kCoverName = "TransitionCover";

    // Black fade out and in, kFadeHalf each. A disabled key handler of
    // priority 0 tops the back-key stack meanwhile, so the back key does
    // nothing unless a handler of higher priority is registered; each fade
    // takes its own blocker out when it ends, so overlapping fades cannot
    // leave one on the stack for good.
    static void fadeReplace(const SceneBuilder& builder);
    // An iris over the running scene, kIrisHalf, then the new scene at once;
    // the back key still reaches the running scene's top handler. Every iris
    // asks for the new scene's default music (playDefaultBgmFlg).
    static void closeReplace(const SceneBuilder& builder);
    static void openReplace(const SceneBuilder& builder);
    // The iris closes, the scene is replaced, the iris opens over the new
    // scene. _transitionEndFlg is false until it is fully open; unless
    // createRunTransition, the new scene then gets its transition-finished
    // step once more, so screens that wait for the open iris start there.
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
