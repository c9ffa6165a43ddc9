#pragma once
// Reads the stand-in SDKs' journal ("services.jsonl" in a data folder) back for tests: one JSON object a
// line, in the order the calls and callbacks happened.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

namespace Testing {

inline std::vector<nlohmann::ordered_json> ReadServicesJournal(const std::string& dataDir) {
    std::vector<nlohmann::ordered_json> lines;
    const std::string text = Engine::Files::ReadText(dataDir + "/services.jsonl").value_or("");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            lines.push_back(nlohmann::ordered_json::parse(text.substr(start, end - start), nullptr, false));
        }
        start = end + 1;
    }
    return lines;
}

// The lines of one SDK's call ("" for any call of that SDK).
inline std::vector<nlohmann::ordered_json> JournalCalls(const std::vector<nlohmann::ordered_json>& lines,
                                                        const std::string& sdk,
                                                        const std::string& call = "") {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& line : lines) {
        if (line.value("sdk", "") == sdk && (call.empty() || line.value("call", "") == call)) {
            found.push_back(line);
        }
    }
    return found;
}

// The names of the product-analytics events, in order.
inline std::vector<std::string> JournalEvents(const std::vector<nlohmann::ordered_json>& lines) {
    std::vector<std::string> names;
    for (const auto& line : JournalCalls(lines, "ProductAnalyticsSdk", "LogEvent")) {
        names.push_back(line.value("event", ""));
    }
    return names;
}

} // namespace Testing
