#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Tests::Scenes {

class Target : public Engine::Component {
public:
    int m_Value = 0;
};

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

DIGSITE_TYPE(Tests::Scenes::Target, "Tests.Scenes.Target").Module("Tests").Field("m_Value", &Tests::Scenes::Target::m_Value);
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

const char* kTemplate = R"({"name":"Crate","layer":"Terrain","components":[
    {"type":"Tests.Scenes.Linker","fields":{"m_Object":"Crate/Lid","m_Target":"Crate/Lid","m_Targets":["Crate","Crate/Lid"],
     "m_Offset":{"x":1,"y":2,"z":3},"m_Tint":{"r":1,"g":0.5,"b":0,"a":1},"m_Count":3}},
    {"type":"Tests.Scenes.Target","fields":{"m_Value":1}}],
  "children":[{"name":"Lid","position":{"x":0,"y":1,"z":0},"components":[{"type":"Tests.Scenes.Target","fields":{"m_Value":2}}]}]})";

TEST(SceneFileTest, TemplateReferencesResolveInsideTheTree) {
    Testing::HeadlessApp app;
    auto built = SceneFile::BuildTemplate(SceneFile::Json::parse(kTemplate), "Crate.json");
    ASSERT_TRUE(built.ok()) << built.errors.front();
    Object& root = *built.roots.front();
    auto* linker = root.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(root.layer(), 8);
    EXPECT_EQ(linker->m_Object.Get(), &root.transform().Find("Lid")->gameObject());
    EXPECT_EQ(linker->m_Target->m_Value, 2);
    ASSERT_EQ(linker->m_Targets.size(), 2u);
    EXPECT_EQ(linker->m_Targets[0]->m_Value, 1);
    EXPECT_FLOAT_EQ(linker->m_Offset.z, 3);
    EXPECT_FLOAT_EQ(linker->m_Tint.g, 0.5f);
}

TEST(SceneFileTest, InstantiateCopiesFieldsAndRemapsInnerReferencesOnly) {
    Testing::HeadlessApp app;
    Object* outside = Object::Create("Outside");
    auto* outsideTarget = outside->AddComponent<Target>();
    auto built = SceneFile::BuildTemplate(SceneFile::Json::parse(kTemplate), "Crate.json");
    ASSERT_TRUE(built.ok());
    Object& proto = *built.roots.front();
    proto.GetComponent<Linker>()->m_Targets.push_back(Ref<Target>(outsideTarget));

    Object* parent = Object::Create("Parent");
    Object* a = Instantiate(proto, parent);
    Object* b = Instantiate(proto, parent);
    ASSERT_NE(a, nullptr);
    auto* la = a->GetComponent<Linker>();
    auto* lb = b->GetComponent<Linker>();
    EXPECT_EQ(la->m_Count, 3);
    EXPECT_EQ(la->m_Object.Get(), &a->transform().Find("Lid")->gameObject());
    EXPECT_EQ(lb->m_Object.Get(), &b->transform().Find("Lid")->gameObject());
    EXPECT_EQ(la->m_Targets[2].Get(), outsideTarget) << "references outside the copied tree stay";
    EXPECT_EQ(la->m_Target->gameObject().parent(), a);
    EXPECT_TRUE(la->IsAwake()) << "a clone under a live parent is live";
    EXPECT_FALSE(proto.GetComponent<Linker>()->IsAwake()) << "the prototype never runs";
    EXPECT_NEAR(a->transform().Find("Lid")->position().y, 1, 1e-5);

    auto* clonedTarget = Instantiate(*proto.GetComponent<Target>(), parent);
    ASSERT_NE(clonedTarget, nullptr);
    EXPECT_EQ(clonedTarget->m_Value, 1);
}

TEST(SceneFileTest, ErrorsNameTheFileTheObjectPathAndTheProblem) {
    struct Case {
        const char* what;
        const char* json;
        const char* expect;
    };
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
    };
    Testing::HeadlessApp app;
    for (const auto& c : cases) {
        auto built = SceneFile::BuildScene(SceneFile::Json::parse(c.json), "Broken.json");
        ASSERT_FALSE(built.ok()) << c.what;
        EXPECT_NE(built.errors.front().find(c.expect), std::string::npos) << c.what << ": " << built.errors.front();
    }
}

TEST(SceneFileTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Testing::HeadlessApp app;
    app.AddContent("Scenes/Level.json", R"({"objects":[{"name":"Ground"}]})");
    auto op = SceneManager::LoadSceneAsync("Level");
    op->SetAllowSceneActivation(false);
    app.Frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(app.Find("Ground"), nullptr);
    op->SetAllowSceneActivation(true);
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
    EXPECT_EQ(app.Find("Ground"), nullptr);
    app.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(app.Find("Ground"), nullptr);
}

TEST(SceneFileTest, MissingOrBrokenSceneFailsTheOperationWithTheFileNamed) {
    Testing::HeadlessApp app;
    app.AddContent("Scenes/Bad.json", R"({"objects":[{"name":"A",)");
    auto missing = SceneManager::LoadSceneAsync("Absent");
    app.Frames(2);
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("Scenes/Absent.json"), std::string::npos);
    auto bad = SceneManager::LoadSceneAsync("Bad");
    app.Frames(2);
    EXPECT_TRUE(bad->failed());
    EXPECT_NE(bad->error().find("Bad.json"), std::string::npos);
    EXPECT_TRUE(app.log().Contains("scene 'Bad' can't be loaded", LogType::Error));
}

TEST(SceneFileTest, DumpWritesFieldsAndReferencesAsPaths) {
    Testing::HeadlessApp app;
    app.LoadScene("S", R"({"objects":[{"name":"A","components":[
        {"type":"Tests.Scenes.Linker","fields":{"m_Target":"A/B","m_Count":2}}],
        "children":[{"name":"B","components":[{"type":"Tests.Scenes.Target"}]}]}]})");
    auto dump = SceneFile::DumpScene(*SceneManager::GetActiveScene());
    const auto& a = dump["objects"][0];
    EXPECT_EQ(a["path"], "A");
    EXPECT_EQ(a["components"][0]["type"], "Tests.Scenes.Linker");
    EXPECT_EQ(a["components"][0]["fields"]["m_Target"], "A/B:Tests.Scenes.Target");
    EXPECT_EQ(a["components"][0]["fields"]["m_Count"], 2);
    EXPECT_EQ(a["children"][0]["path"], "A/B");
}

} // namespace
