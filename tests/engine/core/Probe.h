/*
 * Appends one "id.Call@frame" entry to a single log for each lifecycle call, so that tests can
 * check order and frame together. The log grows until a test clears it.
 */
#pragma once
// A component that records its lifecycle calls with frame numbers, for the core tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace Tests {

struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& who, const std::string& what) {
        calls.push_back(who + "." + what + "@" + std::to_string(Engine::Time::frameCount()));
    }
    // Entries are compared whole, so "a.Start@1" doesn't match "a.Start@10".
    [[nodiscard]] bool Has(const std::string& entry) const {
        for (const auto& c : calls) {
            if (c == entry) {
                return true;
            }
        }
        return false;
    }
};

// An inline function has one static local across the whole program, so each test source that
// includes this header sees the same log.
inline CallLog& Calls() {
    static CallLog log;
    return log;
}

class Probe : public Engine::Component {
public:
    std::string m_Id = "probe";
    // Off by default, since Update would otherwise add an entry per frame and disturb comparisons
    // of the whole list.
    bool m_LogUpdates = false;
    void Awake() override { Calls().Add(m_Id, "Awake"); }
    void OnEnable() override { Calls().Add(m_Id, "OnEnable"); }
    void Start() override { Calls().Add(m_Id, "Start"); }
    void Update() override {
        if (m_LogUpdates) {
            Calls().Add(m_Id, "Update");
        }
    }
    void OnDisable() override { Calls().Add(m_Id, "OnDisable"); }
    void OnDestroy() override { Calls().Add(m_Id, "OnDestroy"); }
};

} // namespace Tests
