#pragma once

// What an accept of the present box gave, from the stored accept result: a
// single accept shows the item-received popup with the one reward (or, when
// the inventory limit refused it, the chosen present's own reward with the
// limit message); an accept of all lists the rewards received with their
// count and warns when the limit kept some in the box, or says that nothing
// could be received. Pushed over the present box; closing pops it.
//
// Threads: main thread only.

#include "reward/data/PresentData.h"
#include "reward/data/RewardModel.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <vector>

class PresentEnd final : public PopupBaseScene {
public:
    struct Result {
        std::vector<RewardModel> rewards; // by the decimal keys of "reward_data"
        std::int32_t getNum = 0;
        std::int32_t allGetFlg = 0;
    };
    // The stored result. A key that is no index below the number of entries
    // is left out, so the list holds no empty places.
    static Result readResult();

    static MyScene* scene(const PresentRecord& chosen, std::uint8_t acceptFlg, std::uint8_t exceptFlg,
        std::uint8_t presentKind, std::uint8_t returnScene);

    void callBackClose();

    const std::vector<RewardModel>& getRewards() const { return m_rewards; }

protected:
    const char* getDumpKind() const override { return "PresentEnd"; }

private:
    PresentEnd() = default;
    using PopupBaseScene::init;
    bool init(const PresentRecord& chosen, std::uint8_t acceptFlg);
    engine::Node* makeList(std::size_t count);

    std::vector<RewardModel> m_rewards;
};
