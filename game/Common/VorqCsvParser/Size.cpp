#include "Common/VorqCsvParser/Size.h"

namespace Common::VorqCsvParser::Internal {

std::string Size::ToString() const {
    return "(" + std::to_string(start) + ":" + std::to_string(end) + ")";
}

} // namespace Common::VorqCsvParser::Internal
