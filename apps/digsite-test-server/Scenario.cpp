/*
 * Turns a scenario file into lists of scripted replies, keyed by request path. ReadScenario reads
 * and checks the whole document, then hands each list item to ReadReply, which fills one HttpReply
 * from an object or passes a bare word to Kind. The scenario's own folder travels along so that
 * body files are found beside it. The first problem ends the reading: the inner functions put the
 * reason in `error`, and ReadScenario prefixes the path it belongs to. On failure the map may
 * already hold the paths read before the problem.
 */
#include "Scenario.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"

namespace TestServer {

namespace {

using Json = nlohmann::ordered_json;
using Testing::HttpReply;

// Limits both the scenario file itself and each file named by "body_file".
constexpr size_t kMaxBodyFile = size_t{64} << 20;
constexpr size_t kHugeBytes = size_t{16} << 20;

// A body in the shape of a reply that is 16 MiB long.
std::string HugeBody() {
    std::string body = R"({"status":"0","error":"","data":{"filler":")";
    // The 3 is the length of the closing quote and two braces added next, so the total comes out
    // exact: 43 opening characters, 16777170 of filler and 3 closing ones make 16777216 bytes.
    body.append(kHugeBytes - body.size() - 3, 'x');
    body += "\"}}";
    return body;
}

// Changes only the fields its word needs and leaves the rest of `reply` alone, so a "kind" inside
// an object can be combined with members such as "delay".
bool Kind(const std::string& kind, HttpReply& reply, std::string& error) {
    if (kind == "hang") {
        reply.hang = true;
    } else if (kind == "drop") {
        reply.drop = true;
        reply.body = "0123456789";
    } else if (kind == "garbage") {
        reply.body = "<html>\x01\x02 not json {";
        reply.contentType = "text/html";
    } else if (kind == "huge") {
        reply.body = HugeBody();
    } else {
        error = "unknown reply kind '" + Engine::Files::Printable(kind) + "'";
        return false;
    }
    return true;
}

bool ReadReply(const Json& item, const std::string& folder, HttpReply& reply, std::string& error) {
    if (item.is_string()) {
        return Kind(item.get<std::string>(), reply, error);
    }
    if (!item.is_object()) {
        error = "a reply is an object or a word";
        return false;
    }
    // Members apply in the order they are written, and a later one overrides an earlier one. A
    // "body" followed by "kind": "garbage" ends with the garbage text; the other way round, the
    // "body" wins.
    for (const auto& [key, value] : item.items()) {
        if (key == "status") {
            if (!value.is_number_integer() || value.get<int64_t>() < 100 || value.get<int64_t>() > 599) {
                error = "\"status\" must be an HTTP status from 100 to 599";
                return false;
            }
            reply.status = static_cast<int>(value.get<int64_t>());
        } else if (key == "body" && value.is_string()) {
            reply.body = value.get<std::string>();
        } else if (key == "body_file" && value.is_string()) {
            const std::string name = value.get<std::string>();
            if (!Engine::Files::IsSafeRelativePath(name)) {
                error = "\"body_file\" must be a file beside the scenario";
                return false;
            }
            Engine::Files::ReadResult read =
                Engine::Files::Read(Engine::Files::Join(folder, name), {true, kMaxBodyFile});
            if (!read.text) {
                error = "\"body_file\" " + Engine::Files::Printable(name) + " " + read.reason;
                return false;
            }
            reply.body = std::move(*read.text);
        } else if (key == "content_type" && value.is_string()) {
            reply.contentType = value.get<std::string>();
        } else if (key == "delay" && value.is_number() && std::isfinite(value.get<double>()) &&
                   value.get<double>() >= 0 && value.get<double>() <= 3600) {
            reply.delaySeconds = value.get<double>();
        } else if (key == "kind" && value.is_string()) {
            if (!Kind(value.get<std::string>(), reply, error)) {
                return false;
            }
        } else {
            // Also reached by a known member whose value doesn't fit, such as a numeric "body" or
            // a "delay" above 3600, because those conditions are part of the tests above.
            error = "bad member \"" + Engine::Files::Printable(key) + "\"";
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadScenario(const std::string& file, std::map<std::string, std::vector<HttpReply>>& scenario,
                  std::string& error) {
    Engine::Files::ReadResult read = Engine::Files::Read(file, {true, kMaxBodyFile});
    if (!read.text) {
        error = read.failure == Engine::Files::ReadFailure::Missing ? "no such file" : read.reason;
        return false;
    }
    // Nesting is checked on the raw text, before the parser builds a tree from it.
    if (!Engine::JsonNestsWithin(*read.text)) {
        error = "nests too deep";
        return false;
    }
    Json document;
    try {
        document = Json::parse(*read.text);
    } catch (const std::exception& e) {
        error = Engine::Files::Printable(e.what());
        return false;
    }
    if (!document.is_object()) {
        error = "a scenario is an object of paths";
        return false;
    }
    const size_t slash = file.rfind('/');
    // For "runs/a.json" the folder is "runs"; a bare "a.json" gives "." so that joining still
    // yields a path in the current folder.
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash);
    for (const auto& [path, replies] : document.items()) {
        if (path.empty() || path[0] != '/' || !replies.is_array() || replies.empty()) {
            error = "path '" + Engine::Files::Printable(path) + "' needs a list of replies";
            return false;
        }
        std::vector<HttpReply> list;
        for (const Json& item : replies) {
            HttpReply reply;
            if (!ReadReply(item, folder, reply, error)) {
                error = Engine::Files::Printable(path) + ": " + error;
                return false;
            }
            list.push_back(std::move(reply));
        }
        scenario[path] = std::move(list);
    }
    return true;
}

} // namespace TestServer
