// Collecting a scene's controllers and placing them into a machine's stages by their markers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/MasterMachine.h"
#include "Korvex/Scripts/MasterStage.h"
#include "Korvex/Scripts/MasterStartManager.h"
#include "Korvex/Scripts/ProxyAnalyticController.h"
#include "Korvex/Scripts/Stage.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace KorvexTests {

// Tests how a manager collects controllers from a loaded scene and sorts them into a machine's
// stages by the markers registered with their types. The test controllers append their object name
// and step to one global list, which is cleared before a run is read. The usual path is to load a
// scene, add the stages, collect, place by markers, run the machine in one call and compare the
// names that reached init. Reported messages are checked in the app's log, because faulty markers
// do not stop the start.
std::vector<std::string> g_Steps;

class Step : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Note("pre"); }
    Korvex::OperationStatus Initing() override { return Note("init"); }
    Korvex::OperationStatus PostInit() override { return Note("post"); }

private:
    Korvex::OperationStatus Note(const char* step) {
        // Uses the object's name, not the class, so two objects of one class can be told apart in
        // the results.
        g_Steps.push_back(gameObject().name() + " " + step);
        return Korvex::OperationStatus::Success();
    }
};

// Gives the stage key as a type. Its Name equals the "KT.A" string used by other markers, so both
// forms lead to the same stage.
struct PhaseA {
    static constexpr const char* Name = "KT.A";
};

// Each role needs its own class, since markers belong to the type and a second controller of the
// same class is refused.
class Late final : public Step {};
class Early final : public Step {};
class Middle final : public Step {};
class Unstaged final : public Step {};
class Elsewhere final : public Step {};
class ElsewhereQuiet final : public Step {};
class TwoMarkers final : public Step {};
class MaxOrder final : public Step {};
class Proxied final : public Step {};

} // namespace KorvexTests

using namespace KorvexTests;

DIGSITE_TYPE(KorvexTests::Step, "KorvexTests.Step").Module("Tests").Implements<Korvex::IControlEntity>();
DIGSITE_TYPE(KorvexTests::Late, "KorvexTests.Late")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage("KT.A", 1000000000));
DIGSITE_TYPE(KorvexTests::Early, "KorvexTests.Early")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage::Of<PhaseA>(-10000));
DIGSITE_TYPE(KorvexTests::Middle, "KorvexTests.Middle")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage("KT.A", 0));
DIGSITE_TYPE(KorvexTests::Unstaged, "KorvexTests.Unstaged").Module("Tests").Base<Step>();
DIGSITE_TYPE(KorvexTests::Elsewhere, "KorvexTests.Elsewhere")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage("Other", 0));
// Has the same unknown stage as Elsewhere. The extra marker silences the error but does not get
// the controller placed.
DIGSITE_TYPE(KorvexTests::ElsewhereQuiet, "KorvexTests.ElsewhereQuiet")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage("Other", 0))
    .Marker(Korvex::IgnoreOtherStages{});
// The first marker names a stage that no test adds, the second one that exists. The controller
// runs and no error is logged.
DIGSITE_TYPE(KorvexTests::TwoMarkers, "KorvexTests.TwoMarkers")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage("KT.B", 5))
    .Marker(Korvex::Stage("KT.A", 7));
DIGSITE_TYPE(KorvexTests::MaxOrder, "KorvexTests.MaxOrder")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage("KT.A", INT32_MAX));
// The second template argument names the proxy class that is placed in the stage instead of the
// controller.
DIGSITE_TYPE(KorvexTests::Proxied, "KorvexTests.Proxied")
    .Module("Tests")
    .Base<Step>()
    .Marker(Korvex::Stage::Of<PhaseA, Common::Logging::ProxyAnalyticController>(3));

namespace {

struct StartManagerFixture : ::testing::Test {
    Testing::HeadlessApp app;
    Korvex::MasterStartManager manager;
    Korvex::MasterMachine machine;

