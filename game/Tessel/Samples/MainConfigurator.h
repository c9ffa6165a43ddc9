#pragma once
// The sample's recipes: one random colour for the run and the service that hands it out.
#include <memory>

#include "engine/core/Math.h"
#include "engine/reflect/Type.h"

namespace ScreenSaver {

class ColorService {
public:
    [[nodiscard]] Engine::Color Color() const { return _color ? *_color : Engine::Color::White(); }

private:
    DIGSITE_REFLECTED;
    Engine::Color* _color = nullptr;
};

class MainConfigurator {
public:
    static constexpr const char* PeriodicalScope = "Periodical";

    // Opaque; red, green and blue each k / 255 for a random k from 0 to 254.
    std::unique_ptr<Engine::Color> GetColor();
    std::unique_ptr<ColorService> GetColorService();
};

} // namespace ScreenSaver
