/*
 * Registers UpgradeSave, the record UpgradeController::Init asks the save controller for, with its
 * three flags as fields and IData and IMigratable as its interfaces.
 */
#include "Core/Upgrades/Data/UpgradeSave.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

using Core::Upgrades::Data::UpgradeSave;

DIGSITE_TYPE(Core::Upgrades::Data::UpgradeSave, "Core.Upgrades.Data.UpgradeSave")
    .Implements<Common::Data::IData>()
    .Implements<App::Code::Game::Data::IMigratable>()
    .Marker(Tessel::Controller())
    .Field("is_tutor_end", &UpgradeSave::is_tutor_end)
    .Field("is_migrated", &UpgradeSave::is_migrated)
    .Field("is_need_check", &UpgradeSave::is_need_check);
