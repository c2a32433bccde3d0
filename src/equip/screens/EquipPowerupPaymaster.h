#pragma once

// The power-up's confirmation: the base now and afterwards, the notes, the
// cost, the money and the materials' thumbnails (each opens the materials'
// detail pager). The answer goes into the screen's value (1 go on, 0 stop);
// a material of rarity R or above asks once more (EquipPowerupCaveatScene),
// and one answer there closes both popups.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class MyScene;
class UserEquipmentManager;

class EquipPowerupPaymaster : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Equip/EquipStrongestPaymaster.csb";
    static constexpr int kMaterialTag = 100;

    static MyScene* scene(engine::Node* below, std::uint32_t baseUid, const std::vector<std::uint32_t>& materials,
        std::int32_t gold, std::uint32_t* answer, std::uint8_t breaks, const std::string& notes);

    virtual void returnScene();
    virtual void nextScene();
    virtual void selectConfirm(engine::Ref* sender);
    void branchCaveat();
    void selectMaterial(engine::Ref* sender);

    engine::Node* getContent() const { return m_content; }
    // The debug label of the experience (only for debug accounts).
    engine::Node* getDebugLabel() const { return getChildByName("debug_exp"); }

protected:
    EquipPowerupPaymaster() = default;
    // The new layer, initialised, over a picture of below in a new scene of
    // that name; nothing when its init failed.
    static MyScene* sceneOf(EquipPowerupPaymaster* layer, const char* name, engine::Node* below, std::uint32_t baseUid,
        const std::vector<std::uint32_t>& materials, std::int32_t gold, std::uint32_t* answer, std::uint8_t breaks,
        const std::string& notes);
    using PopupBaseScene::init;
    bool init(std::uint32_t baseUid, const std::vector<std::uint32_t>& materials, std::int32_t gold,
        std::uint32_t* answer, std::uint8_t breaks, const std::string& notes);

private:
    void close(std::uint32_t answer);
    void fillPreview(std::uint8_t breaks);

    std::uint32_t* m_answer { nullptr };
    std::uint32_t m_baseUid { 0 };
    std::vector<std::uint32_t> m_materials;
    std::uint8_t m_caveatAnswer { 0 };
    bool m_closed { false };
    engine::Node* m_content { nullptr };
    engine::RefPtr<UserEquipmentManager> m_owned;
};

// "R以上の装備が消費素材に含まれています" asked once more: "はい" writes 1,
// "いいえ" 0.
class EquipPowerupCaveatScene : public PopupBaseScene {
public:
    static MyScene* scene(const std::string& text, std::uint8_t* answer);

    void callbackExec();
    void callBackCancel();

private:
    EquipPowerupCaveatScene() = default;
    using PopupBaseScene::init;
    bool init(const std::string& text, std::uint8_t* answer);
    void close(std::uint8_t answer);

    std::uint8_t* m_answer { nullptr };
    bool m_closed { false };
};
