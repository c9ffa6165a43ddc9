#pragma once
// Marks a class whose Bean markers make beans; the class is created once and is not a bean itself.

namespace Tessel::Attributes {

struct Configurator {};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::Configurator;
}
