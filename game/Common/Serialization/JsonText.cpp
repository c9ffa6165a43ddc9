/*
 * Converts registered objects to JSON and back by running the engine's reflection with a list of
 * converters made from the settings. Writing goes through ToJson, which collects errors and checks
 * the numbers, and then dumps the text; reading goes through Parse and then Read. Each call builds
 * its own Forms, so calls share no state apart from the fixed list in PlainForms. Failures leave
 * as exceptions, while a null document is an ordinary false.
 */
#include "Common/Serialization/JsonText.h"

#include <cmath>
#include <stdexcept>

#include "Common/Serialization/JsonNumbers.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonIO.h"

namespace Common::Serialization::JsonText {

using Engine::Reflect::Json;

namespace {

// Handles float fields through JsonNumbers::Float, so a plain member gets the same short form as
// the parts of a rotation.
class FloatForm final : public JsonConverter {
public:
    [[nodiscard]] bool CanConvert(std::type_index type) const override { return type == typeid(float); }
    [[nodiscard]] Json Write(std::type_index, const void* value) const override {
        return JsonNumbers::Float(*static_cast<const float*>(value));
    }
    [[nodiscard]] bool Read(std::type_index, const Json& json, void* value,
                            std::string& error) const override {
        if (!json.is_number()) {
            error = "expected a number, got " + std::string(json.type_name());
            return false;
        }
        // Checked before the conversion because a double beyond the range of float has no defined
        // result when cast.
        if (!Engine::Reflect::Detail::FitsFloat(json)) {
            error = json.dump() + " is out of range for a float";
            return false;
        }
        *static_cast<float*>(value) = json.get<float>();
        return true;
    }
};

// Writes dates as strings in one fixed format and reads back only that format, so a text saved
// under another DateFormatString may not load.
class DateForm final : public JsonConverter {
public:
    explicit DateForm(std::string format) : m_Format(std::move(format)) {}
    [[nodiscard]] bool CanConvert(std::type_index type) const override {
        return type == typeid(Engine::DateTime);
    }
    [[nodiscard]] Json Write(std::type_index, const void* value) const override {
        return Json(static_cast<const Engine::DateTime*>(value)->ToString(m_Format));
    }
    [[nodiscard]] bool Read(std::type_index, const Json& json, void* value,
                            std::string& error) const override {
        // Parsed into a local first, so a text that fails leaves the field's earlier value in
        // place.
        Engine::DateTime date;
        if (!json.is_string() || !Engine::DateTime::TryParseExact(json.get<std::string>(), m_Format, date)) {
            error = "expected a date in the form " + m_Format;
            return false;
        }
        *static_cast<Engine::DateTime*>(value) = date;
        return true;
    }

private:
    std::string m_Format;
};

// The converters in the order they are asked: the settings' own, then the float and date forms.
struct Forms {
    // The list holds plain pointers: to converters owned by `settings`, which must outlive this
    // object, and to this object's own `floats` and `date`. A copied or moved Forms would still
    // point into the old one, so it is built as a local and used in place.
    explicit Forms(const JsonSettings& settings) : date(settings.DateFormatString) {
        for (const auto& c : settings.Converters) {
            list.push_back(c.get());
        }
        list.push_back(&floats);
        list.push_back(&date);
    }
    FloatForm floats;
    DateForm date;
    Engine::Reflect::ValueConverters list;
};

} // namespace

// Both statics last for the whole program, so callers may keep the address, and `date` must come
// first because `forms` points to it. The format is written out here and does not follow
// JsonSettings, so a change to the default there has to be made here as well. Floats are not
// covered and keep the engine's own form.
const Engine::Reflect::ValueConverters& PlainForms() {
    static const DateForm date("d.M.yyyy HH:mm:ss");
    static const Engine::Reflect::ValueConverters forms{&date};
    return forms;
}

// Walks the whole tree, since the JSON library would otherwise write NaN or infinity as null
// without an error. Integers, strings and the other kinds need no check.
void CheckFinite(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_float:
        if (!std::isfinite(value.get<double>())) {
            throw std::runtime_error("a number that is not finite has no JSON form");
        }
        break;
    case Json::value_t::object:
    case Json::value_t::array:
        for (const auto& item : value) {
            CheckFinite(item);
        }
        break;
    default:
        break;
    }
}

Json ToJson(const void* object, const Engine::Reflect::TypeInfo& type, const JsonSettings& settings) {
    Forms forms(settings);
    Engine::Reflect::WriteContext ctx;
    ctx.converters = &forms.list;
    Json json = Engine::Reflect::WriteRegistered(type.type, object, ctx);
    // Errors are gathered in the context rather than thrown, so without this test an incomplete
    // document would pass as a good one. Only the first is reported.
    if (!ctx.errors.empty()) {
        throw std::runtime_error(ctx.errors.front());
    }
    CheckFinite(json);
    return json;
}

std::string Write(const void* object, const Engine::Reflect::TypeInfo& type, const JsonSettings& settings) {
    const Json json = ToJson(object, type, settings);
    // Strict: a string that is not UTF-8 throws instead of being written as something else.
    return json.dump(settings.Indent, ' ', false, Json::error_handler_t::strict);
}

// A text of only blanks, or a byte-order mark followed by a line break, gives a null document
// instead of a parse error, so an empty file counts as nothing stored.
Json Parse(std::string_view text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.remove_prefix(3);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Json(nullptr);
    }
    // Must come before the parse, so that a text nested too deeply is refused before a tree is
    // built from it.
    if (!Engine::JsonNestsWithin(text)) {
        throw std::runtime_error("the text nests deeper than " + std::to_string(Engine::kMaxJsonNesting) +
                                 " levels");
    }
    // The arguments mean no callback, exceptions on malformed text, and comments skipped.
    return Json::parse(text, nullptr, true, true);
}

// Fills `object` in place and looks at the errors only afterwards, so after an exception some
// members may already hold new values. A document such as [1] is refused up front with "got
// array".
bool Read(const Json& document, const Engine::Reflect::TypeInfo& type, void* object,
          const JsonSettings& settings) {
    if (document.is_null()) {
        return false;
    }
    if (!document.is_object()) {
        throw std::runtime_error("expected an object for " + type.key + ", got " + document.type_name());
    }
    Forms forms(settings);
    Engine::Reflect::ReadContext ctx;
    ctx.converters = &forms.list;
    ctx.lenient = true;
    Engine::Reflect::ReadRegistered(type.type, object, document, ctx, "");
    // Warnings are logged even when errors follow, and on their own they don't make the read fail.
    for (const std::string& warning : ctx.warnings) {
        Engine::Debug::LogError("Serialization >>> " + type.key + ": " + Engine::Files::Printable(warning));
    }
    if (!ctx.errors.empty()) {
        std::string message = ctx.errors.front();
        // Three errors give the first one's text followed by " (and 2 more)".
        if (ctx.errors.size() > 1) {
            message += " (and " + std::to_string(ctx.errors.size() - 1) + " more)";
        }
        throw std::runtime_error(message);
    }
    return true;
}

bool ReadText(std::string_view text, const Engine::Reflect::TypeInfo& type, void* object,
              const JsonSettings& settings) {
    return Read(Parse(text), type, object, settings);
}

} // namespace Common::Serialization::JsonText
