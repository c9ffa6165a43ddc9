#pragma once
// The scene pieces the window and HUD tests share: a "Core" scene with the banner and the popup canvas (with
// its safe area), and the window service's container started over those two objects' components.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Testing {

// The main canvas with its safe area and its unsafe overlay area, as one scene object in JSON, for the
// tests' own scenes of the HUD.
inline constexpr const char* kMainCanvasObject =
    R"({"name":"MainCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
         {"type":"App.Core.Canvases.External.MainCanvas"}],"children":[
         {"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},
            {"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]},
         {"name":"UnsafeOverlayArea","components":[{"type":"Engine.UI.RectTransform"},
            {"type":"App.Core.Canvases.UnsafeOverlayArea"}]}]})";

// Loads the scene with `extraObjects` (scene objects in JSON, each led by a comma) after the canvas, and
// runs a frame so the canvases are laid out.
inline void LoadPopupCanvasScene(HeadlessApp& app, const std::string& extraObjects = "") {
    app.LoadScene("Core", R"({"objects":[
          {"name":"Banner","components":[{"type":"Common.Advertisement.BannerController"}]},
          {"name":"PopupCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
             {"type":"App.Core.Canvases.External.PopupCanvas"}],"children":[
             {"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},
                {"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]}]})" +
                              extraObjects + "]}");
    app.Frames(1);
}

// The window service's container over the banner's and the popup canvas's components.
inline std::shared_ptr<Tessel::ApplicationContext> StartWindowContext(HeadlessApp& app) {
    std::vector<Engine::Component*> components;
    for (const char* path : {"Banner", "PopupCanvas"}) {
        for (const auto& c : app.Find(path)->components()) {
            components.push_back(c.get());
        }
    }
    auto context = Tessel::ApplicationContext::Create(
        std::set<std::string>{"App.Core.Investment.WindowService", "Core", "Common.Configurators",
                              "TemplateEvents", "Common.DateHelper"});
    context->InitContext(components);
    return context;
}

} // namespace Testing
