#include "Common/WebRequests/SecretFields.h"

#include <set>

namespace Common::WebRequests {

namespace {
std::set<std::string, std::less<>>& Names() {
    static std::set<std::string, std::less<>> names;
    return names;
}

constexpr size_t kShown = 4;
// The texts masked here are our own requests and replies read through the JSON reader, which refuses
// deeper texts; the limit only keeps a hand-built value from running the stack out.
constexpr int kMaxDepth = 1000;

Engine::Reflect::Json MaskAt(const Engine::Reflect::Json& value, int depth) {
    if (depth > kMaxDepth) {
        return "****";
    }
    if (value.is_object()) {
        Engine::Reflect::Json out = Engine::Reflect::Json::object();
        for (const auto& [name, member] : value.items()) {
            if (SecretFields::IsSecret(name) && !member.is_object() && !member.is_array()) {
                out[name] = member.is_string() ? SecretFields::MaskValue(member.get_ref<const std::string&>())
                                               : std::string("****");
            } else {
                out[name] = MaskAt(member, depth + 1);
            }
        }
        return out;
    }
    if (value.is_array()) {
        Engine::Reflect::Json out = Engine::Reflect::Json::array();
        for (const auto& item : value) {
            out.push_back(MaskAt(item, depth + 1));
        }
        return out;
    }
    return value;
}
} // namespace

void SecretFields::Register(std::string name) {
    Names().insert(std::move(name));
}

bool SecretFields::IsSecret(std::string_view name) {
    return Names().find(name) != Names().end();
}

Engine::Reflect::Json SecretFields::Mask(const Engine::Reflect::Json& value) {
    return MaskAt(value, 0);
}

std::string SecretFields::MaskValue(std::string_view value) {
    // Counted in characters, so a UTF-8 sequence is never cut.
    size_t end = 0;
    size_t characters = 0;
    while (end < value.size() && characters < kShown) {
        ++end;
        while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) {
            ++end;
        }
        ++characters;
    }
    if (end >= value.size()) {
        return "****";
    }
    return std::string(value.substr(0, end)) + "****";
}

} // namespace Common::WebRequests
