/*
 * Drives the content catalogue through a headless application: keys are looked up in JSON
 * catalogue files, loaded as text, template or sprite assets, and held until released. The fixture
 * writes a small catalogue with good and bad entries, and the tests then add or overwrite content
 * files to change what the catalogue finds. Asynchronous loads finish on a later frame or in a
 * blocking wait, and hold counts show who still keeps an asset. The refusal tests read the
 * application's log as well as the result. The last test builds its own application, because it
 * needs a content root and an overlay of its own.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "TempDir.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Tests {
// The one component the test templates use. Its default of 0 differs from the 7 in the template,
// so a field that was never filled in shows up.
class CatalogueProbe : public Engine::Component {
public:
    int m_Value = 0;
};
} // namespace Tests

// Templates find the component by this name and fill the field by its registered name, so both
// must match the JSON used below.
DIGSITE_TYPE(Tests::CatalogueProbe, "Tests.CatalogueProbe")
    .Module("Tests")
    .Field("m_Value", &Tests::CatalogueProbe::m_Value);

namespace {

using namespace Engine;
using namespace Engine::Assets;

// Three entries load; "Player/Broken" and "Config/Missing" are there to fail, one for its content
// and one because SetUp writes no such file. The same text is also the seed for the hostile
// catalogues.
const char* kCatalogue = R"({"assets": {
    "Config/Health": {"file": "Config/Health.json", "kind": "text"},
    "Player/Probe": {"file": "Templates/Probe.json", "kind": "template"},
    "Player/Broken": {"file": "Templates/Broken.json", "kind": "template"},
    "Icons/Lamp": {"file": "Sprites/Lamp.png", "kind": "sprite"},
    "Config/Missing": {"file": "Config/NotThere.json", "kind": "text"}
}})";

// GoogleTest makes a new fixture for each test, so content files, log and holds from one test do
// not reach the next.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.AddContent("Catalogue/Test.json", kCatalogue);
        // Starts with the three bytes of a UTF-8 byte-order mark, which the text asset has to
        // leave out.
        app.AddContent("Config/Health.json", "\xEF\xBB\xBF{\"m_MaxHealth\": 100}");
        app.AddContent("Templates/Probe.json",
                       R"({"name": "Probe", "components": [{"type": "Tests.CatalogueProbe",
                           "fields": {"m_Value": 7}}]})");
        // No component type is registered as "Nope", so the JSON is well formed but the template
        // cannot be built.
        app.AddContent("Templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Nope"}]})");
        // These bytes are no picture, yet the sprite load below succeeds: a sprite asset names its
        // file and does not decode it.
        app.AddContent("Sprites/Lamp.png", "not really a png");
        app.Frames(1);
    }
    ContentCatalogue& catalogue() { return ContentCatalogue::Instance(); }
    Testing::HeadlessApp app;
};

TEST_F(CatalogueTest, LoadsFinishOnALaterFrameAndShareOneHeldAsset) {
    // Two loads of one key are started before either is done. The second asks for any kind and
    // still has to get the same asset object as the first.
    auto first = catalogue().LoadAssetAsync("Config/Health", AssetKind::Text);
    auto second = catalogue().LoadAssetAsync("Config/Health", AssetKind::Any);
    EXPECT_FALSE(first->IsDone());
    bool called = false;
    // Set while the load is still pending, so the callback has to come from the frame that
    // finishes it.
    first->OnCompleted([&]() { called = true; });
    app.Frames(1);
    ASSERT_EQ(first->Status(), OperationStatus::Succeeded);
    EXPECT_TRUE(called);
    auto text = std::dynamic_pointer_cast<TextAsset>(first->Result());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "{\"m_MaxHealth\": 100}") << "the byte-order mark is not part of the text";
    EXPECT_EQ(text->name(), "Health");
    EXPECT_EQ(second->Result(), first->Result());
    // Each finished load counts one hold although both share a single asset, so it takes two
    // releases to get back to zero.
    EXPECT_EQ(catalogue().HoldCount("Config/Health"), 2);
    catalogue().Release(first->Result());
    catalogue().Release(second->Result());
    EXPECT_EQ(catalogue().HoldCount("Config/Health"), 0);
    EXPECT_TRUE(first->GetTask().IsCompleted());
}

// The wait completes the load while it is still queued for the next frame. If that frame completed
// it again, the hold count would be 2, not 1.
TEST_F(CatalogueTest, ABlockingWaitFinishesAtOnceAndTheFrameDoesNotFinishItAgain) {
    auto op = catalogue().LoadAssetAsync("Config/Health", AssetKind::Text);
    ASSERT_TRUE(op->WaitForResult());
    app.Frames(2);
    EXPECT_EQ(catalogue().HoldCount("Config/Health"), 1);
}

// The returned operation is dropped at once, so nobody could ever release the asset; a hold taken
// here would stay for good.
TEST_F(CatalogueTest, ALoadNobodyWaitsForTakesNoHold) {
    (void)catalogue().LoadAssetAsync("Config/Health", AssetKind::Text);
    app.Frames(2);
    EXPECT_EQ(catalogue().HoldCount("Config/Health"), 0);
}

TEST_F(CatalogueTest, FailedLoadsCarryTheReasonAndLeaveNothingHeld) {
    // One row for each way to fail: unknown key, wrong kind, file not there, content that does not
    // build, and a key refused for its form. The reason is a part of the expected message, not the
    // whole of it.
    struct Case {
        const char* key;
        AssetKind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"Config/Unknown", AssetKind::Text, "no asset with key"},
        {"Config/Health", AssetKind::Template, "is a text, not a template"},
        {"Config/Missing", AssetKind::Text, "is missing"},
        {"Player/Broken", AssetKind::Template, "not a valid template"},
        {"", AssetKind::Text, "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto op = catalogue().LoadAssetAsync(c.key, c.kind);
        app.Frames(1);
        EXPECT_EQ(op->Status(), OperationStatus::Failed);
        // A failed load gives a null result, so there is nothing to release, and the count must be
        // zero even for keys the catalogue does not know.
        EXPECT_EQ(op->Result(), nullptr);
        EXPECT_NE(op->OperationException().find(c.reason), std::string::npos) << op->OperationException();
        EXPECT_EQ(catalogue().HoldCount(c.key), 0);
    }
    EXPECT_TRUE(app.log().Contains("Nope", LogType::Error)) << "a broken template names its fault";
}

// Hostile catalogue files and hostile assets behind good entries: every load finishes (succeeded or
// failed with a reason) on the next frame, never a crash, and the shipped keys still load.
TEST_F(CatalogueTest, HostileCatalogueFilesAndAssetsFailTheirLoadsCleanly) {
    for (const auto& c : Testing::Hostile::ForJson(kCatalogue, 17)) {
        SCOPED_TRACE("catalogue " + c.name);
        app.AddContent("Catalogue/Test.json", c.bytes);
        // Earlier rounds have already used the catalogue, so it is reset to take up the file just
        // rewritten.
        catalogue().Reset();
        // The three good keys are asked for with any kind, since a spoiled catalogue may have lost
        // or changed an entry's kind.
        for (const char* key : {"Config/Health", "Player/Probe", "Icons/Lamp"}) {
            auto op = catalogue().LoadAssetAsync(key, AssetKind::Any);
            op->WaitForCompletion();
            // Either outcome will do, but a failure has to say why.
            EXPECT_TRUE(op->Status() == OperationStatus::Succeeded || !op->OperationException().empty());
            // A load that still succeeded took a hold, which is given back before the next round.
            if (op->Result()) {
                catalogue().Release(op->Result());
            }
        }
    }
    // The good catalogue goes back first, so that from here on the template file is the only
    // spoiled part.
    app.AddContent("Catalogue/Test.json", kCatalogue);
    // Has a child as well, so that the spoiled variants also reach the nested part of a template.
    const std::string probe = R"({"name": "Probe", "components": [{"type": "Tests.CatalogueProbe",
                                 "fields": {"m_Value": 7}}], "children": [{"name": "Child"}]})";
    for (const auto& c : Testing::Hostile::ForJson(probe, 5)) {
        SCOPED_TRACE("template " + c.name);
        app.AddContent("Templates/Probe.json", c.bytes);
        catalogue().Reset();
        auto op = catalogue().LoadAssetAsync("Player/Probe", AssetKind::Template);
        op->WaitForCompletion();
        EXPECT_TRUE(op->Status() == OperationStatus::Succeeded || !op->OperationException().empty());
        if (op->Result()) {
            catalogue().Release(op->Result());
        }
    }
}

TEST_F(CatalogueTest, KeysThatAreNotSafeNamesAreRefusedBeforeAnyFileIsOpened) {
    // Files that a key joined onto a folder would reach.
    app.AddContent("Config/Secret.json", "{}");
    Testing::TempDir outside("digsite-outside");
    outside.Write("secret.json", "{}");
    // Climbing out, climbing out and back in, an absolute path, a backslash and a line break. The
    // second names a file that exists inside the content folder and is still refused, so the form
    // of the key decides and not where it would lead.
    for (const std::string& key :
         {std::string("../Config/Secret.json"), std::string("Config/../Config/Secret.json"),
          outside.File("secret.json"), std::string("Config\\Health"), std::string("Config/Health\n")}) {
        SCOPED_TRACE(key);
        // Emptied for each key, so the refusal found below belongs to this key and not to an
        // earlier one.
        app.log().Clear();
        EXPECT_EQ(catalogue().LoadSync(key, AssetKind::Any), nullptr);
        EXPECT_TRUE(app.log().Contains("asset key refused", LogType::Error));
    }
}

// One relative path that climbs out and one absolute path. Only the offending entries go: the good
// key from the other file of the folder stays.
TEST_F(CatalogueTest, CatalogueEntriesNamingUnsafeFilesAreDropped) {
    app.AddContent("Catalogue/Zz.json", R"({"assets": {"Evil": {"file": "../../etc/passwd", "kind": "text"},
                                                       "Evil2": {"file": "/etc/passwd", "kind": "text"}}})");
    EXPECT_FALSE(catalogue().Contains("Evil"));
    EXPECT_FALSE(catalogue().Contains("Evil2"));
    EXPECT_TRUE(catalogue().Contains("Config/Health"));
    EXPECT_TRUE(app.log().Contains("entry 'Evil' refused", LogType::Error));
}

// A key that two files of one catalogue folder give is refused with both files named: which of the two a
// load would use depended on the order the files are read in. A third giving stays refused.
TEST_F(CatalogueTest, AKeyGivenTwiceInOneFolderIsALoadErrorAndNeitherEntryIsUsed) {
    // "Twice" is given by two files and "Thrice" by three. Once the second giving has removed a
    // key, the third could pass for a first one, so the refusal has to be remembered.
    app.AddContent("Catalogue/Aa.json", R"({"assets": {"Twice": {"file": "Config/Health.json", "kind": "text"},
                                                       "Thrice": {"file": "Config/Health.json", "kind": "text"}}})");
    app.AddContent("Catalogue/Zz.json", R"({"assets": {"Twice": {"file": "Config/Other.json", "kind": "text"},
                                                       "Thrice": {"file": "Config/Other.json", "kind": "text"},
                                                       "Once": {"file": "Config/Health.json", "kind": "text"}}})");
    app.AddContent("Catalogue/Zzz.json", R"({"assets": {"Thrice": {"file": "Config/Health.json"}}})");
    catalogue().Reset();
    // Emptied after the reset and before the first lookup, so the log lines checked below come
    // from reading these files.
    app.log().Clear();
    EXPECT_TRUE(catalogue().Contains("Once"));
    EXPECT_TRUE(catalogue().Contains("Config/Health")) << "the other entries of the folder stay";
    for (const char* key : {"Twice", "Thrice"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(catalogue().Contains(key));
        EXPECT_EQ(catalogue().LoadSync(key, AssetKind::Text), nullptr);
    }
    // Stops at the open bracket because the other file's path follows; the next check looks for
    // the end of that path on its own.
    const std::string twice = "Zz.json: entry 'Twice' refused: the key is given twice (also in ";
    EXPECT_TRUE(app.log().Contains(twice, LogType::Error));
    EXPECT_TRUE(app.log().Contains("Aa.json)", LogType::Error)) << "both files are named";
    EXPECT_TRUE(
        app.log().Contains("Zzz.json: entry 'Thrice' refused: the key is given twice", LogType::Error));
}

// Within one file the JSON reader would keep the later of two equal keys without a word: the key is refused
// as well, the file's other entries stay, and a later file's giving of it stays refused.
TEST_F(CatalogueTest, AKeyGivenTwiceInOneFileIsALoadErrorAndNeitherEntryIsUsed) {
    // "Kept" is given once and must survive. "Again" is doubled here and given once more by the
    // next file, which tests that the refusal carries over from file to file.
    app.AddContent("Catalogue/Aa.json",
                   R"({"assets": {"Twice": {"file": "Config/Health.json", "kind": "text"},
                                                       "Kept": {"file": "Config/Health.json", "kind": "text"},
                                                       "Again": {"file": "Config/Health.json", "kind": "text"},
                                                       "Twice": {"file": "Config/Other.json", "kind": "text"},
                                                       "Again": {"file": "Config/Other.json", "kind": "text"}}})");
    app.AddContent("Catalogue/Zz.json",
                   R"({"assets": {"Again": {"file": "Config/Health.json", "kind": "text"}}})");
    catalogue().Reset();
    app.log().Clear();
    EXPECT_TRUE(catalogue().Contains("Kept"));
    EXPECT_TRUE(catalogue().Contains("Config/Health")) << "the other files stay";
    for (const char* key : {"Twice", "Again"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(catalogue().Contains(key));
        EXPECT_EQ(catalogue().LoadSync(key, AssetKind::Text), nullptr);
        EXPECT_TRUE(app.log().Contains("Aa.json: entry '" + std::string(key) +
                                           "' refused: the key is given twice in this file",
                                       LogType::Error));
    }
    // Within its own file the key stands only once, so this refusal can only come from the
    // doubling in Aa.json.
    EXPECT_TRUE(app.log().Contains("Zz.json: entry 'Again' refused: the key is given twice", LogType::Error));
}

TEST_F(CatalogueTest, TemplatesInstantiateByKeyAndSpritesNameTheirFile) {
    Object* clone = catalogue().Instantiate("Player/Probe");
    ASSERT_NE(clone, nullptr);
    // The component and its value 7 show that the clone was built from the template's JSON through
    // the registered type and field.
    auto* probe = clone->GetComponent<Tests::CatalogueProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_Value, 7);
    EXPECT_EQ(catalogue().HoldCount("Player/Probe"), 0) << "the clone does not keep the template held";
    // A key of another kind cannot be instantiated and gives null.
    EXPECT_EQ(catalogue().Instantiate("Config/Health"), nullptr);

    // The cast gives null for a failed load and for an asset of another class alike, so the one
    // assertion below covers both.
    auto sprite =
        std::dynamic_pointer_cast<SpriteAsset>(catalogue().LoadSync("Icons/Lamp", AssetKind::Sprite));
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(Files::Exists(sprite->path()));
    // Reaches the template's own root object instead of a clone; its name comes from the JSON.
    auto root = AssetType<Object>::From(catalogue().LoadSync("Player/Probe", AssetKind::Template));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Probe");
}

// The size query is asynchronous and needs a frame, while the download is complete when the call
// returns. An unknown key fails in both.
TEST_F(CatalogueTest, ShippedContentHasNothingToDownload) {
    auto size = catalogue().GetDownloadSizeAsync("Config/Health");
    auto missing = catalogue().GetDownloadSizeAsync("Config/Unknown");
    EXPECT_FALSE(size->IsDone());
    app.Frames(1);
    EXPECT_EQ(size->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(size->Result(), 0);
    EXPECT_EQ(missing->Status(), OperationStatus::Failed);

    auto download = catalogue().DownloadDependenciesAsync("Config/Health", false);
    EXPECT_EQ(download->Status(), OperationStatus::Succeeded) << "done at once";
    EXPECT_FLOAT_EQ(download->PercentComplete(), 1.0f);
    EXPECT_FLOAT_EQ(download->GetDownloadStatus().Percent, 1.0f);
    // The operation itself is released here, not an asset, and is no longer valid afterwards.
    catalogue().Release(*download);
    EXPECT_FALSE(download->IsValid());
    EXPECT_EQ(catalogue().DownloadDependenciesAsync("Config/Unknown", false)->Status(),
              OperationStatus::Failed);
}

// Across folders the rule differs from that within one folder: a key given again by an overlay
// replaces the shipped entry and is no error.
TEST(CatalogueFoldersTest, AnOverlayAddsToTheShippedCatalogueAndWinsOnTheSameKey) {
    // Declared before the application, so the folders are deleted only after it has been
    // destroyed.
    Testing::TempDir root("digsite-root");
    Testing::TempDir overlay("digsite-overlay");
    Testing::TempDir data("digsite-data");
    // These entries give no kind, and "A" still loads when asked for as text.
    root.Write("Catalogue/Base.json", R"({"assets": {"A": {"file": "a.txt"}, "B": {"file": "b.txt"}}})");
    root.Write("a.txt", "root a");
    root.Write("b.txt", "root b");
    // The catalogue file has another name than the shipped one, so it is the key "B" that is
    // overridden and not the file.
    overlay.Write("Catalogue/Test.json", R"({"assets": {"B": {"file": "b2.txt", "kind": "text"}}})");
    overlay.Write("b2.txt", "overlay b");
    ApplicationOptions options;
    // The folders have to be in the options before the application is built from them.
    options.contentRoot = root.path();
    options.contentOverlays = {overlay.path()};
    options.dataPath = data.path();
    options.fixedFrameTime = 1.0 / 60.0;
    options.logToStderr = false;
    Application application(options);
    auto& catalogue = ContentCatalogue::Instance();
    auto a = std::dynamic_pointer_cast<TextAsset>(catalogue.LoadSync("A", AssetKind::Text));
    auto b = std::dynamic_pointer_cast<TextAsset>(catalogue.LoadSync("B", AssetKind::Text));
    ASSERT_TRUE(a && b);
    // "A" is given only by the root and stays reachable, so the overlay adds to the shipped
    // catalogue and does not hide it.
    EXPECT_EQ(a->text(), "root a");
    EXPECT_EQ(b->text(), "overlay b");
}

} // namespace
