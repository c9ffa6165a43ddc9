#include "Common/VorqCsvParser/Size.h"

namespace Common::VorqCsvParser::Internal {

std::string Size::ToString() const {
    // Built by appends: GCC 12 at -O3 warns falsely on a literal + temporary chain here.
    std::string text(1, '(');
    text.append(std::to_string(start)).append(1, ':').append(std::to_string(end)).append(1, ')');
    return text;
}

} // namespace Common::VorqCsvParser::Internal
