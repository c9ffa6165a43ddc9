#pragma once
// A headless application with a small screen, a scene built in code and frames captured through the
// `screenshot` command, decoded back into pixels for probing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Testing {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // The pixel at screen coordinates (origin bottom left, as the UI's).
    [[nodiscard]] Engine::Color At(int x, int y) const;
    // Mean brightness (0..1) of a square of half-size `r` around a screen point.
    [[nodiscard]] float Brightness(int x, int y, int r = 2) const;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest();
    ~RenderTest() override;

    // Takes a screenshot through the automation command and reads it back; fails the test on error.
    Pixels Capture();
    // A camera tagged "MainCamera" at `position` with Euler angles `euler`, cleared to `clear`.
    Engine::Object* MakeCamera(Engine::Vector3 position, Engine::Vector3 euler, Engine::Color clear);
    Engine::Object* MakeMesh(const std::string& mesh, Engine::Vector3 position, Engine::Vector3 scale,
                             Engine::Color color);

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    HeadlessApp app;
    TempDir shots{"digsite-shots"};
    int m_Shot = 0;
};

[[nodiscard]] float Distance(const Engine::Color& a, const Engine::Color& b);

} // namespace Testing
