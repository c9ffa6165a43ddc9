#pragma once
// Reads the purchase table "Configs/Balance - Purchaser" (CSV) into a PurchaseConfig.
#include "Common/Config/IConfigParser.h"

namespace Common::Purchaser {

class PurchaseParser : public Common::Config::Parsing::IConfigParser {
public:
    [[nodiscard]] std::string GetConfigName() const override;
    [[nodiscard]] std::type_index GetConfigType() const override;
    // Nothing when the text is not a table with the named columns.
    [[nodiscard]] Common::Utils::Result<std::shared_ptr<Common::Config::IConfig>>
    Parse(std::string_view config) override;
};

} // namespace Common::Purchaser
