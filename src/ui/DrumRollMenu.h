#pragma once

// The modal drum-roll picker: a dimmed layer holding one or more columns
// (DrumRollMenuChild) side by side. A tap on a column's band, once it has
// come to rest on its key, or a tap anywhere off the columns confirms with
// the current selections (onFinished); the back key cancels (onCancel),
// above every other handler. The owner removes the menu, normally from one
// of the two callables, which may do so safely.
//
// Columns stand in a row stacked by the stacking layer, which puts the first
// column on the right.
//
// Threads: main thread only.

#include "ui/DrumRollMenuChild.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DrumRollMenu final : public engine::LayerColor {
public:
    static constexpr std::int8_t kBackKeyPriority = 100;

    using Callback = std::function<void(DrumRollMenu* menu)>;

    // Null when a column cannot be built. Screens pass the font size 24.
    static DrumRollMenu* create(const engine::Size& size, const std::vector<DrumRollData>& columns, float fontSize);
    static DrumRollMenu* create(const engine::Size& size, const DrumRollData& column, float fontSize);

    // Of the first column with the drum id; 0, "" and 0 without one.
    std::uint16_t getSelectIdx(std::int32_t drumId) const;
    std::string getSelectStr(std::int32_t drumId) const;
    // The selected key's number in the column's list; 0 for a key it lacks.
    std::int32_t getSelectNum(std::int32_t drumId) const;

    virtual void onFinished();
    virtual void onCancel();
    virtual const Callback& getOnFinished() const { return m_onFinished; }
    virtual void setOnFinished(const Callback& callback) { m_onFinished = callback; }
    virtual const Callback& getOnCancel() const { return m_onCancel; }
    virtual void setOnCancel(const Callback& callback) { m_onCancel = callback; }

    // In creation order.
    const std::vector<engine::RefPtr<DrumRollMenuChild>>& getColumns() const { return m_columns; }

private:
    DrumRollMenu() = default;
    using LayerColor::init;
    bool init(const engine::Size& size, const std::vector<DrumRollData>& columns, float fontSize);
    const char* getDumpKind() const override { return "DrumRollMenu"; }
    const DrumRollMenuChild* column(std::int32_t drumId) const;
    void call(const Callback& callback);

    std::vector<engine::RefPtr<DrumRollMenuChild>> m_columns;
    Callback m_onFinished;
    Callback m_onCancel;
};
