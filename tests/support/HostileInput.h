#pragma once
// What a player's disk can hold in place of a file a reader expects: broken texts (garbage, out-of-range
// numbers, deep nesting, truncations, other spellings of a good text) and things that aren't plain files
// (folders, link loops, FIFOs, huge sparse files). Reader tests run every case through their reader.
#include <functional>
#include <string>
#include <vector>

namespace Testing::Hostile {

struct Text {
    std::string name;
    std::string bytes;
};

// Texts that are no file of any reader: empty, zero-filled, invalid UTF-8, a lone BOM, 100000 levels of
// nesting, bare out-of-range numbers, NaN and Infinity spelled out, unbalanced quotes.
[[nodiscard]] std::vector<Text> Garbage();
// The number literals a JSON or CSV value can hold that no field can: 1e999, -1e999, 2^63, -2^63-1,
// 1e308*10 spelled out, NaN, Infinity, -Infinity, a 400-digit integer.
[[nodiscard]] std::vector<std::string> OutOfRangeNumbers();
// `valid` cut after every `step` bytes (and one byte short of whole).
[[nodiscard]] std::vector<Text> Truncations(const std::string& valid, size_t step);
// `valid` with a UTF-8 BOM, with CRLF line ends, and with a stray NUL and invalid UTF-8 appended.
[[nodiscard]] std::vector<Text> Spellings(const std::string& valid);
// For every leaf of the JSON text `valid` (walked in document order, at most `maxLeaves`): the leaf
// replaced by each out-of-range number, by values of the wrong type (string, object, array, null, bool)
// and by 100000 levels of nesting.
[[nodiscard]] std::vector<Text> JsonMutations(const std::string& valid, size_t maxLeaves = 64);
// Every text above for a JSON reader: garbage, truncations, spellings and mutations of `valid`.
[[nodiscard]] std::vector<Text> ForJson(const std::string& valid, size_t truncationStep = 7);

struct Place {
    const char* name;
    // Puts the thing at `path` (its folder exists).
    std::function<void(const std::string& path)> make;
};
// A folder, a link loop, a dangling link, a FIFO, a link to /dev/zero, a 2 GB sparse file, a file with no
// read permission (readable anyway as root), each standing where a file is expected.
[[nodiscard]] std::vector<Place> Places();

// What may stand where the program writes a file of its own or one a user names: a FIFO, links (to a file
// outside, dangling, to /dev/null), a folder, and (for root, who alone may make one) a device node. `make`
// puts it at `path` (its folder, `dir`, exists; a link's target goes into `dir` too); `intact` tells whether
// it, and what it points at, is as it was; `says` is how the program names it ("is a FIFO").
struct Stand {
    const char* name;
    std::function<void(const std::string& dir, const std::string& path)> make;
    std::function<bool(const std::string& dir, const std::string& path)> intact;
    const char* says;
};
[[nodiscard]] std::vector<Stand> Stands();

// While it lives, a reader that blocks (a FIFO opened for reading, an endless loop) ends the test program
// after `seconds` with a line naming `what`, instead of hanging the run.
class Watchdog {
public:
    Watchdog(std::string what, unsigned seconds = 20);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

} // namespace Testing::Hostile
