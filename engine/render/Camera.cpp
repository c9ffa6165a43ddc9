/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * World points go through the inverse of the camera's unscaled pose and then the projection; the
 * way back is computed directly from the field of view and the depth. Screen variants scale
 * viewport ones by the pixel size, which is the Screen's unless SetTargetSize has put another in
 * force. That size and the camera list are shared by all cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/render/ComponentList.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

namespace {
Render::ComponentList<Camera>& List() {
    static Render::ComponentList<Camera> list;
    return list;
}
// Zero means no override. SetTargetSize sets both or clears both.
int g_TargetWidth = 0;
int g_TargetHeight = 0;

// Camera space is the camera's local frame without scale: +z forward, +y up, +x right.
Matrix4x4 CameraToWorld(const Transform& t) {
    return glm::translate(Matrix4x4(1), t.position()) * glm::mat4_cast(t.rotation());
}
} // namespace

Camera* Camera::main() {
    for (Camera* c : List().items()) {
        if (c->gameObject().CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return List().items(); }

void Camera::SetFieldOfView(float degrees) {
    // NaN and infinity leave the old angle in place; std::clamp alone would let a NaN through.
    if (std::isfinite(degrees)) {
        m_FieldOfView = std::clamp(degrees, 1.0f, 179.0f);
    }
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The pair is taken or refused as a whole: (10, 5) changes neither plane.
    if (std::isfinite(nearPlane) && std::isfinite(farPlane) && nearPlane > 0 && farPlane > nearPlane) {
        m_NearClipPlane = nearPlane;
        m_FarClipPlane = farPlane;
    }
}

Color Camera::ClearColor() const {
    return m_ClearFlags == CameraClearFlags::Skybox ? RenderSettings::skyColor() : m_BackgroundColor;
}

float Camera::pixelWidth() const { return static_cast<float>(g_TargetWidth > 0 ? g_TargetWidth : Screen::width()); }
float Camera::pixelHeight() const {
    return static_cast<float>(g_TargetHeight > 0 ? g_TargetHeight : Screen::height());
}

void Camera::SetTargetSize(int width, int height) {
    // One bad side clears both, so (800, 0) goes back to the Screen's size instead of mixing the
    // two.
    g_TargetWidth = width > 0 && height > 0 ? width : 0;
    g_TargetHeight = width > 0 && height > 0 ? height : 0;
}

Matrix4x4 Camera::projectionMatrix() const {
    // Scene files may hold anything; a broken camera still gets a usable frustum.
    const float n = std::isfinite(m_NearClipPlane) ? std::max(m_NearClipPlane, 1e-4f) : 0.1f;
    // Far stays slightly beyond near, since the projection divides by their difference: near 10
    // with far 5 gives far 10.01.
    const float f = std::isfinite(m_FarClipPlane) ? std::max(m_FarClipPlane, n * 1.001f) : 1000.0f;
    const float fov = std::isfinite(m_FieldOfView) ? std::clamp(m_FieldOfView, 1.0f, 179.0f) : 60.0f;
    // Left-handed, to match +z forward in camera space, with depth running -1..1 as OpenGL clips
    // by default.
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(CameraToWorld(transform())); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = projectionMatrix() * view;
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the view's height at distance 1. With 60 degrees t is about 0.577, so viewport y = 1 at
    // z = 10 lies 5.77 above the view axis.
    const float t = std::tan(glm::radians(m_FieldOfView) * 0.5f);
    const Vector3 local{(2 * viewport.x - 1) * t * aspect() * viewport.z, (2 * viewport.y - 1) * t * viewport.z,
                        viewport.z};
    return Vector3(CameraToWorld(transform()) * Vector4(local, 1));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The viewport's own z is ignored. Two points on the same line of sight, one unit of depth
    // apart, give the direction, and the nearer one is the origin.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_NearClipPlane});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, m_NearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / pixelWidth(), screen.y / pixelHeight(), 0});
}

void Camera::OnEnable() { List().Add(this); }
void Camera::OnDisable() { List().Remove(this); }

} // namespace Engine

// No JsonName() follows, so these strings are also the JSON names: renaming one changes which key
// the field is read from.
DIGSITE_TYPE(Engine::Camera, "Engine.Camera")
    .Module("Engine")
    .Field("m_FieldOfView", &Engine::Camera::m_FieldOfView)
    .Field("m_NearClipPlane", &Engine::Camera::m_NearClipPlane)
    .Field("m_FarClipPlane", &Engine::Camera::m_FarClipPlane)
    .Field("m_BackgroundColor", &Engine::Camera::m_BackgroundColor)
    .Field("m_ClearFlags", &Engine::Camera::m_ClearFlags)
    .Field("m_CullingMask", &Engine::Camera::m_CullingMask)
    .Field("m_Depth", &Engine::Camera::m_Depth);
