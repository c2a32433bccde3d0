#include "app/Host.h"

#include "app/Application.h"
#include "app/FrameLoop.h"
#include "app/HostResources.h"
#include "app/InputScript.h"
#include "app/SceneLog.h"
#include "app/ServerPortFile.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "net/HttpClient.h"
#include "net/SocketIO.h"
#include "settings/Settings.h"

#include <cinttypes>

namespace host {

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

int Host::run(const std::atomic<bool>* stop)
{
    if (!applySettings())
        return 2;

    std::optional<InputScript> script;
    if (!m_options.scriptPath.empty()) {
        std::string error;
        script = InputScript::loadFile(m_options.scriptPath, &error);
        if (!script) {
            std::fprintf(m_err, "velmora_host: %s\n", error.c_str());
            return 2;
        }
        say("script " + m_options.scriptPath + ": " + std::to_string(script->events().size()) + " input events");
    }

    MissingResourceReporter misses(m_out);
    engine::Director* director = engine::Director::getInstance();
    if (!m_publicKeyDir.empty()) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(m_publicKeyDir);
        std::string key = files->fullPathForFilename("public_key.der");
        say(key.empty() ? "warning: public_key.der is not in " + m_publicKeyDir : "public key: " + key);
    }

    int status = 0;
    {
        std::unique_ptr<Application> application = createApplication();
        if (!application->applicationDidFinishLaunching() || !director->getView()) {
            std::fprintf(m_err, "velmora_host: the application did not launch\n");
            status = 1;
        } else {
            say("launched; running the frame loop");
            double now = 0;
            SceneLog log([&](const std::string& line) { sayAt(now, director->getTotalFrames(), line); });
            log.attach(*director);
            FrameLoop loop(*director);
            loop.setStopFlag(stop);
            loop.setBeforeFrame([&](double elapsed) {
                now = elapsed;
                if (!script)
                    return;
                for (const InputScript::Event& event : script->takeDue(elapsed)) {
                    if (event.startsCommand)
                        sayAt(elapsed, director->getTotalFrames() + 1,
                            "input line " + std::to_string(event.line) + ": " + event.command);
                    if (engine::View* view = director->getView())
                        InputScript::deliver(event, *view);
                }
            });
            loop.setAfterFrame([&](double) { log.observe(*director); });
            FrameLoop::StopReason reason = loop.run({ m_options.seconds, m_options.frames });
            char summary[160];
            std::snprintf(summary, sizeof summary, "stopped after %" PRIu64 " frames, %.3f s: %s", loop.framesRun(),
                loop.elapsed(), toString(reason));
            say(summary);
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
    // The network workers hold the director: they go first (platform/net/README.md).
    net::HttpClient::destroyInstance();
    net::SocketIO::shutdown();
    engine::Director::delInstance();
    if (misses.count() > 0)
        say(std::to_string(misses.count()) + " missing resource" + (misses.count() == 1 ? "" : "s"));
    return status;
}

} // namespace host
