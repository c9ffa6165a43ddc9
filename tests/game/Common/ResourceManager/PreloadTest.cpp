/*
 * Checks the coroutine and awaitable forms of preloading, loading and instantiation. The fixture
 * puts a scripted catalogue in place whose size queries and downloads stay pending until the test
 * completes them, so a preload can be inspected stage by stage: first the size query, then, if
 * there is something to fetch, the download. Asset loads pass through to the content catalogue,
 * and queued ones need the controller running before they start.
 */
#include "LoaderFixture.h"

#include <vector>

#include "engine/assets/IAssetCatalogue.h"

namespace {

using namespace ResourceManager;
using namespace Engine::Assets;
using Engine::LogType;

// A catalogue whose size queries and downloads the test finishes by hand; loads go to the content catalogue.
class ScriptedCatalogue final : public IAssetCatalogue {
public:
    std::shared_ptr<LoadOperation> LoadAssetAsync(std::string_view key, AssetKind kind) override {
        return ContentCatalogue::Instance().LoadAssetAsync(key, kind);
    }
    void Release(const std::shared_ptr<Asset>& asset) override {
        ContentCatalogue::Instance().Release(asset);
    }
    std::shared_ptr<SizeOperation> GetDownloadSizeAsync(std::string_view) override {
        // Keeps a share of each operation in the order of the queries, so a test can finish a
        // chosen one while the loader waits on it.
        sizes.push_back(std::make_shared<SizeOperation>());
        return sizes.back();
    }
    std::shared_ptr<DownloadOperation> DownloadDependenciesAsync(std::string_view, bool) override {
        downloads.push_back(std::make_shared<DownloadOperation>());
        return downloads.back();
    }
    void Release(AsyncOperationBase& operation) override {
        // Only marks the operation as released. The test still shares ownership and can ask
        // afterwards whether it is valid, while the counter shows that the loader let go of it.
        operation.MarkReleased();
        ++released;
    }
    std::vector<std::shared_ptr<SizeOperation>> sizes;
    std::vector<std::shared_ptr<DownloadOperation>> downloads;
    int released = 0;
};

class PreloadTest : public Testing::LoaderFixture {
protected:
    PreloadTest() : LoaderFixture(1.0 / 60.0) {}
    Tests::OtherProbe& Runner() {
        // Created on the first call and not in the constructor, which runs before SetUp has loaded
        // the scene.
        if (!m_Runner) {
            m_Runner = Engine::Object::Create("Runner")->AddComponent<Tests::OtherProbe>();
        }
        return *m_Runner;
    }
    ScriptedCatalogue scripted;
    // Has to come after scripted: it refers to it, and members are destroyed in reverse, so the
    // scope ends before the catalogue does. The loader is not handed the scripted catalogue; its
    // calls get there through this scope.
    ScopedCatalogue scope{scripted};
    Tests::OtherProbe* m_Runner = nullptr;
};

TEST_F(PreloadTest, NothingToDownloadCompletesOnceAfterTheSizeQueryWithoutProgress) {
    std::vector<std::pair<bool, std::string>> completions;
    int progress = 0;
    auto routine = loader->Preload(
        "Flags/Red",
        [&](bool ok, Runtime::StringKeyEvaluator key) { completions.emplace_back(ok, key.RuntimeKey()); },
        [&](float) { ++progress; });
    EXPECT_TRUE(scripted.sizes.empty()) << "a routine does nothing until it is run";
    // Starting the routine runs it up to its first wait, so the size query exists without a frame
    // in between.
    Runner().StartCoroutine(std::move(routine));
    ASSERT_EQ(scripted.sizes.size(), 1u);
    app.Frames(3);
    EXPECT_TRUE(completions.empty()) << "waits for the size query";
    // A size of 0 means there is nothing to fetch: no download is started, no progress is
    // reported, and the completion still answers true.
    scripted.sizes[0]->Succeed(0);
    app.Frames(2);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], std::make_pair(true, std::string("Flags/Red")));
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(scripted.downloads.empty());
    EXPECT_EQ(scripted.released, 1);
}

