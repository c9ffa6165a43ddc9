/*
 * Registers the configurator with its two bean methods, and the colour service with its injected
 * field. The service only points at a colour and copies it out on request.
 */
#include "Tessel/Samples/MainConfigurator.h"

#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(ScreenSaver::ColorService, "ScreenSaver.ColorService")
    .Module("ScreenSaver")
    .Field("_color", &ScreenSaver::ColorService::_color, Tessel::Inject{});
DIGSITE_TYPE(ScreenSaver::MainConfigurator, "ScreenSaver.MainConfigurator")
    .Module("ScreenSaver")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&ScreenSaver::MainConfigurator::GetColor, "Singelton"))
    .Marker(Tessel::Bean(&ScreenSaver::MainConfigurator::GetColorService, "Singelton"));

namespace ScreenSaver {

std::unique_ptr<Engine::Color> MainConfigurator::GetColor() {
    // A draw of 51 gives 0.2 and the highest, 254, about 0.996.
    auto channel = [] { return static_cast<float>(Engine::Random::Range(0, 255)) / 255.0f; };
    // Drawn in separate statements because C++ leaves the evaluation order of call arguments open,
    // which could swap red and blue.
    const float r = channel();
    const float g = channel();
    const float b = channel();
    return std::make_unique<Engine::Color>(r, g, b, 1.0f);
}

std::unique_ptr<ColorService> MainConfigurator::GetColorService() {
    // Returned with a null _color, so Color() reads white until the field is injected.
    return std::make_unique<ColorService>();
}

} // namespace ScreenSaver
