#pragma once
// A fresh meta scene opens its three offer windows over the start button once its presentation stage has
// run: the template offer on top, the two no-ads offers beneath it. These script lines wait for them and
// close each in turn (closing keeps the offers as they are), so the start button can be pressed.
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

// Waits for the presentation, then closes each of `windows` (from the top) in turn.
inline std::string CloseOfferWindows(const std::vector<std::string>& windows) {
    std::string lines = "wait-log \"postInit stage: Meta window presentation stage\" 60\n";
    for (const std::string& window : windows) {
        const std::string path = std::string("PopupCanvas/SafeArea/").append(window);
        lines.append("wait-active ")
            .append(path)
            .append(" 5\nseconds 1\nclick ")
            .append(path)
            .append("/Panel/Close\n");
    }
    return lines.append("seconds 1\n");
}

// The three windows of a fresh start.
inline const std::string kCloseOfferWindows =
    CloseOfferWindows({"NewSomeOfferWindow", "NoAdsWindow", "NoAdsPlusOfferWindow"});
// After 30 s in the meta scene the no-ads-plus offer's countdown is over and its window gone.
inline const std::string kCloseOfferWindowsLate = CloseOfferWindows({"NewSomeOfferWindow", "NoAdsWindow"});

// The lines of kCloseOfferWindows, one command each.
inline std::vector<std::string> CloseOfferWindowLines() {
    std::vector<std::string> lines;
    std::istringstream in(kCloseOfferWindows);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace Testing
