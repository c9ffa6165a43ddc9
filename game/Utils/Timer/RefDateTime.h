#pragma once
// A date that keeps its text form ("d.M.yyyy HH:mm:ss"), as saved records store it. Every setter writes
// the text, the date and the parsed flag; readers parse the text lazily when the flag is off. A text
// that doesn't parse reads as the zero date (logged once) and is parsed again at the next read.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/reflect/JsonIO.h"

namespace Utils::Timer {
class RefDateTime;
}
template <> struct Engine::Reflect::JsonIO<Utils::Timer::RefDateTime>;

namespace Utils::Timer {

class RefDateTime {
public:
    // The zero date.
    RefDateTime();
    explicit RefDateTime(const Engine::DateTime& date);

    [[nodiscard]] Engine::DateTime Value() const;
    void SetValue(const Engine::DateTime& date);
    [[nodiscard]] bool IsDefault() const;
    [[nodiscard]] const std::string& StringValue() const { return data; }
    // The stored date plus `seconds`.
    void AddTime(float seconds);
    [[nodiscard]] static RefDateTime Now();
    [[nodiscard]] static RefDateTime Default();
    [[nodiscard]] Engine::DateTime GetData() const { return Value(); }
    RefDateTime& SetData(const Engine::DateTime& date);
    [[nodiscard]] RefDateTime Copy() const { return *this; }
    [[nodiscard]] bool IsParsed() const { return is_parsed; }

    // The text, in TimeMaster::FORMAT.
    std::string data;
    // The date; valid while IsParsed().
    mutable Engine::DateTime parsed;

private:
    friend struct Engine::Reflect::JsonIO<RefDateTime>;
    mutable bool is_parsed = false;
    // The last text that failed to parse and was logged, so a bad text is reported once.
    mutable std::string m_ReportedText;
};

} // namespace Utils::Timer

// Saved form: {"data", "parsed", "Value", "IsDefault", "StringValue"}, dates in TimeMaster::FORMAT. Reading
// takes "data", then "parsed", then "Value", the later ones winning when they parse.
template <> struct Engine::Reflect::JsonIO<Utils::Timer::RefDateTime> {
    static bool Read(const Json& value, Utils::Timer::RefDateTime& out, ReadContext& ctx,
                     const std::string& field);
    static Json Write(const Utils::Timer::RefDateTime& in, WriteContext& ctx);
    static void Copy(Utils::Timer::RefDateTime& dst, const Utils::Timer::RefDateTime& src, CopyContext&) {
        dst = src;
    }
};
