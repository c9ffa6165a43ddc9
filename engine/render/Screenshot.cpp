// `screenshot FILE`: the current frame drawn offscreen at the screen size and written as PNG. A headless
// run makes its offscreen context here, on first use; one that never asks never touches GL.
#include <algorithm>

#include "engine/core/Automation.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine::Render {

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The engine's command answers "no renderer"; this one replaces it when the render module is linked.
const bool g_Registered = [] {
    Automation::Register("screenshot", "screenshot FILE", [](const std::vector<std::string>& args, ScriptRunner&) {
        if (args.size() != 1 || args[0].empty()) {
            return CommandResult::Fail("usage: screenshot FILE");
        }
        std::string error;
        if (!WriteScreenshot(args[0], error)) {
            return CommandResult::Fail(error);
        }
        return CommandResult::Ok();
    });
    return true;
}();
} // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "no pixels to write";
        return false;
    }
    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "can't encode the PNG";
        return false;
    }
    // The same rules as every output a script names: a new name or a regular file, in a folder that exists.
    std::string why;
    if (!Files::WriteOutput(path, png, why)) {
        error = "can't write " + path + ": " + why;
        return false;
    }
    return true;
}

bool WriteScreenshot(const std::string& path, std::string& error) {
    Renderer* renderer = Renderer::GetOffscreen(error);
    if (!renderer) {
        error = "no renderer: " + error;
        Debug::LogError("Screenshot " + path + " not taken: " + error);
        return false;
    }
    const int w = std::clamp(Screen::width(), 1, 8192), h = std::clamp(Screen::height(), 1, 8192);
    std::vector<uint8_t> rgba;
    if (!renderer->Capture(w, h, rgba)) {
        error = "the frame can't be read back";
        return false;
    }
    return WritePng(path, w, h, rgba, error);
}

} // namespace Engine::Render
