#include "app/Host.h"

#include "app/Application.h"
#include "app/ConductorChannel.h"
#include "app/DrawProfileLog.h"
#include "app/FrameLoop.h"
#include "app/FrameTimeLog.h"
#include "app/HostResources.h"
#include "app/HostWindow.h"
#include "app/InputScript.h"
#include "app/LiveScriptReader.h"
#include "app/SceneLog.h"
#include "app/ScriptClock.h"
#include "app/ScreenCheck.h"
#include "app/ScreenPictureTaker.h"
#include "app/ScriptTargets.h"
#include "app/NodeFinder.h"
#include "app/ServerHoldings.h"
#include "app/ServerPortFile.h"
#include "avatar/data/UserAvatar.h"

#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/SettlementPoster.h"
#include "device/SimulatedStore.h"
#include "device/Tapjoy.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/RecordFileWriter.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "net/HttpClient.h"
#include "net/NetWaitCounter.h"
#include "net/SocketIO.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include <time.h>
#include <unistd.h>

namespace host {
namespace {

int& slowSyncDelayMs()
{
    static int delay = 0;
    return delay;
}

int slowSync(int fd)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(slowSyncDelayMs()));
    return ::fsync(fd);
}

// The window's pointer is one touch of its own, apart from the script's.
constexpr int kWindowTouchId = 1'000'000;
// How far the run's time may pass a transfer-skipping script's run length.
constexpr double kMaxSkippedSeconds = 120;

void deliverWindowInput(const std::vector<HostWindow::Input>& inputs, engine::View& view, FrameLoop& loop)
{
    for (const HostWindow::Input& input : inputs) {
        switch (input.kind) {
        case HostWindow::Input::Kind::TouchBegan:
            view.handleTouchBegan(kWindowTouchId, input.screen);
            break;
        case HostWindow::Input::Kind::TouchMoved:
            view.handleTouchMoved(kWindowTouchId, input.screen);
            break;
        case HostWindow::Input::Kind::TouchEnded:
            view.handleTouchEnded(kWindowTouchId, input.screen);
            break;
        case HostWindow::Input::Kind::Back:
            view.handleKeyReleased(engine::KeyCode::Back);
            break;
        case HostWindow::Input::Kind::Close:
            loop.requestClose();
            break;
        }
    }
}

// The outside services the log shows: the SDKs, the advertising reports,
// notifications, the browser and the keep-awake switch (not the RSA and the
// other Java calls every request makes).
bool isOutsideServiceCall(const device::RecordedCall& call)
{
    static const char* const kMethods[] = { "sendTutorialCompleted", "sendLoginCompleted", "sendInviteCompleted",
        "sendPaymentCompleted", "setStatusNotification", "cancelStatusNotification", "openURL" };
    if (call.target.starts_with("tapjoy::") || call.target == device::java::kAppsFlyerBridge
        || call.target == device::java::kFacebookBridge || call.target == device::java::kBillingService
        || call.target == "device::KeepAwake")
        return true;
    return std::find(std::begin(kMethods), std::end(kMethods), call.method) != std::end(kMethods);
}

