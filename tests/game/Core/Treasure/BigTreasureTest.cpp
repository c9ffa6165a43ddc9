// Big treasures: excavation progress and the takeable point, the found popup, taking through the treasure
// window, the record per location across restarts, and the trophies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/BigTreasure/BigTreasure.h"
#include "Core/BigTreasure/BigTreasureCollectableController.h"
#include "Core/BigTreasure/BigTreasureController.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Locations/LocationsController.h"
#include "TreasureFixture.h"
#include "engine/ui/Text.h"

namespace {

using Core::BigTreasure::BigTreasureController;
using Core::BigTreasure::MeshExcavationChecker;
using Core::BigTreasure::Data::BigTreasureSave;
using Trevik::Lunvar::BigTreasure;

// A statue at x = 10 with `points` points one unit apart along x (local), and its found popup.
std::string Scene(int points, float threshold = 0.7f) {
    // Builds the excavation points as JSON, with a comma before each but the first. For three
    // points the local x values are 0, 1 and 2, which lie at 10, 11 and 12 in the world because
    // the statue stands at x = 10.
    std::string list;
    for (int i = 0; i < points; ++i) {
        list += std::string(i ? "," : "") + R"({"position":{"x":)" + std::to_string(i) + R"(,"y":0,"z":0}})";
    }
    // The text opens with a comma since it continues a list of objects that the fixture has
    // already begun. The trophy starts inactive, so seeing it active later proves that something
    // showed it.
    return R"(,
  {"name":"Statue","layer":9,"position":{"x":10,"y":0,"z":0},"components":[
     {"type":"Core.BigTreasure.MeshExcavationChecker","fields":{"excavationThreshold":)" +
           std::to_string(threshold) + R"(,"excavationPoints":[)" + list + R"(]}},
     {"type":"Trevik.Lunvar.BigTreasure","fields":{"TreasureId":13,"Index":1}}]},
  {"name":"Popup","components":[{"type":"Core.BigTreasure.BigTreasureFoundWindow","fields":{
     "m_Text":"Popup/Text","m_Button":"Popup/Button"}}],
   "children":[{"name":"Text","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
               {"name":"Button","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
                  {"type":"Core.Tech.UI.Elements.ButtonUI","fields":{"m_Button":"Popup/Button"}}]}]},
  {"name":"Trophy13","active":false,"components":[{"type":"Core.BigTreasure.BigTreasureCollectableView","fields":{"Id":13}}]},
  {"name":"Trophies","components":[{"type":"Core.BigTreasure.BigTreasureCollectableController"}]},
  {"name":"Locations","components":[{"type":"Core.Locations.LocationsController"}]},
  {"name":"Big","components":[{"type":"Core.BigTreasure.BigTreasureController","fields":{"m_BigTreasures":["Statue"]}}]})";
}

// Holds the save records outside the game fixture, so they survive a rebuild. That is how the
// tests imitate a restart: Build makes a new scene and controllers, and Start reads the record
// that was kept.
class BigTreasureTest : public ::testing::Test {
protected:
    void Build(int points, float threshold = 0.7f) {
        // The old game has to be gone before the next is made. With the assignment alone, the new
        // fixture would be constructed while the old one still existed.
        f.reset();
        f = std::make_unique<Testing::TreasureFixture>(Scene(points, threshold));
        Core::Treasure::Data::TreasureMainConfig config;
        auto trophy = std::make_shared<Core::Reward::CollectableReward>();
        trophy->id = 13;
        // The kind's id 13 is also the statue's TreasureId and the trophy view's Id, and these
        // must agree. It pays two rewards, a trophy and tickets that come to 150.
        config.elements.push_back(Testing::Kind(13, "treasure/statue", {trophy, Testing::Tickets(150, 151)}));
        f->Start(std::move(config));
        statue = f->app.Find("Statue")->GetComponent<BigTreasure>();
        checker = f->app.Find("Statue")->GetComponent<MeshExcavationChecker>();
        trophies = f->app.Find("Trophies")->GetComponent<Core::BigTreasure::BigTreasureCollectableController>();
        // The controllers get pointers to the records of this class, so their changes can be seen
        // in the tests at once, without a save step.
        trophies->m_Save = &trophySave;
        trophies->m_LocationsController = locations();
        auto* collectable = f->app.Find("Collectors")->AddComponent<Core::Reward::CollectableCollector>();
        collectable->m_BigTreasureCollectableController = trophies;
        // Without this collector the container would have nobody to pass the trophy reward to, and
        // the trophy would stay hidden.
        f->container->m_RewardCollectors.push_back(collectable);
        // The references that the container would inject are set by hand, and all of them must be
        // set before Start runs the controller's init.
        big = f->app.Find("Big")->GetComponent<BigTreasureController>();
        big->m_EventManager = &f->bus;
        big->m_TreasureController = f->treasures;
        big->m_RewardCollectorContainer = f->container;
        big->m_BigTreasureFoundWindow = f->app.Find("Popup")->GetComponent<Core::BigTreasure::BigTreasureFoundWindow>();
        big->m_LocationsController = locations();
        big->m_Save = &save;
        locations()->m_LocationsSave = &locationsSave;
        // The address of an int identifies the subscriber; its value is not used.
        const TemplateEvents::Listener me(&listener);
        f->bus.Subscribe<Core::BigTreasure::Signals::OnCollectBigTreasure, Core::Treasure::Data::TreasureElementConfig>(
            me, [this](const Core::Treasure::Data::TreasureElementConfig& c) { collected.push_back(c.id); });
        f->bus.Subscribe<Core::BigTreasure::Signals::OnFoundBigTreasureAnalytic,
                         Core::Treasure::Data::TreasureElementConfig>(
            me, [this](const Core::Treasure::Data::TreasureElementConfig& c) { found.push_back(c.id); });
    }
    // Separate from Build, so a test can fill the records and choose the location in between. Both
    // controllers read them at init, and changes made later would come too late.
    void Start() {
        trophies->Init();
        (void)big->Initing();
    }
    Core::Locations::LocationsController* locations() {
        return f->app.Find("Locations")->GetComponent<Core::Locations::LocationsController>();
    }
    // Digs point `i` of the statue (its world position), reaching `radius`.
    int DigPoint(int i, float radius = 0.1f, bool isIgnore = true) {
        // With the default radius of 0.1 and points one unit apart, a dig reaches a single point.
        // The default true marks a dig that does not raise the found popup.
        return checker->HandleExplosion({10.0f + static_cast<float>(i), 0, 0}, radius, isIgnore);
    }
    [[nodiscard]] bool PopupShown() const { return f->app.Find("Popup")->activeSelf(); }

