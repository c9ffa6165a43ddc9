/*
 * Exercises the game's asset loader on a headless app: queued requests, synchronous loads, delayed
 * release, and clones with their contexts. A request only puts a record in the queue; the
 * controller's routines start it during a later frame, and IsAllLoaded tells when nothing is
 * outstanding. A loaded asset sits in the cache with one hold in the catalogue; unloading first
 * marks it, and the release follows after an idle time. The tests move time on with app.Frames and
 * app.Seconds at 0.25 s a frame, then read the queue, the cache, the hold count and the log.
 */
#include "LoaderFixture.h"

#include "engine/core/Time.h"
#include "engine/reflect/Type.h"

// The name has to match the component type in the fixture's probe template, and m_Value has to be
// registered for the template's 3 to reach the component.
DIGSITE_TYPE(Tests::LoaderProbe, "Tests.LoaderProbe")
    .Module("Tests")
    .Field("m_Value", &Tests::LoaderProbe::m_Value);
// Registered, but named by none of the fixture's templates, so asking a clone of the probe
// template for this component has to fail.
DIGSITE_TYPE(Tests::OtherProbe, "Tests.OtherProbe").Module("Tests");

namespace {

using namespace ResourceManager;
using Engine::LogType;
using Engine::Assets::TemplateAsset;
using Engine::Assets::TextAsset;
using Testing::LoaderFixture;

using AssetLoaderTest = LoaderFixture;

TEST_F(AssetLoaderTest, RequestsQueueOneRecordPerKeyAndNoneForACachedKey) {
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Health");
    // A literal and a std::string with the same text make the same key, so this request finds the
    // record of the first one.
    loader->RequestToLoadAddressableAsset<TextAsset>(std::string("Config/Health"));
    EXPECT_EQ(loader->Queue().GetCount(), 1);
    EXPECT_FALSE(app.log().Contains("already added this bundle"))
        << "callers are not blamed for asking twice";

    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Battery").IsExist());
    // UnloadAsset only sets the mark and leaves the entry in the cache. That is why the request
    // below finds it, clears the mark and queues nothing; the one record counted there is still
    // that of Config/Health.
    loader->UnloadAsset("Config/Battery");
    EXPECT_TRUE(loader->CachedAssets().at("Config/Battery").MarkToUnload());
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Battery");
    EXPECT_EQ(loader->Queue().GetCount(), 1);
    EXPECT_FALSE(loader->CachedAssets().at("Config/Battery").MarkToUnload()) << "the lookup is a use";
}

TEST_F(AssetLoaderTest, TheGateOpensOnceTheQueuedLoadsHaveBeenStartedAndHaveFinished) {
    auto& gate = StartController();
    EXPECT_TRUE(gate.IsAllLoaded()) << "an empty queue is loaded at once";
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Health");
    loader->RequestToLoadAddressableAsset<TemplateAsset>("Player/Probe");
    EXPECT_FALSE(gate.IsAllLoaded());
    int frames = 0;
    // The limit of 10 frames makes a load that never finishes fail the test instead of hanging it.
    while (!gate.IsAllLoaded() && frames < 10) {
        app.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(gate.IsAllLoaded());
    EXPECT_EQ(frames, 2) << "started in one frame's routines, finished at the next frame's start";
    EXPECT_TRUE(loader->IsAssetLoad("Config/Health"));
    EXPECT_TRUE(loader->IsAssetLoad("Player/Probe"));
    auto text = loader->LoadSync<TextAsset>("Config/Health");
    ASSERT_TRUE(text.IsExist() && text.Object());
    EXPECT_EQ(text.Object()->text(), R"({"m_MaxHealth": 100})");
    EXPECT_EQ(Holds("Config/Health"), 1) << "a cache hit takes no new hold";
}

TEST_F(AssetLoaderTest, AFailedQueuedLoadLeavesTheQueueAndLaterLoadsAnswerNothing) {
    auto& gate = StartController();
    // The catalogue has no such key. Its record must leave the queue on failure too, or the gate
    // would stay shut for good.
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Nope");
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Health");
    app.Frames(3);
    EXPECT_TRUE(gate.IsAllLoaded());
    EXPECT_TRUE(
        app.log().Contains("[ResourceManager] asset with id: Config/Nope failed to load", LogType::Error));
    EXPECT_TRUE(loader->IsAssetLoad("Config/Health"));
    // The queued failure did log an error, so the log is emptied to show what LoadSync adds by
    // itself.
    app.log().Clear();
    EXPECT_FALSE(loader->LoadSync<TextAsset>("Config/Nope").IsExist());
    EXPECT_TRUE(app.log().Lines().empty()) << "a failed LoadSync logs nothing";
}

TEST_F(AssetLoaderTest, AMarkedEntryIsReleasedOnlyAfterMoreThanTenIdleSeconds) {
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Health").IsExist());
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Battery").IsExist());
    const float marked = Engine::Time::realtimeSinceStartup();
    loader->UnloadAsset("Config/Health");
    loader->UnloadAsset("Config/Battery");
    app.Seconds(5);
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Battery").IsExist()) << "a use revives the marked entry";
    app.Seconds(5);
    // A frame of 0.25 s is exact in binary floating point, so the 40 frames add up to exactly 10 s
    // and the limit itself can be tested, not just a time near it.
    ASSERT_EQ(Engine::Time::realtimeSinceStartup() - marked, 10.0f);
    loader->UnloadUnusedAssets();
    EXPECT_TRUE(loader->IsAssetLoad<TextAsset>("Config/Battery"));
    EXPECT_EQ(Holds("Config/Health"), 1) << "exactly 10 s is not more than 10 s";
    EXPECT_EQ(loader->CachedAssets().count("Config/Health"), 1u);
    // One more frame brings the idle time to 10.25 s, which is over the limit.
    app.Frames(1);
    loader->UnloadUnusedAssets();
    EXPECT_EQ(loader->CachedAssets().count("Config/Health"), 0u);
    EXPECT_EQ(Holds("Config/Health"), 0) << "released in the catalogue once";
    // The LoadSync at 5 s took the mark off Config/Battery. Without a mark the idle time does not
    // matter, so even 20 more seconds release nothing.
    app.Seconds(20);
    loader->UnloadUnusedAssets();
    EXPECT_EQ(Holds("Config/Battery"), 1) << "a revived entry is not released";
}

TEST_F(AssetLoaderTest, TheControllerReleasesMarkedAssetsBetweenTenAndElevenSeconds) {
    StartController();
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Health").IsExist());
    loader->UnloadAsset("Config/Health");
    // Nothing in this test calls UnloadUnusedAssets; the controller's own routine has to do it. At
    // exactly 10 s the limit is not yet exceeded, and by 11.25 s a pass of the controller must
    // have come round.
    app.Seconds(10);
    EXPECT_EQ(Holds("Config/Health"), 1);
    app.Seconds(1.25);
    EXPECT_EQ(Holds("Config/Health"), 0);
}

TEST_F(AssetLoaderTest, TheLastCloneOfAKeyMarksItsAsset) {
    auto* first = loader->InstantiateSync<Tests::LoaderProbe>("Player/Probe");
    auto* second = loader->InstantiateSync<Tests::LoaderProbe>("Player/Probe");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_Value, 3);
    // The object is watched through a Ref because the raw pointer could not tell that it has been
    // destroyed.
    Engine::Ref<Engine::Object> firstObject(&first->gameObject());
    loader->UnloadInstance("Player/Probe", Engine::Ref<Engine::Component>(first));
    EXPECT_FALSE(firstObject->activeSelf()) << "deactivated at once";
    app.Frames(1);
    EXPECT_TRUE(firstObject.IsNull()) << "destroyed at the end of the frame";
    // The second clone still uses the asset, so unloading the first must not mark it. Marking here
    // would let the asset be released under a living clone.
    EXPECT_FALSE(loader->CachedAssets().at("Player/Probe").MarkToUnload());
    loader->UnloadInstance("Player/Probe", Engine::Ref<Engine::Component>(second));
    EXPECT_TRUE(loader->CachedAssets().at("Player/Probe").MarkToUnload());
    EXPECT_EQ(loader->CloneCount("Player/Probe"), 0u);
}

TEST_F(AssetLoaderTest, ASceneChangeRemovesSceneClonesAndKeepsGlobalOnes) {
    // Without a context argument a clone belongs to the scene, as the clearing below shows. A
    // clone that should outlive the scene has to name the global context.
    Engine::Ref<Tests::LoaderProbe> local(loader->InstantiateSync<Tests::LoaderProbe>("Player/Probe"));
    Engine::Ref<Tests::LoaderProbe> global(loader->InstantiateSync<Tests::LoaderProbe>(
        "Player/Probe", nullptr, Context::ContextOf<Context::GlobalResourceContext>()));
    Engine::Object* parent = Engine::Object::Create("Parent");
    Engine::Ref<Tests::LoaderProbe> placed(loader->InstantiateSync<Tests::LoaderProbe>(
        "Player/Probe", TransformParams(Engine::Vector3(1, 2, 3), &parent->transform())));
    ASSERT_TRUE(local && global && placed);
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    EXPECT_EQ(placed->transform().position(), Engine::Vector3(1, 2, 3));
    // Removal goes by context and not by key: three clones share Player/Probe, and two of them go.
    // Since one is left, this is not the end of the key's last clone and the asset stays unmarked.
    loader->ClearAllObjectsByContext<Context::SceneResourceContext>();
    app.Frames(1);
    EXPECT_TRUE(local.IsNull());
    EXPECT_TRUE(placed.IsNull());
    EXPECT_TRUE(global.IsNotNull());
    EXPECT_FALSE(loader->CachedAssets().at("Player/Probe").MarkToUnload()) << "a global clone still lives";
}

TEST_F(AssetLoaderTest, InstantiationFailuresAnswerNoneWithTheirOwnLines) {
    app.log().Clear();
    EXPECT_EQ(loader->InstantiateSync<Tests::LoaderProbe>("Player/Nope"), nullptr);
    EXPECT_TRUE(app.log().Contains(
        "[ResourceManager] asset with id: Player/Nope is not loaded. And cannot be loaded.", LogType::Error));

    // The template is loaded and cloned before the missing component is noticed. The caller gets
    // null, yet the clone exists and is recorded, so it has to be removed through its context.
    EXPECT_EQ(loader->InstantiateSync<Tests::OtherProbe>("Player/Probe"), nullptr);
    EXPECT_TRUE(
        app.log().Contains("[ResourceManager] error with load asset with id: Player/Probe", LogType::Error));
    EXPECT_EQ(loader->CloneCount("Player/Probe"), 1u) << "the clone stays until its context is cleared";
    loader->ClearAllObjectsByContext<Context::SceneResourceContext>();
    EXPECT_EQ(loader->CloneCount("Player/Probe"), 0u);

    // Loading the text first puts it in the cache, so the failure that follows comes from the
    // attempt to clone it and not from the load.
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Health").IsExist());
    EXPECT_EQ(loader->InstantiateSync<Tests::LoaderProbe>("Config/Health"), nullptr);
    EXPECT_TRUE(app.log().Contains(
        "I think you want instantiate Sprite/TextAsset object or something like that", LogType::Error));
    // A sprite asset can't be cloned either, even when a plain object is asked for instead of a
    // component.
    EXPECT_EQ(loader->InstantiateSync<Engine::Object>("Icons/Lamp"), nullptr);

    app.log().Clear();
    loader->UnloadAsset("Config/Unknown");
    EXPECT_TRUE(
        app.log().Contains("asset with key Config/Unknown is not cached. Check names", LogType::Error));
}

TEST_F(AssetLoaderTest, UnloadInstanceWithoutAClonedKeyOnlyMarksTheAsset) {
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Health").IsExist());
    Engine::Object* other = Engine::Object::Create("NotAClone");
    // No clone is recorded under this key, so the object passed in plays no part and just the
    // asset is marked.
    loader->UnloadInstance("Config/Health", Engine::Ref<Engine::Object>(other));
    app.Frames(1);
    EXPECT_TRUE(Engine::IsNull(other) == false && other->activeSelf()) << "the object is left untouched";
    EXPECT_TRUE(loader->CachedAssets().at("Config/Health").MarkToUnload());

    auto* clone = loader->InstantiateSync<Engine::Object>("Player/Probe");
    ASSERT_NE(clone, nullptr);
    // Now the key does have a clone, but the object passed in is not it. The call is refused with
    // a log line, and the recorded clone stays.
    loader->UnloadInstance("Player/Probe", Engine::Ref<Engine::Object>(other));
    EXPECT_TRUE(
        app.log().Contains("[ResourceManager] This object cannot be unload cause it is not exists in cache"));
    EXPECT_EQ(loader->CloneCount("Player/Probe"), 1u);
}

TEST_F(AssetLoaderTest, ACloneDestroyedElsewhereIsRefusedWithoutMarkingAndNoLongerBlocksTheLastClone) {
    Engine::Ref<Engine::Object> gone(loader->InstantiateSync<Engine::Object>("Player/Probe"));
    Engine::Ref<Engine::Object> kept(loader->InstantiateSync<Engine::Object>(
        "Player/Probe", nullptr, Context::ContextOf<Context::GlobalResourceContext>()));
    // Destroyed without the loader being told, so the loader still lists this clone under its key.
    Engine::Destroy(gone.Get());
    app.Frames(1);
    ASSERT_TRUE(gone.IsNull());
    app.log().Clear();
    // The clearing meets the dead clone, logs it and drops its record, but does not mark the
    // asset, because the global clone is still using it.
    loader->ClearAllObjectsByContext<Context::SceneResourceContext>();
    EXPECT_TRUE(app.log().Contains("[ResourceManager] I cant let you unload objects without reference"));
    EXPECT_FALSE(loader->CachedAssets().at("Player/Probe").MarkToUnload());
    loader->UnloadInstance("Player/Probe", kept);
    EXPECT_TRUE(loader->CachedAssets().at("Player/Probe").MarkToUnload())
        << "the destroyed clone no longer keeps the key's asset from being released";
}

TEST_F(AssetLoaderTest, ALoadSyncOfAQueuedKeyEndsItsWaitersAndTakesOneHold) {
    StartController();
    // Started and still loading: the queued load finishes into the existing entry.
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Health");
    // One frame starts the load without finishing it, so the LoadSync below overlaps an operation
    // in flight.
    app.Frames(1);
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Health").IsExist());
    app.Frames(2);
    // Both loads obtained the asset for the same entry. Were one of them not given back, the count
    // would be 2 and a single release could not bring it to 0.
    EXPECT_EQ(Holds("Config/Health"), 1) << "the second copy goes back to the catalogue";
    EXPECT_TRUE(controller->IsAllLoaded());

    // Queued, not started: a waiter on its handler finishes with the LoadSync result.
    controller->gameObject().SetActive(false); // no DownloadAll for now
    loader->RequestToLoadAddressableAsset<TextAsset>("Config/Battery");
    // The callback below captures both locals by reference and runs during a later frame, so they
    // have to live until then.
    std::shared_ptr<TextAsset> got;
    bool done = false;
    // A coroutine needs a component to run on; this one does nothing else.
    auto* runner = Engine::Object::Create("Runner")->AddComponent<Tests::OtherProbe>();
    runner->StartCoroutine(loader->Load<TextAsset>("Config/Battery", [&](std::shared_ptr<TextAsset> a) {
        got = std::move(a);
        done = true;
    }));
    EXPECT_EQ(loader->Queue().GetCount(), 1) << "the waiting load shares the queued record";
    ASSERT_TRUE(loader->LoadSync<TextAsset>("Config/Battery").IsExist());
    // The inactive controller starts no queued record, so the waiting load can finish only because
    // LoadSync completed the handler it waits on.
    app.Frames(2);
    EXPECT_TRUE(done);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text(), R"({"m_Max": 5})");
}

} // namespace
