// The post-login download's answers, opened as Connect opens them and handed
// to the writers of each step: the first byte picks the step (0 to 19), the
// rest is the answer's JSON text.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "login/requests/LoginUsual.h"
#include "login/requests/LoginUsualWriters.h"

#include "engine/AutoreleasePool.h"

VELMORA_FUZZ_TARGET(login_steps)
{
    if (size == 0)
        return 0;
    FuzzAnswers::stage();
    const auto section = static_cast<LoginUsual::LoginUsualSection>(data[0] % (LoginUsual::Finish + 1));
    LoginUsualWriters::write(section, FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data + 1, size - 1))), 1);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
