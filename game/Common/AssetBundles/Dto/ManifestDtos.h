#pragma once
// The content server's records, as its replies and the saved and shipped manifest files hold them
// (field names exactly as on the wire).
//
//   version manifest: {"bundle_version": "7", "assets": [{"bundle-name": "star1", "version": "1",
//                      "hash": "...", "download-type": "streaming"}]}
//   bundle manifest:  {"<group>": [{"name": "star1", "file": "http://...", "manifest": "",
//                      "AssetFileHash": "<32 hex digits>"}], ...}
//   a reply:          {"status": "0", "error": "", "data": <a manifest>}
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/JsonIO.h"

namespace Common::AssetBundles::Dto {

struct VersionBundleDto {
    std::string bundleName;
    std::string version;
    std::string hash;
    std::string downloadType;
};

struct VersionManifestDto {
    std::string bundle_version;
    std::vector<VersionBundleDto> assets;
};

struct AssetDto {
    std::string name;
    std::string file;
    std::string manifest;
    std::string AssetFileHash;
};

// Groups by name, in the order of the document.
struct BundleManifestDto {
    std::vector<std::pair<std::string, std::vector<AssetDto>>> groups;
};

template <typename T> struct CommonResponse {
    std::string status;
    std::string error;
    // None when the reply carries no "data" (or null).
    std::optional<T> data;
};

} // namespace Common::AssetBundles::Dto

// A bundle manifest is an object of groups, not of fields.
template <> struct Engine::Reflect::JsonIO<Common::AssetBundles::Dto::BundleManifestDto> {
    static bool Read(const Json& value, Common::AssetBundles::Dto::BundleManifestDto& out, ReadContext& ctx,
                     const std::string& field);
    static Json Write(const Common::AssetBundles::Dto::BundleManifestDto& in, WriteContext& ctx);
    static void Copy(Common::AssetBundles::Dto::BundleManifestDto& dst,
                     const Common::AssetBundles::Dto::BundleManifestDto& src, CopyContext&) {
        dst = src;
    }
};

namespace Common::AssetBundles::Dto {

// Reads JSON text into `out` as the game's reader does (unknown members skipped, missing ones left as
// they are, a wrong type fails): true when an object was read, false with the reason in `error` when
// the text is malformed, nested deeper than 64 levels or does not read as T, or `nothing` set when it
// holds nothing (empty or "null").
bool ReadJsonValue(std::string_view text, Engine::Reflect::Json& value, std::string& error, bool& nothing);
template <typename T> bool ReadJson(std::string_view text, T& out, std::string& error, bool& nothing) {
    Engine::Reflect::Json value;
    if (!ReadJsonValue(text, value, error, nothing) || nothing) {
        return false;
    }
    Engine::Reflect::ReadContext ctx;
    ctx.lenient = true;
    if (!Engine::Reflect::JsonIO<T>::Read(value, out, ctx, "") || !ctx.errors.empty()) {
        error = ctx.errors.empty() ? "it does not read" : ctx.errors.front();
        return false;
    }
    return true;
}
// ReadJson in the form the HTTP layer's GET asks for: true with `present` false for nothing.
template <typename T> bool ReadReplyForm(std::string_view text, T& out, bool& present, std::string& error) {
    bool nothing = false;
    present = ReadJson(text, out, error, nothing);
    return present || nothing;
}
// Indented JSON (two spaces), as the saved manifests are written.
template <typename T> std::string WriteJson(const T& value) {
    Engine::Reflect::WriteContext ctx;
    return Engine::Reflect::JsonIO<T>::Write(value, ctx)
        .dump(2, ' ', false, Engine::Reflect::Json::error_handler_t::replace);
}

// "0", " +0 ", "0.00", "(0)", "0e3": a status text read as an integer in any number style; none when it
// is no integer.
[[nodiscard]] std::optional<long long> ParseStatus(std::string_view status);

} // namespace Common::AssetBundles::Dto
