// The metal detector: the first registered treasure in range, the angle levels and the lamps, and the
// gadget's out/away/up/down signals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../Player/PlayerFixture.h"
#include "Core/Player/PlayerDatabase.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Core/Treasure/TreasureController.h"
#include "Core/Treasure/TreasureDetector.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using namespace Core::Treasure;
using namespace Core::Treasure::Signals;

// Builds the gadget's six lamp objects as a JSON fragment, in the order On0, Off0, On1, Off1, On2,
// Off2. The names must match the paths in `m_On` and `m_Off`, such as "Gadget/On0".
std::string Lamps() {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before a pair unless it is the first, so the fragment neither starts nor
        // ends with one and fits between the brackets of `children`.
        out += std::string(i ? "," : "") + R"({"name":"On)" + n + R"("},{"name":"Off)" + n + R"("})";
    }
    return out;
}

// Starts with a comma because the objects are added to a list that the player fixture has already
// begun. The raw string is closed after `"children":[` so that the result of Lamps() can be
// spliced in. The gadget starts inactive, so showing it is the detector's doing.
const std::string kExtra = std::string(R"(,
  {"name":"PlayerDatabase","components":[{"type":"Core.Player.PlayerDatabase"}]},
  {"name":"Database","components":[{"type":"Core.Treasure.TreasureDatabase"}]},
  {"name":"Far","components":[{"type":"Core.Treasure.TreasureMark","fields":{"Index":1,"TreasureId":1}}]},
  {"name":"Near","components":[{"type":"Core.Treasure.TreasureMark","fields":{"Index":2,"TreasureId":1}}]},
  {"name":"Gadget","active":false,"components":[{"type":"Core.Treasure.TreasureDetectorMono","fields":{
     "m_On":["Gadget/On0","Gadget/On1","Gadget/On2"],"m_Off":["Gadget/Off0","Gadget/Off1","Gadget/Off2"]}}],
   "children":[)") + Lamps() + R"(]},
  {"name":"Detector","components":[{"type":"Core.Treasure.TreasureDetectorController"}]})";

// Wires the detector by hand to the player fixture's bus and camera. Tests place marks relative to
// the eye, register them, turn the camera, call OnUpdate() themselves and then read the level, the
// lamps and the recorded signals.
class DetectorTest : public ::testing::Test {
protected:
    DetectorTest() {
        auto* players = Engine::FindObjectOfType<Core::Player::PlayerDatabase>(true);
        players->Init();
        database = Engine::FindObjectOfType<TreasureDatabase>(true);
        detector = Engine::FindObjectOfType<TreasureDetectorController>(true);
        // The tests fit a range of 6 and angle bounds of 30 and 10 degrees: 5 degrees off gives
        // level 2, 20 gives level 1 and 45 gives level 0. Changing these values means reworking
        // the placements and turns below.
        detector->m_Config = Data::TreasureDetectorConfig{6, 30, 10};
        detector->m_EventManager = &f.bus();
        detector->m_PlayerDatabase = players;
        detector->m_TreasureDatabase = database;
        // Init() comes after the fields above are filled in, so the detector starts with its
        // config, bus and databases in place.
        detector->Init();
        // Taken once, before any test turns the camera. Turn() changes the rotation alone, so this
        // position stays valid as the origin for Place().
        eye = f.player().GetCamera()->transform().position();
        // The address of `listener` serves as the subscriber's identity; the value of the int is
        // never read.
        const TemplateEvents::Listener me(&listener);
        // Each signal appends a word with a trailing space, so one string records both the order
        // and the number of signals: "up out " means up came first.
        f.bus().Subscribe<OnMetalDetectorOut>(me, [this] { signals += "out "; });
        f.bus().Subscribe<OnMetalDetectorAway>(me, [this] { signals += "away "; });
        f.bus().Subscribe<OnMetalDetectorUp>(me, [this] { signals += "up "; });
        f.bus().Subscribe<OnMetalDetectorDown>(me, [this] { signals += "down "; });
    }
    // Moves the object to an offset from the eye and returns its mark. It does not register
    // anything: a treasure counts for the detector after `database->Add`, and a registered one can
    // be moved by calling this again.
    TreasureMark& Place(const std::string& name, const Engine::Vector3& offset) {
        auto* object = f.app().Find(name);
        object->transform().SetPosition(eye + offset);
        return *object->GetComponent<TreasureMark>();
    }
    // Draws the three lamp pairs as text: '*' when just the On object is active, '.' when just the
    // Off object is, and '?' when both or neither are. A half-switched pair therefore fails the
    // comparison instead of passing as lit or unlit.
    [[nodiscard]] std::string Lit() const {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            const bool on = f_app().Find("Gadget/On" + std::to_string(i))->activeSelf();
            const bool off = f_app().Find("Gadget/Off" + std::to_string(i))->activeSelf();
            out += on && !off ? '*' : (!on && off ? '.' : '?');
        }
        return out;
    }
    // Lets the const helpers reach the app. The cast is valid because the test object that holds
    // `f` is not itself const.
    [[nodiscard]] Testing::HeadlessApp& f_app() const { return const_cast<Testing::PlayerFixture&>(f).app(); }
    [[nodiscard]] bool Shown() const { return f_app().Find("Gadget")->activeSelf(); }
    // Turns the camera by `degrees` about the vertical.
    void Turn(float degrees) {
        f.player().GetCamera()->transform().SetRotation(
            glm::angleAxis(glm::radians(degrees), Engine::Vector3(0, 1, 0)));
    }

    // Declared first, so the scene with the objects of `kExtra` exists before the constructor body
    // looks them up.
    Testing::PlayerFixture f{kExtra};
    TreasureDatabase* database = nullptr;
    TreasureDetectorController* detector = nullptr;
    Engine::Vector3 eye{0.0f};
    std::string signals;
    int listener = 0;
};

