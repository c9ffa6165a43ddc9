#pragma once
// A saved record of game state. Its name is its class's own name; the save-data manager stores it under
// that name and writes it with every save.
#include <string>

namespace Common::Data {

class IData {
public:
    virtual ~IData() = default;
    // The class name, "GoldCurrencyData"; unique among records.
    [[nodiscard]] virtual std::string Name() const = 0;
    // Called once, on the container's record, when no save file held this record.
    virtual void WhenCreateNewData() = 0;
    // Called before each save writes the record.
    virtual void BeforeSerialize() = 0;
};

} // namespace Common::Data
