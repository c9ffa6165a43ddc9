/*
 * Update adds up frame time and, once Period is passed, destroys the shown frame and clones the
 * injected template under this object. The clone is configured inside TesselUtils before it is
 * activated here, and _last remembers it for the next round.
 */
#include "Tessel/Samples/ScreenSaverService.h"

#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/TesselUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(ScreenSaver::ScreenSaverService, "ScreenSaver.ScreenSaverService")
    .Module("ScreenSaver")
    .Marker(Tessel::MonoController())
    .Field("_imageFrame", &ScreenSaver::ScreenSaverService::_imageFrame, Tessel::Inject{});

namespace ScreenSaver {

void ScreenSaverService::Update() {
    _timer += Engine::Time::deltaTime();
    if (_timer <= Period) {
        return;
    }
    // Starts again from zero, dropping the excess: a total of 3.5 seconds after a long frame
    // causes one change, not three.
    _timer = 0;
    if (ImageFrame* last = _last.Get()) {
        Engine::Destroy(&last->gameObject());
    }
    // Cleared before the template check, so Last() is empty when no new frame follows.
    _last = {};
    const ImageFrame* frame = _imageFrame.Get();
    if (!frame) {
        return;
    }
    const Engine::Vector3 at(static_cast<float>(Engine::Random::Range(0, 500)),
                             static_cast<float>(Engine::Random::Range(0, 300)), 0.0f);
    ImageFrame* clone = Tessel::TesselUtils::Instantiate(*frame, at, Engine::Quaternion(1, 0, 0, 0), &gameObject());
    if (clone) {
        // The template waits inactive in the scene; its clones are the frames on show.
        clone->gameObject().SetActive(true);
        _last = Engine::Ref<ImageFrame>(clone);
    }
}

} // namespace ScreenSaver