    // The list is global and would otherwise carry steps over from the previous test.
    void SetUp() override { g_Steps.clear(); }
    // Objects named like their component class, in this order.
    void Scene(const std::vector<std::string>& types) {
        std::string objects;
        for (const auto& t : types) {
            objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + t +
                       R"(", "components": [{"type": "KorvexTests.)" + t + R"("}]})";
        }
        app.LoadScene("KT", R"({"name": "KT", "objects": [)" + objects + "]}");
    }
    // The scene must be loaded before this, because Init collects from it, and the stages must be
    // added before SetByAttributes looks them up. KT.Z comes last and so receives the controllers
    // without a stage marker.
    void Place() {
        machine.AddStage(
            std::make_unique<Korvex::MasterStage>("First", "KT.A", std::vector<Korvex::StagePredicate>{}));
        machine.AddStage(
            std::make_unique<Korvex::MasterStage>("Last", "KT.Z", std::vector<Korvex::StagePredicate>{}));
        manager.Init();
        manager.SetByAttributes(machine);
    }
    std::vector<std::string> Inits() {
        g_Steps.clear();
        // The one-call start needs no frames, so the list is complete when it returns.
        machine.FastInit();
        std::vector<std::string> out;
        for (const auto& s : g_Steps) {
            // Keeps the init notes and cuts off the five characters of " init", so "Late init"
            // becomes "Late". The PreInit and PostInit notes are dropped.
            if (s.size() > 5 && s.compare(s.size() - 5, 5, " init") == 0) {
                out.push_back(s.substr(0, s.size() - 5));
            }
        }
        return out;
    }
};

TEST_F(StartManagerFixture, ControllersArePlacedByOrderWhateverTheSceneOrder) {
    Scene({"Late", "Middle", "Early"});
    Place();
    EXPECT_EQ(Inits(), (std::vector<std::string>{"Early", "Middle", "Late"}));
}

TEST_F(StartManagerFixture, MarkerFaultsAreReportedAndTheStartGoesOn) {
    struct Case {
        std::string type;
        std::string log;
        std::vector<std::string> inits;
    };
    // An empty log text means that no error may be logged at all, and an empty list of inits means
    // that the controller must not run.
    const std::vector<Case> cases = {
        {"Unstaged",
         "controllEntity: KorvexTests.Unstaged marked as UNSTAGED. Is it really what you want?",
         {"Unstaged"}},
        {"Elsewhere",
         "for controlEntity: KorvexTests.Elsewhere couldn't be found stage. Check it please!",
         {}},
        {"ElsewhereQuiet", "", {}},
        {"MaxOrder",
         "for controlEntity: KorvexTests.MaxOrder order set to Int32.MaxValue, are u sure about it?",
         {"MaxOrder"}},
        {"TwoMarkers", "", {"TwoMarkers"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case gets its own app, manager and machine, so neither messages nor collected
        // controllers pass from one case to the next.
        Testing::HeadlessApp fresh;
        Korvex::MasterStartManager m;
        Korvex::MasterMachine mm;
        app.log().Clear();
        fresh.LoadScene("KT", R"({"name": "KT", "objects": [{"name": ")" + c.type +
                                  R"(", "components": [{"type": "KorvexTests.)" + c.type + R"("}]}]})");
        mm.AddStage(
            std::make_unique<Korvex::MasterStage>("First", "KT.A", std::vector<Korvex::StagePredicate>{}));
        mm.AddStage(
            std::make_unique<Korvex::MasterStage>("Last", "KT.Z", std::vector<Korvex::StagePredicate>{}));
        m.Init();
        m.SetByAttributes(mm);
        size_t errors = 0;
        for (const auto& msg : fresh.log().Messages()) {
            errors += msg.type == Engine::LogType::Error ? 1 : 0;
        }
        if (c.log.empty()) {
            EXPECT_EQ(errors, 0u);
        } else {
            EXPECT_TRUE(fresh.log().Contains(c.log, Engine::LogType::Error));
        }
        g_Steps.clear();
        mm.FastInit();
        std::vector<std::string> inits;
        for (const auto& s : g_Steps) {
            if (s.find(" init") != std::string::npos) {
                inits.push_back(s.substr(0, s.find(' ')));
            }
        }
        EXPECT_EQ(inits, c.inits);
        if (c.type == "Unstaged") {
            // An unstaged controller goes to the last stage with the highest possible order, which
            // puts it behind any ordered one.
            EXPECT_EQ(mm.GetStage("KT.Z")->GetControlEntitiesWithOrder().front().first, INT32_MAX);
        }
    }
}

TEST_F(StartManagerFixture, ASecondControllerOfAClassIsNeverRun) {
    app.LoadScene("KT", R"({"name": "KT", "objects": [
        {"name": "one", "components": [{"type": "KorvexTests.Middle"}]},
        {"name": "two", "components": [{"type": "KorvexTests.Middle"}]}]})");
    Place();
    // The key is the type name, so the different object names do not help. The first one collected
    // stays and the second is reported.
    EXPECT_TRUE(app.log().Contains("controlEntity with name KorvexTests.Middle already exists in context"));
    EXPECT_EQ(Inits(), (std::vector<std::string>{"one"}));
}