// The running scene as the frame times name it: its node name, else its class.
std::string runningSceneName(engine::Director& director)
{
    const engine::Scene* scene = director.getRunningScene();
    if (!scene)
        return "no scene";
    return scene->getName().empty() ? SceneLog::className(*scene) : scene->getName();
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The last drawn frame's nodes by path, each with its whole drawing time
// (a node a render texture captured may be drawn more than once), and all
// of them together in `total`.
std::vector<DrawProfileLog::NodeTime> drawnNodeTimes(double& total)
{
    std::map<const engine::Node*, double> byNode;
    total = 0;
    for (const render::SceneRenderer::NodeTime& time : render::SceneRenderer::lastNodeTimes()) {
        byNode[time.node] += time.seconds;
        total += time.seconds;
    }
    std::vector<std::pair<const engine::Node*, double>> ranked(byNode.begin(), byNode.end());
    const std::size_t kept = std::min(ranked.size(), DrawProfileLog::kNodesPerFrame);
    std::partial_sort(ranked.begin(), ranked.begin() + std::ptrdiff_t(kept), ranked.end(),
        [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<DrawProfileLog::NodeTime> nodes;
    for (std::size_t i = 0; i < kept; ++i)
        nodes.push_back({ NodeFinder::pathOf(*ranked[i].first), ranked[i].second });
    return nodes;
}

} // namespace

Host::Host(HostOptions options, std::FILE* out, std::FILE* err)
    : m_options(std::move(options))
    , m_out(out)
    , m_err(err)
{
}

void Host::say(const std::string& line)
{
    std::fprintf(m_out, "[host] %s\n", line.c_str());
    std::fflush(m_out);
}

void Host::endStoreFlow(InputScript::Event::StoreAction action)
{
    device::SimulatedStore* store = device::SimulatedStore::getInstance();
    using Action = InputScript::Event::StoreAction;
    const bool ended = action == Action::Complete ? store->completePurchase()
        : action == Action::Cancel                ? store->cancelPurchase()
                                                  : store->failPurchase();
    if (!ended)
        say("store: no purchase flow waits");
}

void Host::answerOfferWall(InputScript::Event::OfferWallAction action)
{
    const std::vector<device::Tapjoy::PlacementInfo> placements = device::Tapjoy::placements();
    if (placements.empty()) {
        say("offerwall: no placement waits");
        return;
    }
    const device::TJPlacement::Handle newest = placements.back().handle;
    using Action = InputScript::Event::OfferWallAction;
    if (action == Action::Ready)
        device::Tapjoy::deliverContentReady(newest);
    else if (action == Action::Dismiss)
        device::Tapjoy::deliverContentDismiss(newest);
    else
        device::Tapjoy::deliverRequestFailure(newest, 0, "the offer wall failed");
}

void Host::typeText(const std::string& text)
{
    engine::ui::EditBox* box = engine::ui::EditBox::getEditingBox();
    if (!box) {
        say("text: no edit box is being edited");
        return;
    }
    box->insertText(text);
}

Host::PressForms Host::pressFormsAt(engine::Vec2 world)
{
    // Before the touch: a pressed button may change its place among its
    // siblings (a touch node raises it), and with it its path.
    PressForms forms;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        for (engine::Node* button : NodeFinder::buttonsAt(*scene, world))
            forms.emplace_back(button, NodeFinder::shortestForm(*scene, *button));
    }
    return forms;
}

void Host::sayTouchTaker(double elapsed, std::uint64_t frame, const std::vector<engine::RefPtr<engine::Node>>& takers,
    const PressForms& forms)
{
    // The one that swallowed it, else the last that listened.
    engine::Node* taker = takers.empty() ? nullptr : takers.back().get();
    sayAt(elapsed, frame, taker ? "touch taken by " + NodeFinder::pathOf(*taker) : std::string("touch taken by none"));
    // How a script line names what the touch pressed, for a script written in
    // points: the button on top that the swallower took, else the one the
    // listener behind it took, and so on to the front, so a row in front of
    // a popup's backdrop is named and not the backdrop, nor the layers every
    // scene keeps in front to hear every touch.
    std::string form;
    for (auto taken = takers.rbegin(); form.empty() && taken != takers.rend(); ++taken) {
        if (NodeFinder::isSceneOverlay(**taken))
            continue;
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            if (NodeFinder::isSceneOverlay(*it->first) || !NodeFinder::related(it->first.get(), taken->get()))
                continue;
            form = !it->second.empty() ? it->second
                                       : "none (no path or caption finds " + NodeFinder::pathOf(*it->first) + " alone)";
            break;
        }
    }
    // A layer over the whole screen that takes a tap anywhere (a title, a
    // lesson's "tap to go on", a battle field) is tapped at its centre as
    // well as anywhere, by its path: its first label is no name for it (a
    // battle's is the party's HP). A smaller one, or a list, reads where the
    // touch fell.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (form.empty() && taker && scene && !dynamic_cast<engine::ui::ScrollView*>(taker)
        && !NodeFinder::isSceneOverlay(*taker)) {
        const engine::Rect box = NodeFinder::worldBox(*taker);
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        if (box.size.width >= screen.width * 0.9f && box.size.height >= screen.height * 0.9f)
            form = NodeFinder::shortestForm(*scene, *taker, false);
    }
    if (form.empty())
        form = taker ? "none (" + NodeFinder::pathOf(*taker) + " takes touches by where they fall)"
                     : "none (no node took it)";
    sayAt(elapsed, frame, "touch target: " + form);
}

void Host::sayStableForm(
    double elapsed, std::uint64_t frame, const char* what, const InputScript::Event& event, ScriptTargets& targets)
{
    const engine::RefPtr<engine::Node> node = targets.takeFoundByPath();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!m_options.logTouches || !node || !scene)
        return;
    std::string why;
    const std::string form = NodeFinder::stableForm(*scene, *node, &why);
    sayAt(elapsed, frame, std::string(what) + " " + NodeFinder::written(NodeFinder::By::Path, event.wanted)
        + " resolves to " + NodeFinder::pathOf(*node) + " : stable " + (form.empty() ? "none (" + why + ")" : form));
}

