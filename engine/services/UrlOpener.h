#pragma once
// Opens a link (the support mail, the store page) in the desktop's mail program or browser. Driven by
// "Services/UrlOpener.json":
//   "mode": "xdg-open" (the default): starts `xdg-open LINK` directly, without a shell, and reaps the
//           child on a later frame; "record": only journals the link (tests, headless runs).
// Every request is journalled ("Open" with the link); only a safe link is handed to xdg-open: "mailto:" or
// "https:", shorter than kMaxLength bytes, without control characters or blanks. A refused link or a
// failed start is an error line; the game goes on either way.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/Event.h"
#include "engine/services/StandIn.h"

namespace Engine::Services {

class UrlOpener final : public StandIn {
public:
    static constexpr const char* kXdgOpen = "xdg-open";
    static constexpr const char* kRecord = "record";
    static constexpr size_t kMaxLength = 2000;

    static UrlOpener& Instance();

    // Journals the link and, in "xdg-open" mode, starts the program on it. False when the link is refused
    // or the program could not be started; true when it was recorded or started.
    bool Open(const std::string& url);

    // Empty when `url` may be handed to the desktop, else why not.
    [[nodiscard]] static std::string Refusal(std::string_view url);

    // Children started and not yet reaped.
    [[nodiscard]] size_t RunningChildren() const { return m_Children.size(); }
    // Reaps the children that have ended (never waits); runs at every frame start while any is running.
    void ReapChildren();
    // Forgets the children still running (shutdown); they are reaped by the system once the game is gone.
    void Reset();

private:
    UrlOpener();
    bool Spawn(const std::string& url);

    std::vector<pid_t> m_Children;
    ScopedConnection m_FrameStart;
};

} // namespace Engine::Services
