// The font reader over arbitrary bytes: a font is refused (fixed advances) or measures every code point
// to a finite advance without reading past its bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace {
void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const auto font =
        Engine::UI::Font::FromData("fuzz", std::vector<unsigned char>(data, data + size), "fuzz");
    Check(font != nullptr);
    for (char32_t c = 0; c < 0x110100; c += (c < 0x500 ? 1 : 4099)) {
        Check(std::isfinite(font->Advance(c, 16, false)));
    }
    Check(std::isfinite(font->LineHeight(16)));
    return 0;
}
