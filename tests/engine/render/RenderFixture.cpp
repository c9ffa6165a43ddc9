/*
 * Runs a scene without a window and turns its rendered frames into pixels that tests can probe.
 * The constructor sizes the shared screen and loads an empty scene, tests fill it through the Make
 * helpers, and Capture sends the screenshot command, decodes the PNG and returns the pixels by
 * value. Screen size and render settings are static state that outlives the fixture, so both
 * constructor and destructor set them.
 */
#include "RenderFixture.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Testing {

using namespace Engine;

Color Pixels::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Rows are stored top first while y counts from the bottom, so y is flipped: in a 320x240
    // shot, (0, 0) reads row 239, byte 305920.
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

// Averages (2r+1) squared samples, 25 for r = 2. Near an edge At clamps, so border pixels count
// more than once. A negative r would divide by zero.
float Pixels::Brightness(int x, int y, int r) const {
    float sum = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const Color c = At(x + dx, y + dy);
            sum += (c.r + c.g + c.b) / 3;
            ++n;
        }
    }
    return sum / static_cast<float>(n);
}

// Sums the channel differences and ignores alpha, so black to white is 3.
float Distance(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

RenderTest::RenderTest() {
    Screen::SetSize(kWidth, kHeight);
    Screen::ResetSafeArea();
    RenderSettings::Reset();
    app.LoadScene("Render", R"({"objects":[]})");
}

RenderTest::~RenderTest() {
    Screen::SetSize(1920, 1080);
    RenderSettings::Reset();
}

Pixels RenderTest::Capture() {
    const std::string file = shots.path() + "/shot" + std::to_string(m_Shot++) + ".png";
    const std::string error = app.Command("screenshot " + file);
    EXPECT_EQ(error, "");
    Pixels p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    EXPECT_NE(data, nullptr) << file;
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    EXPECT_EQ(p.width, kWidth);
    EXPECT_EQ(p.height, kHeight);
    // A failed load still yields one transparent black pixel, which keeps the clamping and
    // indexing in At within bounds.
    if (p.rgba.empty()) {
        p.width = p.height = 1;
        p.rgba.assign(4, 0);
    }
    return p;
}

Object* RenderTest::MakeCamera(Vector3 position, Vector3 euler, Color clear) {
    Object* o = Object::Create("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    auto* camera = o->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(clear);
    return o;
}

Object* RenderTest::MakeMesh(const std::string& mesh, Vector3 position, Vector3 scale, Color color) {
    Object* o = Object::Create(mesh);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(color);
    return o;
}

} // namespace Testing
