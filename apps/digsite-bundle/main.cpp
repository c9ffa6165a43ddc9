// digsite-bundle: builds content bundles, checks them, and writes the manifests that name them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundles/Archive.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/Hash128.h"
#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;
using Engine::Files;
using Engine::Bundles::Bundle;
using Engine::Bundles::Hash128;
using Json = nlohmann::ordered_json;

// Printed in two ways: Usage sends it to stderr after the reason, while --help sends it to stdout.
// Both callers pass it as a "%s" argument, so a percent sign in the text would print as it is.
constexpr const char* kUsage =
    "usage: digsite-bundle build DIR --name NAME --out FILE\n"
    "       digsite-bundle check FILE [HASH]\n"
    "       digsite-bundle manifests --base-url URL --app APP --version VERSION [--platform P] [--out DIR]\n"
    "                                [--streaming NAME]... FILE...\n"
    "  build      packs every file under DIR (paths in lower case; .png files are sprites, the rest texts)\n"
    "             into the bundle NAME; the same files give the same bytes\n"
    "  check      opens FILE as a bundle (and compares its hash with HASH)\n"
    "  manifests  writes VersionManifest.json and BundleManifest.json for the bundle FILEs, and the\n"
    "             content server's replies api/manifest/APP/P/VERSION and api/bundles/APP/P/VERSION,\n"
    "             into DIR (default: the current folder); a bundle's address is URL/<its file name>\n"
    "             (empty when URL is empty), P is Linux unless given, --streaming marks a bundle shipped\n"
    "Each prints one JSON line on success and exits 0; a bad command line exits 2, a failure 1.\n";

// The returned 2 goes back through the command and main as the exit status. Everything is written
// to stderr, so stdout carries nothing but the JSON line of a successful run or the help text.
int Usage(const std::string& error) {
    std::fprintf(stderr, "digsite-bundle: %s\n%s", error.c_str(), kUsage);
    return 2;
}

// For a command line that was well formed but whose work failed, so the usage text is left out and
// the status is 1.
int Fail(const std::string& error) {
    std::fprintf(stderr, "digsite-bundle: %s\n", error.c_str());
    return 1;
}

std::string Lower(std::string text) {
    // The range test is done by hand because std::tolower depends on the locale and is undefined
    // for negative char values. Bytes outside A to Z, such as those of UTF-8 letters, pass through
    // unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Options of the form "--key value" (repeatable ones collect), the rest in order.
struct Args {
    std::map<std::string, std::vector<std::string>> options;
    std::vector<std::string> positional;
    // When an option is repeated the last value wins: "--out a --out b" gives b. Null means the
    // option was not given; an empty value still gives a pointer to an empty string. The pointer
    // leads into `options`, so it holds only while that map is left alone.
    [[nodiscard]] const std::string* One(const std::string& key) const {
        const auto it = options.find(key);
        return it == options.end() || it->second.empty() ? nullptr : &it->second.back();
    }
};

// `from` is the index of the first argument after the command, and `known` holds the option names
// with their dashes. Every option takes a value; there are no bare flags. On false, `args` may
// already hold the arguments before the bad one.
bool ParseArgs(int argc, char** argv, int from, const std::vector<std::string>& known, Args& args,
               std::string& error) {
    for (int i = from; i < argc; ++i) {
        const std::string arg = argv[i];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. A word with a single dash, such as "-x", counts as positional.
        if (arg.rfind("--", 0) != 0) {
            args.positional.push_back(arg);
            continue;
        }
        if (std::find(known.begin(), known.end(), arg) == known.end()) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--out --name" the value of --out
        // is "--name". The increment here keeps the loop from reading the value again as an
        // argument of its own.
        args.options[arg].push_back(argv[++i]);
    }
    return true;
}

// The files under `dir` as the bundle's entries: bundle.json first, then the files by path.
bool CollectFiles(const std::string& dir, const std::string& name,
                  std::vector<Engine::Bundles::Archive::FileToWrite>& files, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = "'" + dir + "' is not a folder";
        return false;
    }
    // Keyed by the lower-case path, so the entries come out sorted. Directory iteration has no
    // specified order, and using it directly could give different bytes for the same files.
    std::map<std::string, fs::path> found;
    // The error_code forms don't throw. A failure to open the folder or to advance ends the loop
    // with `ec` set, and the test after the loop turns that into an error, so a half-read folder
    // can't pass for a complete one.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // symlink_status looks at the link and not at its target, so a symbolic link to a file or
        // folder is neither a directory nor a regular file and is refused below by name.
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_directory(status)) {
            continue;
        }
        const std::string relative = fs::relative(it->path(), dir, ec).generic_string();
        if (!fs::is_regular_file(status)) {
            error = "'" + relative + "' is not a regular file";
            return false;
        }
        const std::string path = Lower(relative);
        // The top-level name bundle.json is kept for the manifest made below. The test uses the
        // lower-case path, so a file called Bundle.json is refused as well.
        if (!Files::IsSafeRelativePath(path) || path == "bundle.json") {
            error = "'" + relative + "' can't be a bundle's asset";
            return false;
        }
        // emplace leaves the map as it was when the key exists, which shows up a clash:
        // "Map/A.png" and "map/a.png" both become "map/a.png", and one would otherwise replace the
        // other silently.
        if (!found.emplace(path, it->path()).second) {
            error = "two files are '" + path + "' in lower case";
            return false;
        }
    }
    if (ec) {
        error = "'" + dir + "' can't be read: " + ec.message();
        return false;
    }
    // ordered_json writes members in the order they were inserted, so the manifest's text depends
    // only on the name and the sorted paths.
    Json manifest{{"format", 1}, {"name", name}, {"assets", Json::array()}};
    // The manifest must be the first entry, but its text is known only after the loop has listed
    // the assets. An empty entry holds the place and is filled through front() at the end, so the
    // caller must pass `files` empty.
    files.push_back({"bundle.json", ""});
    for (const auto& [path, source] : found) {
        const auto bytes = Files::ReadText(source.string());
        if (!bytes) {
            error = "'" + source.string() + "' can't be read";
            return false;
        }
        // The path is already in lower case, so "A.PNG" counts as a sprite. The length test keeps
        // the subtraction in range: "a.png" has 5 characters and is compared from index 1, while a
        // top-level ".png" has only 4 and is a text.
        const bool sprite = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
        manifest["assets"].push_back({{"path", path}, {"kind", sprite ? "sprite" : "text"}});
        files.push_back({path, *bytes});
    }
    files.front().bytes = manifest.dump(2) + "\n";
    return true;
}