    std::unique_ptr<Testing::TreasureFixture> f;
    BigTreasureSave save;
    Core::BigTreasure::Data::BigTreasureCollectableSave trophySave;
    Core::Locations::Data::Save::LocationsSave locationsSave;
    BigTreasure* statue = nullptr;
    MeshExcavationChecker* checker = nullptr;
    BigTreasureController* big = nullptr;
    Core::BigTreasure::BigTreasureCollectableController* trophies = nullptr;
    std::vector<int> collected, found;
    int listener = 0;
};

TEST_F(BigTreasureTest, ProgressCountsAgainstTheTruncatedTargetAndTheShareMakesItTakeable) {
    struct Case {
        int points, target, fullAt, takeableAt;
    };
    for (const Case& c : {Case{10, 7, 7, 7}, Case{9, 6, 6, 7}}) {
        Build(c.points);
        // The record outlives Build, so the second case would otherwise start with the points dug
        // in the first.
        save = BigTreasureSave();
        save.WhenCreateNewData();
        Start();
        EXPECT_EQ(checker->TargetPoints(), c.target);
        for (int i = 0; i < c.points; ++i) {
            // HandleExplosion returns how many points this dig newly uncovered.
            EXPECT_EQ(DigPoint(i), 1);
            const int dug = i + 1;
            // The limit matters in the 9-point case, where seven dug points against a target of 6
            // would give more than 1.
            EXPECT_FLOAT_EQ(checker->ExcavatedPercentage(),
                            std::min(1.0f, static_cast<float>(dug) / static_cast<float>(c.target)))
                << c.points << " points, " << dug << " dug";
            EXPECT_EQ(statue->IsCanCollect(), dug >= c.takeableAt) << c.points << " points, " << dug << " dug";
            if (dug == c.takeableAt) {
                break;
            }
        }
        // The last point has not been dug yet, as the loop stopped after seven, so the 0 comes
        // from the treasure being finished and not from the point being used up.
        EXPECT_EQ(DigPoint(c.points - 1), 0) << "a fully dug treasure reports nothing more";
    }
}

TEST_F(BigTreasureTest, APointAtTheRadiusIsDugOnceAndTheRecordHoldsTheLivePoints) {
    Build(10);
    save.WhenCreateNewData();
    Start();
    // The blast is 2 units from point 0, so the distance equals the radius and counts. Point 1 is
    // about 2.24 away and stays buried.
    EXPECT_EQ(checker->HandleExplosion({10, 0, 2}, 2.0f), 1) << "exactly at the radius";
    EXPECT_EQ(checker->HandleExplosion({10, 0, 2}, 2.0f), 0) << "not counted twice";
    // The count shows dug points out of all ten, while the percentage is against the target of 7:
    // 1/7 is 14.29%. It is logged once, since the second blast uncovered nothing.
    EXPECT_EQ(f->app.log().Count("Всего раскопано: 1/10 (14.29%)"), 1u);
    // One treasure gives one entry, and its points already show the dig although nothing was
    // explicitly saved.
    ASSERT_EQ(save.infos.size(), 1u);
    EXPECT_TRUE(save.infos[0].points[0].isConfirmed);
    EXPECT_TRUE(save.infos[0].points[0].isExcavated);
    EXPECT_FALSE(save.infos[0].points[1].isConfirmed);
}

// The blasts here are 50 units up and reach no point, so the flag in the last argument alone
// decides whether the treasure counts as found.
TEST_F(BigTreasureTest, TheFoundPopupComesOnceForAShovelDigAndNeverForAHeadDig) {
    Build(10);
    save.WhenCreateNewData();
    Start();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(checker->HandleExplosion({0, 50, 0}, 0.1f, true), 0);
    EXPECT_FALSE(PopupShown()) << "a head dig or a collapse finds nothing";
    EXPECT_EQ(checker->HandleExplosion({0, 50, 0}, 0.1f, false), 0);
    EXPECT_TRUE(PopupShown()) << "a shovel dig touching the treasure finds it, even reaching no point";
    EXPECT_EQ(f->app.Find("Popup/Text")->GetComponent<Engine::UI::Text>()->text(), "You found the Statue!");
    EXPECT_TRUE(save.infos[0].isFound);
    // The signal carries the kind's id, and the check after the second dig shows that it is sent
    // once, like the popup.
    EXPECT_EQ(found, (std::vector<int>{13}));
    // Presses the popup's button through its event; closing it must not clear the found flag,
    // which the next dig proves.
    f->app.Find("Popup/Button")->GetComponent<Core::Tech::UI::Elements::ButtonUI>()->OnClick.Invoke();
    EXPECT_FALSE(PopupShown());
    (void)checker->HandleExplosion({0, 50, 0}, 0.1f, false);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(BigTreasureTest, TakingPaysEveryRewardShowsTheTrophyAndHidesTheTreasure) {
    Build(10);
    save.WhenCreateNewData();
    Start();
    // Seven of ten points reach the threshold of 0.7, the least that lets the treasure be taken.
    for (int i = 0; i < 7; ++i) {
        DigPoint(i);
    }
    ASSERT_TRUE(statue->IsCanCollect());
    // Opens the treasure window with the title and the reward text. The payment is checked after
    // the window has been closed.
    big->Collect(*statue);
    EXPECT_EQ(f->TitleText(), "Statue");
    EXPECT_EQ(f->RewardText(), "You found a collector's treasure");
    f->PressClose();
    EXPECT_EQ(f->ticketData.Value(), 150);
    EXPECT_TRUE(f->app.Find("Trophy13")->activeSelf());
    EXPECT_TRUE(save.infos[0].isTake);
    EXPECT_FALSE(f->app.Find("Statue")->activeSelf());
    EXPECT_EQ(collected, (std::vector<int>{13}));
    // Big treasures use signals of their own; listeners for the small ones would otherwise count
    // this treasure as well.
    EXPECT_EQ(f->takes + f->collects, 0) << "the small-treasure signals stay quiet";
    // A second press after the window has done its work must not pay again, so the tickets stay at
    // 150.
    f->PressTake();
    EXPECT_EQ(f->ticketData.Value(), 150) << "paid once";
}

TEST_F(BigTreasureTest, ARestartKeepsTheDugPointsTheFoundFlagAndATakenTreasureHidden) {
    Build(10);
    save.WhenCreateNewData();
    Start();
    for (int i = 0; i < 3; ++i) {
        DigPoint(i, 0.1f, false);
    }
    // A copy taken before the rebuild and put back after it, so the restart begins from exactly
    // this state, whatever the teardown of the old controllers does to the live record.
    const BigTreasureSave kept = save;
    Build(10);
    save = kept;
    // Marks the record as one read from storage, not as one just created.
    save.IsNewData = false;
    Start();
    // The count is rebuilt from the three stored points, and progress follows from it as 3/7, with
    // no new dig.
    EXPECT_EQ(checker->excavatedPointCount, 3);
    EXPECT_FLOAT_EQ(checker->ExcavatedPercentage(), 3.0f / 7.0f);
    (void)checker->HandleExplosion({0, 50, 0}, 0.1f, false);
    EXPECT_FALSE(PopupShown()) << "found before the restart";
    // Set by hand, as only the effect at the next start is of interest here: the controller must
    // hide a treasure already taken.
    save.infos[0].isTake = true;
    const BigTreasureSave taken = save;
    Build(10);
    save = taken;
    Start();
    EXPECT_FALSE(f->app.Find("Statue")->activeSelf());
}

TEST_F(BigTreasureTest, EveryLocationKeepsItsOwnEntriesAndOldEntriesBelongToLocationOne) {
    Common::Serialization::JsonMemorySerializer serializer;
    // An entry in the older form, without location_id. It has to be read as location 1, so players
    // keep what they took there.
    auto old = serializer.Load<BigTreasureSave>(
        R"({"infos":[{"index":1,"points":[{"position":{"x":0,"y":0,"z":0},"isExcavated":true,"initiallyBuried":true,
            "isConfirmed":true}],"isTake":true,"isFound":true}],"IsNewData":false})");
    ASSERT_TRUE(old.IsExist());
    ASSERT_EQ(old.Object().infos.size(), 1u);
    EXPECT_EQ(old.Object().infos[0].location_id, 1);
    Build(10);
    save = old.Object();
    // Set before Start, because the controller chooses its entries by the current location at
    // init.
    locationsSave.current_location = 2;
    Start();
    EXPECT_TRUE(f->app.Find("Statue")->activeSelf()) << "taken in location 1, not here";
    // The old entry has the same treasure index but another location, so it does not match and a
    // second one is added for location 2.
    ASSERT_EQ(save.infos.size(), 2u);
    EXPECT_EQ(save.infos[1].location_id, 2);
    // The new entry takes its points from the scene, ten of them, and not from the old entry,
    // which has one.
    EXPECT_EQ(save.infos[1].points.size(), 10u);
    // Passing false makes this a dig that can find the treasure. The old entry has isFound set, so
    // a popup here shows that the flag is not shared between locations.
    DigPoint(0, 0.1f, false);
    EXPECT_TRUE(PopupShown()) << "location 2's treasure is found on its own";
    EXPECT_FLOAT_EQ(checker->ExcavatedPercentage(), 1.0f / 7.0f);
    EXPECT_TRUE(save.infos[0].isTake) << "location 1's entry is left as it was";
    const std::string text = serializer.Save(save);
    // The location has to be written as well, or the next load would give this entry to location
    // 1.
    EXPECT_NE(text.find("\"location_id\": 2"), std::string::npos) << text;
}

