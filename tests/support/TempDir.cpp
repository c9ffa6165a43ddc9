/*
 * Creates a uniquely named folder on construction, fills it on request and deletes the tree on
 * destruction.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Testing {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so `pattern` is the real path only afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("can't create a temporary folder");
    }
    m_Path = pattern;
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const auto full = std::filesystem::path(m_Path) / relative;
    std::filesystem::create_directories(full.parent_path());
    // Opening truncates, so writing the same path again replaces its text.
    std::ofstream out(full, std::ios::binary);
    out << text;
}

} // namespace Testing
