/*
 * Records the scissor, matrices and command count in one instance made on first use. Each scissor
 * setter stores its half of the state and logs both halves, so an entry can be read without its
 * predecessors; setting an unchanged value is logged too.
 */
#include "engine/RenderState.h"

namespace engine {

namespace {

RenderState* s_state = nullptr;

} // namespace

RenderState* RenderState::getInstance()
{
    if (!s_state)
        s_state = new RenderState();
    return s_state;
}

void RenderState::destroyInstance()
{
    delete s_state;
    s_state = nullptr;
}

void RenderState::setScissorEnabled(bool enabled)
{
    m_scissorEnabled = enabled;
    m_history.push_back({ enabled, m_scissorRect });
}

void RenderState::setScissorInPoints(float x, float y, float width, float height)
{
    m_scissorRect = Rect(x, y, width, height);
    m_history.push_back({ m_scissorEnabled, m_scissorRect });
}

void RenderState::pushMatrix()
{
    m_matrices.push_back(m_matrices.back());
}

void RenderState::popMatrix()
{
    // Keeping the base means back() has an element in the other matrix members.
    if (m_matrices.size() > 1)
        m_matrices.pop_back();
}

void RenderState::loadMatrix(const AffineTransform& matrix)
{
    m_matrices.back() = matrix;
}

void RenderState::multiplyMatrix(const AffineTransform& matrix)
{
    m_matrices.back() = m_matrices.back() * matrix;
}

void RenderState::addCustomCommand(const std::function<void()>& command, float)
{
    // An empty command is counted but not called.
    ++m_customCommands;
    if (command)
        command();
}

} // namespace engine
