/*
 * Checks a link and then, depending on the mode, only journals it or starts xdg-open without
 * waiting for it. Started children are kept in m_Children, and a frame-start handler polls them so
 * that ended ones don't stay behind as zombies; it is connected only while children remain.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

// POSIX leaves this declaration to the program; Spawn hands it on so that the child gets our
// environment.
extern char** environ;

namespace Engine::Services {

namespace {

const bool g_ResetOnShutdown = [] {
    Application::shutdown().Connect([] { UrlOpener::Instance().Reset(); });
    return true;
}();

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// What the log shows of a link: its query (a mail's body holds the player's ids) only by its size.
std::string Shown(std::string_view url) {
    const size_t query = url.find('?');
    if (query == std::string_view::npos) {
        return std::string(url);
    }
    // "a?b=1" is shown as "a?(3 bytes)".
    return std::string(url.substr(0, query)) + "?(" + std::to_string(url.size() - query - 1) + " bytes)";
}

} // namespace

UrlOpener::UrlOpener() : StandIn("UrlOpener", "UrlOpener.json") {}

UrlOpener& UrlOpener::Instance() {
    (void)g_ResetOnShutdown;
    static UrlOpener opener;
    return opener;
}

// Gives the first reason found against the link, or an empty text when it may be opened. The
// scheme must be in lower case.
std::string UrlOpener::Refusal(std::string_view url) {
    if (!StartsWith(url, "mailto:") && !StartsWith(url, "https:")) {
        return "only mailto: and https: links are opened";
    }
    // A link of exactly kMaxLength bytes is refused too, hence the "- 1" in the message.
    if (url.size() >= kMaxLength) {
        return "the link is " + std::to_string(url.size()) + " bytes long, the most is " +
               std::to_string(kMaxLength - 1);
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return "the link holds a blank or a control character";
        }
    }
    return {};
}

bool UrlOpener::Open(const std::string& url) {
    const std::string mode = Text("mode", kXdgOpen);
    const nlohmann::ordered_json shown = {{"url", Shown(url)}, {"mode", mode}};
    // The journal file gets the whole link, the log only the shortened one. Refused links are
    // recorded as well, as the check comes after.
    RecordShown("Open", {{"url", url}, {"mode", mode}}, shown);
    if (const std::string why = Refusal(url); !why.empty()) {
        Debug::LogError("[UrlOpener] not opened: " + why);
        return false;
    }
    // Comes after the check, so a refused link fails in this mode too.
    if (mode == kRecord) {
        return true;
    }
    if (mode != kXdgOpen) {
        Debug::LogError("[UrlOpener] \"mode\" must be \"xdg-open\" or \"record\", not \"" + mode +
                        "\": nothing opened");
        return false;
    }
    return Spawn(url);
}

bool UrlOpener::Spawn(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The desktop program gets no descriptor of ours beyond the standard three.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // argv needs writable text, so both strings are copied, and they must live until the spawn
    // call returns. The link travels as one argument, with no shell to interpret it.
    std::string program = kXdgOpen;
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, kXdgOpen, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself. Success means that the program started, not
    // that the link opened.
    if (error != 0) {
        Debug::LogError(std::string("[UrlOpener] can't start xdg-open: ") + std::strerror(error));
        return false;
    }
    m_Children.push_back(child);
    if (!m_FrameStart.Connected()) {
        m_FrameStart = Application::Phase(FramePhase::FrameStart).Connect([this] { ReapChildren(); });
    }
    return true;
}

void UrlOpener::ReapChildren() {
    for (auto it = m_Children.begin(); it != m_Children.end();) {
        int status = 0;
        const pid_t done = waitpid(*it, &status, WNOHANG);
        // With WNOHANG, 0 means the child is still running; it is asked again next frame.
        if (done == 0) {
            ++it;
            continue;
        }
        // The status is filled in only when waitpid returns this child; one ended by a signal is
        // dropped without a warning.
        if (done == *it && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Debug::LogWarning("[UrlOpener] xdg-open ended with status " +
                              std::to_string(WEXITSTATUS(status)));
        }
        // Ended, or no longer ours to wait for (ECHILD): either way it is gone.
        it = m_Children.erase(it);
    }
    if (m_Children.empty()) {
        m_FrameStart.Disconnect();
    }
}

void UrlOpener::Reset() {
    // One last poll collects the children that have ended; those still running are forgotten, not
    // stopped.
    ReapChildren();
    m_Children.clear();
    m_FrameStart.Disconnect();
}

} // namespace Engine::Services
