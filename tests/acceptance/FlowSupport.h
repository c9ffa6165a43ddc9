#pragma once
// What the acceptance stories share: running the real program (DIGSITE_BINARY, set per story), the
// scripts that bring a first and a later run into the first location, reading and editing one record of a
// save, and reading the player, objects and UI elements out of dump-scene and dump-ui files.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MetaOffers.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "engine/core/Files.h"

namespace Acceptance {

inline Testing::ProgramRun RunGame(const std::string& args) {
    return Testing::RunProgram(DIGSITE_BINARY, args);
}

// Answers the rating flow that a new player's first start of a location opens at once: "not really",
// then "no, thanks" to the support mail.
inline constexpr const char* kAnswerRating = R"(wait-active PopupCanvas/SafeArea/RateUsRequestWindow 5
seconds 1
click PopupCanvas/SafeArea/RateUsRequestWindow/Panel/Reject
wait-active PopupCanvas/SafeArea/RateUsRedirectWindow 5
seconds 1
click PopupCanvas/SafeArea/RateUsRedirectWindow/Panel/Reject
seconds 1
)";
// Answers the review prompt that the upgrade tutorial's end (the first upgrade bought) opens: "not now".
inline constexpr const char* kAnswerReview = R"(wait-active PopupCanvas/SafeArea/RateUsWindow 5
seconds 1
click PopupCanvas/SafeArea/RateUsWindow/Panel/No
seconds 1
)";
// Closes the offer windows a fresh meta scene opens over its start button.
inline const std::string kCloseOffers = Testing::kCloseOfferWindows;
// A first run: the meta scene, its offer windows closed by `closeOffers`, its start button, then the first
// location, where the rating flow asks at once (its request window is open at the end of these lines).
inline std::string ToCoreAsked(const std::string& closeOffers = kCloseOffers) {
    return std::string("wait-scene MetaScene 30\n") + closeOffers + R"(click MetaCanvas/StartButton
wait-scene CoreScene 30
wait-log "postInit stage: Core init stage" 20
wait-active PopupCanvas/SafeArea/RateUsRequestWindow 5
seconds 1
)";
}
inline const std::string kToCoreAsked = ToCoreAsked();
// The same, the rating flow answered.
inline const std::string kToCore = kToCoreAsked + kAnswerRating;
// A later run opens the saved location at once.
inline constexpr const char* kToCoreAgain = R"(wait-scene CoreScene 30
wait-log "postInit stage: Core init stage" 20
seconds 1
)";

// The object at "Root/Child" of scene `scene` in a dump-scene file; null when there is none.
inline nlohmann::json DumpedObject(const std::string& dumpFile, const std::string& scene,
                                   const std::string& path) {
    const auto dump = nlohmann::json::parse(Engine::Files::ReadText(dumpFile).value_or(""), nullptr, false);
    if (!dump.is_array()) {
        return nullptr;
    }
    for (const auto& entry : dump) {
        if (entry.value("name", "") != scene) {
            continue;
        }
        nlohmann::json level = entry.value("objects", nlohmann::json::array());
        std::string rest = path;
        while (true) {
            const auto slash = rest.find('/');
            const std::string head = rest.substr(0, slash);
            nlohmann::json found = nullptr;
            for (const auto& o : level) {
                if (o.value("name", "") == head) {
                    found = o;
                    break;
                }
            }
            if (found.is_null() || slash == std::string::npos) {
                return found;
            }
            level = found.value("children", nlohmann::json::array());
            rest = rest.substr(slash + 1);
        }
    }
    return nullptr;
}

// The record `name` of a save file, parsed; null when the file or the record is missing or unreadable.
inline nlohmann::json Record(const std::string& saveFile, const std::string& name) {
    const auto save = nlohmann::json::parse(Engine::Files::ReadText(saveFile).value_or(""), nullptr, false);
    if (!save.is_object()) {
        return nullptr;
    }
    for (const auto& entry : save.value("ObjectRepositories", nlohmann::json::array())) {
        if (entry.value("m_ObjectType", "") == name) {
            return nlohmann::json::parse(entry.value("m_Object", ""), nullptr, false);
        }
    }
    return nullptr;
}

