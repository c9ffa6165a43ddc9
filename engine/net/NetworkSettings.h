#pragma once
// The addresses of the outside services, from "Services/Network.json" in the content folder, or from
// the file given with `--network FILE` in its place. Every address is empty as shipped.
//
// File form (every key optional, strings only):
//   {"content_server_url": "", "content_app_name": "", "liveops_api": "", "liveops_app_name": "",
//    "calendar_api": "", "game_server_url": "", "delete_save_segment": "abc1234"}
// An address must be empty or begin "http://" or "https://"; an app name is letters, digits, '.', '_'
// and '-'; the delete-save segment is 7 lower-case letters and digits. A value that breaks its rule is
// refused with an error line and left empty; a file that can't be read as a JSON object leaves every
// value empty. The delete-save segment is never written to the log.
#include <string>

namespace Engine::Net {

struct NetworkSettings {
    std::string contentServerUrl;
    std::string contentAppName;
    std::string liveopsApi;
    std::string liveopsAppName;
    std::string calendarApi;
    std::string gameServerUrl;
    std::string deleteSaveSegment;

    // The settings of this run, read on first use.
    [[nodiscard]] static const NetworkSettings& Current();
    // Reads `file` instead of the content's file from now on (empty: the content's again).
    static void UseFile(std::string file);
    // Reads the settings from a JSON text; `source` names it in error lines.
    [[nodiscard]] static NetworkSettings Parse(const std::string& text, const std::string& source);
    // True for an address that may be sent to: "http://" or "https://" and something after it.
    [[nodiscard]] static bool IsHttpAddress(const std::string& address);
};

} // namespace Engine::Net
