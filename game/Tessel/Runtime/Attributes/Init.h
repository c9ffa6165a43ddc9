#pragma once
// Method markers: Init names the init method of a class whose Controller marker names none; Destroy
// is accepted and never read.
//
//   .Method("Setup", &Foo::Setup, Tessel::Init{})

namespace Tessel::Attributes {

struct Init {};
struct Destroy {};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::Destroy;
using Attributes::Init;
} // namespace Tessel