TEST_F(DetectorTest, TheLevelFollowsTheAngleAndTheLampsShowIt) {
    // Straight ahead is +z, so at turn 0 the angle to this treasure is 0 and a turn of the camera
    // gives the angle directly.
    database->Add(Place("Near", {0, 0, 3}), 0);
    // Moved well out of range and not registered, so it plays no part here.
    Place("Far", {50, 0, 0});
    struct Case {
        float turn;
        int level;
        const char* lamps;
        const char* signals;
    };
    // The cases build on one another, since a signal depends on the level before it. The number of
    // lit lamps is the level plus one, so level 0 still shows "*..". At -5 the sign of the angle
    // makes no difference, and repeating that case must give no signal at all.
    for (const Case& c : {Case{0, 2, "***", "up out "}, Case{20, 1, "**.", "down "}, Case{45, 0, "*..", "down "},
                          Case{-5, 2, "***", "up "}, Case{-5, 2, "***", ""}}) {
        // Cleared per case so that the comparison covers the signals of a single update.
        signals.clear();
        Turn(c.turn);
        detector->OnUpdate();
        EXPECT_EQ(detector->OldLevel(), c.level) << c.turn;
        EXPECT_EQ(Lit(), c.lamps) << c.turn;
        EXPECT_EQ(signals, c.signals) << c.turn;
        EXPECT_TRUE(Shown());
    }
}

TEST_F(DetectorTest, TheFirstRegisteredTreasureInRangeIsFollowedEvenWhenAnotherIsNearer) {
    // Registered first, 5 units to the side: inside the range of 6 but 90 degrees off the view.
    // Following the nearer treasure, 1 unit straight ahead, would give level 2 and "***" instead.
    database->Add(Place("Far", {5, 0, 0}), 0);
    database->Add(Place("Near", {0, 0, 1}), 1);
    Turn(0);
    detector->OnUpdate();
    EXPECT_EQ(detector->OldLevel(), 0) << "the first one lies 90 degrees aside";
    EXPECT_EQ(Lit(), "*..");
}

TEST_F(DetectorTest, LeavingTheRangeHidesTheGadgetOnceAndKeepsTheLevel) {
    // 5.9 is just inside the range of 6; below, the same mark is moved to exactly 6.0, which
    // already counts as outside.
    database->Add(Place("Near", {0, 0, 5.9f}), 0);
    Turn(0);
    detector->OnUpdate();
    EXPECT_TRUE(Shown());
    // Drops the signals of appearing, so that what follows belongs to leaving the range.
    signals.clear();
    Place("Near", {0, 0, 6.0f});
    detector->OnUpdate();
    // The second update finds the gadget already hidden and must not send "away " again.
    detector->OnUpdate();
    EXPECT_FALSE(Shown()) << "the range is strict";
    EXPECT_EQ(signals, "away ");
    // Hiding leaves the old level at 2, which is also why no "down " was recorded.
    EXPECT_EQ(detector->OldLevel(), 2);
    database->Remove(*f.app().Find("Near")->GetComponent<TreasureMark>());
    // Back to 1 unit ahead, well within range, so the removal from the database is the one thing
    // that keeps the gadget hidden.
    Place("Near", {0, 0, 1});
    detector->OnUpdate();
    EXPECT_FALSE(Shown()) << "a taken treasure is no longer detected";
}

