#pragma once
// Field marker: the bean name to take when two or more beans implement the field's interface.
//
//   .Field("m_Sound", &Foo::m_Sound, Tessel::Inject{}, Tessel::Qualifier{"Common.Sound.SoundController,
//   App"})
#include <string>

namespace Tessel::Attributes {

struct Qualifier {
    std::string value;
    [[nodiscard]] const std::string& Value() const { return value; }
};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::Qualifier;
}
