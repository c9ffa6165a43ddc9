#pragma once
// Type marker for row mapping: how a field of a type that is no cell kind reads from its cell text.
//   DIGSITE_TYPE(Game::Range, "Game.Range")
//       .Marker(Common::VorqCsvParser::CSVParsingMethod::Of<Game::Range>(&Game::Range::Parse));
// where `static Range Parse(Common::VorqCsvParser::CellView text)`.
#include <functional>
#include <utility>

#include "Common/VorqCsvParser/Cell.h"

namespace Common::VorqCsvParser {

struct CSVParsingMethod {
    // Writes the value read from `text` (none for a missing cell) into the field at `field`.
    std::function<void(void* field, CellView text)> parse;

    template <typename T, typename F> static CSVParsingMethod Of(F method) {
        return CSVParsingMethod{[method = std::move(method)](void* field, CellView text) {
            *static_cast<T*>(field) = method(text);
        }};
    }
};

} // namespace Common::VorqCsvParser
