#pragma once
// The upgrade feature's saved record ("UpgradeSave"): whether the upgrade tutorial has ended. An older
// record that never said so is checked again at the next start.
#include <string>

#include "Common/Data/IData.h"
#include "Core/Tech/Save/IMigratable.h"

namespace Core::Upgrades::Data {

class UpgradeSave final : public Common::Data::IData, public App::Code::Game::Data::IMigratable {
public:
    [[nodiscard]] std::string Name() const override { return "UpgradeSave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
    // Neither migrated nor past the tutorial: the tutorial flag is recomputed at the next start.
    void Migrate() override {
        if (!is_migrated && !is_tutor_end) {
            is_need_check = true;
        }
    }

    bool is_tutor_end = false;
    bool is_migrated = false;
    bool is_need_check = false;
};

} // namespace Core::Upgrades::Data
