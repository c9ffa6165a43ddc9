#pragma once
// Closes whatever windows a scene has opened on its popup canvas at its start, topmost first, through their
// close buttons as a player would, so that the buttons beneath them can be pressed. A scene that opens
// none costs a second of game time.
#include <string>

#include "HeadlessApp.h"
#include "engine/core/Object.h"

namespace Testing {

inline void ClosePopupWindows(HeadlessApp& app, int rounds = 8) {
    const std::string holder = "PopupCanvas/SafeArea";
    for (int round = 0; round < rounds; ++round) {
        (void)app.Command("seconds 1");
        const Engine::Object* windows = app.Find(holder);
        if (!windows) {
            return;
        }
        // The last open child draws on top of the others.
        std::string top;
        for (const auto& window : windows->children()) {
            const std::string close = holder + "/" + window->name() + "/Panel/Close";
            if (window->activeInHierarchy() && app.Find(close)) {
                top = close;
            }
        }
        if (top.empty()) {
            return;
        }
        (void)app.Command("click \"" + top + "\"");
    }
}

} // namespace Testing
