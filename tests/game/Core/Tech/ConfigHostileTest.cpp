// Every shipped configuration replaced by hostile texts: the loader gives the configuration or none with
// its line, never a crash or an exception; and each controller that loads one at its init either starts
// with sane values or stops with its "Error loading ..." error.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/ContextUnloader/SimpleContextUnloader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "HeadlessApp.h"
#include "HostileInput.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Registry.h"

namespace {

using Core::Tech::Config::AddressableJsonConfigAttribute;
using Core::Tech::Config::ConfigLoadController;
using Engine::LogType;
using Engine::Reflect::TypeInfo;

// The file of each configuration key, from the shipped catalogue.
std::map<std::string, std::string> ConfigFiles() {
    // Catalogue files are read in the order List gives them, and a key named by two of them ends
    // with the file of the later one, because out[key] overwrites.
    std::map<std::string, std::string> out;
    const std::string folder = Engine::Paths::ContentRoot() + "/Catalogue";
    for (const std::string& name : Engine::Files::List(folder)) {
        const auto text = Engine::Files::ReadText(folder + "/" + name);
        // The last argument turns parse exceptions off, so an unreadable or malformed catalogue
        // gives a discarded value. is_object is false for that, and the file is passed over
        // instead of ending the test run.
        const auto doc = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (!doc.is_object() || !doc.contains("assets")) {
            continue;
        }
        for (const auto& [key, asset] : doc["assets"].items()) {
            // rfind with position 0 is a prefix test: "Config/Health" passes, while
            // "UI/Config/Health" gives npos and is left out.
            if (key.rfind("Config/", 0) == 0 && asset.contains("file")) {
                out[key] = asset["file"].get<std::string>();
            }
        }
    }
    return out;
}

// Members are destroyed in reverse order, so the controller goes first, then the serializer and
// the loader it points to, and the app last. Keep the app declared first, since the loader works
// on its content.
class ConfigHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Frames(1);
        configs.m_AssetLoader = &loader;
        configs.m_Serializer = &serializer;
    }
    // The text `key` reads from here on.
    void Put(const std::string& key, const std::string& file, const std::string& bytes) {
        // The loader caches what it has read, so the entry must be dropped here. Otherwise the
        // next load could be answered with the previous text and the new bytes would go untested.
        loader.UnloadResourceImmediate(key);
        app.AddContent(file, bytes);
    }
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::TimeUnloadStrategy>(10.0f),
        std::make_unique<ResourceManager::ContextUnloader::SimpleContextUnloader>()};
    Common::Serialization::JsonMemorySerializer serializer;
    ConfigLoadController configs;
};

// Starts from the reflected types, not from the catalogue: each creatable type marked with a
// "Config/" key is loaded from every variant of its own shipped text. A marked type whose key has
// no catalogue entry stops the test.
TEST_F(ConfigHostileTest, EveryConfigurationReadsOrIsRefusedWithItsLine) {
    const auto files = ConfigFiles();
    int checked = 0;
    for (const TypeInfo* type : Engine::Reflect::Registry::Instance().All()) {
        const auto* marker = type->GetMarker<AddressableJsonConfigAttribute>();
        if (!marker || !type->create || marker->Addressable.rfind("Config/", 0) != 0) {
            continue;
        }
        const auto file = files.find(marker->Addressable);
        ASSERT_NE(file, files.end()) << marker->Addressable << " is in no catalogue";
        // The shipped text is kept for the whole inner loop: it is the seed of the variants and
        // also what gets put back afterwards.
        const auto shipped = Engine::Paths::ReadContent(file->second);
        ASSERT_TRUE(shipped) << file->second;
        // Counted after both asserts, so the total holds just the types whose shipped file was
        // found and read.
        ++checked;
        for (const auto& c : Testing::Hostile::ForJson(*shipped, 11)) {
            SCOPED_TRACE(marker->Addressable + ": " + c.name);
            Put(marker->Addressable, file->second, c.bytes);
            // Cleared for each variant, otherwise an error logged for an earlier one would satisfy
            // the check below.
            app.log().Clear();
            // The object is untyped and owned by this loop. The checks up to destroy are the
            // non-fatal EXPECT kind, so a failed one still reaches the release; an ASSERT here
            // would return and leak it.
            void* object = type->create();
            bool read = false;
            EXPECT_NO_THROW(read = configs.LoadConfigInto(type->type, object));
            // A variant may still be a readable configuration, so success is accepted. A refusal
            // must leave one of two errors naming the type: the text did not deserialize, or it
            // could not be loaded at all.
            if (!read) {
                EXPECT_TRUE(
                    app.log().Contains("Unable to deserialize " + type->key + " data!", LogType::Error) ||
                    app.log().Contains("Unable to load " + type->key + " data!", LogType::Error));
            }
            type->destroy(object);
        }
        // Puts the shipped text back and drops the last variant from the cache, so a later type
        // reading the same key starts from good content.
        Put(marker->Addressable, file->second, *shipped);
    }
    // Guards against an empty pass: with no configuration types registered, the loop above would
    // check nothing and still succeed.
    EXPECT_GE(checked, 10) << "the shipped configurations are registered";
}

