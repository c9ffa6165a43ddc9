#pragma once
// Array and collection helpers.
#include <stdexcept>
#include <string>
#include <vector>

#include "Utils/Extensions/Array2D.h"

namespace Utils::Extensions {

class ArrayExtentions {
public:
    // True when the collection is none or holds no element.
    template <typename C> [[nodiscard]] static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || collection->empty();
    }
    template <typename C> [[nodiscard]] static bool IsNullOrEmpty(const C& collection) {
        return collection.empty();
    }

    // True when 0 <= index < the collection's count.
    template <typename C> [[nodiscard]] static bool ValidateIndex(const C& collection, int index) {
        return index >= 0 && static_cast<size_t>(index) < collection.size();
    }

    // matrix[rowNumber, x] for every x. A row outside the matrix throws std::out_of_range, as an index
    // into the matrix itself would.
    template <typename T>
    [[nodiscard]] static std::vector<T> GetRow(const Array2D<T>& matrix, int rowNumber) {
        const int columns = matrix.GetLength(1);
        if (rowNumber < 0 || rowNumber >= matrix.GetLength(0)) {
            throw std::out_of_range("GetRow: row " + std::to_string(rowNumber) + " is outside the matrix");
        }
        std::vector<T> row;
        row.reserve(static_cast<size_t>(columns));
        for (int x = 0; x < columns; ++x) {
            row.push_back(matrix(rowNumber, x));
        }
        return row;
    }

    // matrix[x, columnNumber] for every x. A column outside the matrix throws std::out_of_range.
    template <typename T>
    [[nodiscard]] static std::vector<T> GetColumn(const Array2D<T>& matrix, int columnNumber) {
        const int rows = matrix.GetLength(0);
        if (columnNumber < 0 || columnNumber >= matrix.GetLength(1)) {
            throw std::out_of_range("GetColumn: column " + std::to_string(columnNumber) +
                                    " is outside the matrix");
        }
        std::vector<T> column;
        column.reserve(static_cast<size_t>(rows));
        for (int x = 0; x < rows; ++x) {
            column.push_back(matrix(x, columnNumber));
        }
        return column;
    }
};

} // namespace Utils::Extensions