TEST_F(StartManagerFixture, InactiveObjectsAreNotCollectedAndKeptObjectsAre) {
    app.LoadScene("KT", R"({"name": "KT", "objects": [
        {"name": "Early", "components": [{"type": "KorvexTests.Early"}]},
        {"name": "Late", "active": false, "components": [{"type": "KorvexTests.Late"}]}]})");
    // Early is marked to survive scene loads and must still be found, while the inactive Late must
    // not.
    Engine::DontDestroyOnLoad(app.Find("Early"));
    Place();
    EXPECT_EQ(Inits(), (std::vector<std::string>{"Early"}));
}

TEST_F(StartManagerFixture, AProxyNamedByTheMarkerRunsInPlaceOfTheController) {
    Scene({"Proxied", "Early"});
    Place();
    const auto entities = machine.GetStage("KT.A")->GetControlEntities();
    ASSERT_EQ(entities.size(), 2u);
    // Early has order -10000 and Proxied has 3, so index 1 holds the entity that was put in for
    // Proxied.
    auto* proxy = dynamic_cast<Korvex::IProxyEntity*>(entities[1]);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetEntityName(), "Proxied");
    // Cleared so that the log check below can be met only by messages from the run, not by those
    // from loading and placing.
    app.log().Clear();
    EXPECT_EQ(Inits(), (std::vector<std::string>{"Early", "Proxied"}));
    // The analytics proxy logs the wrapped controller's name before its Initing.
    EXPECT_TRUE(app.log().Contains("Proxied", Engine::LogType::Log));
}

TEST_F(StartManagerFixture, LookupsAndTheListing) {
    Scene({"Late", "Proxied", "Early"});
    Place();
    EXPECT_NE(manager.GetControlEntity("KorvexTests.Late"), nullptr);
    EXPECT_EQ(manager.GetControlEntities().size(), 3u);
    // Both lookups return null for an unknown name, but each logs its own message.
    EXPECT_EQ(manager.GetControlEntity("Nope.Missing"), nullptr);
    EXPECT_TRUE(app.log().Contains("entity with name: Nope.Missing does not exist in context!"));
    EXPECT_EQ(manager.GetControlEntityByName("Nope.Other"), nullptr);
    EXPECT_TRUE(app.log().Contains("ControlEntity with name Nope.Other doesnt exists in context"));
    app.log().Clear();
    // The listing is headed by stage keys, not stage names, and shows the controllers in run order
    // with their order values. A stage without controllers still gets its heading.
    EXPECT_EQ(manager.GetStagesTree(machine), "<color=yellow>KT.A</color>:\n"
                                              "    <a href=\"\" line=\"0\">Early -10000</a>\n"
                                              "    <a href=\"\" line=\"0\">Proxied 3</a>\n"
                                              "    <a href=\"\" line=\"0\">Late 1000000000</a>\n"
                                              "<color=yellow>KT.Z</color>:\n");
    // One message for each of the three controllers, proxied one included; they stay in the
    // listing all the same.
    EXPECT_EQ(app.log().Count("not found in project"), 3u);
    EXPECT_TRUE(app.log().Contains("error: Early not found in project"));
}

TEST_F(StartManagerFixture, AStageRefusesASecondEntityWithTheSameKey) {
    Scene({"Middle"});
    manager.Init();
    Korvex::MasterStage stage("S", "S", {});
    stage.AddControlEntity(manager.GetControlEntity("KorvexTests.Middle"), 0);
    // A different order value does not make it a different entry: the key is already taken, so the
    // second add is refused and one entity remains.
    stage.AddControlEntity(manager.GetControlEntity("KorvexTests.Middle"), 1);
    stage.SortControlEntities("S");
    EXPECT_TRUE(app.log().Contains("ControlEntity with name: KorvexTests.Middle already exists in stage"));
    EXPECT_EQ(stage.GetControlEntities().size(), 1u);
}

TEST_F(StartManagerFixture, ADestroyedControllerIsNeverCalled) {
    Scene({"Early", "Late"});
    Place();
    // Destroyed after placement, so the stage has already taken the controller in and the run
    // itself has to skip it.
    Engine::DestroyImmediate(app.Find("Late"));
    EXPECT_EQ(Inits(), (std::vector<std::string>{"Early"}));
}

} // namespace
