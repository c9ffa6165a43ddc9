/*
 * Checks the path from a type's marker to a filled object: the key on the class is looked up in
 * the catalogue, its file is read through the asset loader, and the serializer turns the text into
 * the configuration. The fixture wires loader and serializer into the controller by hand and
 * registers the key, while each test supplies the file itself or leaves it out. Failures in the
 * content are logged and give an empty result, whereas a class without a key throws. The last test
 * takes the same path through the marked fields of a user object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/ContextUnloader/SimpleContextUnloader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/reflect/Type.h"

namespace Tests {
struct HealthConfig {
    int32_t m_MaxHealth = 0;
    float m_Regen = 0;
};
// Registered below without the addressable marker, which is the one thing that sets it apart from
// a loadable configuration.
struct NoKeyConfig {
    int32_t m_X = 0;
};
// Two fields of the same configuration type, so a test can tell that both are filled. They are
// optional because a failed load has to be visible as an empty field.
struct HealthUser {
    std::optional<HealthConfig> m_Config;
    std::optional<HealthConfig> m_Second;
};
} // namespace Tests

// The marker ties the type to its catalogue key, and the field names are the JSON member names.
// The full name given here is the one that appears in the logged errors.
DIGSITE_TYPE(Tests::HealthConfig, "Tests.HealthConfig")
    .Module("Tests")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Health"))
    .Field("m_MaxHealth", &Tests::HealthConfig::m_MaxHealth)
    .Field("m_Regen", &Tests::HealthConfig::m_Regen);
DIGSITE_TYPE(Tests::NoKeyConfig, "Tests.NoKeyConfig").Module("Tests").Field("m_X", &Tests::NoKeyConfig::m_X);
// InjectConfig is built for each field from its member pointer, which lets code that sees just an
// untyped address load the right type later.
DIGSITE_TYPE(Tests::HealthUser, "Tests.HealthUser")
    .Module("Tests")
    .Field("m_Config", &Tests::HealthUser::m_Config, Tessel::InjectConfig{})
    .Field("m_Second", &Tests::HealthUser::m_Second, Tessel::InjectConfig{});

namespace {

using Core::Tech::Config::ConfigLoadController;
using Engine::LogType;

class ConfigLoadTest : public ::testing::Test {
protected:
    // The catalogue entry is added before the first frame and names a file that does not exist
    // yet. Until a test adds it, the key is known but its content is not.
    void SetUp() override {
        app.AddContent("Catalogue/Test.json",
                       R"({"assets": {"Config/Health": {"file": "Config/Health.json"}}})");
        app.Frames(1);
        configs.m_AssetLoader = &loader;
        configs.m_Serializer = &serializer;
    }
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::TimeUnloadStrategy>(10.0f),
        std::make_unique<ResourceManager::ContextUnloader::SimpleContextUnloader>()};
    Common::Serialization::JsonMemorySerializer serializer;
    ConfigLoadController configs;
};

TEST_F(ConfigLoadTest, AConfigurationIsReadFromItsKeyAndItsTextIsReleased) {
    app.AddContent("Config/Health.json",
                   R"({"m_MaxHealth": 120, "m_Regen": 0.5, "m_Comment": "unknown members are skipped"})");
    auto config = configs.LoadAddressableJsonConfig<Tests::HealthConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->m_MaxHealth, 120);
    EXPECT_EQ(config->m_Regen, 0.5f);
    // Release here means marked for unloading: the entry is still in the cache right after the
    // load and waits for the unload strategy.
    EXPECT_TRUE(loader.CachedAssets().at("Config/Health").MarkToUnload());
    // The second call comes while the entry is already marked, and must still give a
    // configuration.
    EXPECT_TRUE(configs.LoadAddressableJsonConfig<Tests::HealthConfig>()) << "read anew on every call";
}

TEST_F(ConfigLoadTest, AMissingOrBrokenConfigurationIsLoggedAndGivesNone) {
    // No test file has been added at this point, so the catalogue resolves the key and the read of
    // the file fails.
    EXPECT_FALSE(configs.LoadAddressableJsonConfig<Tests::HealthConfig>());
    EXPECT_TRUE(app.log().Contains("Unable to load Tests.HealthConfig data!", LogType::Error));

    // Well-formed JSON with text where an integer is expected: the load succeeds and the
    // deserializer refuses, which gives the other message.
    app.AddContent("Config/Health.json", R"({"m_MaxHealth": "lots"})");
    // Drops the earlier error, so the next check sees just what the second attempt logs.
    app.log().Clear();
    EXPECT_FALSE(configs.LoadAddressableJsonConfig<Tests::HealthConfig>());
    EXPECT_TRUE(app.log().Contains("Unable to deserialize Tests.HealthConfig data!", LogType::Error));
    EXPECT_TRUE(loader.CachedAssets().at("Config/Health").MarkToUnload())
        << "released even when it didn't read";
}

TEST_F(ConfigLoadTest, AConfigurationClassWithoutAKeyIsAWiringFault) {
    try {
        (void)configs.LoadAddressableJsonConfig<Tests::NoKeyConfig>();
        // Reached if nothing was thrown; without it a silent return would count as a pass.
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        // The message carries the bare class name, not the registered "Tests.NoKeyConfig".
        EXPECT_STREQ(e.what(), "NoKeyConfig has no AddressableJsonConfigAttribute");
    }
}

TEST_F(ConfigLoadTest, TheContainersConfigurationFieldsAreFilledEachWithItsOwnCopy) {
    app.AddContent("Config/Health.json", R"({"m_MaxHealth": 7})");
    // What the container's configuration processor does with each marked field.
    auto inject = [&](Tests::HealthUser& user) {
        const auto* type = Engine::Reflect::Registry::Instance().Of<Tests::HealthUser>();
        for (const auto* field : type->AllFields()) {
            if (const auto* marker = field->GetMarker<Tessel::InjectConfig>()) {
                // The marker gets the address of the whole optional, so it can both fill the field
                // and empty it.
                marker->load(field->address(&user), configs);
            }
        }
    };
    Tests::HealthUser user;
    inject(user);
    ASSERT_TRUE(user.m_Config && user.m_Second);
    EXPECT_EQ(user.m_Config->m_MaxHealth, 7);
    EXPECT_EQ(user.m_Second->m_MaxHealth, 7);

    // Without this the cached text with 7 could be used again and the broken file would not be
    // read.
    loader.UnloadResourceImmediate("Config/Health");
    // An unclosed object, so parsing itself fails.
    app.AddContent("Config/Health.json", "{");
    inject(user);
    // The field held 7 from the first injection; a failed load must clear it and not leave the old
    // value behind.
    EXPECT_FALSE(user.m_Config) << "none when the configuration can't be read";
}

} // namespace
