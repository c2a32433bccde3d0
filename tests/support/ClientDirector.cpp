#include "support/ClientDirector.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/View.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace support {

namespace {

std::vector<ClientDirector*>& liveClients()
{
    static std::vector<ClientDirector*> clients;
    return clients;
}

// What the frame before left for release goes now, while its own director
// is still current: a node released under another director would leave its
// schedules behind in its own.
void releaseWithCurrentDirector()
{
    engine::AutoreleasePool::getInstance()->clear();
}

} // namespace

ClientDirector::ClientDirector(std::function<void()> enter, std::function<void()> leave)
    : m_enter(std::move(enter))
    , m_leave(std::move(leave))
{
    engine::Director* test = engine::Director::getInstance();
    engine::View* testView = test->getView();
    const float scale = test->getContentScaleFactor();
    engine::Director::exchangeInstance(nullptr);
    m_director = engine::Director::getInstance();
    if (testView) {
        engine::View* view = engine::View::create(testView->getViewName() + "-client");
        const engine::Size frame = testView->getFrameSize();
        view->setFrameSize(frame.width, frame.height);
        const engine::Size design = testView->getDesignResolutionSize();
        view->setDesignResolutionSize(design.width, design.height, testView->getResolutionPolicy());
        m_director->setView(view);
    }
    m_director->setContentScaleFactor(scale);
    engine::Director::exchangeInstance(test);
    liveClients().push_back(this);
}

ClientDirector::~ClientDirector()
{
    auto& clients = liveClients();
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    run([] { engine::Director::delInstance(); });
    m_director = nullptr;
}

void ClientDirector::run(const std::function<void()>& work)
{
    assert(!m_inTurn && "a client's turn does not nest");
    if (!m_director)
        return;
    m_inTurn = true;
    releaseWithCurrentDirector();
    engine::Director* test = engine::Director::exchangeInstance(m_director);
    if (m_enter)
        m_enter();
    work();
    releaseWithCurrentDirector();
    if (m_leave)
        m_leave();
    // The work may have ended the director (delInstance): none is left then.
    engine::Director* own = engine::Director::exchangeInstance(test);
    if (own != m_director)
        m_director = own;
    m_inTurn = false;
}

void ClientDirector::step(float dt)
{
    run([dt] { engine::Director::getInstance()->mainLoop(dt); });
}

void ClientDirector::stepAll(float dt)
{
    // A client's frame may end another client: step a copy.
    const std::vector<ClientDirector*> clients = liveClients();
    for (ClientDirector* client : clients)
        if (std::find(liveClients().begin(), liveClients().end(), client) != liveClients().end())
            client->step(dt);
}

} // namespace support
