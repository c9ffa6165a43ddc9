/*
 * Turns composite formats into text in one pass from left to right, copying plain characters and
 * replacing each item with one argument's text. FormatList parses the items and pads the results,
 * while FormatArg::AppendTo picks the conversion by the argument's kind and hands numbers to
 * FormatInternal::FormatNumber. FormatValue and ToString go straight to AppendTo without the item
 * parser. When parsing or a conversion fails, FormatList logs the reason, drops what it had built
 * and returns the format itself, so a half-filled text never gets out.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"

namespace Engine {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// 1. Padding is therefore measured in code points rather than bytes; a combining mark still counts
// as one of its own.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

void LogFormatError(std::string_view reason, std::string_view format) {
    std::string text = "Format error: ";
    text += reason;
    text += " in \"";
    text += format;
    text += '"';
    Debug::LogError(text);
}

// Both limits are tested after each digit, which keeps the int arithmetic from overflowing: an
// index reaches at most 1000000 * 10 + 9 before it is refused. The alignment limit also bounds the
// padding one item can add.
constexpr int kMaxIndex = 1000000;
constexpr int kMaxAlignment = 100000;

} // namespace

// Bools, chars and strings ignore `format` and succeed, so "{0:N2}" with a string prints the
// string as it is. Only the numeric kinds can return false.
bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    FormatInternal::NumberSource n;
    switch (m_Kind) {
    case Kind::Bool:
        out += m_Value.b ? "True" : "False";
        return true;
    case Kind::Char:
        out.push_back(m_Value.c);
        return true;
    case Kind::String:
        out += m_Text;
        return true;
    case Kind::Custom:
        out += m_Custom(m_Value.p, format);
        return true;
    case Kind::Signed:
        n.isInteger = true;
        n.negative = m_Value.i < 0;
        // Negated as unsigned because the lowest int64_t has no positive counterpart: -5 gives 4 +
        // 1 = 5, and INT64_MIN gives 2^63 without signed overflow.
        n.magnitude = n.negative ? (~static_cast<uint64_t>(m_Value.i) + 1) : static_cast<uint64_t>(m_Value.i);
        // Sign-extended to 64 bits, so an int8_t of -1 has all 64 bits set here; `bits` (8 in that
        // case) carries the argument's real width.
        n.rawBits = static_cast<uint64_t>(m_Value.i);
        n.bits = m_Bits;
        break;
    case Kind::Unsigned:
        n.isInteger = true;
        n.magnitude = m_Value.u;
        n.rawBits = m_Value.u;
        n.bits = m_Bits;
        break;
    case Kind::Float:
    case Kind::Double:
        n.isFloat = m_Kind == Kind::Float;
        n.value = m_Value.d;
        break;
    }
    // Built apart from `out`, which must stay unchanged when the format is refused.
    std::string text;
    if (!FormatInternal::FormatNumber(n, format, text)) {
        return false;
    }
    out += text;
    return true;
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    const size_t size = format.size();
    while (i < size) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < size && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            LogFormatError("unmatched '}'", format);
            return std::string(format);
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < size && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        auto skipSpaces = [&] {
            while (i < size && format[i] == ' ') {
                ++i;
            }
        };
        // The index must follow the brace directly: "{ 0}" is refused, while "{0 }" passes because
        // spaces are skipped after the digits.
        if (i >= size || format[i] < '0' || format[i] > '9') {
            LogFormatError("missing index", format);
            return std::string(format);
        }
        int index = 0;
        while (i < size && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + (format[i] - '0');
            if (index > kMaxIndex) {
                LogFormatError("index too large", format);
                return std::string(format);
            }
            ++i;
        }
        skipSpaces();
        int alignment = 0;
        if (i < size && format[i] == ',') {
            ++i;
            skipSpaces();
            bool left = false;
            if (i < size && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= size || format[i] < '0' || format[i] > '9') {
                LogFormatError("bad alignment", format);
                return std::string(format);
            }
            while (i < size && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > kMaxAlignment) {
                    LogFormatError("alignment too large", format);
                    return std::string(format);
                }
                ++i;
            }
            if (left) {
                alignment = -alignment;
            }
            skipSpaces();
        }
        std::string itemFormat;
        if (i < size && format[i] == ':') {
            ++i;
            while (true) {
                if (i >= size) {
                    LogFormatError("unclosed item", format);
                    return std::string(format);
                }
                char f = format[i];
                if (f == '}') {
                    // A doubled brace is taken as a literal before a single one can close the
                    // item: "{0:N0}}}" has the item format "N0}", whereas in "{0}}}" the first
                    // brace closes the item and the other two print "}".
                    if (i + 1 < size && format[i + 1] == '}') {
                        itemFormat.push_back('}');
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (i + 1 < size && format[i + 1] == '{') {
                        itemFormat.push_back('{');
                        i += 2;
                        continue;
                    }
                    LogFormatError("unexpected '{' in item format", format);
                    return std::string(format);
                }
                itemFormat.push_back(f);
                ++i;
            }
        }
        if (i >= size || format[i] != '}') {
            LogFormatError("unclosed item", format);
            return std::string(format);
        }
        ++i;
        if (static_cast<size_t>(index) >= args.size()) {
            LogFormatError("index " + std::to_string(index) + " out of range (" +
                               std::to_string(args.size()) + " arguments)",
                           format);
            return std::string(format);
        }
        std::string value;
        if (!args[static_cast<size_t>(index)].AppendTo(value, itemFormat)) {
            LogFormatError("format '" + itemFormat + "' does not apply to argument " + std::to_string(index),
                           format);
            return std::string(format);
        }
        // The width is a minimum, and longer values are not cut. With 42, "{0,5}" puts three
        // spaces before it and "{0,-5}" three after it.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t length = CodePoints(value);
        if (length < width && alignment > 0) {
            out.append(width - length, ' ');
        }
        out += value;
        if (length < width && alignment < 0) {
            out.append(width - length, ' ');
        }
    }
    return out;
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string out;
    if (!value.AppendTo(out, format)) {
        LogFormatError("format does not apply to the value", format);
        // The empty format selects the default form, so the caller still gets the value rather
        // than the format text that FormatList would return.
        out.clear();
        (void)value.AppendTo(out, {});
    }
    return out;
}

std::string ToString(double value) {
    return FormatValue(FormatArg(value));
}
// Kept apart from the double overload so the value stays marked as a float: 0.1f gives "0.1", not
// the longer digits of its widened double.
std::string ToString(float value) {
    return FormatValue(FormatArg(value));
}

} // namespace Engine
