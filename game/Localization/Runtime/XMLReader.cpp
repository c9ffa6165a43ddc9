/*
 * Turns an XML document into a TextGrid, with row keys in column 0 and translations from column 1
 * on. ParseXml sizes the grid from the first row, then fills it through ChildElements and
 * InnerText. Malformed input ends in an exception, so no partly filled grid is returned.
 */
#include "Localization/Runtime/XMLReader.h"

#include <pugixml.hpp>

#include <vector>

#include "Localization/Runtime/IParser.h"
#include "engine/core/Log.h"

namespace TarnPlugins::Localization {

namespace {

// Skips text and other non-element nodes, so they can't shift a column index.
std::vector<pugi::xml_node> ChildElements(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            out.push_back(child);
        }
    }
    return out;
}

// All text below the node in document order, without recursion (the depth comes from the file).
std::string InnerText(const pugi::xml_node& node) {
    std::string text;
    pugi::xml_node current = node.first_child();
    while (current) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
            text += current.value();
        }
        // Goes down before sideways, which keeps document order: <a>x<b>y</b>z</a> gives "xyz".
        if (current.first_child()) {
            current = current.first_child();
            continue;
        }
        // Climbs from a last child until an ancestor has a next sibling. Stopping at the starting
        // node keeps the walk from running into its siblings.
        while (current && current != node && !current.next_sibling()) {
            current = current.parent();
        }
        if (!current || current == node) {
            break;
        }
        current = current.next_sibling();
    }
    return text;
}

} // namespace

TextGrid XMLReader::ParseXml(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        throw TranslationParseException(std::string("Translation XML is not well formed: ") +
                                        result.description() + " at offset " + std::to_string(result.offset));
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        throw TranslationParseException("Translation XML has no root element");
    }
    const std::vector<pugi::xml_node> rows = ChildElements(root);
    // One extra column holds the key: a first row with 3 languages gives 4 columns. A root without
    // rows gives a grid of 1 column and 0 rows.
    const size_t columns = rows.empty() ? 1 : ChildElements(rows.front()).size() + 1;
    TextGrid grid(columns, rows.size());
    for (size_t y = 0; y < rows.size(); ++y) {
        const pugi::xml_attribute key = rows[y].attribute("key");
        if (!key) {
            throw TranslationParseException("Translation XML row " + std::to_string(y) + " has no \"key\"");
        }
        const std::vector<pugi::xml_node> cells = ChildElements(rows[y]);
        // Checked before any cell of the row is written, so j + 1 stays below the column count. A
        // shorter row passes and its remaining cells are not set.
        if (cells.size() + 1 > columns) {
            throw TranslationParseException("Translation XML row " + std::to_string(y) +
                                            " has more languages than the first row");
        }
        grid.Set(0, y, std::string(key.value()));
        for (size_t j = 0; j < cells.size(); ++j) {
            grid.Set(j + 1, y, InnerText(cells[j]));
        }
    }
    return grid;
}

void XMLReader::DebugOutputGrid(const TextGrid& grid) {
    std::string text;
    for (size_t y = 0; y < grid.Rows(); ++y) {
        for (size_t x = 0; x < grid.Columns(); ++x) {
            // An unset cell prints like an empty one, as a bare "|".
            text += grid.At(x, y).value_or(std::string());
            text += "|";
        }
        text += "\n";
    }
    Engine::Debug::LogError(text);
}

} // namespace TarnPlugins::Localization