// With no points the target is 0, and a plain division would give 0/0, which is NaN. Progress has
// to be 0, and with the threshold of 0.7 the treasure stays untakeable.
TEST_F(BigTreasureTest, ATreasureWithoutPointsWarnsAndShowsNoProgress) {
    Build(0);
    save.WhenCreateNewData();
    Start();
    EXPECT_TRUE(f->app.log().Contains(
        "MeshExcavationChecker: Не заданы точки для проверки раскопки. Добавьте точки в инспекторе."));
    (void)DigPoint(0, 5.0f);
    EXPECT_EQ(checker->ExcavatedPercentage(), 0.0f);
    EXPECT_FALSE(std::isnan(checker->ExcavatedPercentage()));
    EXPECT_FALSE(statue->IsCanCollect()) << "only a threshold of 0 uncovers a treasure without points";
}

TEST_F(BigTreasureTest, ATrophyShowsOnlyInTheLocationItWasWonIn) {
    // The trophy save is filled anew in each pass since it outlives Build. It holds trophy 13 for
    // location 1 and 14 for location 2, so the view for 13 must stay hidden in the first pass and
    // show in the second.
    for (const int location : {2, 1}) {
        Build(10);
        save.WhenCreateNewData();
        trophySave.opened_id_collectable_view = {{13, 1}, {14, 2}};
        locationsSave.current_location = location;
        Start();
        EXPECT_EQ(f->app.Find("Trophy13")->activeSelf(), location == 1) << "in location " << location;
        EXPECT_EQ(trophySave.opened_id_collectable_view.size(), 2u)
            << "no location's trophy is copied into another, in location " << location;
    }
}

