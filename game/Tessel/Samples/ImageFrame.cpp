/*
 * Registers the frame so that the container fills _color and then calls Init, which puts that
 * colour on the Image of the same object.
 */
#include "Tessel/Samples/ImageFrame.h"

#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"

DIGSITE_TYPE(ScreenSaver::ImageFrame, "ScreenSaver.ImageFrame")
    .Module("ScreenSaver")
    .Marker(Tessel::MonoController().InitMethod("Init"))
    .Field("_color", &ScreenSaver::ImageFrame::_color, Tessel::Inject{})
    .Method("Init", &ScreenSaver::ImageFrame::Init);

namespace ScreenSaver {

void ImageFrame::Init() {
    // Without an Image or an injected colour, nothing is painted.
    if (auto* image = gameObject().GetComponent<Engine::UI::Image>(); image && _color) {
        image->SetColor(*_color);
    }
}

} // namespace ScreenSaver
