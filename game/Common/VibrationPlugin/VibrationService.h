#pragma once
// Short vibrations while the player's vibration switch is on. The device's vibrator is a process-wide
// slot that the platform fills; without one nothing vibrates. None of this is placed in a scene yet.
#include <memory>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"

namespace Common::VibrationPlugin {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void Init() = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

// The platform's vibrator, or none.
class Vibrator {
public:
    [[nodiscard]] static IVibrator* Current();
    static void Use(std::shared_ptr<IVibrator> vibrator);
};

class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    virtual void Vibrate() = 0;
};

class VibrationService final : public IVibrationService {
public:
    static constexpr int kMilliseconds = 40;
    // 40 ms when SoundController::Instance() reports vibration on; otherwise nothing.
    void Vibrate() override;
};

// A button that vibrates on each click.
class VibrationButton final : public Engine::Component {
public:
    void Start() override;

private:
    DIGSITE_REFLECTED;
    VibrationService m_VibrationService;
    Engine::ScopedConnection m_Click;
};

class VibrationController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Initialises the platform's vibrator.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

private:
    DIGSITE_REFLECTED;
};

} // namespace Common::VibrationPlugin
