/*
 * Builds the product catalogue from CSV text, one record per row in table order. The configuration
 * reader asks for the resource name and the class first, then passes the loaded text to Parse. The
 * product type enum has to be registered with the CSV library before rows are read.
 */
#include "Common/Config/PurchaseParser.h"

#include "Common/Config/PurchaseConfig.h"
#include "Common/VorqCsvParser/CSVMaster.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Purchaser::PurchaseParser, "Common.Purchaser.PurchaseParser")
    .Module("Common")
    .Implements<Common::Config::Parsing::IConfigParser>()
    .Marker(Tessel::Controller());

namespace Common::Purchaser {

namespace {
// The product type column reads by member name.
const bool kProductTypeNames = [] {
    // Runs while this unit's statics are initialised; the returned bool only gives the constant a
    // value to be initialised with.
    Common::VorqCsvParser::Internal::SupportedTypes::RegisterEnum<ProductType>(
        "ProductType", {{"Consumable", ProductType::Consumable},
                        {"NonConsumable", ProductType::NonConsumable},
                        {"Subscription", ProductType::Subscription}});
    return true;
}();
} // namespace

std::string PurchaseParser::GetConfigName() const {
    return "Configs/Balance - Purchaser";
}

std::type_index PurchaseParser::GetConfigType() const {
    // The reader files the parser under this exact class, so a request for the IPurchaserConfig
    // interface would not find it.
    return typeid(PurchaseConfig);
}

Common::Utils::Result<std::shared_ptr<Common::Config::IConfig>>
PurchaseParser::Parse(std::string_view config) {
    using R = Common::Utils::Result<std::shared_ptr<Common::Config::IConfig>>;
    (void)kProductTypeNames;
    try {
        const auto table = Common::VorqCsvParser::CSVMaster::ParseCSV(config);
        std::vector<InappInfo> list;
        list.reserve(static_cast<size_t>(table.RowsCount()));
        for (const auto& row : table.Rows()) {
            InappInfo info;
            // The key is the pair of both columns, so gold 1 and gem 1 are different products.
            info.Key = InappKey(row.GetValue<int32_t>("ID", 0), row.GetValue<std::string>("Type", {}));
            info.ProductName = row.GetValue<std::string>("Name", {});
            info.ProductId = row.GetValue<std::string>("AndroidRelease", {});
            info.CostInUSD = row.GetValue<float>("AndroidCost", 0.0f);
            info.ProductType = row.GetValue<ProductType>("ProductType", ProductType::Consumable);
            list.push_back(std::move(info));
        }
        // Repeated keys or product ids don't fail the parse; the PurchaseConfig constructor logs
        // them while indexing. An exception before this point discards the partly filled list.
        return R::Success(std::make_shared<PurchaseConfig>(std::move(list)));
    } catch (const Common::VorqCsvParser::CSVException&) {
        return R::Fail();
    }
}

} // namespace Common::Purchaser
