#pragma once
// The one error type of the table reader: malformed text, bad header rows, failed lookups.
#include <stdexcept>
#include <string>

namespace Common::VorqCsvParser {

class CSVException : public std::runtime_error {
public:
    explicit CSVException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Common::VorqCsvParser
