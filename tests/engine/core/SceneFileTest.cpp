/*
 * Checks how JSON text becomes live objects: reading a file, building a tree of objects, resolving
 * reference paths, cloning, dumping, and activating a loaded scene over several frames. Three
 * small components are registered with the reflection system, and the JSON texts reach them and
 * their fields through the registered strings. Builder tests hand parsed JSON straight to
 * SceneFile, reader tests go through ReadJson on files in a temporary directory, and SceneManager
 * tests add content to a headless app and step its frames. Tests that create or build objects set
 * up a HeadlessApp first. Failures are mostly checked as text that names the file and then the
 * place in it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "TempDir.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Tests::Scenes {

// Carries a single number so that tests can tell which of several targets a reference reached.
class Target : public Engine::Component {
public:
    int m_Value = 0;
};

// Has one field per numeric width and signedness, so that range checks are tested against the
// field's own limits and not those of the JSON number.
class Sizes : public Engine::Component {
public:
    int8_t m_Small = 0;
    uint16_t m_Unsigned = 0;
    int m_Int = 0;
    int64_t m_Wide = 0;
    float m_Float = 0;
};

// Holds a reference to an object, one to a component and a list of references, next to plain
// structs and a count, so one component covers both value copying and reference resolving.
class Linker : public Engine::Component {
public:
    Engine::Ref<Engine::Object> m_Object;
    Engine::Ref<Target> m_Target;
    std::vector<Engine::Ref<Target>> m_Targets;
    Engine::Vector3 m_Offset{0, 0, 0};
    Engine::Color m_Tint;
    int m_Count = 0;
};

} // namespace Tests::Scenes

// The quoted strings are what JSON texts and dumps use as type and field names. Changing one here
// breaks the texts below, even if the C++ member keeps its name.
DIGSITE_TYPE(Tests::Scenes::Target, "Tests.Scenes.Target").Module("Tests").Field("m_Value", &Tests::Scenes::Target::m_Value);
DIGSITE_TYPE(Tests::Scenes::Sizes, "Tests.Scenes.Sizes")
    .Module("Tests")
    .Field("m_Small", &Tests::Scenes::Sizes::m_Small)
    .Field("m_Unsigned", &Tests::Scenes::Sizes::m_Unsigned)
    .Field("m_Int", &Tests::Scenes::Sizes::m_Int)
    .Field("m_Wide", &Tests::Scenes::Sizes::m_Wide)
    .Field("m_Float", &Tests::Scenes::Sizes::m_Float);
// The member's type steers how a path is resolved: "Crate/Lid" gives the object itself for
// m_Object, but the Target component on that object for m_Target.
DIGSITE_TYPE(Tests::Scenes::Linker, "Tests.Scenes.Linker")
    .Module("Tests")
    .Field("m_Object", &Tests::Scenes::Linker::m_Object)
    .Field("m_Target", &Tests::Scenes::Linker::m_Target)
    .Field("m_Targets", &Tests::Scenes::Linker::m_Targets)
    .Field("m_Offset", &Tests::Scenes::Linker::m_Offset)
    .Field("m_Tint", &Tests::Scenes::Linker::m_Tint)
    .Field("m_Count", &Tests::Scenes::Linker::m_Count);

namespace {

using namespace Engine;
using Tests::Scenes::Linker;
using Tests::Scenes::Target;

// Paths start with the root's own name. The Linker comes first and refers to a component and a
// child that appear later in the text, so its references can only be resolved once the whole tree
// has been built.
const char* kTemplate = R"({"name":"Crate","layer":"Terrain","components":[
    {"type":"Tests.Scenes.Linker","fields":{"m_Object":"Crate/Lid","m_Target":"Crate/Lid","m_Targets":["Crate","Crate/Lid"],
     "m_Offset":{"x":1,"y":2,"z":3},"m_Tint":{"r":1,"g":0.5,"b":0,"a":1},"m_Count":3}},
    {"type":"Tests.Scenes.Target","fields":{"m_Value":1}}],
  "children":[{"name":"Lid","position":{"x":0,"y":1,"z":0},"components":[{"type":"Tests.Scenes.Target","fields":{"m_Value":2}}]}]})";

TEST(SceneFileTest, TemplateReferencesResolveInsideTheTree) {
    Testing::HeadlessApp app;
    auto built = SceneFile::BuildTemplate(SceneFile::Json::parse(kTemplate), "Crate.json");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty error list.
    ASSERT_TRUE(built.ok()) << built.errors.front();
    Object& root = *built.roots.front();
    auto* linker = root.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    // The template gives the layer by name, "Terrain", and the object holds its number.
    EXPECT_EQ(root.layer(), 8);
    EXPECT_EQ(linker->m_Object.Get(), &root.transform().Find("Lid")->gameObject());
    // The root has a Target of its own with value 1, so a 2 proves that the path was followed down
    // to Lid.
    EXPECT_EQ(linker->m_Target->m_Value, 2);
    ASSERT_EQ(linker->m_Targets.size(), 2u);
    EXPECT_EQ(linker->m_Targets[0]->m_Value, 1);
    EXPECT_FLOAT_EQ(linker->m_Offset.z, 3);
    EXPECT_FLOAT_EQ(linker->m_Tint.g, 0.5f);
}

// Copies one prototype twice. References into the prototype's tree must point into the matching
// copy, while a reference to something outside it must stay as it is.
TEST(SceneFileTest, InstantiateCopiesFieldsAndRemapsInnerReferencesOnly) {
    Testing::HeadlessApp app;
    Object* outside = Object::Create("Outside");
    auto* outsideTarget = outside->AddComponent<Target>();
    auto built = SceneFile::BuildTemplate(SceneFile::Json::parse(kTemplate), "Crate.json");
    ASSERT_TRUE(built.ok());
    Object& proto = *built.roots.front();
    // Becomes the third entry, index 2, after the two from the JSON. It is the only one that
    // points outside the prototype's tree.
    proto.GetComponent<Linker>()->m_Targets.push_back(Ref<Target>(outsideTarget));

    Object* parent = Object::Create("Parent");
    Object* a = Instantiate(proto, parent);
    // With a second clone, a reference that wrongly led to the prototype or to the first clone
    // would show in the comparison with the clone's own Lid.
    Object* b = Instantiate(proto, parent);
    ASSERT_NE(a, nullptr);
    auto* la = a->GetComponent<Linker>();
    auto* lb = b->GetComponent<Linker>();
    EXPECT_EQ(la->m_Count, 3);
    EXPECT_EQ(la->m_Object.Get(), &a->transform().Find("Lid")->gameObject());
    EXPECT_EQ(lb->m_Object.Get(), &b->transform().Find("Lid")->gameObject());
    EXPECT_EQ(la->m_Targets[2].Get(), outsideTarget) << "references outside the copied tree stay";
    // The referenced Target sits on Lid, so the parent of its object has to be the clone's root.
    EXPECT_EQ(la->m_Target->gameObject().parent(), a);
    EXPECT_TRUE(la->IsAwake()) << "a clone under a live parent is live";
    EXPECT_FALSE(proto.GetComponent<Linker>()->IsAwake()) << "the prototype never runs";
    // Neither the parent nor the prototype's root was given a position, so Lid's offset of 1 is
    // also its final height.
    EXPECT_NEAR(a->transform().Find("Lid")->position().y, 1, 1e-5);

    // Instantiating a component gives back a component of the copy. The value 1 shows it is the
    // root's Target, since the one on Lid holds 2.
    auto* clonedTarget = Instantiate(*proto.GetComponent<Target>(), parent);
    ASSERT_NE(clonedTarget, nullptr);
    EXPECT_EQ(clonedTarget->m_Value, 1);
}

// Runs a table of texts that parse as JSON but are wrong as scenes, so it is the builder, not the
// parser, that has to report them.
TEST(SceneFileTest, ErrorsNameTheFileTheObjectPathAndTheProblem) {
    struct Case {
        const char* what;
        const char* json;
        // Searched for as a substring, so an entry can give the message from its start or only the
        // part that matters.
        const char* expect;
    };
    // The numeric cases sit just outside a limit or would change when narrowed. -129 is one below
    // the int8_t range and 9223372036854775808 is INT64_MAX + 1. 1e300 fits a double but not a
    // float. Layer 4294967297 is 2^32 + 1, which cut down to 32 bits would pass as layer 1, so the
    // range has to be checked before narrowing.
    const Case cases[] = {
        {"unknown type", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope.Thing"}]}]}]})",
         "Broken.json: A/B: field 'components[0]': unknown type 'Nope.Thing'"},
        {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Target","fields":{"m_Val":1}}]}]})",
         "Broken.json: A: field 'm_Val': unknown field of Tests.Scenes.Target"},
        {"bad value", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Target","fields":{"m_Value":"x"}}]}]})",
         "Broken.json: A: field 'm_Value': expected an integer, got string"},
        {"bad reference", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Linker","fields":{"m_Target":"A/Missing"}}]},{"name":"Z"}]})",
         "Broken.json: A: field 'm_Target': no object of the field's type at 'A/Missing'"},
        {"wrong referenced type", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Linker","fields":{"m_Target":"A"}}]}]})",
         "field 'm_Target': no object of the field's type at 'A'"},
        {"bad layer", R"({"objects":[{"name":"A","layer":"Sky"}]})", "Broken.json: A: field 'layer'"},
        {"no objects", R"({"name":"x"})", "needs an \"objects\" array"},
        {"not a component", R"({"objects":[{"name":"A","components":[{"type":"Tests.Reflection.Point"}]}]})",
         "is not a component"},
        {"misspelt fields key", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Target","feilds":{"m_Value":1}}]}]})",
         "Broken.json: A: field 'components[0].feilds': unknown key of a component entry"},
        {"unknown top-level key", R"({"name":"S","objects":[],"objcts":[]})", "Broken.json: field 'objcts': unknown key of a scene"},
        {"int wider than the field", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Sizes","fields":{"m_Int":99999999999999}}]}]})",
         "Broken.json: A: field 'm_Int': 99999999999999 is out of range"},
        {"int below the field", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Sizes","fields":{"m_Small":-129}}]}]})",
         "field 'm_Small': -129 is out of range"},
        {"negative into unsigned", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Sizes","fields":{"m_Unsigned":-1}}]}]})",
         "field 'm_Unsigned': -1 is out of range"},
        {"2^63 into int64", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Sizes","fields":{"m_Wide":9223372036854775808}}]}]})",
         "field 'm_Wide': 9223372036854775808 is out of range"},
        {"double beyond float", R"({"objects":[{"name":"A","components":[{"type":"Tests.Scenes.Sizes","fields":{"m_Float":1e300}}]}]})",
         "field 'm_Float': 1e+300 is out of range"},
        {"vector beyond float", R"({"objects":[{"name":"A","position":{"x":1e300}}]})", "field 'position'"},
        {"layer that wraps to 1", R"({"objects":[{"name":"A","layer":4294967297}]})", "Broken.json: A: field 'layer'"},
    };
    Testing::HeadlessApp app;
    for (const auto& c : cases) {
        auto built = SceneFile::BuildScene(SceneFile::Json::parse(c.json), "Broken.json");
        // An ASSERT, because the next line reads errors.front(), which needs at least one error.
        // It also ends the loop at the first text that builds without one.
        ASSERT_FALSE(built.ok()) << c.what;
        EXPECT_NE(built.errors.front().find(c.expect), std::string::npos) << c.what << ": " << built.errors.front();
    }
}

// The counterpart to the out-of-range cases: each value is the last one its field can hold, so the
// range checks have to include the limits themselves.
TEST(SceneFileTest, ValuesAtTheEdgeOfTheirFieldStillLoad) {
    Testing::HeadlessApp app;
    auto built = SceneFile::BuildScene(SceneFile::Json::parse(R"({"objects":[{"name":"A","components":[
        {"type":"Tests.Scenes.Sizes","fields":{"m_Small":-128,"m_Unsigned":65535,"m_Int":-2147483648,
         "m_Wide":9223372036854775807,"m_Float":3.4028235e+38}}]}]})"),
                                       "Edge.json");
    ASSERT_TRUE(built.ok()) << built.errors.front();
    auto* sizes = built.roots.front()->GetComponent<Tests::Scenes::Sizes>();
    EXPECT_EQ(sizes->m_Small, -128);
    EXPECT_EQ(sizes->m_Unsigned, 65535);
    EXPECT_EQ(sizes->m_Int, INT32_MIN);
    EXPECT_EQ(sizes->m_Wide, INT64_MAX);
    // As a double, 3.4028235e+38 lies slightly above FLT_MAX, which is about 3.40282346639e+38,
    // but it rounds to FLT_MAX as a float. A check that compared the double with FLT_MAX directly
    // would refuse this value.
    EXPECT_EQ(sizes->m_Float, FLT_MAX);
}

// Text that no JSON reader accepts is a load error naming the file and where in it the reader stopped.
TEST(SceneFileTest, UnreadableJsonNamesTheFileAndThePlaceInIt) {
    struct Case {
        const char* what;
        const char* text;
        // Object names joined by slashes, followed in brackets by the path through the JSON with
        // its array indexes. The last case has no object yet, so it only expects the general
        // message.
        const char* where;
    };
    // 1e999 is valid JSON grammar but beyond the range of a double. The truncated text ends inside
    // the first object, so the place is that object and not a field.
    const Case cases[] = {
        {"number overflow", R"({"objects":[{"name":"A","children":[{"name":"B","position":{"x":1e999}}]}]})",
         "A/B (objects[0].children[0].position.x)"},
        {"overflow in an array", R"({"objects":[{"name":"A","components":[{"type":"T","fields":{"m":[1,2,-1e999]}}]}]})",
         "A (objects[0].components[0].fields.m[2])"},
        {"truncated", R"({"objects":[{"name":"A",)", "A (objects[0])"},
        {"zero bytes", "", "invalid JSON"}, // an empty text stands for a zero-filled file
    };
    Testing::TempDir dir;
    for (const auto& c : cases) {
        const std::string file = dir.File("Scene.json");
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before ReadJson opens it. Opening for output also empties the file, so nothing remains
        // of the previous case.
        std::ofstream(file, std::ios::binary) << (*c.text ? std::string(c.text) : std::string(16, '\0'));
        SceneFile::Json doc;
        std::string error;
        EXPECT_FALSE(SceneFile::ReadJson(file, doc, error)) << c.what;
        // rfind with start position 0 can only match at the very beginning, which makes this a
        // test for a prefix.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SceneFileTest, OnlyRegularFilesAreRead) {
    Testing::TempDir dir;
    const std::string fifo = dir.File("Fifo.json");
    // Opening a pipe for reading normally blocks until a writer opens it, and here none ever does.
    // A reader that opened the path in the ordinary way would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SceneFile::Json doc;
    std::string error;
    EXPECT_FALSE(SceneFile::ReadJson(fifo, doc, error)) << "returns instead of blocking";
    EXPECT_EQ(error, fifo + ": not a regular file");
    EXPECT_FALSE(SceneFile::ReadJson(dir.path(), doc, error));
    EXPECT_EQ(error, dir.path() + ": not a regular file");
    const std::string big = dir.File("Big.json");
    std::ofstream(big) << "{}";
    // Grows the file to one byte over the limit without writing the content out. The size alone
    // has to lead to the refusal.
    std::filesystem::resize_file(big, SceneFile::kMaxFileBytes + 1);
    EXPECT_FALSE(SceneFile::ReadJson(big, doc, error));
    EXPECT_EQ(error, big + ": larger than 64 MB");
}

TEST(SceneFileTest, AnOverflowingNumberFailsTheLoadInsteadOfEndingTheProgram) {
    Testing::HeadlessApp app;
    app.AddContent("Scenes/Huge.json", R"({"objects":[{"name":"Far","position":{"x":1e999}}]})");
    // The scene is requested by its bare name, and the manager finds it as Scenes/Huge.json, the
    // path that the error then shows.
    auto op = SceneManager::LoadSceneAsync("Huge");
    app.Frames(2);
    ASSERT_TRUE(op->failed());
    EXPECT_NE(op->error().find("Scenes/Huge.json"), std::string::npos) << op->error();
    EXPECT_NE(op->error().find("Far (objects[0].position.x)"), std::string::npos) << op->error();
}

// Builds a scene with one chain of objects, all named "N", that is depth levels long. A depth of 2
// gives {"objects":[{"name":"N","children":[{"name":"N","children":[]}]}]}, and 0 gives an empty
// object list.
std::string NestedObjects(int depth) {
    std::string text = R"({"objects":[)";
    for (int i = 0; i < depth; ++i) {
        text += R"({"name":"N","children":[)";
    }
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text + "]}";
}

TEST(SceneFileTest, ObjectNestingIsLimited) {
    Testing::HeadlessApp app;
    // The parser has to get through all 10000 levels, since the limit under test belongs to the
    // builder.
    auto deep = SceneFile::BuildScene(SceneFile::Json::parse(NestedObjects(10000)), "Deep.json");
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.errors.front().find("Deep.json: N/N/N"), std::string::npos);
    // The path before this message repeats "N/" for every level, so a failure prints just the last
    // 200 characters.
    EXPECT_NE(deep.errors.front().find("objects nest deeper than " + std::to_string(SceneFile::kMaxDepth) + " levels"),
              std::string::npos)
        << deep.errors.front().substr(deep.errors.front().size() - 200);
    // The limit is inclusive: exactly kMaxDepth levels build, one more fails.
    auto limit = SceneFile::BuildScene(SceneFile::Json::parse(NestedObjects(SceneFile::kMaxDepth)), "Limit.json");
    EXPECT_TRUE(limit.ok());
    // A template is a single object and not a scene, so the first entry of the list is passed. The
    // limit has to hold for both ways of building.
    auto over = SceneFile::BuildTemplate(SceneFile::Json::parse(NestedObjects(SceneFile::kMaxDepth + 1))["objects"][0],
                                         "Over.json");
    EXPECT_FALSE(over.ok());
}

TEST(SceneFileTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Testing::HeadlessApp app;
    app.AddContent("Scenes/Level.json", R"({"objects":[{"name":"Ground"}]})");
    auto op = SceneManager::LoadSceneAsync("Level");
    // Has to come before the first frame, or the scene could be activated while the frames run.
    op->SetAllowSceneActivation(false);
    app.Frames(3);
    // 0.9 means that loading is finished and only activation is outstanding. None of the scene's
    // objects can be found until then.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(app.Find("Ground"), nullptr);
    op->SetAllowSceneActivation(true);
    // One frame is enough here, as the scene was already loaded and only waited for permission.
    app.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level");
    EXPECT_NE(app.Find("Ground"), nullptr);
}

TEST(SceneFileTest, PlainLoadActivatesOnTheNextFrameStart) {
    Testing::HeadlessApp app;
    app.AddContent("Scenes/Level.json", R"({"objects":[{"name":"Ground"}]})");
    app.Frames(1);
    auto op = SceneManager::LoadScene("Level");
    // The call returns before the scene is live, so code that calls LoadScene can't find the new
    // objects until the next frame.
    EXPECT_EQ(app.Find("Ground"), nullptr);
    app.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(app.Find("Ground"), nullptr);
}

TEST(SceneFileTest, MissingOrBrokenSceneFailsTheOperationWithTheFileNamed) {
    Testing::HeadlessApp app;
    app.AddContent("Scenes/Bad.json", R"({"objects":[{"name":"A",)");
    // No content was added under this name, so the error has to give the path that was looked for.
    auto missing = SceneManager::LoadSceneAsync("Absent");
    app.Frames(2);
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("Scenes/Absent.json"), std::string::npos);
    auto bad = SceneManager::LoadSceneAsync("Bad");
    app.Frames(2);
    EXPECT_TRUE(bad->failed());
    EXPECT_NE(bad->error().find("Bad.json"), std::string::npos);
    // The failure is also logged as an error with the scene's name, so it shows even if nobody
    // looks at the operation.
    EXPECT_TRUE(app.log().Contains("scene 'Bad' can't be loaded", LogType::Error));
}

// Loads a small scene and dumps it again, looking at single entries, so further keys in the dump
// don't break the test.
TEST(SceneFileTest, DumpWritesFieldsAndReferencesAsPaths) {
    Testing::HeadlessApp app;
    app.LoadScene("S", R"({"objects":[{"name":"A","components":[
        {"type":"Tests.Scenes.Linker","fields":{"m_Target":"A/B","m_Count":2}}],
        "children":[{"name":"B","components":[{"type":"Tests.Scenes.Target"}]}]}]})");
    auto dump = SceneFile::DumpScene(*SceneManager::GetActiveScene());
    const auto& a = dump["objects"][0];
    EXPECT_EQ(a["path"], "A");
    EXPECT_EQ(a["components"][0]["type"], "Tests.Scenes.Linker");
    // A dumped component reference is the object's path, a colon and the component's type, whereas
    // the scene text gave only the path.
    EXPECT_EQ(a["components"][0]["fields"]["m_Target"], "A/B:Tests.Scenes.Target");
    EXPECT_EQ(a["components"][0]["fields"]["m_Count"], 2);
    // Children are nested in their parent's entry, yet each still carries its full path from the
    // root.
    EXPECT_EQ(a["children"][0]["path"], "A/B");
}

// Every hostile text and every thing that is no plain file, read and built as a scene: an error or a scene,
// never a crash, a hang or an exception out of the reader.
TEST(SceneFileTest, HostileFilesGiveAnErrorOrAScene) {
    // The valid starting text handed to ForJson. It covers numbers of each width, a single
    // reference, a reference list, a vector with only x given, and a child object.
    const std::string valid = R"({"name":"S","objects":[{"name":"A","layer":5,"position":{"x":1,"y":2,"z":3},
        "components":[{"type":"Tests.Scenes.Sizes","fields":{"m_Small":1,"m_Unsigned":2,"m_Int":3,"m_Wide":4,
        "m_Float":0.5}},{"type":"Tests.Scenes.Linker","fields":{"m_Target":"A/B","m_Targets":["A/B"],
        "m_Offset":{"x":1},"m_Count":2}}],"children":[{"name":"B","components":[{"type":"Tests.Scenes.Target",
        "fields":{"m_Value":7}}]}]}]})";
    Testing::HeadlessApp app;
    Testing::TempDir dir;
    const std::string file = dir.File("Scene.json");
    for (const auto& c : Testing::Hostile::ForJson(valid)) {
        SCOPED_TRACE(c.name);
        // Truncating matters because one file is reused: a short text must not keep the tail of a
        // longer one before it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        SceneFile::Json doc;
        std::string error;
        if (!SceneFile::ReadJson(file, doc, error)) {
            EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error.substr(0, 200);
            EXPECT_LT(error.size(), 4096u) << "one readable line, not the whole document";
            continue;
        }
        // Whether the build succeeded is left open, since a damaged text can still describe a
        // scene. Only the form of the errors is fixed.
        const auto built = SceneFile::BuildScene(doc, "Scene.json");
        for (const auto& e : built.errors) {
            EXPECT_EQ(e.rfind("Scene.json", 0), 0u) << e.substr(0, 200);
        }
    }
    for (const auto& place : Testing::Hostile::Places()) {
        SCOPED_TRACE(place.name);
        // A new directory for each round, so that whatever the previous place created is not in
        // the way.
        Testing::TempDir inner;
        const std::string path = inner.File("Scene.json");
        place.make(path);
        // Declared before the read and alive until the end of the round, so its scope covers a
        // ReadJson call that might block.
        Testing::Hostile::Watchdog watchdog(std::string("scene file: ") + place.name);
        SceneFile::Json doc;
        std::string error;
        const bool read = SceneFile::ReadJson(path, doc, error);
        if (std::string(place.name) == "no read permission" && ::geteuid() == 0) {
            continue; // the owner of every file reads it anyway
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    }
}

} // namespace