void Host::failLine(const InputScript::Event& event, const std::string& failure)
{
    const std::string& script = event.origin == InputScript::Event::Origin::Live ? m_options.liveScriptPath
                                                                                 : m_options.scriptPath;
    std::fprintf(m_err, "velmora_host: %s: %s\n", ScriptTargets::lineOf(event, script).c_str(), failure.c_str());
    std::fflush(m_err);
    m_lineFailed = true;
}

void Host::sayAt(double elapsed, std::uint64_t frame, const std::string& line)
{
    std::fprintf(m_out, "[host %.3fs frame %" PRIu64 "] %s\n", elapsed, frame, line.c_str());
    std::fflush(m_out);
}

bool Host::applySettings()
{
    using settings::Setting;
    using settings::Settings;
    applyDefaultResourceRoot();
    std::string error;
    if (!m_options.portFile.empty()) {
        auto ports = ServerPortFile::load(m_options.portFile, &error);
        if (!ports) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            return false;
        }
        Settings::set(Setting::ApiHost, ports->apiHost);
        Settings::set(Setting::DownloadHost, ports->downloadHost);
        Settings::set(Setting::RealtimeHost, ports->realtimeHost);
        Settings::set(Setting::RealtimePort, std::to_string(ports->realtimePort));
        if (ports->tls)
            Settings::set(Setting::ExtraCaFile, ports->caFile);
        else
            say("warning: the stand-in server serves plain HTTP (no TLS); the game's https requests will fail");
        m_publicKeyDir = ports->publicKeyDir;
        m_controlUrl = ports->controlUrl;
        say("stand-in server from " + m_options.portFile + ": api " + ports->apiHost + ", download "
            + ports->downloadHost + ", real-time " + ports->realtimeHost + " port "
            + std::to_string(ports->realtimePort));
    }
    for (const std::string& argument : m_options.settingArguments) {
        if (Settings::applyArgument(argument, &error) != Settings::ArgumentResult::Applied) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            return false;
        }
    }
    for (const auto& info : Settings::all())
        say("setting " + std::string(info.flag) + ": " + Settings::describe(info.id));
    return true;
}

bool Host::writePicture(const render::Frame& frame, const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    std::string error;
    if (!frame.writePng(path, &error)) {
        std::fprintf(m_err, "velmora_host: picture %s\n", error.c_str());
        return false;
    }
    say("picture " + path + " (" + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + ")");
    return true;
}

void Host::followLiveScript(LiveScriptReader& live, InputScript& input, double elapsed)
{
    // Problems go to standard error, where a road check sees them; the run goes on.
    LiveScriptReader::Poll poll = live.poll();
    for (const std::string& problem : poll.problems)
        std::fprintf(m_err, "velmora_host: %s\n", problem.c_str());
    m_liveLineSkipped = m_liveLineSkipped || poll.skippedLines > 0;
    for (const LiveScriptReader::Line& line : poll.lines) {
        std::string error;
        if (!input.addLine(line.text, live.path(), line.number, elapsed, InputScript::Event::Origin::Live, &error)) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            m_liveLineSkipped = true;
        }
    }
    if (!poll.problems.empty() || !poll.lines.empty())
        std::fflush(m_err);
}

