// The container controllers: what TesselController registers, and a wiring fault ending the start.
#include <gtest/gtest.h>

#include <string>

#include "App/Core/TesselControllers/TesselController.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace ControllerTests {
class Marked final : public Engine::Component {};
} // namespace ControllerTests

// The marker, not the empty class, is what gets the component registered. The type name and the
// module both appear in the bean name that the second test expects.
DIGSITE_TYPE(ControllerTests::Marked, "ControllerTests.Marked")
    .Module("Tests")
    .Marker(Tessel::MonoController());

namespace {

TEST(TesselControllerTest, RegistersEveryMarkedComponentOfItsOwnSceneActiveOrNot) {
    Testing::HeadlessApp app;
    // This scene is loaded first and holds a marked component too. Were it registered as well,
    // there would be two beans of one class, which the next test shows to be an error.
    app.LoadScene("Other", R"({"name": "Other", "objects": [
        {"name": "Elsewhere", "components": [{"type": "ControllerTests.Marked"}]}]})");
    // The marked component sits on a child of an inactive root, so a search of active objects or
    // of roots alone would miss it.
    app.LoadScene("Own", R"({"name": "Own", "objects": [
        {"name": "Root", "active": false, "children": [{"name": "Deep", "components": [{"type": "ControllerTests.Marked"}]}]},
        {"name": "Container", "components": [{"type": "Core.TesselControllers.TesselController"}]}]})");
    auto* controller = app.Find("Container")->GetComponent<Core::TesselControllers::TesselController>();
    (void)controller->PreInit();
    auto* context = Tessel::ApplicationContext::GetContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetBean<ControllerTests::Marked>(),
              app.Find("Root/Deep")->GetComponent<ControllerTests::Marked>());
}

TEST(TesselControllerTest, AWiringFaultReachesTheStartStepThatBuiltTheContainer) {
    Testing::HeadlessApp app;
    app.LoadScene("Own", R"({"name": "Own", "objects": [
        {"name": "A", "components": [{"type": "ControllerTests.Marked"}]},
        {"name": "B", "components": [{"type": "ControllerTests.Marked"}]},
        {"name": "Container", "components": [{"type": "Core.TesselControllers.TesselController"}]}]})");
    auto* controller = app.Find("Container")->GetComponent<Core::TesselControllers::TesselController>();
    try {
        (void)controller->PreInit();
        // Reached only when PreInit returns normally; without it the test would pass although
        // nothing was thrown.
        ADD_FAILURE() << "two components of one class should stop the build";
    } catch (const Tessel::TesselException& e) {
        // The whole message is compared, so a change to the type name, the module or the wording
        // breaks this test.
        EXPECT_EQ(std::string(e.what()),
                  "bean with name: ControllerTests.Marked, Tests already exists in context");
    }
}

} // namespace
