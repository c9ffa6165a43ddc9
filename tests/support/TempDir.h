#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <string>

namespace Testing {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "digsite-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return m_Path; }
    [[nodiscard]] std::string File(const std::string& name) const { return m_Path + "/" + name; }
    // Writes a file below the folder, creating folders on the way.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string m_Path;
};

} // namespace Testing
