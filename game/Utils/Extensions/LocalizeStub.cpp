/*
 * Keeps one pair of lookup functions for the whole program, which SetLookup replaces together and
 * the Localize methods call.
 */
#include "Utils/Extensions/LocalizeStub.h"

namespace Utils::Extensions {

namespace {
struct Lookups {
    LocalizeStub::KeyLookup byKey;
    LocalizeStub::TagKeyLookup byTagAndKey;
};
// Built on first use, so it is ready even for calls made during static initialization.
Lookups& Current() {
    static Lookups lookups;
    return lookups;
}
} // namespace

std::string LocalizeStub::Localize(std::string_view key) {
    const auto& l = Current();
    return l.byKey ? l.byKey(key) : std::string(key);
}

std::string LocalizeStub::LocalizeFast(std::string_view key) {
    return Localize(key);
}

std::string LocalizeStub::LocalizeFast(std::string_view key, std::string_view tag) {
    const auto& l = Current();
    // The lookup takes the tag first, the reverse of this method's order. Without it the key comes
    // back as is; byKey is not tried.
    return l.byTagAndKey ? l.byTagAndKey(tag, key) : std::string(key);
}

void LocalizeStub::SetLookup(KeyLookup byKey, TagKeyLookup byTagAndKey) {
    auto& l = Current();
    l.byKey = std::move(byKey);
    l.byTagAndKey = std::move(byTagAndKey);
}

} // namespace Utils::Extensions