TEST_F(BigTreasureTest, ATrophyWonTwiceIsStoredOnceAndOneWithoutAViewIsStoredAllTheSame) {
    Build(10);
    save.WhenCreateNewData();
    Start();
    // Collected twice in a row: the second call must not add an entry. Id 99 has no view in the
    // scene, yet it is stored, so the record does not depend on what the scene can show.
    trophies->Collect(13);
    trophies->Collect(13);
    trophies->Collect(99);
    EXPECT_TRUE(f->app.Find("Trophy13")->activeSelf());
    ASSERT_EQ(trophySave.opened_id_collectable_view.size(), 2u);
    EXPECT_EQ(trophySave.opened_id_collectable_view[0].id, 13);
    EXPECT_EQ(trophySave.opened_id_collectable_view[1].id, 99);
    Common::Serialization::JsonMemorySerializer serializer;
    // The list mixes both forms, a bare number and an object with a location, and one file may
    // hold the two side by side.
    auto old = serializer.Load<Core::BigTreasure::Data::BigTreasureCollectableSave>(
        R"({"opened_id_collectable_view":[13, {"id":14,"location_id":2}]})");
    ASSERT_TRUE(old.IsExist());
    // The trophy is already showing in the current scene. A rebuild starts it hidden again, so the
    // check below depends on the loaded record.
    Build(10);
    trophySave = old.Object();
    Start();
    EXPECT_TRUE(f->app.Find("Trophy13")->activeSelf()) << "a bare id from an older file is location 1's";
    // Each text has one bad entry: a number beyond the range of a double, one just above the
    // largest 32-bit int (2147483647), an object without an id, and an id given as text. The whole
    // record is refused each time, and no entry is quietly dropped or turned into another id.
    for (const char* hostile : {R"({"opened_id_collectable_view":[1e999]})", R"({"opened_id_collectable_view":[2147483648]})",
                                R"({"opened_id_collectable_view":[{"location_id":2}]})",
                                R"({"opened_id_collectable_view":["13"]})"}) {
        EXPECT_FALSE(serializer.Load<Core::BigTreasure::Data::BigTreasureCollectableSave>(hostile).IsExist()) << hostile;
    }
}

} // namespace
