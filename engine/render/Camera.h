#pragma once
// A perspective camera. The enabled camera on an object tagged "MainCamera" draws the world; its culling
// mask picks the layers it sees. Screen points are pixels with the origin at the bottom left (as the UI's),
// viewport points run 0..1 across the screen; the z of either is the distance in front of the camera.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

namespace Engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
    DIGSITE_REFLECTED;

public:
    // The first enabled camera tagged "MainCamera", or null.
    [[nodiscard]] static Camera* main();
    // Every enabled camera, in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& allCameras();

    [[nodiscard]] float fieldOfView() const { return m_FieldOfView; }
    // Vertical, in degrees; clamped to 1..179.
    void SetFieldOfView(float degrees);
    [[nodiscard]] float nearClipPlane() const { return m_NearClipPlane; }
    [[nodiscard]] float farClipPlane() const { return m_FarClipPlane; }
    // Keeps 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    [[nodiscard]] const Color& backgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& c) { m_BackgroundColor = c; }
    [[nodiscard]] CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags f) { m_ClearFlags = f; }
    [[nodiscard]] int32_t cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int32_t mask) { m_CullingMask = mask; }
    [[nodiscard]] bool Sees(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<uint32_t>(m_CullingMask) >> layer & 1u) != 0;
    }
    // The colour the frame is cleared to: the environment's sky for Skybox, else the background colour.
    [[nodiscard]] Color ClearColor() const;

    // Screen size in pixels (the Screen's unless a renderer targets another size).
    [[nodiscard]] float pixelWidth() const;
    [[nodiscard]] float pixelHeight() const;
    [[nodiscard]] float aspect() const { return pixelWidth() / pixelHeight(); }

    [[nodiscard]] Matrix4x4 projectionMatrix() const;
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point.
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& screen) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& viewport) const;

    // A renderer drawing into a target of another size (a screenshot) sets it for the frame; 0 clears.
    static void SetTargetSize(int width, int height);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_FieldOfView = 60;
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 500;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    int32_t m_CullingMask = -1;
    float m_Depth = 0;
};

} // namespace Engine
