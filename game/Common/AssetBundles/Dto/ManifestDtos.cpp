/*
 * Describes the manifest records to the reflection layer and supplies the parts of reading them
 * that field tables cannot express. ReadJson first passes the text through ReadJsonValue, which
 * separates malformed text from text that holds nothing, and then hands the parsed value to the
 * JsonIO of the target type. For a bundle manifest that is the reader below, since its keys are
 * group names rather than fixed fields. ParseStatus stands apart and turns a reply's status text
 * into an integer.
 */
#include "Common/AssetBundles/Dto/ManifestDtos.h"

#include <algorithm>

#include "engine/core/JsonDepth.h"
#include "engine/reflect/Type.h"

using namespace Common::AssetBundles::Dto;

// JsonName supplies the key where the wire name has a hyphen and cannot be a C++ identifier; the
// other fields are read under their Field name.
DIGSITE_TYPE(VersionBundleDto, "Common.AssetBundles.Dto.VersionBundleDto")
    .Module("Common")
    .Field("m_BundleName", &VersionBundleDto::bundleName)
    .JsonName("bundle-name")
    .Field("version", &VersionBundleDto::version)
    .Field("hash", &VersionBundleDto::hash)
    .Field("m_DownloadType", &VersionBundleDto::downloadType)
    .JsonName("download-type");
DIGSITE_TYPE(VersionManifestDto, "Common.AssetBundles.Dto.VersionManifestDto")
    .Module("Common")
    .Field("bundle_version", &VersionManifestDto::bundle_version)
    .Field("assets", &VersionManifestDto::assets);
DIGSITE_TYPE(AssetDto, "Common.AssetBundles.Dto.AssetDto")
    .Module("Common")
    .Field("name", &AssetDto::name)
    .Field("file", &AssetDto::file)
    .Field("manifest", &AssetDto::manifest)
    .Field("AssetFileHash", &AssetDto::AssetFileHash);
// The response template is registered once per payload type, so a reply with another payload needs
// a block of its own.
DIGSITE_TYPE(CommonResponse<VersionManifestDto>,
             "Common.AssetBundles.Dto.CommonResponse`1[VersionManifestDto]")
    .Module("Common")
    .Field("status", &CommonResponse<VersionManifestDto>::status)
    .Field("error", &CommonResponse<VersionManifestDto>::error)
    .Field("data", &CommonResponse<VersionManifestDto>::data);
DIGSITE_TYPE(CommonResponse<BundleManifestDto>, "Common.AssetBundles.Dto.CommonResponse`1[BundleManifestDto]")
    .Module("Common")
    .Field("status", &CommonResponse<BundleManifestDto>::status)
    .Field("error", &CommonResponse<BundleManifestDto>::error)
    .Field("data", &CommonResponse<BundleManifestDto>::data);

namespace Engine::Reflect {

bool JsonIO<BundleManifestDto>::Read(const Json& value, BundleManifestDto& out, ReadContext& ctx,
                                     const std::string& field) {
    if (!value.is_object()) {
        ctx.Error(field, "expected an object of groups, got " + Detail::TypeNameOf(value));
        return false;
    }
    // Cleared only after the type check: a value that is not an object leaves `out` untouched,
    // while a reused `out` does not keep its old groups.
    out.groups.clear();
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::vector<AssetDto> entries;
        // Read stands to the left of `&& ok` so that it still runs after an earlier group has
        // failed, and the context collects the errors of all groups. The path grows with the key:
        // field "data" and group "ui" give "data.ui".
        ok = JsonIO<std::vector<AssetDto>>::Read(it.value(), entries, ctx, field + "." + it.key()) && ok;
        out.groups.emplace_back(it.key(), std::move(entries));
    }
    return ok;
}

Json JsonIO<BundleManifestDto>::Write(const BundleManifestDto& in, WriteContext& ctx) {
    // Starting from an object makes a manifest without groups come out as {} rather than null. If
    // two groups share a name, the later one replaces the earlier.
    Json out = Json::object();
    for (const auto& [name, entries] : in.groups) {
        out[name] = JsonIO<std::vector<AssetDto>>::Write(entries, ctx);
    }
    return out;
}

} // namespace Engine::Reflect

