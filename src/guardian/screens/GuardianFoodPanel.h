#pragma once

// A strip of the foods there are in a square frame, each with the count
// held; a food not held is greyed, its count red, and takes no tap. A tap
// moves the highlight onto the food, keeps its id and calls the set
// callback with it.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <functional>

class GuardianFoodPanel : public engine::Layer {
public:
    using FoodCallback = std::function<void(std::uint32_t itemId)>;

    static GuardianFoodPanel* create(const engine::Size& size);

    virtual const FoodCallback& getOnFoodSet() const { return m_onFoodSet; }
    virtual void setOnFoodSet(FoodCallback callback) { m_onFoodSet = std::move(callback); }
    virtual std::uint32_t getSetItemId() const { return m_itemId; }

    void choose(engine::Node* thumb, std::uint32_t itemId);
    engine::Node* getHighlight() const { return m_highlight; }

protected:
    GuardianFoodPanel() = default;
    using engine::Layer::init;
    bool init(const engine::Size& size);
    const char* getDumpKind() const override { return "GuardianFoodPanel"; }

private:
    FoodCallback m_onFoodSet;
    std::uint32_t m_itemId { 0 };
    engine::Node* m_highlight { nullptr };
};
