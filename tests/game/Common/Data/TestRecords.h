/*
 * Three small records whose hooks leave traces a test can read: WhenCreateNewData counts its calls
 * and may set a recognisable starting value, and BeforeSerialize in one of them can be made to
 * throw.
 */
#pragma once
// Saved records for the save-data tests.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Common/Data/IData.h"

namespace Tests {

class CoinsSave : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "CoinsSave"; }
    void WhenCreateNewData() override {
        m_Coins = 100;
        ++created;
    }
    void BeforeSerialize() override {
        // Counted before the throw, so a refused save still shows up in the counter.
        ++beforeSerialize;
        if (throwOnSave) {
            throw std::runtime_error("the record refuses to be saved");
        }
    }

    int32_t m_Coins = 0;
    std::string m_Label;
    int created = 0;
    int beforeSerialize = 0;
    bool throwOnSave = false;
};

class DepthSave : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "DepthSave"; }
    void WhenCreateNewData() override {
        m_Depth = 1.5f;
        ++created;
    }
    void BeforeSerialize() override {}

    float m_Depth = 0;
    int created = 0;
};

// Its value can be made unwritable (NaN).
class FlakySave : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "FlakySave"; }
    void WhenCreateNewData() override { ++created; }
    void BeforeSerialize() override {}

    // JSON has no number for NaN, so such a value has no valid written form.
    float m_Value = 0;
    int created = 0;
};

} // namespace Tests