TEST_F(DetectorTest, ATreasureAtTheCameraCountsAsStraightAhead) {
    // With a zero offset there is no direction to measure an angle from. The detector must still
    // give the top level, whichever way the camera is turned.
    database->Add(Place("Near", {0, 0, 0}), 0);
    Turn(90);
    detector->OnUpdate();
    EXPECT_EQ(detector->OldLevel(), 2);
}

} // namespace

#include "Core/BigTreasure/BigTreasure.h"
#include "Core/PlayerControls/HighlightViews.h"
#include "Core/PlayerControls/BigTreasureHighlightController.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/PlayerControls/RaycastController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Two big treasures on the treasure layer, 4 units ahead and behind the camera, and a third of a kind
// without configuration; the camera ray of the raycast controller finds them.
const char* kBig = R"(,
  {"name":"Look","components":[{"type":"Trevik.CameraLook"}]},
  {"name":"Raycast","components":[{"type":"Core.RaycastController.RaycastController"}]},
  {"name":"Treasures","components":[{"type":"Core.Treasure.TreasureController"}]},
  {"name":"Ahead","layer":9,"position":{"x":0,"y":1.6,"z":4},"components":[
     {"type":"Engine.BoxCollider","fields":{"m_Size":{"x":1,"y":1,"z":1}}},
     {"type":"Core.BigTreasure.MeshExcavationChecker","fields":{"excavationPoints":[{"position":{"x":0,"y":0,"z":0}}]}},
     {"type":"Trevik.Lunvar.BigTreasure","fields":{"TreasureId":13,"Index":1}},
     {"type":"Core.Highlight.View.BigTreasureHighlightView"}],
   "children":[{"name":"Model","components":[{"type":"Engine.MeshRenderer","fields":{"m_Mesh":"Cube","m_Material":"Treasure"}}]}]},
  {"name":"Behind","layer":9,"position":{"x":0,"y":1.6,"z":-4},"components":[
     {"type":"Engine.BoxCollider","fields":{"m_Size":{"x":1,"y":1,"z":1}}},
     {"type":"Core.BigTreasure.MeshExcavationChecker","fields":{"excavationPoints":[{"position":{"x":0,"y":0,"z":0}}]}},
     {"type":"Trevik.Lunvar.BigTreasure","fields":{"TreasureId":13,"Index":2}},
     {"type":"Core.Highlight.View.BigTreasureHighlightView"}],
   "children":[{"name":"Model","components":[{"type":"Engine.MeshRenderer","fields":{"m_Mesh":"Cube","m_Material":"Treasure"}}]}]},
  {"name":"Left","layer":9,"position":{"x":-4,"y":1.6,"z":0},"components":[
     {"type":"Engine.BoxCollider","fields":{"m_Size":{"x":1,"y":1,"z":1}}},
     {"type":"Trevik.Lunvar.BigTreasure","fields":{"TreasureId":77,"Index":3}},
     {"type":"Core.Highlight.View.BigTreasureHighlightView"}],
   "children":[{"name":"Model","components":[{"type":"Engine.MeshRenderer","fields":{"m_Mesh":"Cube","m_Material":"Treasure"}}]}]},
  {"name":"Highlight","components":[{"type":"Core.Highlight.BigTreasureHighlightController"}]})";

