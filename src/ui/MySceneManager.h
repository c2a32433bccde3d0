#pragma once

// Knows the MyScene now on the stage and holds the flags that other code sets
// before building or replacing a scene.
//
// Threads: main thread only.

class MyScene;

class MySceneManager final {
public:
    static MySceneManager* getInstance();
    static void delInstance();
    static bool hasInstance();

    void setMyScene(MyScene* scene) { m_scene = scene; }
    // Forgets the scene only when it is the recorded one.
    void delMyScene(MyScene* scene);
    MyScene* getMyScene() const { return m_scene; }

    // The next scene that finishes entering with the inherit rule plays its
    // default music.
    void setPlayDefaultBgmFlg(bool flag) { m_playDefaultBgmFlg = flag; }
    bool getPlayDefaultBgmFlg() const { return m_playDefaultBgmFlg; }
    // Every scene made while set locks its keys at once.
    void setKeyLockFlg(bool flag) { m_keyLockFlg = flag; }
    bool getKeyLockFlg() const { return m_keyLockFlg; }
    // Entering a scene purges unused images while set; the entry sets it again.
    void setClearImageCacheFlg(bool flag) { m_clearImageCacheFlg = flag; }
    bool getClearImageCacheFlg() const { return m_clearImageCacheFlg; }

private:
    MySceneManager() = default;

    MyScene* m_scene { nullptr };
    bool m_playDefaultBgmFlg { false };
    bool m_keyLockFlg { false };
    bool m_clearImageCacheFlg { true };
};