// `archive` must be the very bytes that `bundle` was opened from, because the hash and the "bytes"
// count are taken from the archive as stored and the name and asset count from the opened bundle.
Json Summary(const Bundle& bundle, const std::string& archive, const std::string& file) {
    return Json{{"name", bundle.name()},
                {"file", file},
                {"AssetFileHash", Hash128::OfArchive(archive).ToString()},
                {"bytes", archive.size()},
                {"assets", bundle.GetAllAssetNames().size()}};
}

int Build(const Args& args) {
    const std::string* name = args.One("--name");
    const std::string* out = args.One("--out");
    if (args.positional.size() != 1 || !name || !out) {
        return Usage("build needs DIR, --name and --out");
    }
    if (!Engine::Bundles::IsValidBundleName(*name)) {
        return Usage("'" + *name + "' is no bundle name (letters, digits, '.', '_', '-')");
    }
    std::vector<Engine::Bundles::Archive::FileToWrite> files;
    std::string error;
    if (!CollectFiles(args.positional[0], *name, files, error)) {
        return Fail(error);
    }
    const std::string archive = Engine::Bundles::Archive::Gzip(Engine::Bundles::Archive::WriteTar(files));
    // The fresh archive is opened from memory before anything is written, so a bundle the reader
    // refuses ends here with the reader's reason and the file at --out is not touched.
    const auto bundle = Bundle::Open(archive, error);
    if (!bundle) {
        return Fail(error);
    }
    if (!Files::WriteAtomic(*out, archive)) {
        return Fail("can't write '" + *out + "'");
    }
    std::printf("%s\n", Summary(*bundle, archive, *out).dump().c_str());
    return 0;
}

int Check(const Args& args) {
    if (args.positional.empty() || args.positional.size() > 2) {
        return Usage("check needs FILE and at most a HASH");
    }
    const std::string& file = args.positional[0];
    std::optional<Hash128> expected;
    // The assignment inside the condition runs only when a second argument exists, and the
    // negation then tests whether it parsed. A malformed hash is thus a usage error with status 2,
    // while a well-formed one that differs is a failure with status 1.
    if (args.positional.size() == 2 && !(expected = Hash128::Parse(args.positional[1]))) {
        return Usage("'" + args.positional[1] + "' is not 32 hex digits");
    }
    Files::ReadOptions options;
    options.maxSize = Bundle::kMaxFileSize;
    const Files::ReadResult read = Files::Read(file, options);
    if (!read.text) {
        return Fail("'" + file + "' " + read.reason);
    }
    std::string error;
    const auto bundle = Bundle::Open(*read.text, error);
    if (!bundle) {
        return Fail(file + ": " + error);
    }
    // Compared only after the bundle has opened, so a damaged file reports what is wrong with its
    // contents and not merely that the hash differs.
    const Hash128 actual = Hash128::OfArchive(*read.text);
    if (expected && *expected != actual) {
        return Fail(file + ": its hash is " + actual.ToString() + ", not " + expected->ToString());
    }
    std::printf("%s\n", Summary(*bundle, *read.text, file).dump().c_str());
    return 0;
}

bool WriteJson(const fs::path& path, const Json& doc, std::string& error) {
    std::error_code ec;
    // The result in `ec` is not looked at: an existing folder is no error, and a folder that
    // couldn't be made shows up as a failed write just below.
    fs::create_directories(path.parent_path(), ec);
    if (!Files::WriteAtomic(path.string(), doc.dump(2) + "\n")) {
        error = "can't write '" + path.string() + "'";
        return false;
    }
    return true;
}

