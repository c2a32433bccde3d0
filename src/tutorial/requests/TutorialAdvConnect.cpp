/*
 * Fetches a story's script and then its resources, and reports the outcome through a callback.
 * nextSection drives it: 1 loads the script, 2 the resources, 3 calls success, and each finished
 * download steps it on. An error in either goes to fail().
 */
#include "tutorial/requests/TutorialAdvConnect.h"

#include "core/ServerResponse.h"
#include "data/DataAnswerFields.h"
#include "data/ResourceSimple.h"
#include "story/data/AdvPackQueue.h"
#include "tutorial/data/TutorialModel.h"

#include <utility>

TutorialAdvConnect* TutorialAdvConnect::create(std::uint8_t advKind, std::uint32_t advId, std::string extraText)
{
    auto* request = new TutorialAdvConnect();
    if (!request->init()) {
        request->release();
        return nullptr;
    }
    request->autorelease();
    request->m_advKind = advKind;
    request->m_advId = advId;
    request->m_extraText = std::move(extraText);
    return request;
}

// Until a script has arrived, the text given to create() stands in for it.
const std::string& TutorialAdvConnect::getScript() const
{
    return m_received ? getReceivedScript() : m_extraText;
}

// With again set, the current section is repeated: in section 2 the resource download starts over.
void TutorialAdvConnect::nextSection(bool again)
{
    if (!again && m_section < 3)
        ++m_section;
    switch (m_section) {
    case 1:
        startAdvDownload(m_advKind, m_advId);
        break;
    case 2:
        startResourceDownload();
        break;
    case 3: {
        // The callback may drop the request, so a reference is held and the function is copied
        // before the call.
        const engine::RefPtr<TutorialAdvConnect> keep(this);
        if (const std::function<void()> success = m_success)
            success();
        break;
    }
    default:
        break;
    }
}

void TutorialAdvConnect::onFinishedAdvDownload(const VariantMap& answer)
{
    m_received = true;
    if (m_model)
        m_model->setAdvData(m_advId, TutorialModel::TutorialAdvData::create(m_advKind, m_advId, getReceivedScript()));
    // The packs go on to the resources, at once when there are none. A pack
    // that fails does not hold the story up: it plays without it.
    AdvPackQueue packs;
    packs.setResources(ServerResponse::getMap(answer, DataAnswerFields::kResources));
    if (packs.getItems().empty()) {
        nextSection(false);
        return;
    }
    ResourceSimple::getInstance()->loadSetAsync(this, packs.getItems(), [this] { nextSection(false); });
}

void TutorialAdvConnect::onErrorAdvDownload(std::int16_t code)
{
    fail(code);
}

void TutorialAdvConnect::onFinishedResourceDownload()
{
    // The section stops at 3, so without this check a late finish there would call success again.
    if (m_section == 2)
        nextSection(false);
}

void TutorialAdvConnect::onErrorResourceDownload(std::int16_t code)
{
    fail(code);
}

void TutorialAdvConnect::fail(std::int16_t code)
{
    // Leaving the parent may release the last reference, and m_error is still read afterwards.
    const engine::RefPtr<TutorialAdvConnect> keep(this);
    removeFromParent();
    if (const ErrorCallback error = m_error)
        error(code);
}
