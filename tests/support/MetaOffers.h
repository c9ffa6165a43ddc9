#pragma once
// A fresh meta scene opens its three offer windows over the start button once its presentation stage has
// run: the template offer on top, the two no-ads offers beneath it. These script lines wait for them and
// close each in turn (closing keeps the offers as they are), so the start button can be pressed.
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

inline constexpr const char* kCloseOfferWindows =
    R"(wait-log "postInit stage: Meta window presentation stage" 60
wait-active PopupCanvas/SafeArea/NewSomeOfferWindow 5
seconds 1
click PopupCanvas/SafeArea/NewSomeOfferWindow/Panel/Close
wait-active PopupCanvas/SafeArea/NoAdsWindow 5
seconds 1
click PopupCanvas/SafeArea/NoAdsWindow/Panel/Close
wait-active PopupCanvas/SafeArea/NoAdsPlusOfferWindow 5
seconds 1
click PopupCanvas/SafeArea/NoAdsPlusOfferWindow/Panel/Close
seconds 1
)";

// The same lines, one command each.
inline std::vector<std::string> CloseOfferWindowLines() {
    std::vector<std::string> lines;
    std::istringstream in(kCloseOfferWindows);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace Testing