// Wraps a manifest in the server's envelope. "status" is the string "0", not a number, and the
// manifest sits unchanged under "data".
Json Reply(const Json& data) {
    return Json{{"status", "0"}, {"error", ""}, {"data", data}};
}

// Reads and opens every bundle before writing anything, so one bad FILE leaves no output. Each
// manifest is then written twice: plain at the top of the output folder, and inside the reply
// envelope under api/.
int Manifests(const Args& args) {
    const std::string* baseUrl = args.One("--base-url");
    const std::string* app = args.One("--app");
    const std::string* version = args.One("--version");
    if (!baseUrl || !app || !version || args.positional.empty()) {
        return Usage("manifests needs --base-url, --app, --version and at least one FILE");
    }
    const std::string platform = args.One("--platform") ? *args.One("--platform") : "Linux";
    const fs::path out = args.One("--out") ? *args.One("--out") : ".";
    for (const std::string* segment : {app, version, &platform}) {
        // Each of the three becomes exactly one level of the reply paths below. A version such as
        // "1/2" would add a level, so a slash is refused even where the path would otherwise be
        // acceptable.
        if (!Files::IsSafeRelativePath(*segment) || segment->find('/') != std::string::npos) {
            return Usage("'" + *segment + "' can't be a path segment");
        }
    }
    const auto streamingIt = args.options.find("--streaming");
    const std::vector<std::string> streaming =
        streamingIt == args.options.end() ? std::vector<std::string>{} : streamingIt->second;

    Json versionAssets = Json::array();
    Json bundles = Json::array();
    for (const std::string& file : args.positional) {
        Files::ReadOptions options;
        options.maxSize = Bundle::kMaxFileSize;
        const Files::ReadResult read = Files::Read(file, options);
        std::string error;
        // A null bundle stands for both a failed read and a failed open; the message below tells
        // them apart by whether `read.text` is set.
        const auto bundle = read.text ? Bundle::Open(*read.text, error) : nullptr;
        if (!bundle) {
            return Fail(file + ": " + (read.text ? error : read.reason));
        }
        const std::string hash = Hash128::OfArchive(*read.text).ToString();
        // --streaming values are matched against the name stored inside the bundle, not the file
        // name. A value that matches none of the bundles changes nothing.
        const bool shipped = std::find(streaming.begin(), streaming.end(), bundle->name()) != streaming.end();
        versionAssets.push_back({{"bundle-name", bundle->name()},
                                 {"version", *version},
                                 {"hash", hash},
                                 {"download-type", shipped ? "streaming" : "download"}});
        // Only the file name is kept: with base URL B, the file out/maps.bundle becomes
        // B/maps.bundle. The folder it was read from never reaches the manifest.
        const std::string url = baseUrl->empty() ? "" : *baseUrl + "/" + fs::path(file).filename().string();
        bundles.push_back(
            {{"name", bundle->name()}, {"file", url}, {"manifest", ""}, {"AssetFileHash", hash}});
    }
    const Json versionManifest{{"bundle_version", *version}, {"assets", versionAssets}};
    const Json bundleManifest{{"bundles", bundles}};
    std::string error;
    // The version is the last component and so the name of the file itself, with no extension
    // added: app A with version 1.2 on the default platform gives api/manifest/A/Linux/1.2.
    const fs::path versionReply = out / "api" / "manifest" / *app / platform / *version;
    const fs::path bundleReply = out / "api" / "bundles" / *app / platform / *version;
    // The chain stops at the first write that fails, and `error` names that path. Files written
    // before it stay in place.
    if (!WriteJson(out / "VersionManifest.json", versionManifest, error) ||
        !WriteJson(out / "BundleManifest.json", bundleManifest, error) ||
        !WriteJson(versionReply, Reply(versionManifest), error) ||
        !WriteJson(bundleReply, Reply(bundleManifest), error)) {
        return Fail(error);
    }
    std::printf("%s\n", Json{{"bundles", bundles.size()},
                             {"version_reply", versionReply.generic_string()},
                             {"bundle_reply", bundleReply.generic_string()}}
                            .dump()
                            .c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage("no command");
    }
    const std::string command = argv[1];
    Args args;
    std::string error;
    if (command == "build") {
        // Each command hands over its own list of options, so one that belongs to another command
        // is refused as unknown. The 2 skips the program name and the command.
        return ParseArgs(argc, argv, 2, {"--name", "--out"}, args, error) ? Build(args) : Usage(error);
    }
    if (command == "check") {
        return ParseArgs(argc, argv, 2, {}, args, error) ? Check(args) : Usage(error);
    }
    if (command == "manifests") {
        return ParseArgs(argc, argv, 2,
                         {"--base-url", "--app", "--version", "--platform", "--out", "--streaming"}, args,
                         error)
                   ? Manifests(args)
                   : Usage(error);
    }
    // Recognised only in place of the command; after a command, "--help" is just another option
    // that isn't in the list.
    if (command == "--help" || command == "-h") {
        std::printf("%s", kUsage);
        return 0;
    }
    return Usage("unknown command " + command);
}