TEST_F(PreloadTest, ProgressIsReportedOnlyWhenItGrowsByMoreThanATenth) {
    std::vector<float> reported;
    std::vector<bool> completed;
    Runner().StartCoroutine(loader->Preload(
        "Flags/Red", [&](bool ok, Runtime::StringKeyEvaluator) { completed.push_back(ok); },
        [&](float p) { reported.push_back(p); }));
    scripted.sizes[0]->Succeed(1024);
    app.Frames(1);
    ASSERT_EQ(scripted.downloads.size(), 1u);
    auto& download = *scripted.downloads[0];
    // Growth is measured against the last reported value, not the last one seen. After 0.05 a
    // report needs more than 0.055, so 0.055 is held back and 0.06 passes; the next limit is
    // 0.066, which 0.2 clears.
    for (float percent : {0.05f, 0.055f, 0.06f, 0.2f}) {
        download.SetDownloadStatus({1024, 0, percent});
        app.Frames(1);
    }
    EXPECT_EQ(reported, (std::vector<float>{0.05f, 0.06f, 0.2f}));
    download.Succeed();
    app.Frames(1);
    EXPECT_EQ(completed, std::vector<bool>{true});
    // The loader released the download once it had finished, so the operation no longer counts as
    // valid.
    EXPECT_FALSE(download.IsValid());
}

TEST_F(PreloadTest, TheAwaitableReportsZeroFirstThenEveryFrameAndAnswersTheOutcome) {
    std::vector<float> reported;
    auto task = loader->PreloadAsync("Flags/Red", [&](float p) { reported.push_back(p); });
    // Unlike the coroutine form, the awaitable starts by itself: its size query is there as soon
    // as the call returns.
    scripted.sizes[0]->Succeed(10);
    app.Frames(2);
    ASSERT_EQ(scripted.downloads.size(), 1u);
    scripted.downloads[0]->SetPercent(0.5f);
    app.Frames(2);
    // The failure comes after progress was reported. The task then completes with false, and the
    // last progress value stays at 0.5.
    scripted.downloads[0]->Fail("network down");
    app.Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    ASSERT_GE(reported.size(), 3u);
    EXPECT_EQ(reported[0], 0.0f);
    EXPECT_EQ(reported.back(), 0.5f);

    auto failedSize = loader->PreloadAsync("Flags/Blue");
    // Index 1, because the first preload already took the first size query.
    scripted.sizes[1]->Fail("no such key");
    app.Frames(2);
    ASSERT_TRUE(failedSize.IsCompleted());
    EXPECT_TRUE(failedSize.Result()) << "a failed size query counts as nothing to download";
}

TEST_F(PreloadTest, AnAwaitedLoadQueuesItsKeyAndHoldsTheGateUntilItFinishes) {
    auto& gate = StartController();
    // LoadAsync queues the key itself, so the gate closes without a separate request.
    auto task = loader->LoadAsync<TextAsset>("Config/Health");
    EXPECT_FALSE(gate.IsAllLoaded());
    app.Frames(4);
    EXPECT_TRUE(gate.IsAllLoaded());
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.Result());
    EXPECT_EQ(task.Result()->text(), R"({"m_MaxHealth": 100})");

    // A queued handler of another asset type can't serve the awaited form.
    gate.gameObject().SetActive(false);
    loader->RequestToLoadAddressableAsset<SpriteAsset>("Icons/Lamp");
    auto wrong = loader->LoadAsync<TextAsset>("Icons/Lamp");
    ASSERT_TRUE(wrong.IsCompleted());
    EXPECT_EQ(wrong.Result(), nullptr);
    EXPECT_TRUE(app.log().Contains("DownloadHandler is null, u're doing something wrong", LogType::Error));
}

TEST_F(PreloadTest, DeferredInstantiationHandsOverTheComponentOrSaysWhichOneIsMissing) {
    StartController();
    Tests::LoaderProbe* probe = nullptr;
    Runner().StartCoroutine(loader->Instantiate<Tests::LoaderProbe>(
        "Player/Probe", [&](Tests::LoaderProbe* p) { probe = p; }, Engine::Vector3(0, 5, 0),
        Engine::Quaternion(1, 0, 0, 0)));
    int calls = 0;
    // The clone is made before the component turns out to be missing. The callback never runs, yet
    // the clone is recorded and is one of the 3 counted at the end.
    Runner().StartCoroutine(loader->Instantiate<Tests::OtherProbe>(
        "Player/Probe", [&](Tests::OtherProbe*) { ++calls; }, TransformParams(Engine::Vector3(0, 0, 0))));
    auto awaited = loader->InstantiateAsync<Tests::LoaderProbe>("Player/Probe",
                                                                TransformParams(Engine::Vector3(1, 1, 1)));
    // All three callers wait for the same template, which the controller loads during these
    // frames, and each of them then gets a clone of its own.
    app.Frames(4);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->transform().position(), Engine::Vector3(0, 5, 0));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(app.log().Contains("[ResourceManager] error with load asset with id: Player/Probe no "
                                   "component Tests.OtherProbe was found"));
    ASSERT_TRUE(awaited.IsCompleted());
    ASSERT_TRUE(awaited.Result());
    EXPECT_EQ(awaited.Result()->m_Value, 3);
    EXPECT_EQ(loader->CloneCount("Player/Probe"), 3u);
}

} // namespace