// Merges `fields` into the record `name` of a save file (the record must exist); false when it can't.
inline bool EditRecord(const std::string& saveFile, const std::string& name, const nlohmann::json& fields) {
    auto save = nlohmann::ordered_json::parse(Engine::Files::ReadText(saveFile).value_or(""), nullptr, false);
    if (!save.is_object() || !save.contains("ObjectRepositories") || !save["ObjectRepositories"].is_array()) {
        return false;
    }
    for (auto& entry : save["ObjectRepositories"]) {
        if (entry.value("m_ObjectType", "") != name) {
            continue;
        }
        auto record = nlohmann::ordered_json::parse(entry.value("m_Object", ""), nullptr, false);
        if (!record.is_object()) {
            return false;
        }
        for (const auto& [key, value] : fields.items()) {
            record[key] = value;
        }
        entry["m_Object"] = record.dump(2);
        return Engine::Files::WriteAtomic(saveFile, save.dump(2));
    }
    return false;
}

// The player's feet in a dump-scene file; null when there is none.
inline nlohmann::json PlayerAt(const std::string& dumpFile) {
    const auto dump = nlohmann::json::parse(Engine::Files::ReadText(dumpFile).value_or(""), nullptr, false);
    for (const auto& scene : dump.is_array() ? dump : nlohmann::json::array()) {
        for (const auto& o : scene.value("objects", nlohmann::json::array())) {
            if (o.value("name", "") == "Player") {
                return o["position"];
            }
        }
    }
    return nullptr;
}

// Every element at `path` in a dump-ui file (a path may repeat across scenes and siblings).
inline std::vector<nlohmann::json> Elements(const std::string& dumpFile, const std::string& path) {
    std::vector<nlohmann::json> out;
    const auto dump = nlohmann::json::parse(Engine::Files::ReadText(dumpFile).value_or(""), nullptr, false);
    std::vector<nlohmann::json> open;
    for (const auto& canvas : dump.is_array() ? dump : nlohmann::json::array()) {
        open.push_back(canvas.value("root", nlohmann::json::object()));
    }
    while (!open.empty()) {
        const nlohmann::json element = open.back();
        open.pop_back();
        if (element.value("path", "") == path) {
            out.push_back(element);
        }
        for (const auto& child : element.value("children", nlohmann::json::array())) {
            open.push_back(child);
        }
    }
    return out;
}

// The object at `path` in a dump-scene file (the first found in any scene); null when there is none.
inline nlohmann::json SceneObject(const std::string& dumpFile, const std::string& path) {
    const auto dump = nlohmann::json::parse(Engine::Files::ReadText(dumpFile).value_or(""), nullptr, false);
    std::vector<nlohmann::json> open;
    for (const auto& scene : dump.is_array() ? dump : nlohmann::json::array()) {
        for (const auto& o : scene.value("objects", nlohmann::json::array())) {
            open.push_back(o);
        }
    }
    while (!open.empty()) {
        nlohmann::json o = open.back();
        open.pop_back();
        if (o.value("path", "") == path) {
            return o;
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) {
            open.push_back(child);
        }
    }
    return nullptr;
}

// A player past the tutorial: a first run writes the save, then the tutorial is marked done, the meta
// scene's offers are over (the template offer bought, both no-ads countdowns run out, so a later meta
// visit opens no offer window), and `records` (type -> fields) are merged in. Returns the data folder.
inline std::string Veteran(const Testing::TempDir& dir,
                           const nlohmann::json& records = nlohmann::json::object()) {
    const std::string data = dir.File("data");
    dir.Write("first.txt", std::string(kToCore) + "focus-lost\n");
    const Testing::ProgramRun first =
        RunGame("--headless --data-dir " + data + " --script " + dir.File("first.txt"));
    EXPECT_EQ(first.status, 0) << first.output;
    const std::string save = data + "/Data/DataQuit.json";
    const auto steps = nlohmann::json::array({1, 2, 3, 4, 5, 6, 7, 9, 10});
    EXPECT_TRUE(EditRecord(save, "TutorialSave", {{"completed", steps}, {"Completed", steps}}));
    for (const auto& [offer, status] :
         {std::pair{"NewSomeOfferData", 2}, {"NoAdsOfferData", 3}, {"NoAdsPlusOfferData", 2}}) {
        EXPECT_TRUE(EditRecord(save, offer, {{"m_Status", status}})) << offer;
    }
    for (const auto& [type, fields] : records.items()) {
        EXPECT_TRUE(EditRecord(save, type, fields)) << type;
    }
    return data;
}

} // namespace Acceptance
