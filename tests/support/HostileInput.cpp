/*
 * Produces bad input as lists of named cases: byte strings for parsers, and functions that put
 * something odd at a path. The text generators build on each other: JsonMutations takes its
 * numbers from OutOfRangeNumbers, and ForJson joins all the texts into one list. Places and Stands
 * touch the disk only when a case's function is called with a path. Watchdog relies on the
 * process's single alarm timer and one static buffer, so two can't be in force at once.
 */
#include "HostileInput.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace Testing::Hostile {

namespace {

// A parser that recurses once per level needs 100000 nested calls for these texts.
constexpr size_t kDepth = 100000;

std::string Nested(char open, char close) {
    return std::string(kDepth, open) + std::string(kDepth, close);
}

std::string NestedObjects() {
    std::string out;
    // Six bytes a level: five for the opening, one for the closing brace.
    out.reserve(kDepth * 6);
    for (size_t i = 0; i < kDepth; ++i) {
        out += "{\"a\":";
    }
    out += "1";
    out += std::string(kDepth, '}');
    return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` isn't expanded
    // again. `from` must not be empty: it would match at every position and the loop wouldn't end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::vector<std::string> OutOfRangeNumbers() {
    // The integers lie one above the int64 maximum, one below its minimum and one above the uint64
    // maximum; the exponents exceed a double's largest value, about 1.8e308.
    return {
        "1e999", "-1e999",   "9223372036854775808", "-9223372036854775809", "18446744073709551616", "1e309",
        "NaN",   "Infinity", "-Infinity",           std::string(400, '9')};
}

std::vector<Text> Garbage() {
    // The NUL cases are built by count, because a string made from a plain literal ends at its
    // first NUL and would be empty.
    std::vector<Text> out = {
        {"empty", ""},
        {"zero-filled", std::string(4096, '\0')},
        {"one NUL", std::string(1, '\0')},
        {"invalid UTF-8", "\xff\xfe\xc3\x28\xa0\xa1\xed\xa0\x80"},
        {"lone BOM", "\xef\xbb\xbf"},
        {"whitespace", " \r\n\t "},
        {"arrays nested 100000 deep", Nested('[', ']')},
        {"open arrays 100000 deep", std::string(kDepth, '[')},
        {"objects nested 100000 deep", NestedObjects()},
        {"unbalanced quote", "\"key,\"value\n\"a\",\"b"},
        {"null", "null"},
        {"bare string", "\"text\""},
        {"true", "true"},
    };
    for (const std::string& n : OutOfRangeNumbers()) {
        // The label is cut to 24 characters to keep the 400-digit number out of test messages.
        out.push_back({"bare " + n.substr(0, 24), n});
        out.push_back({"array of " + n.substr(0, 24), "[" + n + "]"});
    }
    return out;
}

std::vector<Text> Truncations(const std::string& valid, size_t step) {
    std::vector<Text> out;
    // `step` must be above 0 or the loop doesn't advance. Ten bytes with step 7 give cuts at 1 and
    // 8, then the 9-byte one below; with nine bytes the cut at 8 comes twice.
    for (size_t n = 1; n < valid.size(); n += step) {
        out.push_back({"cut at " + std::to_string(n), valid.substr(0, n)});
    }
    if (valid.size() > 1) {
        out.push_back({"one byte short", valid.substr(0, valid.size() - 1)});
    }
    return out;
}

std::vector<Text> Spellings(const std::string& valid) {
    std::string crlf;
    for (const char c : valid) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    return {{"with a BOM", "\xef\xbb\xbf" + valid},
            {"CRLF line ends", crlf},
            {"NUL appended", valid + std::string(1, '\0')},
            {"invalid UTF-8 appended", valid + "\xff\xfe"}};
}

std::vector<Text> JsonMutations(const std::string& valid, size_t maxLeaves) {
    using Json = nlohmann::ordered_json;
    // Throws when `valid` isn't JSON.
    const Json doc = Json::parse(valid);
    // Flattening maps a pointer to each leaf: {"a":[1,{"b":2}]} gives /a/0 and /a/1/b. An empty
    // array or object counts as one leaf.
    const Json flat = doc.flatten();
    const std::string mark = "\"@@hostile@@\"";
    std::vector<std::string> values = OutOfRangeNumbers();
    for (const char* v :
         {"\"x\"", "{}", "[]", "null", "true", "-1", "0", "2147483648", "\"\\u0000\\ud800\""}) {
        values.emplace_back(v);
    }
    values.push_back(Nested('[', ']'));
    std::vector<Text> out;
    size_t leaves = 0;
    for (const auto& [pointer, leaf] : flat.items()) {
        // Compared before counting, so exactly `maxLeaves` leaves get through, and 0 yields no
        // texts.
        if (leaves++ == maxLeaves) {
            break;
        }
        Json copy = doc;
        // A Json value can't hold NaN as text or 1e999, so a marker string is dumped and then
        // swapped, quotes included, for the raw literal: "a": "@@hostile@@" becomes "a": 1e999.
        // `valid` must not contain the marker itself.
        copy[Json::json_pointer(pointer)] = "@@hostile@@";
        const std::string text = copy.dump(1);
        // Twenty values a leaf: the default 64 leaves give up to 1280 texts, 64 of them with
        // 200000 brackets.
        for (const std::string& v : values) {
            std::string mutated = text;
            ReplaceAll(mutated, mark, v);
            out.push_back({pointer + " = " + v.substr(0, 24), std::move(mutated)});
        }
    }
    return out;
}

std::vector<Text> ForJson(const std::string& valid, size_t truncationStep) {
    std::vector<Text> out = Garbage();
    // Each part is taken by value because the elements of an initializer list are const; the
    // strings are then moved out of that copy.
    for (std::vector<Text> part :
         {Truncations(valid, truncationStep), Spellings(valid), JsonMutations(valid)}) {
        out.insert(out.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return out;
}

std::vector<Place> Places() {
    namespace fs = std::filesystem;
    return {
        {"folder", [](const std::string& p) { fs::create_directories(p); }},
        {"link loop",
         [](const std::string& p) {
             // A link may be made before its target exists, so the two can point at each other.
             fs::create_symlink(p + ".other", p);
             fs::create_symlink(p, p + ".other");
         }},
        {"dangling link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
        {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"2 GB sparse file",
         [](const std::string& p) {
             // Extending with ftruncate writes no data; the file reads as zeros. The size,
             // 2147483648, is one more than a 32-bit signed integer holds.
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
             if (fd >= 0) {
                 (void)::ftruncate(fd, off_t{2} << 30);
                 ::close(fd);
             }
         }},
        {"no read permission",
         [](const std::string& p) {
             // The mode governs later opens, so this descriptor can still write. It applies only
             // to a file created here, so `p` must not exist yet.
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0000);
             if (fd >= 0) {
                 (void)::write(fd, "[]", 2);
                 ::close(fd);
             }
         }},
    };
}

std::vector<Stand> Stands() {
    namespace fs = std::filesystem;
    const auto outside = [](const std::string& dir) { return dir + "/outside.txt"; };
    // A missing or emptied file leaves `text` empty and so counts as damaged. Helpers are captured
    // by value, since the cases outlive this function.
    const auto kept = [outside](const std::string& dir) {
        std::ifstream in(outside(dir));
        std::string text;
        std::getline(in, text);
        return text == "precious";
    };
    std::vector<Stand> out = {
        {"FIFO", [](const std::string&, const std::string& p) { ::mkfifo(p.c_str(), 0600); },
         [](const std::string&, const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); },
         "is a FIFO"},
        {"link to a file elsewhere",
         [outside](const std::string& d, const std::string& p) {
             std::ofstream(outside(d)) << "precious";
             // The link stores this path as it is, so `d` must be absolute: a relative target
             // would be looked up from the link's own folder.
             fs::create_symlink(outside(d), p);
         },
         [kept](const std::string& d, const std::string& p) { return fs::is_symlink(p) && kept(d); },
         "is a link"},
        {"dangling link",
         [](const std::string& d, const std::string& p) { fs::create_symlink(d + "/nowhere", p); },
         [](const std::string& d, const std::string& p) {
             std::error_code ec;
             // Also fails when a writer followed the link and thereby created the target.
             return fs::is_symlink(p) && !fs::exists(fs::symlink_status(d + "/nowhere", ec));
         },
         "is a link"},
        {"link to /dev/null",
         [](const std::string&, const std::string& p) { fs::create_symlink("/dev/null", p); },
         [](const std::string&, const std::string& p) { return fs::is_symlink(p); }, "is a link"},
        {"folder", [](const std::string&, const std::string& p) { fs::create_directories(p); },
         [](const std::string&, const std::string& p) { return fs::is_directory(fs::symlink_status(p)); },
         "is a folder"},
    };
    if (::geteuid() == 0) {
        // The null device's numbers, made in the test's own folder: it stands for /dev/full and its kind.
        out.push_back({"device",
                       [](const std::string&, const std::string& p) {
                           ::mknod(p.c_str(), S_IFCHR | 0600, ::makedev(1, 3));
                       },
                       [](const std::string&, const std::string& p) {
                           return fs::is_character_file(fs::symlink_status(p));
                       },
                       "is a device"});
    }
    return out;
}

namespace {
char g_What[256];
// The signal can arrive in the middle of an allocation or a stdio call, so the handler keeps to
// write() and _exit(), which are allowed there. _exit() runs no destructors or exit handlers.
void OnAlarm(int) {
    const char head[] = "\nHostile input: the reader blocked or looped on: ";
    (void)::write(2, head, sizeof head - 1);
    (void)::write(2, g_What, std::strlen(g_What));
    (void)::write(2, "\n", 1);
    ::_exit(124);
}
} // namespace

Watchdog::Watchdog(std::string what, unsigned seconds) {
    // Copies at most 255 bytes; the last byte stays zero from static initialisation, so the name
    // is terminated. It is in place before the alarm is set.
    std::strncpy(g_What, what.c_str(), sizeof g_What - 1);
    std::signal(SIGALRM, OnAlarm);
    ::alarm(seconds);
}

Watchdog::~Watchdog() {
    ::alarm(0);
    // Only after the alarm is cancelled: the default action of SIGALRM ends the process.
    std::signal(SIGALRM, SIG_DFL);
}

} // namespace Testing::Hostile