int Host::run(const std::atomic<bool>* stop)
{
    m_liveLineSkipped = false;
    m_lineFailed = false;
    if (!applySettings())
        return 2;

    // The script's events and the live script's lines go into one queue.
    std::optional<InputScript> input = InputScript::parse("", "", nullptr);
    if (!m_options.scriptPath.empty()) {
        std::string error;
        input = InputScript::loadFile(m_options.scriptPath, &error);
        if (!input) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            return 2;
        }
        say("script " + m_options.scriptPath + ": " + std::to_string(input->events().size()) + " input events");
    }
    std::optional<LiveScriptReader> live;
    if (!m_options.liveScriptPath.empty()) {
        live.emplace(m_options.liveScriptPath);
        say("live script " + m_options.liveScriptPath + ": following it while the host runs");
    }

    std::optional<ScreenCheckExceptions> exceptions;
    if (!m_options.screenCheckExceptions.empty()) {
        std::string error;
        exceptions = ScreenCheckExceptions::loadFile(m_options.screenCheckExceptions, &error);
        if (!exceptions) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<ScreenTruths> truths;
    if (!m_options.screenTruths.empty()) {
        std::string error;
        truths = ScreenTruths::loadFile(m_options.screenTruths, &error);
        if (!truths) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            return 2;
        }
        truths->keepRoad(m_options.screenCheckRoad);
    }
    // The screen check's findings, one file pair a pictures' folder.
    std::map<std::string, ScreenFindingsFile> findings;

    MissingResourceReporter misses(m_out);
    const bool scriptShots = std::any_of(input->events().begin(), input->events().end(),
        [](const InputScript::Event& event) { return event.kind == InputScript::Event::Kind::Screenshot; });
    // A live script may ask for a picture at any time.
    const bool drawing = !m_options.screenshotPath.empty() || m_options.screenshotEvery > 0 || m_options.window
        || m_options.drawEveryFrame || scriptShots || live || !m_options.screenPicturesDir.empty();
    // Before the launch, so that pictures the game takes of itself get their pixels.
    if (drawing)
        render::SceneRenderer::installRenderTextureDrawing();
    bool picturesWritten = true;

    engine::Director* director = engine::Director::getInstance();
    // A node's touch is checked against the node that took it.
    const bool namesNodes = std::any_of(input->events().begin(), input->events().end(),
        [](const InputScript::Event& event) { return event.target != InputScript::Event::Target::Point; });
    director->getEventDispatcher()->setRecordsTouchTaker(m_options.logTouches || namesNodes || live);
    if (!m_publicKeyDir.empty()) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(m_publicKeyDir);
        std::string key = files->fullPathForFilename("public_key.der");
        say(key.empty() ? "warning: public_key.der is not in " + m_publicKeyDir : "public key: " + key);
    }

    // A conducted host's clock is the conductor's from the launch on.
    std::optional<ConductorChannel> conductor;
    std::optional<ConductedDeviceClock> conductedClock;
    std::optional<ScopedDeviceClock> conductedClockInstalled;
    if (m_options.conductedFd) {
        conductor.emplace(*m_options.conductedFd);
        if (!conductor->readGrant(stop)) {
            std::fprintf(m_err, "velmora_host: conductor: %s\n", conductor->error().c_str());
            return 2;
        }
        conductedClock.emplace(conductor->timeAt(0));
        conductedClockInstalled.emplace(*conductedClock);
        say("conducted on descriptor " + std::to_string(*m_options.conductedFd));
    }

    int status = 0;
    device::CallRecorder::getInstance()->setObserver([this](const device::RecordedCall& call) {
        if (isOutsideServiceCall(call))
            say("outside call: " + call.text());
    });
    device::CallRecorder::getInstance()->setKeepsCalls(false);
    // A completed store flow posts its receipt to the settlement server the game names.
    device::SimulatedStore::getInstance()->setSettlementHandler(device::SettlementPoster::handler());
    // The store keeps a purchase the server has not answered in the app's own storage.
    device::SimulatedStore::getInstance()->setPendingFolder(
        engine::FileUtils::getInstance()->getWritablePath() + "billing");
    // A phone's slow flash, for the roads that kill the host: every record sync waits so long.
    if (const char* delay = std::getenv("VELMORA_SYNC_DELAY_MS"); delay && std::atoi(delay) > 0) {
        slowSyncDelayMs() = std::atoi(delay);
        engine::RecordFileWriter::setSyncFunction(&slowSync);
        say("record syncs slowed by " + std::to_string(slowSyncDelayMs()) + " ms");
    }
    if (m_options.randomSeed) {
        engine::Random::shared().seed(*m_options.randomSeed);
        say("random seed " + std::to_string(*m_options.randomSeed));
    }
    {
        std::unique_ptr<Application> application = createApplication();
        if (!application->applicationDidFinishLaunching() || !director->getView()) {
            std::fprintf(m_err, "velmora_host: the application did not launch\n");
            status = 1;
        } else {
            say("launched; running the frame loop");
            if (const std::size_t kept = device::SimulatedStore::getInstance()->pendingPurchases().size(); kept > 0) {
                say("store: " + std::to_string(kept) + " kept purchases posted again");
                device::SimulatedStore::getInstance()->resumePendingPurchases();
            }
            // As the app's activity does once the library is up: the offer wall connects from the Java thread.
            device::JavaLayer::getInstance()->deliverTapjoyConnect();
            // As the activity does when a link opened the app: through the Java side's URL entry.
            if (!m_options.openUrl.empty()) {
                say("open url: " + m_options.openUrl);
                device::JavaLayer::getInstance()->deliverOpenUrl(m_options.openUrl);
            }
            double now = 0;
            std::optional<ScreenPictureTaker> screens;
            if (!m_options.screenPicturesDir.empty())
                screens.emplace(m_options.screenPicturesDir);
            SceneLog log([&](const std::string& line) {
                sayAt(now, director->getTotalFrames(), line);
                if (!screens)
                    return;
                if (auto missed = screens->sceneChanged(now, director->getRunningScene()))
                    say("no picture of " + *missed + ": it stood less than 1 s");
            });
            // The running screen's picture when it is due; `leaving` when a
            // change is coming at the next frame.
            auto screenPicture = [&](double elapsed, bool leaving) {
                if (!screens)
                    return std::optional<std::string>();
                const engine::Scene* running = director->getRunningScene();
                return screens->takeDue(elapsed, leaving, running ? ScreenPictureTaker::coverOf(*running) : 0.0f,
                    running && screens->waiting() && ScreenPictureTaker::downloadsRunning(*running));
            };
            // The running scene's picture, checked when asked: the check renders it.
            auto pictureOf = [&](const std::string& path) {
                if (!m_options.screenCheck)
                    return render::SceneRenderer::renderRunningScene();
                ScreenCheck::Result checked = ScreenCheck::checkRunning(*director, exceptions ? &*exceptions : nullptr);
                // What the server holds for the player at this picture; none before a login.
                std::optional<ServerHoldings> holdings;
                const UserAvatar* avatar = m_controlUrl.empty() ? nullptr : UserAvatar::createWithNowAvatar();
                if (avatar && avatar->getAvatarId() != 0) {
                    std::string why;
                    holdings = ServerHoldings::fetch(m_controlUrl, avatar->getAvatarId(), &why);
                    if (!holdings) {
                        ScreenFinding finding;
                        finding.rule = "truth";
                        finding.detail = why;
                        checked.findings.push_back(std::move(finding));
                    } else {
                        std::vector<ScreenFinding> wrong = HeldCountersCheck::judge(checked.labels, *holdings);
                        checked.findings.insert(checked.findings.end(), wrong.begin(), wrong.end());
                    }
                }
                if (truths && director->getRunningScene()) {
                    std::vector<ScreenFinding> wrong = truths->judge(ScreenCheck::sceneName(*director->getRunningScene()),
                        checked.labels, holdings ? &*holdings : nullptr);
                    checked.findings.insert(checked.findings.end(), wrong.begin(), wrong.end());
                }
                const std::filesystem::path file(path);
                const std::string dir = file.parent_path().empty() ? "." : file.parent_path().string();
                auto entry = findings.try_emplace(dir, dir, m_options.screenCheckRoad).first;
                std::string error;
                if (!entry->second.add(file.filename().string(), checked.findings, checked.excepted, &error)
                    || !entry->second.addShown(file.filename().string(), checked.labels, &error)) {
                    std::fprintf(m_err, "velmora_host: screen check: %s\n", error.c_str());
                    picturesWritten = false;
                }
                return std::move(checked.picture);
            };
            // Each frame's step and drawing, timed on the loop's clock; the
            // pictures' writing and checking are set aside, a player's frame
            // has none of them.
            const FrameLoop::Clock frameClock = m_clock ? m_clock : [] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            };
            FrameTimeLog frameTimes;
            DrawProfileLog profile;
            // The drawn frames' time on the main thread's own clock, which a
            // machine shared with other work does not stretch.
            FrameTimeLog cpuTimes;
            const bool profiling = !m_options.frameTimesPath.empty();
            render::SceneRenderer::setNodeTiming(profiling);
            auto sampleMemory = [&](double at) {
                DrawProfileLog::Memory memory;
                memory.at = at;
                memory.residentBytes = DrawProfileLog::residentBytes();
                memory.heapBytes = DrawProfileLog::heapBytes();
                engine::TextureCache* cache = engine::TextureCache::getInstance();
                for (const std::string& key : cache->getKeys()) {
                    const engine::Texture2D* texture = cache->getTextureForKey(key);
                    if (const engine::Image* image = texture ? texture->getImage() : nullptr)
                        memory.textureBytes += double(image->getDataLen());
                }
                memory.textures = cache->getTextureCount();
                memory.sampledBytes = double(render::SceneRenderer::sampledBytes());
                profile.addMemory(memory);
            };
            double frameStart = 0;
            double frameAside = 0;
            std::string frameScene;
            auto writeRunningScene = [&](const std::string& path) {
                const double start = frameClock();
                picturesWritten = writePicture(pictureOf(path), path) && picturesWritten;
                frameAside += frameClock() - start;
            };
            log.attach(*director);
            FrameLoop loop(*director);
            loop.setStopFlag(stop);
            loop.setFast(m_options.fast);
            // Answers from the network and from the Java side (the store's end of a
            // purchase flow) come on the wall clock: the game's clock waits for them.
            loop.setRealTimeWhile([] {
                // A record the game goes on from only once it is on the disk holds it as the network does.
                return net::NetWaitCounter::open() > 0 || engine::TextureCache::hasAsyncLoads()
                    || device::JavaLayer::getInstance()->hasJavaThreadWork()
                    || engine::RecordFileWriter::getInstance()->hasWaiters();
            });
            if (conductor) {
                loop.setGrant([&](bool onTheClock) {
                    // What the frames before wrote is out before the conductor hears of them.
                    std::fflush(m_out);
                    std::fflush(m_err);
                    if (!conductor->awaitFrame(loop.framesRun(), onTheClock, stop))
                        return false;
                    conductedClock->set(conductor->timeAt(loop.framesRun()));
                    return true;
                });
            }
            if (m_clock)
                loop.setClock(m_clock);
            if (m_sleep)
                loop.setSleep(m_sleep);
            std::unique_ptr<HostWindow> window;
            if (m_options.window) {
                const engine::Size size = director->getView()->getFrameSize();
                std::string error;
                window = HostWindow::open(int(size.width), int(size.height), "Velmora", &error);
                say(window ? "window open" : "warning: no window (" + error + "); running without one");
            }
            std::vector<std::string> shots;
            ScriptClock scriptClock(m_options.scriptSkipsTransfers);
            ScriptTargets targets;
            std::optional<InputScript::Event> waitingFor;
            loop.setBeforeFrame([&](double elapsed) {
                frameStart = frameClock();
                frameAside = 0;
                frameScene = runningSceneName(*director);
                now = elapsed;
                const double scriptTime = scriptClock.advance(
                    elapsed, net::NetWaitCounter::transfers() > 0 || engine::TextureCache::hasAsyncLoads());
                engine::View* view = director->getView();
                if (window && view)
                    deliverWindowInput(window->poll(), *view, loop);
                // Polls the wait under way: true when its node came and stood still.
                auto waitEnded = [&] {
                    std::string failure;
                    const ScriptTargets::WaitState state
                        = targets.pollWait(director->getRunningScene(), scriptTime, &failure);
                    if (state == ScriptTargets::WaitState::Failed)
                        failLine(*waitingFor, failure);
                    if (state == ScriptTargets::WaitState::Done)
                        sayStableForm(elapsed, director->getTotalFrames() + 1, "wait", *waitingFor, targets);
                    if (state != ScriptTargets::WaitState::Waiting)
                        waitingFor.reset();
                    return state == ScriptTargets::WaitState::Done;
                };
                if (waitingFor && !m_lineFailed)
                    waitEnded();
                // The script's time without what its waits held.
                const double playTime = scriptTime - targets.held();
                if (live)
                    followLiveScript(*live, *input, playTime);
                std::vector<InputScript::Event> due;
                if (!waitingFor && !m_lineFailed)
                    due = input->takeDue(playTime);
                // A wait whose node stood still since the frame before holds no
                // frame: the lines after it play in this one.
                while (!due.empty()) {
                    bool waitBegan = false;
                    for (InputScript::Event& event : due) {
                        if (event.startsCommand)
                            sayAt(elapsed, director->getTotalFrames() + 1,
                                (event.origin == InputScript::Event::Origin::Live ? "live line " : "input line ")
                                    + std::to_string(event.line) + ": " + event.command);
                        if (event.kind == InputScript::Event::Kind::Screenshot)
                            shots.push_back(event.pictureName);
                        else if (event.kind == InputScript::Event::Kind::Store)
                            endStoreFlow(event.storeAction);
                        else if (event.kind == InputScript::Event::Kind::OfferWall)
                            answerOfferWall(event.offerWallAction);
                        else if (event.kind == InputScript::Event::Kind::Text)
                            typeText(event.typed);
                        else if (event.kind == InputScript::Event::Kind::Wait) {
                            targets.startWait(event, scriptTime);
                            waitingFor = event;
                            waitBegan = true;
                        } else if (view) {
                            std::string failure;
                            if (!targets.place(event, director->getRunningScene(), &failure)) {
                                if (!failure.empty()) {
                                    failLine(event, failure);
                                    break;
                                }
                                continue;
                            }
                            if (event.kind == InputScript::Event::Kind::TouchBegan)
                                sayStableForm(elapsed, director->getTotalFrames() + 1, "tap", event, targets);
                            PressForms forms;
                            if (m_options.logTouches && event.kind == InputScript::Event::Kind::TouchBegan)
                                forms = pressFormsAt(event.point);
                            InputScript::deliver(event, *view);
                            const bool named = event.target != InputScript::Event::Target::Point;
                            if (event.kind == InputScript::Event::Kind::TouchBegan && (m_options.logTouches || named)) {
                                const std::vector<engine::RefPtr<engine::Node>> takers
                                    = director->getEventDispatcher()->takeTouchTakers();
                                if (m_options.logTouches)
                                    sayTouchTaker(elapsed, director->getTotalFrames() + 1, takers, forms);
                                if (!targets.checkTaker(event, takers, &failure)) {
                                    failLine(event, failure);
                                    break;
                                }
                            }
                        }
                    }
                    due.clear();
                    if (waitBegan && !m_lineFailed && waitEnded())
                        due = input->takeDue(scriptTime - targets.held());
                }
                if (!m_lineFailed)
                    targets.watchAhead(input->events().empty() ? nullptr : &input->events().front(),
                        director->getRunningScene(), scriptTime - targets.held());
                if (m_lineFailed)
                    loop.requestClose();
                // The input asked for another screen: this one is still drawn as the last frame left it.
                if (ScreenPictureTaker::changeIsPending(*director)) {
                    if (auto path = screenPicture(elapsed, true))
                        writeRunningScene(*path);
                }
            });
            render::Frame drawn; // kept from frame to frame
            render::Frame everyNode; // the same drawn with every node, when checked
            loop.setAfterFrame([&](double elapsed) {
                log.observe(*director);
                const bool every = m_options.screenshotEvery > 0 && loop.framesRun() % m_options.screenshotEvery == 0;
                const std::optional<std::string> screen
                    = screenPicture(elapsed, ScreenPictureTaker::changeIsPending(*director));
                if (!shots.empty() || every || window || screen || m_options.drawEveryFrame) {
                    const double drawStart = frameClock();
                    const double drawCpuStart = profiling ? threadCpuSeconds() : 0;
                    const std::string dir = m_options.screenshotDir + "/";
                    // A script's shot is a picture of the road too: checked as a screen's is.
                    const bool checkedShot = !screen && !shots.empty() && m_options.screenCheck;
                    // A shot shows the screen whole, as a screen's picture does: its pictures
                    // still decoding are waited for (live frames are drawn as they are).
                    if (!screen && !shots.empty() && engine::Director::hasInstance())
                        render::SceneRenderer::finishDecodesShownBy(director->getRunningScene());
                    render::Frame pictured;
                    if (screen)
                        pictured = pictureOf(*screen);
                    else if (checkedShot)
                        pictured = pictureOf(dir + shots.front() + ".png");
                    else
                        render::SceneRenderer::renderRunningScene(drawn);
                    const render::Frame& frame = screen || checkedShot ? pictured : drawn;
                    const double writeStart = frameClock();
                    const double drawCpu = profiling ? threadCpuSeconds() - drawCpuStart : 0;
                    if ((screen || checkedShot) && m_options.screenCheck)
                        frameAside += writeStart - drawStart;
                    else {
                        frameTimes.addDrawn(writeStart - drawStart, elapsed, runningSceneName(*director));
                        if (profiling)
                            cpuTimes.addDrawn(drawCpu, elapsed, runningSceneName(*director));
                        if (profiling && profile.wants(writeStart - drawStart)) {
                            double nodes = 0;
                            std::vector<DrawProfileLog::NodeTime> times = drawnNodeTimes(nodes);
                            profile.addFrame(
                                writeStart - drawStart, elapsed, runningSceneName(*director), nodes, std::move(times));
                        }
                        if (m_options.checkUnseen) {
                            render::SceneRenderer::setSkipsUnseen(false);
                            render::SceneRenderer::renderRunningScene(everyNode);
                            render::SceneRenderer::setSkipsUnseen(true);
                            profile.addUnseenCheck(
                                everyNode.pixels() == drawn.pixels(), elapsed, runningSceneName(*director));
                        }
                    }
                    if (screen)
                        picturesWritten = writePicture(frame, *screen) && picturesWritten;
                    for (const std::string& name : shots)
                        picturesWritten = writePicture(frame, dir + name + ".png") && picturesWritten;
                    shots.clear();
                    if (every) {
                        char name[40];
                        std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", loop.framesRun());
                        picturesWritten = writePicture(frame, dir + name) && picturesWritten;
                    }
                    frameAside += frameClock() - writeStart;
                    if (window)
                        window->present(frame);
                }
                frameTimes.addFrame(frameClock() - frameStart - frameAside, elapsed, frameScene);
                if (profiling && profile.memoryDue(elapsed))
                    sampleMemory(elapsed);
            });
            FrameLoop::Length length { m_options.seconds, m_options.frames };
            if (m_options.scriptSkipsTransfers && m_options.seconds) {
                // The run length is counted on the script's clock as well, so
                // that the time a script leaves after its last line holds
                // however long its transfers took on a loaded machine; the
                // run's own time may pass it by a bounded amount.
                const double limit = *m_options.seconds;
                length.seconds = limit + kMaxSkippedSeconds;
                loop.setLengthReached([&scriptClock, limit] { return scriptClock.now() > limit + 1e-9; });
            }
            FrameLoop::StopReason reason = loop.run(length);
            char summary[160];
            std::snprintf(summary, sizeof summary, "stopped after %" PRIu64 " frames, %.3f s: %s", loop.framesRun(),
                loop.elapsed(), toString(reason));
            say(summary);
            if (m_options.fast) {
                std::snprintf(summary, sizeof summary,
                    "fast: %.3f s of game time in %.3f s, %" PRIu64 " frames on the clock while the network was awaited",
                    loop.elapsed(), loop.wallSeconds(), loop.framesOnTheClock());
                say(summary);
                for (const std::string& line : frameTimes.lines())
                    say(line);
            }
            if (profiling) {
                sampleMemory(loop.elapsed());
                render::SceneRenderer::setNodeTiming(false);
                std::ofstream file(m_options.frameTimesPath);
                file << "writable " << settings::Settings::get(settings::Setting::WritableDir) << '\n';
                for (const std::string& line : frameTimes.lines())
                    file << line << '\n';
                for (const std::string& line : cpuTimes.lines()) {
                    if (line.starts_with("drawn "))
                        file << "cpu " << line << '\n';
                }
                for (const std::string& line : profile.lines(DrawProfileLog::peakResidentBytes()))
                    file << line << '\n';
                file.close();
                if (!file)
                    say("warning: the frame times could not be written to " + m_options.frameTimesPath);
            }
            // The last screen's last frame.
            if (auto path = screenPicture(loop.elapsed(), true))
                writeRunningScene(*path);
            if (!m_options.screenshotPath.empty())
                writeRunningScene(m_options.screenshotPath);
            if (m_options.dumpTree) {
                if (engine::Scene* scene = director->getRunningScene()) {
                    say("running scene tree:");
                    std::fputs(scene->dump().c_str(), m_out);
                    std::fflush(m_out);
                } else {
                    say("no running scene to dump");
                }
            }
            log.detach();
        }
    }
    // The work posted to the Java thread (the offer wall's connect) ends
    // before the services it records into go, at the latest with the process.
    device::JavaLayer::getInstance()->waitForJavaThread();
    device::CallRecorder::getInstance()->setObserver(nullptr);
    device::CallRecorder::getInstance()->setKeepsCalls(true);
    device::SimulatedStore::getInstance()->reset();
    // The network workers hold the director: they go first (platform/net/README.md).
    net::HttpClient::destroyInstance();
    net::SocketIO::shutdown();
    engine::Director::delInstance();
    if (drawing) {
        render::SceneRenderer::uninstallRenderTextureDrawing();
        render::SceneRenderer::purgeCaches();
    }
    if (misses.count() > 0)
        say(std::to_string(misses.count()) + " missing resource" + (misses.count() == 1 ? "" : "s"));
    // What the road's screens had to say and no picture showed.
    if (truths && !truths->unseen().empty()) {
        std::vector<ScreenFinding> unseen;
        for (const ScreenTruths::Entry& entry : truths->unseen()) {
            ScreenFinding finding;
            finding.rule = "truth";
            finding.path = entry.path;
            finding.text = entry.text;
            finding.detail = "no picture of " + entry.scene + " shows it";
            say("screen truth not seen: " + entry.scene + " " + entry.path + " \"" + entry.text + "\"");
            for (const ScreenTruths::Shown& shown : truths->lastShown(entry))
                say("  its last picture shows " + shown.path + " \"" + shown.text + "\"");
            unseen.push_back(std::move(finding));
        }
        std::string error;
        if (findings.empty() || !findings.begin()->second.add("-", unseen, {}, &error)) {
            if (!error.empty())
                std::fprintf(m_err, "velmora_host: screen check: %s\n", error.c_str());
            status = status == 0 ? 1 : status;
        }
    }
    for (const auto& [dir, file] : findings) {
        say("screen check: " + std::to_string(file.count()) + " finding" + (file.count() == 1 ? "" : "s") + " on "
            + std::to_string(file.pictures()) + " picture" + (file.pictures() == 1 ? "" : "s") + ", "
            + std::to_string(file.exceptedCount()) + " excepted (" + file.textPath() + ")");
    }
    if (status == 0 && m_lineFailed)
        return 4;
    if (status == 0 && m_liveLineSkipped)
        return 2;
    return status == 0 && !picturesWritten ? 3 : status;
}

} // namespace host
