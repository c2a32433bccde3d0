#pragma once

// The quest requests run one at a time on the screen against the stand-in
// server, as a screen runs them.

#include "quest/QuestMatchingTestSupport.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>

namespace questtest {

class QuestRequestFixture : public QuestRoadFixture {
protected:
    // Runs the request until it finished or failed; true when it finished.
    template <class Request> bool run(Request* request, const std::string& label = "")
    {
        engine::RefPtr<Request> keep(request);
        bool finished = false;
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { finished = true; });
        screen()->addChild(request);
        request->connect();
        // A failure ends in a pushed popup (the retry, or the reconnect for an answer without a code).
        const bool ended = waitFor([&] { return finished || depth() > 1; });
        EXPECT_TRUE(ended) << label;
        return finished;
    }
};

} // namespace questtest