// Joins the real raycast, treasure and highlight controllers in one scene. Face() aims the camera,
// Uncover() makes a treasure takeable, and Lit() and LastSelected() show what the highlight
// controller made of it.
class BigTreasureHighlightTest : public ::testing::Test {
protected:
    BigTreasureHighlightTest() {
        auto* look = Engine::FindObjectOfType<Trevik::CameraLook>(true);
        look->SetCameraTransform(&f.player().GetCamera()->transform());
        raycast = Engine::FindObjectOfType<Core::RaycastController::RaycastController>(true);
        raycast->m_CameraLook = look;
        (void)raycast->Initing();
        treasures = Engine::FindObjectOfType<TreasureController>(true);
        Data::TreasureMainConfig config;
        Data::TreasureElementConfig kind;
        // Kind 13 is the sole configured kind. "Ahead" and "Behind" have it, while "Left" has id
        // 77 and so finds no configuration.
        kind.id = 13;
        kind.rewards.push_back(std::make_shared<Core::Reward::GoldReward>());
        config.elements.push_back(kind);
        // The config and the save have to be set before Init() runs.
        treasures->m_Config = config;
        treasures->m_Save = &save;
        treasures->Init();
        highlight = Engine::FindObjectOfType<Core::Highlight::BigTreasureHighlightController>(true);
        highlight->m_RaycastController = raycast;
        highlight->m_TreasureController = treasures;
        for (const char* name : {"Ahead", "Behind", "Left"}) {
            (void)Big(name).GetPoints();
        }
    }
    Trevik::Lunvar::BigTreasure& Big(const char* name) {
        return *f.app().Find(name)->GetComponent<Trevik::Lunvar::BigTreasure>();
    }
    // The treasure's model wears the highlight material.
    bool Lit(const char* name) {
        // Looks at the child "Model", where the mesh renderer sits, and not at the treasure object
        // that carries the collider.
        auto* model = f.app().Find(std::string(name) + "/Model")->GetComponent<Engine::MeshRenderer>();
        return model->sharedMaterial() == Engine::Materials::Load("Highlight");
    }
    // Turns the camera, runs one frame and then updates the highlight, so the update follows a
    // frame with the new rotation. 0 looks at "Ahead", 180 at "Behind", -90 at "Left", and 90
    // along +x, where `kBig` puts no treasure.
    void Face(float degrees) {
        f.player().GetCamera()->transform().SetRotation(glm::angleAxis(glm::radians(degrees), Engine::Vector3(0, 1, 0)));
        f.app().Frames(1);
        highlight->OnUpdate();
    }
    // Sets off an explosion at the treasure's own position, which is where its single excavation
    // point lies, so one call is enough. Use it for "Ahead" or "Behind": "Left" has no excavation
    // checker.
    void Uncover(const char* name) { (void)Big(name).Checker()->HandleExplosion(Big(name).transform().position(), 1); }

    Testing::PlayerFixture f{kBig};
    Core::RaycastController::RaycastController* raycast = nullptr;
    TreasureController* treasures = nullptr;
    Core::Highlight::BigTreasureHighlightController* highlight = nullptr;
    // A member because the treasure controller keeps its address beyond the constructor.
    Data::TreasureSave save;
};

TEST_F(BigTreasureHighlightTest, TheAimedTreasureIsSelectedAndLitOnlyWhileItCanBeTaken) {
    Face(0);
    // Selection and light are separate: a covered treasure is already selected but keeps its own
    // material.
    EXPECT_EQ(highlight->LastSelected(), &Big("Ahead"));
    EXPECT_FALSE(Lit("Ahead")) << "not takeable yet";
    // No Face() follows before the check, so the light has to come from the uncovering itself and
    // not from a later highlight update.
    Uncover("Ahead");
    EXPECT_TRUE(Lit("Ahead")) << "lit as soon as it can be taken while aimed at";
    // Uncovered while the camera looks the other way; its light is checked once the camera has
    // turned to it.
    Uncover("Behind");
    Face(90);
    EXPECT_FALSE(Lit("Ahead"));
    // Aiming again lights it without a second explosion, so being takeable outlasts the loss of
    // aim.
    Face(0);
    EXPECT_TRUE(Lit("Ahead"));
    // Goes from one takeable treasure straight to the other, so a single step has to put out the
    // old light and set the new one.
    Face(180);
    EXPECT_EQ(highlight->LastSelected(), &Big("Behind"));
    EXPECT_FALSE(Lit("Ahead")) << "the last one is put out";
    EXPECT_TRUE(Lit("Behind"));
    // "Left" stands in the ray but is of kind 77. The selection becomes null, and the treasure lit
    // before must go dark as well.
    Face(-90);
    EXPECT_EQ(highlight->LastSelected(), nullptr) << "a kind without configuration does not count";
    EXPECT_FALSE(Lit("Behind"));
}

} // namespace
