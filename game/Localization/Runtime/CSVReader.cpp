/*
 * Turns CSV text into a grid in three steps: cut at line feeds, split each line into cells, then
 * unescape each cell. Lines are cut before quotes are looked at, so a quoted run cannot span
 * lines, and a break inside a cell has to be written as backslash-n.
 */
#include "Localization/Runtime/CSVReader.h"

#include <algorithm>

namespace TarnPlugins::Localization {

namespace {

// The closing quote of the quoted run that starts after the quote at `open`: the run is the longest
// sequence of units (a non-quote character, or two quotes) directly followed by a quote. npos when
// no run follows.
size_t FindClosingQuote(std::string_view line, size_t open) {
    size_t close = std::string_view::npos;
    size_t units = 0;
    size_t k = open + 1;
    while (k < line.size()) {
        if (line[k] == '"') {
            // A quote counts as closing only after at least one unit. It is noted even when it
            // opens a doubled pair, so an unclosed run falls back to the last one noted: "a""b"
            // closes at index 5, but without its final quote at index 2.
            if (units > 0) {
                close = k;
            }
            if (k + 1 < line.size() && line[k + 1] == '"') {
                k += 2;
                ++units;
                continue;
            }
            break;
        }
        ++k;
        ++units;
    }
    return close;
}

std::vector<GridCell> SplitLine(std::string_view line) {
    std::vector<GridCell> cells;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A separator where a cell should start means an empty cell. The carriage return of a CRLF
        // line lands here too, so "a,b" with one gives a, b and an empty cell.
        if (c == ',' || c == '\r') {
            cells.emplace_back(std::string());
            ++i;
            continue;
        }
        const size_t close = c == '"' ? FindClosingQuote(line, i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            cells.emplace_back(std::string(line.substr(i + 1, close - i - 1)));
            i = close + 1;
        } else {
            size_t j = i;
            while (j < line.size() && line[j] != ',' && line[j] != '\r') {
                ++j;
            }
            cells.emplace_back(std::string(line.substr(i, j - i)));
            i = j;
        }
        // Consumes the comma that ends this cell so it isn't taken for an empty one: "a,,b" gives
        // a, empty, b, while "a," gives just a.
        if (i < line.size() && line[i] == ',') {
            ++i;
        }
    }
    return cells;
}

// "" becomes ", then backslash-n becomes a line break.
void Unescape(std::string& s) {
    if (s.find('"') == std::string::npos && s.find('\\') == std::string::npos) {
        return;
    }
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') {
            ++i;
        }
    }
    s.clear();
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == 'n') {
            s += '\n';
            ++i;
        } else {
            s += out[i];
        }
    }
}

} // namespace

TextGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<GridCell>> lines;
    size_t begin = 0;
    while (true) {
        const size_t lf = csvText.find('\n', begin);
        lines.push_back(SplitLine(
            csvText.substr(begin, lf == std::string_view::npos ? std::string_view::npos : lf - begin)));
        if (lf == std::string_view::npos) {
            break;
        }
        begin = lf + 1;
    }
    size_t widest = 0;
    for (const auto& cells : lines) {
        widest = std::max(widest, cells.size());
    }
    // One more column and row than the lines fill: "a,b" makes a grid of 3 by 2. A final line feed
    // adds a line without cells, which counts as a row.
    TextGrid grid(widest + 1, lines.size() + 1);
    for (size_t y = 0; y < lines.size(); ++y) {
        for (auto& cell : lines[y]) {
            // SplitLine gives every cell a text, so the dereference is valid.
            Unescape(*cell);
        }
        grid.MutableRow(y) = std::move(lines[y]);
    }
    return grid;
}

TextGrid CSVReader::SplitCsvGrid(std::string_view csvText, int32_t) {
    return SplitCsvGrid(csvText);
}

} // namespace TarnPlugins::Localization
