#pragma once
// The current scene's ad windows as the ad service opens them.
#include <functional>
#include <string>

namespace Common::Advertisement {

class IAdsWindowController {
public:
    virtual ~IAdsWindowController() = default;
    // Opens the dummy ad window; `onClosed` runs once when it has closed.
    virtual void ShowDummyWindow(const std::string& key, std::function<void()> onClosed) = 0;
    virtual void ShowErrorWindow() = 0;
};

} // namespace Common::Advertisement
