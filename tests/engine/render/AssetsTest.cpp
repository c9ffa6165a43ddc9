// Meshes, materials and camera maths: headless, no GL.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "HeadlessApp.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace Testing {
namespace {

using namespace Engine;

// The single face mixes absolute corners with a relative one: -1/-1/-1 counts back from the end of
// each list, so it means vertex 4, uv 4 and normal 1. The CRLF ending checks that the carriage
// return isn't taken as part of the last index, and the o, s and usemtl lines must pass without an
// error.
TEST(ObjParser, ReadsPolygonsUvsNormalsAndRelativeIndices) {
    Mesh m;
    std::string error;
    ASSERT_TRUE(Meshes::ParseObj("# a square as one polygon\n"
                                 "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                 "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                 "vn 0 0 -2\n"
                                 "o Square\ns off\nusemtl none\n"
                                 "f 1/1/1 2/2/1 3/3/1 -1/-1/-1\r\n",
                                 m, error))
        << error;
    // A polygon of n corners gives n - 2 triangles, here 4 - 2 = 2. The two triangles share two
    // corners, and four positions rather than six show that equal corners are stored once.
    EXPECT_EQ(m.TriangleCount(), 2u);
    EXPECT_EQ(m.positions.size(), 4u);
    EXPECT_EQ(m.uvs[2], Vector2(1, 1));
    // The file's normal has length 2, so reading back -1 proves that the parser normalises what it
    // reads.
    EXPECT_FLOAT_EQ(m.normals[0].z, -1.0f);
    EXPECT_EQ(m.boundsMax, Vector3(1, 1, 0));
}

TEST(ObjParser, FacesWithoutNormalsGetTheirFacesNormal) {
    Mesh m;
    std::string error;
    ASSERT_TRUE(Meshes::ParseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\n", m, error)) << error;
    // The corners run (0,0,0), (0,0,1), (1,0,0), whose edges cross to (0,1,0). The absolute value
    // accepts either direction, so this test pins the axis and the length but not the winding.
    EXPECT_NEAR(std::fabs(m.normals[0].y), 1.0f, 1e-6f);
}

TEST(ObjParser, RefusesHostileInputWithAReason) {
    struct Case {
        const char* what;
        // A std::string rather than a char pointer, because the case of 64 zero bytes would end at
        // its first byte as a C string and turn into a second empty case.
        std::string text;
        const char* reason;
    };
    // Face indices are one-based and negative ones count back from the end. With three vertices, 1
    // to 3 and -1 to -3 are valid, so 4, 0 and -4 each miss by one. The uv case has three good
    // positions but a single vt, which shows that each list is checked against its own size.
    const Case cases[] = {
        {"index past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "bad face index"},
        {"index zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "bad face index"},
        {"huge index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99999999999999999999\n", "bad face index"},
        {"negative past the start", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", "bad face index"},
        {"NaN", "v nan 0 0\n", "bad number"},
        {"overflow", "v 1e999 0 0\n", "bad number"},
        {"too few numbers", "v 1 2\n", "bad number"},
        {"two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "three corners"},
        {"no faces", "v 0 0 0\n", "no faces"},
        {"empty", "", "no faces"},
        {"zero bytes", std::string(64, '\0'), "no faces"},
        {"bad uv index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/2 2/1 3/1\n", "bad face index"},
    };
    for (const Case& c : cases) {
        // A fresh mesh and message for each case, so a reason left over from an earlier one can't
        // satisfy the search below.
        Mesh m;
        std::string error;
        EXPECT_FALSE(Meshes::ParseObj(c.text, m, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Primitives, EveryPrimitiveIsClosedAroundTheOriginWithUnitNormals) {
    struct Case {
        const char* name;
        Vector3 min, max;
    };
    // Extents are in local units: the cylinder and capsule are two tall and one wide, the plane is
    // 10 by 10 in xz, and the quad is 1 by 1 in xy. Tests that scale these meshes depend on the
    // sizes; a plane scaled by 0.08, for example, is 0.8 wide.
    const Case cases[] = {{"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                          {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                          {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                          {"Plane", {-5, 0, -5}, {5, 0, 5}},
                          {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}};
    for (const Case& c : cases) {
        MeshPtr m = Meshes::Get(c.name);
        // Fatal on null because the rest of the loop dereferences the mesh; the softer checks
        // after it let the remaining shapes run.
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_GT(m->TriangleCount(), 1u) << c.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(m->boundsMin[axis], c.min[axis], 1e-4f) << c.name;
            EXPECT_NEAR(m->boundsMax[axis], c.max[axis], 1e-4f) << c.name;
        }
        for (const Vector3& n : m->normals) {
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f) << c.name;
        }
        for (uint32_t i : m->indices) {
            EXPECT_LT(i, m->positions.size()) << c.name;
        }
        // This compares pointers, not contents: a second Get must hand back the same shared mesh
        // instead of building another.
        EXPECT_EQ(Meshes::Get(c.name), m) << "loaded once";
    }
}

// The solid primitives, and each coarser level of the round ones, are closed and wound counter-clockwise
// seen from outside (the renderer skips their back faces); the flat ones are drawn from both sides.
TEST(Primitives, SolidOnesFaceOutwardAtEveryLevel) {
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"}) {
        const MeshPtr whole = Meshes::Get(name);
        ASSERT_NE(whole, nullptr) << name;
        // The string_view is needed for the comparison to look at the characters; comparing two
        // char pointers would compare addresses.
        const bool solid = std::string_view(name) != "Plane" && std::string_view(name) != "Quad";
        EXPECT_EQ(whole->closed, solid) << name;
        // A cube has no curve to simplify, so it carries no coarser levels. The round solids carry
        // exactly two.
        EXPECT_EQ(whole->coarser.size(), solid && std::string_view(name) != "Cube" ? 2u : 0u) << name;
        std::vector<MeshPtr> levels{whole};
        levels.insert(levels.end(), whole->coarser.begin(), whole->coarser.end());
        // Starting one above the full count lets the whole mesh pass the same strict test as its
        // levels. From then on each level must have fewer triangles than the one before it.
        size_t previous = whole->TriangleCount() + 1;
        for (const MeshPtr& m : levels) {
            EXPECT_LT(m->TriangleCount(), previous) << m->name;
            previous = m->TriangleCount();
            EXPECT_EQ(m->closed, solid) << m->name;
            if (!solid) {
                continue;
            }
            // Compared without a tolerance: a coarser level has to reach the same extremes as the
            // whole mesh, so switching levels doesn't change the box around the shape.
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(m->boundsMin[axis], whole->boundsMin[axis]) << m->name;
                EXPECT_EQ(m->boundsMax[axis], whole->boundsMax[axis]) << m->name;
            }
            // Convex shapes around the origin: every face's winding normal points away from it.
            size_t inward = 0;
            // Written as t + 2 < size because size() - 2 would wrap round to a huge unsigned
            // number on an empty index list.
            for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
                const Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
                              c = m->positions[m->indices[t + 2]];
                // The cross product points to the side from which a, b, c run counter-clockwise,
                // and its length is twice the triangle's area, so a length near zero marks a
                // collapsed triangle.
                const Vector3 face = glm::cross(b - a, c - a);
                if (glm::length(face) < 1e-6f) {
                    continue; // the empty triangles where a ring meets at a pole have no side
                }
                // The centroid serves as the outward direction, which holds only for a convex
                // shape around the origin. For a cube's top face the normal points along +y and
                // the centroid has y = 0.5, so the product is positive. Counting gives one failure
                // per mesh instead of one per triangle.
                inward += glm::dot(face, (a + b + c) / 3.0f) <= 0 ? 1 : 0;
            }
            EXPECT_EQ(inward, 0u) << m->name;
        }
    }
}

TEST(Models, ShippedModelsLoadAndMissingOnesLogOnce) {
    HeadlessApp app;
    for (const char* model : {"Models/Shovel.obj", "Models/Drill.obj", "Models/Flag.obj"}) {
        EXPECT_NE(Meshes::Get(model), nullptr) << model;
    }
    EXPECT_EQ(Meshes::Get("Models/Nothing.obj"), nullptr);
    EXPECT_EQ(Meshes::Get("Models/Nothing.obj"), nullptr);
    // Two failed loads but one log line: the failure is remembered, so asking again for a missing
    // mesh in every frame doesn't flood the log.
    EXPECT_EQ(app.log().Count("Mesh 'Models/Nothing.obj' can't be loaded: no such file"), 1u);
    EXPECT_EQ(Meshes::Get("../../etc/passwd"), nullptr);
    EXPECT_EQ(app.log().Count("not a safe relative path"), 1u);
}

TEST(Materials, ReadTheirFieldsAndLogWhatIsWrong) {
    HeadlessApp app;
    app.AddContent("Materials/Glass.json", R"({"color": [0.5, 0.6, 0.7, 0.25], "transparent": true,
        "emission": [0.1, 0, 0], "texture": "Textures/Glass.png", "shader": "Unlit",
        "floats": {"_DarkenAmount": 0.75}, "vectors": {"_SpotPosition": [0.1, 0.2]}})");
    // Four fields are wrong in different ways: a string among the colour's numbers, a string for a
    // flag, a texture path that climbs out with .., and a string for a float. Each must be
    // reported separately below, so one bad field doesn't stop the others from being checked.
    app.AddContent("Materials/Broken.json", R"({"color": [1, "red", 0], "transparent": "yes",
        "texture": "../secret.png", "floats": {"_X": "a"}})");
    app.AddContent("Materials/NotAnObject.json", "[1, 2, 3]");
    app.AddContent("Materials/Overflow.json", R"({"color": [1e999, 0, 0]})");
    // 100,000 nested arrays: a parser that recursed once per bracket without a limit could exhaust
    // the stack here.
    app.AddContent("Materials/Deep.json", std::string(100000, '[') + std::string(100000, ']'));
    const MaterialPtr glass = Materials::Load("Glass");
    EXPECT_EQ(glass->color(), Color(0.5f, 0.6f, 0.7f, 0.25f));
    EXPECT_TRUE(glass->transparent());
    EXPECT_EQ(glass->texture(), "Textures/Glass.png");
    EXPECT_EQ(glass->shader(), "Unlit");
    EXPECT_FLOAT_EQ(glass->GetFloat("_DarkenAmount"), 0.75f);
    // The file gives two numbers for the vector; the missing z and w are filled with zero.
    EXPECT_EQ(glass->GetVector("_SpotPosition"), Vector4(0.1f, 0.2f, 0, 0));
    EXPECT_EQ(Materials::Load("Glass"), glass);

    const MaterialPtr broken = Materials::Load("Broken");
    // A refused field falls back to its default while the material itself still loads, so callers
    // get a usable object and not null.
    EXPECT_EQ(broken->color(), Color::White());
    EXPECT_FALSE(broken->transparent());
    EXPECT_EQ(broken->texture(), "");
    for (const char* field : {"\"color\"", "\"transparent\"", "\"texture\"", "\"floats\""}) {
        EXPECT_EQ(app.log().Count(std::string("Material Materials/Broken.json: bad ") + field), 1u) << field;
    }
    (void)Materials::Load("NotAnObject");
    EXPECT_EQ(app.log().Count("Material Materials/NotAnObject.json is not a JSON object"), 1u);
    EXPECT_EQ(Materials::Load("Overflow")->color(), Color::White());
    EXPECT_EQ(Materials::Load("Deep")->color(), Color::White());
    // A JSON reader may reject 1e999 outright or read it and leave the field check to refuse it.
    // Adding the two counts accepts either route but demands exactly one message in total.
    EXPECT_EQ(app.log().Count("Material Materials/Overflow.json is not a JSON object") +
                  app.log().Count("Material Materials/Overflow.json: bad \"color\""),
              1u);
    EXPECT_EQ(app.log().Count("Material Materials/Deep.json is not a JSON object"), 1u);
    EXPECT_EQ(Materials::Load("Missing")->color(), Color::White());
    EXPECT_EQ(app.log().Count("Material 'Missing' can't be loaded: no such file"), 1u);
    // Loaded materials are cached by name, outside the app object. Clearing them keeps this test's
    // files from answering a later test that loads the same name, as the two Ore tests below do.
    Materials::Clear();
}

TEST(MeshRenderers, ChangingOneRenderersColourLeavesTheSharedMaterialAlone) {
    HeadlessApp app;
    app.LoadScene("S", R"({"objects":[]})");
    app.AddContent("Materials/Ore.json", R"({"color": [0, 0, 1, 1]})");
    auto* a = Object::Create("A")->AddComponent<MeshRenderer>();
    auto* b = Object::Create("B")->AddComponent<MeshRenderer>();
    a->SetMaterial("Ore");
    b->SetMaterial("Ore");
    // The first change to a renderer's own look has to split it from the shared material. If it
    // wrote through, both b and the cached Ore would turn half transparent.
    a->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(a->alpha(), 0.5f);
    EXPECT_EQ(b->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(Materials::Load("Ore")->color(), Color(0, 0, 1, 1));
    // Assigning the shared material again drops the renderer's private copy, and with it the alpha
    // of 0.5.
    a->SetSharedMaterial(Materials::Load("Ore"));
    EXPECT_FLOAT_EQ(a->alpha(), 1.0f);
    Materials::Clear();
}

TEST(MeshRenderers, AColourTweenFadesOneRendererThroughItsOwnMaterial) {
    HeadlessApp app;
    app.LoadScene("S", R"({"objects":[]})");
    app.AddContent("Materials/Ore.json", R"({"color": [0, 0, 1, 1]})");
    auto* a = Object::Create("A")->AddComponent<MeshRenderer>();
    a->SetMaterial("Ore");
    // The tween holds these callbacks for as long as it runs, so they capture a Ref that can be
    // tested instead of the raw pointer. Once the renderer is gone the getter answers white and
    // the setter does nothing.
    const Ref<MeshRenderer> ref(a);
    Tweens::ToAlpha([ref] { return ref ? ref->color() : Color::White(); },
                    [ref](const Color& c) {
                        if (ref) {
                            ref->SetColor(c);
                        }
                    },
                    0.0f, 1.0f)
        .SetEase(Ease::Linear);
    app.Seconds(0.5);
    // Linear easing makes the expected value plain: half of a one-second fade from 1 to 0 is 0.5.
    // The tolerance leaves room for whole frame steps.
    EXPECT_NEAR(a->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(a->color().b, 1.0f);
    // 0.5 + 0.6 = 1.1 seconds, past the tween's end, so alpha must land exactly on 0 and not
    // overshoot or stop a step early.
    app.Seconds(0.6);
    EXPECT_FLOAT_EQ(a->alpha(), 0.0f);
    EXPECT_EQ(Materials::Load("Ore")->color().a, 1.0f);
    Materials::Clear();
}

// Sets a camera off the origin and turned about two axes, so a swapped axis or a missing
// translation shows up in the maths. The app member is built before the constructor body runs,
// which is why the body can already load a scene.
class CameraMaths : public ::testing::Test {
protected:
    CameraMaths() {
        Screen::SetSize(1280, 720);
        app.LoadScene("S", R"({"objects":[]})");
        Object* o = Object::Create("Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({1, 2, 3});
        o->transform().SetEulerAngles({20, 35, 0});
        camera = o->AddComponent<Camera>();
    }
    // The screen size is global and outlives the fixture, so it is set to 1920 x 1080 again for
    // the tests that follow.
    ~CameraMaths() override { Screen::SetSize(1920, 1080); }
    HeadlessApp app;
    Camera* camera = nullptr;
};

TEST_F(CameraMaths, ScreenAndWorldPointsRoundTrip) {
    EXPECT_EQ(Camera::main(), camera);
    // The z of a screen point is its distance in front of the camera in world units, not a
    // depth-buffer value. The points cover two opposite corners, the centre and an off-centre
    // pixel, at depths from 0.5 to 50.
    const Vector3 screens[] = {{0, 0, 1}, {640, 360, 5}, {1280, 720, 50}, {100, 600, 0.5f}};
    for (const Vector3& s : screens) {
        const Vector3 world = camera->ScreenToWorldPoint(s);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, s.x, 0.05f);
        EXPECT_NEAR(back.y, s.y, 0.05f);
        EXPECT_NEAR(back.z, s.z, 1e-3f);
    }
    // The viewport's centre lies straight ahead.
    const Vector3 ahead = camera->ViewportToWorldPoint({0.5f, 0.5f, 10});
    const Vector3 expected = camera->transform().position() + camera->transform().forward() * 10.0f;
    EXPECT_NEAR(glm::length(ahead - expected), 0, 1e-4f);
}

TEST_F(CameraMaths, RaysLeaveFromTheNearPlaneThroughTheirPoint) {
    const Ray centre = camera->ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-5f);
    const Ray corner = camera->ScreenPointToRay({1280, 0, 0});
    const Vector3 hit = camera->WorldToScreenPoint(corner.GetPoint(20));
    EXPECT_NEAR(hit.x, 1280, 0.1f);
    EXPECT_NEAR(hit.y, 0, 0.1f);
    // The ray starts on the near plane and not at the eye, so its origin projects to a depth equal
    // to the near distance.
    EXPECT_NEAR(camera->WorldToScreenPoint(corner.origin).z, camera->nearClipPlane(), 1e-4f);
    // Up and to the right on the screen is up and to the right in the camera's frame.
    const Vector3 local = glm::inverse(camera->transform().rotation()) * corner.direction;
    // Pixel (1280, 0) is the bottom right corner, as screen y grows upward. In the camera's frame
    // its ray therefore leans to +x and -y.
    EXPECT_GT(local.x, 0);
    EXPECT_LT(local.y, 0);
}

TEST_F(CameraMaths, BrokenFieldsStillGiveAUsableProjection) {
    // NaN fails ordinary range comparisons, so a plain clamp could let it through into the
    // projection. The setter has to leave 60 degrees instead, and a near plane beyond the far one
    // must leave the near distance at 0.1.
    camera->SetFieldOfView(std::numeric_limits<float>::quiet_NaN());
    camera->SetClipPlanes(5, 1);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.1f);
    // Too wide an angle is clamped to 179 degrees, not refused; at 180 the tangent of the half
    // angle has no finite value.
    camera->SetFieldOfView(1e9f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 179.0f);
    const Matrix4x4 p = camera->projectionMatrix();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_TRUE(std::isfinite(p[c][r]));
        }
    }
}

TEST_F(CameraMaths, OnlyATaggedEnabledCameraIsMain) {
    camera->gameObject().SetTag("Untagged");
    // The main camera follows the current tag and enabled state: losing either one makes main()
    // null, and regaining it brings the same camera back.
    EXPECT_EQ(Camera::main(), nullptr);
    camera->gameObject().SetTag("MainCamera");
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

} // namespace
} // namespace Testing