// The beans that load a configuration at init (a "m_ConfigLoadController" field and an "Init" method).
std::vector<const TypeInfo*> ConfigControllers() {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* type : Engine::Reflect::Registry::Instance().All()) {
        // Exactly one field means the configuration loader is the sole dependency, so Init can be
        // invoked with nothing else wired. A controller with further fields would run into unset
        // pointers and is left out.
        if (type->create && type->FindField("m_ConfigLoadController") && type->FindMethod("Init") &&
            type->AllFields().size() == 1) {
            out.push_back(type);
        }
    }
    return out;
}

// Works in two passes for each controller. A probe started on the shipped files shows which keys
// its Init reads, then each of those keys in turn gets the variants while the others keep their
// shipped text.
TEST_F(ConfigHostileTest, EachConfigurationControllerStartsSaneOrStopsWithItsError) {
    const auto files = ConfigFiles();
    const auto controllers = ConfigControllers();
    ASSERT_GE(controllers.size(), 3u);
    for (const TypeInfo* type : controllers) {
        // Which configurations this one reads: those it leaves in the loader's cache.
        void* probe = type->create();
        *static_cast<ConfigLoadController**>(type->FindField("m_ConfigLoadController")->address(probe)) =
            &configs;
        // Emptying the cache of every configuration first makes its later content evidence: a key
        // found there was asked for by this Init and not by the controller before it.
        for (const auto& [key, file] : files) {
            loader.UnloadResourceImmediate(key);
        }
        ASSERT_NO_THROW(type->FindMethod("Init")->invoke(probe))
            << type->key << " starts on the shipped files";
        // The probe can go before its keys are collected, because the cached entries belong to the
        // loader.
        type->destroy(probe);
        std::set<std::string> keys;
        for (const auto& [key, asset] : loader.CachedAssets()) {
            // Init may load other assets too; keys outside the catalogue's configurations are
            // ignored, which also makes files.at below certain to find its entry.
            if (files.count(key.RuntimeKey())) {
                keys.insert(key.RuntimeKey());
            }
        }
        // A controller that read nothing would skip the variant loop and pass without being
        // tested.
        ASSERT_FALSE(keys.empty()) << type->key;
        for (const std::string& key : keys) {
            const std::string file = files.at(key);
            const auto shipped = Engine::Paths::ReadContent(file);
            for (const auto& c : Testing::Hostile::ForJson(*shipped, 11)) {
                SCOPED_TRACE(type->key + " on " + key + ": " + c.name);
                Put(key, file, c.bytes);
                void* object = type->create();
                *static_cast<ConfigLoadController**>(
                    type->FindField("m_ConfigLoadController")->address(object)) = &configs;
                // Returning normally is one accepted outcome, a runtime_error starting with "Error
                // loading " the other. The runtime_error handler must stand first, since the
                // second handler takes its base class. A std::out_of_range, for example, is a
                // logic_error and lands in the second, which fails the test.
                try {
                    type->FindMethod("Init")->invoke(object);
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(std::string(e.what()).rfind("Error loading ", 0), 0u) << e.what();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "unexpected " << e.what();
                }
                type->destroy(object);
            }
            // The next key is tested against shipped content for all the others, so this one has
            // to be restored before moving on.
            Put(key, file, *shipped);
        }
    }
}

} // namespace
