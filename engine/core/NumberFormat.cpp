/*
 * Turns numbers into text, by one-letter formats such as "N2" or by custom patterns such as
 * "#,##0.00". FormatNumber deals with NaN and infinities first, then picks the path by the format.
 * Except for D and X, a number becomes a Decimal, a string of digits with a point position, which
 * is rounded as text and then written in fixed, general, exponent or custom form. Working on
 * digits makes halves round away from zero and keeps large integers exact.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace Engine::FormatInternal {

namespace {


// A decimal number as digits: value = 0.d1d2d3... x 10^point. `digits` has no leading zeros; empty is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May lie outside the digits: 1200 is "12" with point 4, and 0.05 is "5" with point -1.
    int point = 0;
};

// Restores the rule above after digits were collected or rounded: "00120" with point 3 becomes
// "12" with point 1, both 1.2. The sign stays even for zero, so writers must check that there are
// digits before they print a minus.
void Normalize(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);
}

// Parses the output of to_chars in scientific form ("-1.2345e+06") into a Decimal.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int exponent = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits.push_back(c);
        } else if (c == 'e' || c == 'E') {
            // from_chars accepts a minus but not a plus, so a '+' is stepped over.
            std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(),
                            exponent);
            break;
        }
    }
    // Scientific form has one digit before the point and Decimal has none, hence the + 1:
    // "1.2345e+06" becomes "12345" with point 7.
    d.point = exponent + 1;
    Normalize(d);
    return d;
}

// Parses to_chars output in fixed form ("-12.345").
Decimal FromFixed(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int intDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else {
            d.digits.push_back(c);
            if (!seenPoint) {
                ++intDigits;
            }
        }
    }
    // Leading zeros were counted too, and Normalize takes them back: "0.05" gives "005" with point
    // 1, then "5" with point -1.
    d.point = intDigits;
    Normalize(d);
    return d;
}

// The sign comes apart from the magnitude because the lowest signed 64-bit value has no positive
// counterpart in its type. A 64-bit magnitude has at most 20 digits, so the buffer is large
// enough.
Decimal FromInteger(bool negative, uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    d.digits.assign(buf, r.ptr);
    d.point = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Rounds half away from zero to `frac` digits after the point.
void RoundTo(Decimal& d, int frac) {
    // The number of digits that stay. 12.345 is "12345" with point 2; for two decimals 4 digits
    // stay, the next one is '5', and the result is "1235", or 12.35.
    long keep = static_cast<long>(d.point) + frac;
    if (keep >= static_cast<long>(d.digits.size())) {
        return;
    }
    // The value is below a tenth of the last place kept, so it rounds to zero. When keep is 0 the
    // first digit still decides: 0.7 to no decimals becomes 1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        // Carries through nines. 9.99 to one decimal keeps "99", which turns into "00"; the '1'
        // put in front moves the point from 1 to 2, giving 10.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    Normalize(d);
}

// True when value x 10^frac lies exactly halfway between two integers.
bool IsExactTie(double value, int frac) {
    if (value == 0.0 || !std::isfinite(value)) {
        return false;
    }
    int e = 0;
    // frexp gives a fraction from 0.5 up to 1, and a double has 53 significant bits, so m is an
    // exact integer and value = m x 2^exp.
    double f = std::frexp(std::fabs(value), &e);
    auto m = static_cast<uint64_t>(std::ldexp(f, 53));
    int exp = e - 53;
    // Zero was ruled out above, so a set bit is found and the loop ends. Multiplying by 10^frac
    // adds only odd factors of 5 besides 2^frac, so the power of two alone tells a half: 0.125 is
    // 1 x 2^-3, a tie for two decimals because -3 + 2 = -1.
    while ((m & 1u) == 0) {
        m >>= 1;
        ++exp;
    }
    // value = odd x 2^exp, so value x 10^frac = odd' x 2^(exp + frac).
    return exp + frac == -1;
}

// The exact value rounded half away from zero to `frac` decimals.
Decimal FixedDecimal(double value, int frac) {
    // The largest double has 309 digits before the point; the rest is room for sign, point and the
    // extra digit.
    std::string buf(400 + static_cast<size_t>(frac), '\0');
    // to_chars rounds ties to even, so 0.125 would give 0.12. For a tie one more digit is
    // requested, which shows the value exactly, and RoundTo makes it 0.13. Requesting it in other
    // cases would round twice: 0.12499 would become 0.125 and then 0.13.
    int precision = IsExactTie(value, frac) ? frac + 1 : frac;
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, precision);
    Decimal d = FromFixed(std::string_view(buf.data(), static_cast<size_t>(r.ptr - buf.data())));
    d.negative = std::signbit(value);
    RoundTo(d, frac);
    return d;
}

Decimal SignificantDecimal(double value, bool isFloat, int significant) {
    char buf[64];
    std::to_chars_result r =
        isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                std::chars_format::scientific, significant - 1)
                : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    Decimal d = FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    d.negative = std::signbit(value);
    return d;
}

Decimal ShortestDecimal(double value, bool isFloat) {
    char buf[64];
    std::to_chars_result r =
        isFloat
            ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Decimal d = FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    d.negative = std::signbit(value);
    return d;
}

// Positions outside the stored digits are zeros: the end of 1200, or the zeros after the point in
// 0.05, where the index is negative.
char DigitAt(const Decimal& d, long index) {
    if (index < 0 || index >= static_cast<long>(d.digits.size())) {
        return '0';
    }
    return d.digits[static_cast<size_t>(index)];
}

// "[-]int[.frac]" with exactly `frac` decimals.
std::string FixedText(const Decimal& d, int frac, bool group) {
    std::string intPart;
    for (long i = 0; i < d.point; ++i) {
        intPart.push_back(DigitAt(d, i));
    }
    if (intPart.empty()) {
        intPart.push_back('0'); // not `= "0"`: g++ 12 at -O3 sees a bogus overflow in that assign
    }
    std::string out;
    // A number rounded to zero has no digits left, so -0.001 with two decimals prints "0.00"
    // without a minus.
    if (d.negative && !d.digits.empty()) {
        out.push_back('-');
    }
    if (group) {
        size_t n = intPart.size();
        for (size_t i = 0; i < n; ++i) {
            out.push_back(intPart[i]);
            // Digits still to come; a comma follows when they make whole groups of three. In
            // 1234567 that is after the 1 (6 left) and the 4 (3 left).
            size_t right = n - 1 - i;
            if (right > 0 && right % 3 == 0) {
                out.push_back(',');
            }
        }
    } else {
        out += intPart;
    }
    if (frac > 0) {
        out.push_back('.');
        for (int i = 0; i < frac; ++i) {
            // For 0.05 the point is -1, so the indexes run -1, 0 and give '0', then '5'.
            out.push_back(DigitAt(d, d.point + i));
        }
    }
    return out;
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out.push_back(letter);
    if (exponent < 0) {
        out.push_back('-');
        exponent = -exponent;
    } else if (plusSign) {
        out.push_back('+');
    }
    // The sign is already written, so padding goes between it and the digits: -5 with at least 3
    // digits gives "-005".
    std::string digits = std::to_string(exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

// General form of `d` (already limited to its significant digits): fixed when the exponent lies in
// (-5, threshold), scientific otherwise; no trailing zeros.
std::string GeneralText(const Decimal& d, int threshold, char letter) {
    if (d.digits.empty()) {
        return "0";
    }
    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    // The exponent with one digit before the point. 0.0001 has point -3 and exponent -4, so it is
    // written out with three zeros after "0."; 0.00001 has exponent -5 and becomes "1E-05".
    int exponent = d.point - 1;
    if (exponent > -5 && exponent < threshold) {
        if (d.point <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-d.point), '0');
            out += d.digits;
        } else {
            for (long i = 0; i < d.point; ++i) {
                out.push_back(DigitAt(d, i));
            }
            // Stored digits end in a nonzero one, so whatever lies beyond the point is worth
            // printing.
            if (static_cast<long>(d.digits.size()) > d.point) {
                out.push_back('.');
                out.append(d.digits, static_cast<size_t>(d.point), std::string::npos);
            }
        }
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1, std::string::npos);
    }
    AppendExponent(out, exponent, letter, 2, true);
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    return v < 0 ? "-Infinity" : "Infinity";
}

// ---- custom number formats ----

struct CustomLayout {
    int intPlaceholders = 0;
    // Index of the first '0' among the integer placeholders, or -1. Digits from there to the point
    // are printed even when zero: "#,##0" has 4 placeholders and the first '0' at 3, so one digit
    // is certain.
    int firstZeroInt = -1;
    int decPlaceholders = 0;
    // Index of the last '0' among the decimal placeholders, or -1; decimals up to it are printed
    // even when zero.
    int lastZeroDec = -1;
    bool group = false;
    int scale = 0; // thousands divided out by commas before the point
    int percent = 0;
    int permille = 0;
};

// The sign takes three bytes in UTF-8. substr throws when `i` is past the end, so `i` must lie
// within the text.
bool IsPermille(std::string_view s, size_t i) {
    return s.substr(i, 3) == "\xE2\x80\xB0";
}

// Splits at unquoted ';'.
std::vector<std::string_view> SplitSections(std::string_view format) {
    // There is at least one section, even for an empty format, so callers may use the first
    // unchecked. The views point into `format`.
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '\\') {
            // An escaped ';' or quote is skipped here and kept in the section, where the later
            // passes handle it.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// Scans the pattern without writing, since rounding and alignment need the counts before the first
// digit goes out. Quotes and escapes must be read here just as in FormatCustomSection, or the
// counts no longer match the placeholders it meets.
CustomLayout Analyze(std::string_view s) {
    CustomLayout l;
    bool afterPoint = false;
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '0' || c == '#') {
            if (afterPoint) {
                if (c == '0') {
                    l.lastZeroDec = l.decPlaceholders;
                }
                ++l.decPlaceholders;
            } else {
                // A comma groups only with a placeholder on both sides, so it waits in
                // pendingCommas until the next one arrives. "#,##0" turns grouping on at its
                // second '#'.
                if (pendingCommas > 0 && l.intPlaceholders > 0) {
                    l.group = true;
                }
                pendingCommas = 0;
                if (c == '0' && l.firstZeroInt < 0) {
                    l.firstZeroInt = l.intPlaceholders;
                }
                ++l.intPlaceholders;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // Commas left over right before the point divide by a thousand each.
            if (l.intPlaceholders > 0) {
                l.scale += pendingCommas;
            }
            pendingCommas = 0;
        } else if (c == ',' && !afterPoint) {
            ++pendingCommas;
        } else if (c == '%') {
            ++l.percent;
        } else if (IsPermille(s, i)) {
            ++l.permille;
            // The loop's own step passes the first of the three bytes.
            i += 2;
        }
    }
    // Without a point, commas at the end of the pattern scale too: "0,," has scale 2 and shows
    // 1234567 as "1".
    if (!afterPoint && l.intPlaceholders > 0) {
        l.scale += pendingCommas;
    }
    return l;
}

std::string FormatCustomSection(std::string_view s, Decimal d, bool writeSign) {
    CustomLayout l = Analyze(s);
    // Moving the point multiplies by a power of ten: "0%" takes 0.25, "25" with point 0, to point
    // 2, which is 25. This comes before rounding, so the decimals are counted on the number as
    // printed.
    d.point += 2 * l.percent + 3 * l.permille - 3 * l.scale;
    RoundTo(d, l.decPlaceholders);

    std::string intDigits;
    for (long i = 0; i < d.point; ++i) {
        intDigits.push_back(DigitAt(d, i));
    }
    // A zero with its point moved by '%' reads "00" here. Stripping leaves it to the pattern how
    // many zeros appear: "0%" prints "0%".
    size_t lead = intDigits.find_first_not_of('0');
    intDigits.erase(0, lead == std::string::npos ? intDigits.size() : lead);
    int minInt = l.firstZeroInt >= 0 ? l.intPlaceholders - l.firstZeroInt : 0;
    if (static_cast<int>(intDigits.size()) < minInt) {
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    }
    std::string frac;
    for (int i = 0; i < l.decPlaceholders; ++i) {
        frac.push_back(DigitAt(d, d.point + i));
    }
    // Trailing zeros show only up to the last '0' placeholder. With "0.0##", 1.25 has the decimals
    // "250"; one is required, the '5' at index 1 raises that to two, and the last zero is dropped.
    int shownDec = l.lastZeroDec + 1;
    for (int i = l.decPlaceholders - 1; i >= shownDec; --i) {
        if (frac[static_cast<size_t>(i)] != '0') {
            shownDec = i + 1;
            break;
        }
    }

    std::string out;
    // The minus goes before any literal text, so "$0" shows -5 as "-$5".
    if (writeSign && d.negative && !d.digits.empty()) {
        out.push_back('-');
    }
    const long n = static_cast<long>(intDigits.size());
    const long placeholders = l.intPlaceholders;
    // Groups are counted from the right end of the number, not of the pattern, so surplus digits
    // are grouped correctly too.
    auto emitInt = [&](long from, long to) {
        for (long k = from; k < to; ++k) {
            out.push_back(intDigits[static_cast<size_t>(k)]);
            long right = n - 1 - k;
            if (l.group && right > 0 && right % 3 == 0) {
                out.push_back(',');
            }
        }
    };
    bool afterPoint = false;
    bool intEmitted = false;
    int intIndex = 0;
    int decIndex = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                out.push_back(c);
            }
            continue;
        }
        if (c == '\\') {
            if (i + 1 < s.size()) {
                out.push_back(s[++i]);
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if ((c == '0' || c == '#') && !afterPoint) {
            // Lines the digits up with the placeholders from the right. For 1234 in "00" k starts
            // at 4 - 2 = 2, so the first placeholder prints the surplus as well, "123", and the
            // second prints "4". For 7 in "###" k is -2, -1, 0, and only the last prints.
            long k = n - placeholders + intIndex;
            if (intIndex == 0) {
                emitInt(0, std::max(0L, k + 1));
            } else if (k >= 0) {
                emitInt(k, k + 1);
            }
            ++intIndex;
            intEmitted = true;
        } else if ((c == '0' || c == '#') && afterPoint) {
            // decIndex counts on past the shown decimals, so the remaining placeholders print
            // nothing.
            if (decIndex < shownDec) {
                out.push_back(frac[static_cast<size_t>(decIndex)]);
            }
            ++decIndex;
        } else if (c == '.' && !afterPoint) {
            // A pattern such as ".00" has no placeholder to print the integer part, so it goes out
            // before the point: 12.5 gives "12.50" and 0.5 gives ".50".
            if (placeholders == 0 && !intEmitted) {
                emitInt(0, n);
                intEmitted = true;
            }
            afterPoint = true;
            // With no decimals to show the point is left out as well: "0.##" prints 3 as "3".
            if (shownDec > 0) {
                out.push_back('.');
            }
        } else if (c == ',' && !afterPoint) {
            // grouping or scaling flag, never printed
        } else if (c == '.') {
            // only the first point counts
        } else {
            // '%' and the bytes of the per mille sign end up here, so they print where they stand
            // in the pattern.
            out.push_back(c);
        }
    }
    return out;
}

// Formats with a custom pattern; `d` is the value's decimal form (already limited in precision).
std::string FormatCustom(std::string_view format, const Decimal& d) {
    std::vector<std::string_view> sections = SplitSections(format);
    bool isZero = d.digits.empty();
    if (sections.size() >= 3 && isZero && !sections[2].empty()) {
        Decimal z = d;
        z.negative = false;
        return FormatCustomSection(sections[2], z, false);
    }
    // The negative section prints no minus of its own: "0;(0)" shows -5 as "(5)". If it is empty,
    // the first section is used, with the minus.
    if (sections.size() >= 2 && d.negative && !sections[1].empty()) {
        Decimal a = d;
        a.negative = false;
        return FormatCustomSection(sections[1], a, false);
    }
    return FormatCustomSection(sections[0], d, true);
}

struct StandardSpec {
    char letter = 0;
    // -1 means no digits were given, which differs from 0: "F" prints two decimals, "F0" none.
    int precision = -1;
};

// "N0", "F2", "P", "X8": one letter and up to two digits; anything else is a custom format.
bool ParseStandard(std::string_view f, StandardSpec& spec) {
    if (f.empty() || f.size() > 3) {
        return false;
    }
    char c = f[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
        return false;
    }
    int precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            // One letter followed by something other than digits is a custom pattern. `spec` is
            // written only on success.
            if (f[i] < '0' || f[i] > '9') {
                return false;
            }
            precision = precision * 10 + (f[i] - '0');
        }
    }
    spec.letter = c;
    spec.precision = precision;
    return true;
}

// The number rounded to `frac` decimals.
Decimal Fixed(const NumberSource& n, int frac) {
    // An integer is exact, so `frac` isn't used; FixedText adds the zeros after the point.
    if (n.isInteger) {
        return FromInteger(n.negative, n.magnitude);
    }
    return FixedDecimal(n.value, frac);
}

// The number rounded to `digits` significant digits.
Decimal Significant(const NumberSource& n, int digits) {
    if (n.isInteger) {
        Decimal d = FromInteger(n.negative, n.magnitude);
        Decimal r = d;
        // With the point at 0, RoundTo counts decimals from the first digit, which makes them
        // significant digits. 12345 to 3 becomes 0.123, and the old point 5 gives 12300. A carry
        // survives: 9996 becomes 1.00, then 10000.
        r.point -= d.point; // 0.ddd
        RoundTo(r, digits);
        r.point += d.point;
        return r;
    }
    return SignificantDecimal(n.value, n.isFloat, digits);
}

} // namespace

// Appends to `out` and keeps what it holds. Returns false, with nothing appended, for D or X on a
// number that isn't an integer and for an unknown letter.
bool FormatNumber(const NumberSource& n, std::string_view format, std::string& out) {
    // Comes before the format is read, so NaN and infinities print as words under any format, and
    // the code below sees finite values only.
    if (!n.isInteger && !std::isfinite(n.value)) {
        out += NonFinite(n.value);
        return true;
    }
    if (format.empty()) {
        if (n.isInteger) {
            out += FixedText(FromInteger(n.negative, n.magnitude), 0, false);
        } else {
            // With the threshold 15, 1e14 is written out in full and 1e15 becomes "1E+15".
            out += GeneralText(ShortestDecimal(n.value, n.isFloat), 15, 'E');
        }
        return true;
    }
    StandardSpec spec;
    if (!ParseStandard(format, spec)) {
        // Limits floats to 7 and doubles to 15 significant digits, so the tail of the binary value
        // stays out of long patterns: 0.1f prints as 0.1 and not 0.100000001.
        Decimal d = n.isInteger ? FromInteger(n.negative, n.magnitude) : Significant(n, n.isFloat ? 7 : 15);
        out += FormatCustom(format, d);
        return true;
    }
    const int p = spec.precision;
    switch (spec.letter) {
    case 'D':
    case 'd': {
        if (!n.isInteger) {
            return false;
        }
        std::string digits = std::to_string(n.magnitude);
        // Padded before the sign is added, so the minus doesn't count: -5 in "D3" is "-005".
        if (p > 0 && static_cast<int>(digits.size()) < p) {
            digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
        }
        if (n.negative) {
            out.push_back('-');
        }
        out += digits;
        return true;
    }
    case 'X':
    case 'x': {
        if (!n.isInteger) {
            return false;
        }
        uint64_t v = n.rawBits;
        // Cuts the pattern to the number's own width, so an 8-bit value has at most two hex
        // digits. 64 bits are left alone because a shift by 64 is undefined.
        if (n.bits < 64) {
            v &= (uint64_t{1} << n.bits) - 1;
        }
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
        std::string digits(buf, r.ptr);
        // to_chars writes hex letters in lower case, which is already right for 'x'.
        if (spec.letter == 'X') {
            for (char& c : digits) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        if (p > 0 && static_cast<int>(digits.size()) < p) {
            digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
        }
        out += digits;
        return true;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        int frac = p < 0 ? 2 : p;
        Decimal d = Fixed(n, frac);
        RoundTo(d, frac);
        out += FixedText(d, frac, spec.letter == 'N' || spec.letter == 'n');
        return true;
    }
    case 'P':
    case 'p': {
        int frac = p < 0 ? 2 : p;
        // Two more decimals, because the point then moves two places: 0.12345 in "P1" is rounded
        // to 0.123 and printed as "12.3%".
        Decimal d = Fixed(n, frac + 2);
        // Zero has no digits to move: shifting its point would print "00.00%".
        if (!d.digits.empty()) {
            d.point += 2;
        }
        RoundTo(d, frac);
        out += FixedText(d, frac, true);
        out.push_back('%');
        return true;
    }
    case 'E':
    case 'e': {
        int frac = p < 0 ? 6 : p;
        // One digit stands before the point, so `frac` decimals need frac + 1 digits: 12345 in
        // "E2" keeps "123" and prints "1.23E+004".
        Decimal d = Significant(n, frac + 1);
        if (d.negative && !d.digits.empty()) {
            out.push_back('-');
        }
        out.push_back(DigitAt(d, 0));
        if (frac > 0) {
            out.push_back('.');
            for (int i = 1; i <= frac; ++i) {
                out.push_back(DigitAt(d, i));
            }
        }
        // Zero has point 0, which would give the exponent -1.
        AppendExponent(out, d.digits.empty() ? 0 : d.point - 1, spec.letter, 3, true);
        return true;
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        char letter = (spec.letter == 'g') ? 'e' : 'E';
        // The empty format writes the shortest digits that read back as the same value, so R uses
        // it whatever its precision, as does G with none or 0. It returns before letters are
        // parsed, so the call doesn't recurse further.
        if (spec.letter == 'R' || spec.letter == 'r' || p <= 0) {
            return FormatNumber(n, {}, out);
        }
        // The precision is also the threshold: 12345 in "G3" has exponent 4, not below 3, and
        // prints "1.23E+04".
        out += GeneralText(Significant(n, p), p, letter);
        return true;
    }
    default:
        // A lone unknown letter is refused and not printed as literal text.
        return false;
    }
}

} // namespace Engine::FormatInternal
