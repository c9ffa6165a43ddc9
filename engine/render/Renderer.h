#pragma once
// The renderer: draws the main camera's view of the world (meshes, terrain, particles) and then the UI,
// into the window or an offscreen target. Headless runs never make one unless something asks for pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Render {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int chunkUploads = 0;
    int meshRenderers = 0;
    int uiBatches = 0;
    int uiUploads = 0; // the UI's buffers were refilled this frame (0 while the UI stands still)
};

class Renderer {
public:
    // The renderer on the current GL context, made on first use; null (and the reason logged once) when
    // no context can be had.
    [[nodiscard]] static Renderer* Get();
    // Makes an offscreen context if there is none yet (headless runs), then returns the renderer.
    [[nodiscard]] static Renderer* GetOffscreen(std::string& error);

    // Drops the renderer before its context goes (the window closes).
    static void Release();

    virtual ~Renderer() = default;
    // Draws one frame at the given size into the bound target (the window, or the offscreen target
    // when `offscreen`).
    virtual void RenderFrame(int width, int height, bool offscreen) = 0;
    // Draws a frame offscreen and reads it back as RGBA rows, top row first.
    virtual bool Capture(int width, int height, std::vector<uint8_t>& rgba) = 0;
    // The same, with the whole frame's CPU work but no read-back (benchmarks).
    [[nodiscard]] virtual const FrameStats& stats() const = 0;
    // Waits for the GPU to finish the submitted frame (benchmarks of the full frame time).
    virtual void Finish() = 0;
    // Uploads the terrain chunks that changed since the last frame, without drawing (benchmarks).
    virtual void SyncTerrain() = 0;
    // The GL device that draws ("llvmpipe (LLVM 15.0.6, 256 bits)" on the software rasteriser).
    [[nodiscard]] virtual std::string DeviceName() const = 0;
};

// Writes the current frame (drawn offscreen at the screen size) as a PNG file. False with `error` set
// when there is no renderer or the file can't be written.
bool WriteScreenshot(const std::string& path, std::string& error);
// Writes RGBA rows (top first) as PNG.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

} // namespace Engine::Render