namespace Common::AssetBundles::Dto {

bool ReadJsonValue(std::string_view text, Engine::Reflect::Json& value, std::string& error, bool& nothing) {
    nothing = false;
    constexpr size_t kMaxNesting = 64;
    // Depth is measured on the raw text, before the parser builds any values from it.
    if (!Engine::JsonNestsWithin(text, kMaxNesting)) {
        error = "it is nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    value = Engine::Reflect::Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        // An empty text (or white space alone) holds nothing; anything else is malformed.
        nothing = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
        error = nothing ? "" : "it is not JSON";
        return nothing;
    }
    // The text "null" parses well, so it is caught here. The result is then true with `nothing`
    // set, and callers have to test both.
    nothing = value.is_null();
    return true;
}

// Works on the digits as text, without floating point, so no precision is lost. "(1,200.50e1)" is
// negative with digits "1200", fraction "50" and exponent 1; the point moves to position 5 of
// "120050", leaving "12005" and a rest of "0", so the result is -12005.
std::optional<long long> ParseStatus(std::string_view text) {
    auto trim = [](std::string_view s) {
        const size_t first = s.find_first_not_of(" \t\r\n");
        return first == std::string_view::npos ? std::string_view()
                                               : s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    };
    text = trim(text);
    bool negative = false;
    // Only one sign form is taken: "(5)" and "5-" both give -5, but "(-5)" fails because the inner
    // minus is not a digit.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = trim(text.substr(1, text.size() - 2));
    } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text = trim(text.substr(1));
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        negative = text.back() == '-';
        text = trim(text.substr(0, text.size() - 1));
    }
    // Digits with group separators, an optional fraction, an optional exponent.
    std::string digits;
    size_t i = 0;
    // A comma counts only after a first digit, and group sizes are not checked: "1,2" reads as 12,
    // ",5" is refused.
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && !digits.empty()));
         ++i) {
        if (text[i] != ',') {
            digits += text[i];
        }
    }
    std::string fraction;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            fraction += text[i];
        }
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool minus = i < text.size() && text[i] == '-';
        i += i < text.size() && (text[i] == '-' || text[i] == '+') ? 1 : 0;
        const size_t start = i;
        // Stopping once the exponent reaches 100 keeps it at 999 or less, which bounds the zero
        // padding below. Digits left over, as in "1e1000", fail the end-of-text check.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && exponent < 100; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == start) {
            return std::nullopt;
        }
        exponent = minus ? -exponent : exponent;
    }
    if (i != text.size() || (digits.empty() && fraction.empty())) {
        return std::nullopt;
    }
    // Move the decimal point by the exponent; whatever is left after it must be zeros.
    std::string whole = digits + fraction;
    long point = static_cast<long>(digits.size()) + exponent;
    // The point would fall left of all digits. "5e-3" becomes "05" with the point at 0, so its
    // rest is not zero and it is refused, while "0e-3" still gives 0.
    if (point < 0) {
        point = 0;
        whole.insert(0, "0");
    }
    // Zeros are appended when the point lies beyond the digits: "12e3" has its point at 5, so "12"
    // gains three zeros and becomes "12000".
    const std::string intPart =
        whole.substr(0, std::min<size_t>(static_cast<size_t>(point), whole.size())) +
        std::string(point > static_cast<long>(whole.size()) ? point - whole.size() : 0, '0');
    const std::string rest = static_cast<size_t>(point) < whole.size() ? whole.substr(point) : "";
    if (rest.find_first_not_of('0') != std::string::npos) {
        return std::nullopt;
    }
    const size_t significant = intPart.find_first_not_of('0');
    if (significant == std::string::npos) {
        return 0;
    }
    // Any 18-digit number fits a long long, so stoll cannot go out of range. Leading zeros are not
    // counted; 19 digits are refused even where the value would fit.
    if (intPart.size() - significant > 18) {
        return std::nullopt;
    }
    const long long value = std::stoll(intPart.substr(significant));
    return negative ? -value : value;
}

} // namespace Common::AssetBundles::Dto
