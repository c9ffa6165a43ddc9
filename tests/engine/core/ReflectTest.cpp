/*
 * Registers a small family of types and then checks what the type registry and the JSON layer make
 * of them. The registrations stand at namespace scope, outside the tests, and the tests only look
 * them up. From a type entry they go on to casts, markers, fields, methods and the factory, all
 * working through untyped pointers. The last part writes and reads values as JSON and checks that
 * errors name the place where they arose.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Type.h"

namespace Tests::Reflection {

struct Tag {
    std::string value;
};
struct Order {
    int value = 0;
};

class IAnimal {
public:
    virtual ~IAnimal() = default;
    virtual std::string Sound() const = 0;
};
class IPet {
public:
    virtual ~IPet() = default;
    virtual int Legs() const { return 4; }
};

class Base {
public:
    virtual ~Base() = default;
    int m_BaseValue = 1;
};

// Base at offset 0, then two interfaces: casts through void* must go through the recorded upcasts.
class Dog : public Base, public IAnimal, public IPet {
    // The registration further down takes the address of the private m_Weight from outside the
    // class, so this macro has to grant it access.
    DIGSITE_REFLECTED;

public:
    std::string Sound() const override { return "woof " + m_Name; }
    void Bark() { ++m_Barks; }
    [[nodiscard]] int barks() const { return m_Barks; }
    std::string m_Name = "rex";
    std::vector<int> m_Scores;

private:
    float m_Weight = 7.5f;
    // Not registered as a field: it changes only through Bark, so barks() shows whether a
    // reflected call reached the right object.
    int m_Barks = 0;
};

// Names Dog as its only base, so everything it knows of Base and the two interfaces has to come
// through Dog.
class Puppy : public Dog {
public:
    bool m_Small = true;
};

struct Point {
    float x = 0, y = 0;
};
// One field for each kind of nesting the JSON layer must handle: a vector of registered structs, a
// map with string keys, and an optional that may be empty.
struct Shape {
    std::string m_Kind;
    std::vector<Point> m_Points;
    std::map<std::string, int> m_Counts;
    std::optional<int> m_Maybe;
};

} // namespace Tests::Reflection

using namespace Tests::Reflection;

DIGSITE_TYPE(Tests::Reflection::Base, "Tests.Reflection.Base").Module("Tests").Field("m_BaseValue", &Base::m_BaseValue);
// A marker given before the first field belongs to the type, while one passed to Field belongs to
// that field. JsonName applies to the field declared just before it, so m_Name is "name" in JSON
// but is still looked up as "m_Name".
DIGSITE_TYPE(Tests::Reflection::Dog, "Tests.Reflection.Dog")
    .Module("Tests")
    .Base<Base>()
    .Implements<IAnimal>()
    .Implements<IPet>()
    .Marker(Tag{"animal"})
    .Marker(Order{5})
    .Marker(Order{7})
    .Field("m_Name", &Dog::m_Name, Tag{"named"})
    .JsonName("name")
    .Field("m_Weight", &Dog::m_Weight)
    .Field("m_Scores", &Dog::m_Scores)
    .Method("Bark", &Dog::Bark);
DIGSITE_TYPE(Tests::Reflection::Puppy, "Tests.Reflection.Puppy").Module("Tests").Base<Dog>().Field("m_Small", &Puppy::m_Small);
DIGSITE_TYPE(Tests::Reflection::Point, "Tests.Reflection.Point").Module("Tests").Field("x", &Point::x).Field("y", &Point::y);
DIGSITE_TYPE(Tests::Reflection::Shape, "Tests.Reflection.Shape")
    .Module("Tests")
    .Field("m_Kind", &Shape::m_Kind)
    .Field("m_Points", &Shape::m_Points)
    .Field("m_Counts", &Shape::m_Counts)
    .Field("m_Maybe", &Shape::m_Maybe);

namespace {

using Engine::Reflect::Json;
using Engine::Reflect::ReadContext;
using Engine::Reflect::Registry;
using Engine::Reflect::WriteContext;

TEST(ReflectTest, LookupByKeyTypeAndQualifiedName) {
    const auto* byKey = Registry::Instance().Find("Tests.Reflection.Dog");
    ASSERT_NE(byKey, nullptr);
    EXPECT_EQ(byKey, Registry::Instance().Of<Dog>());
    EXPECT_EQ(byKey, Registry::Instance().FindByName("Tests.Reflection.Dog, Tests"));
    // The key exists but the module after the comma doesn't match, so the lookup must fail and not
    // fall back to the key alone.
    EXPECT_EQ(Registry::Instance().FindByName("Tests.Reflection.Dog, Other"), nullptr);
    EXPECT_EQ(byKey->simpleName, "Dog");
    EXPECT_EQ(byKey->QualifiedName(), "Tests.Reflection.Dog, Tests");
    EXPECT_EQ(Registry::Instance().Find("Tests.Reflection.Cat"), nullptr);
}

TEST(ReflectTest, InterfacesIncludingInheritedOnesCastCorrectly) {
    const auto* puppy = Registry::Instance().Of<Puppy>();
    ASSERT_NE(puppy, nullptr);
    EXPECT_TRUE(puppy->IsAssignableTo<IAnimal>());
    EXPECT_TRUE(puppy->IsAssignableTo<IPet>());
    EXPECT_TRUE(puppy->IsAssignableTo<Base>());
    EXPECT_FALSE(Registry::Instance().Of<Base>()->IsAssignableTo<IAnimal>());

    Puppy p;
    p.m_Name = "bo";
    IAnimal* animal = puppy->Cast<IAnimal>(&p);
    IPet* pet = puppy->Cast<IPet>(&p);
    ASSERT_NE(animal, nullptr);
    // The expected address comes from the compiler's own conversion. An interface that follows
    // another base normally sits at some offset inside the object, so passing the Puppy pointer on
    // unchanged would give the wrong address.
    EXPECT_EQ(static_cast<void*>(animal), static_cast<void*>(static_cast<IAnimal*>(&p)));
    EXPECT_EQ(animal->Sound(), "woof bo");
    EXPECT_EQ(pet->Legs(), 4);

    // Both types reach IPet, Puppy only by way of Dog. Base is left out, and the results come in
    // key order.
    auto all = Registry::Instance().AssignableTo(typeid(IPet));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->key, "Tests.Reflection.Dog");
    EXPECT_EQ(all[1]->key, "Tests.Reflection.Puppy");
}

TEST(ReflectTest, MarkersOnTypesAndFieldsKeepDeclarationOrder) {
    const auto* dog = Registry::Instance().Of<Dog>();
    ASSERT_NE(dog->GetMarker<Tag>(), nullptr);
    EXPECT_EQ(dog->GetMarker<Tag>()->value, "animal");
    auto orders = dog->GetMarkers<Order>();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]->value, 5);
    EXPECT_EQ(orders[1]->value, 7);
    const auto* puppy = Registry::Instance().Of<Puppy>();
    // GetMarker looks at the type itself, and Puppy declares no Tag. GetInheritedMarker goes on to
    // the base and finds the one on Dog.
    EXPECT_EQ(puppy->GetMarker<Tag>(), nullptr);
    EXPECT_NE(puppy->GetInheritedMarker<Tag>(), nullptr);
    EXPECT_EQ(dog->FindField("m_Name")->GetMarker<Tag>()->value, "named");
}

TEST(ReflectTest, FieldsMethodsAndFactory) {
    const auto* puppy = Registry::Instance().Of<Puppy>();
    // create returns an untyped pointer to a new Puppy, so the cast must name that exact type. The
    // caller owns the object and gives it back through destroy at the end.
    void* raw = puppy->create();
    auto* p = static_cast<Puppy*>(raw);
    const auto fields = puppy->AllFields();
    // Base gives one field, Dog three and Puppy one, 1 + 3 + 1 = 5, with the fields of the
    // base-most type first.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields.front()->name, "m_BaseValue");
    EXPECT_EQ(fields.back()->name, "m_Small");
    *static_cast<float*>(puppy->FindField("m_Weight")->address(raw)) = 3.0f;
    // Bark is registered on Dog but is found and called through Puppy's entry, with the Puppy
    // pointer passed as it is.
    puppy->FindMethod("Bark")->invoke(raw);
    EXPECT_EQ(p->barks(), 1);
    WriteContext w;
    const Json written = Engine::Reflect::WriteRegistered(typeid(Puppy), raw, w);
    EXPECT_EQ(written["m_Weight"], 3.0);
    puppy->destroy(raw);
}

TEST(ReflectTest, JsonRoundTripUsesRenamedFieldsAndNestedTypes) {
    Shape s;
    s.m_Kind = "tri";
    s.m_Points = {{1, 2}, {3.5f, -1}};
    s.m_Counts = {{"a", 1}, {"b", 2}};
    WriteContext w;
    Json j = Engine::Reflect::JsonIO<Shape>::Write(s, w);
    EXPECT_FALSE(j.contains("m_Maybe")) << "nulls are skipped";
    Shape back;
    ReadContext r;
    ASSERT_TRUE(Engine::Reflect::JsonIO<Shape>::Read(j, back, r, "shape"));
    EXPECT_EQ(back.m_Kind, "tri");
    ASSERT_EQ(back.m_Points.size(), 2u);
    EXPECT_FLOAT_EQ(back.m_Points[1].x, 3.5f);
    EXPECT_EQ(back.m_Counts.at("b"), 2);

    Dog d;
    Json dj = Engine::Reflect::JsonIO<Dog>::Write(d, w);
    EXPECT_TRUE(dj.contains("name"));
    EXPECT_FALSE(dj.contains("m_Name"));
}

// The reported place is a path: an element adds its index, as in "m_Points[0]", and a map entry
// adds its key, as in "m_Counts.a". An unknown field is an error too, and so is 1.5 where an int
// is wanted.
TEST(ReflectTest, BadJsonValuesAreReportedWithTheirField) {
    struct Case {
        const char* json;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"m_Kind": 5})", "m_Kind"},
        {R"({"m_Points": [{"x": "a"}]})", "m_Points[0]"},
        {R"({"m_Nope": 1})", "m_Nope"},
        {R"({"m_Counts": {"a": 1.5}})", "m_Counts.a"},
    };
    for (const auto& c : cases) {
        Shape s;
        ReadContext r;
        // The reader puts this name into its messages, so an error can be traced to its file as
        // well as to its field.
        r.file = "shape.json";
        EXPECT_FALSE(Engine::Reflect::JsonIO<Shape>::Read(Json::parse(c.json), s, r, "")) << c.json;
        ASSERT_FALSE(r.errors.empty()) << c.json;
        EXPECT_NE(r.errors.front().find(c.expect), std::string::npos) << r.errors.front();
        EXPECT_NE(r.errors.front().find("shape.json"), std::string::npos) << r.errors.front();
    }
}

TEST(ReflectTest, EnumerationOrderIsByModuleThenKeyNotRegistrationOrder) {
    std::vector<std::string> keys;
    for (const auto* t : Registry::Instance().All()) {
        // rfind with position 0 tests for a prefix. It limits the check to the types of this test,
        // whatever other types of the same module are registered in the program.
        if (t->module == "Tests" && t->key.rfind("Tests.Reflection.", 0) == 0) {
            keys.push_back(t->key);
        }
    }
    auto sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keys, sorted);
    // Engine types come before game and test types.
    EXPECT_EQ(Registry::Instance().All().front()->module, "Engine");
}

} // namespace
