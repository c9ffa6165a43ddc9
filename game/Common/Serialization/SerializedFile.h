#pragma once
// The file steps the file serializers share: the atomic write with its messages, and reading a file with
// its missing/unreadable/bad cases. Each serializer supplies only the text conversion. These files are
// the program's own data: only regular files are read, never through a link.
#include <functional>
#include <optional>
#include <string>

#include "Common/Serialization/IFileSerializer.h"

namespace Engine::Reflect {
struct TypeInfo;
}

namespace Common::Serialization::SerializedFile {

// Writes `toText()` to `path` atomically; false (logged) when the text can't be made or written.
bool Save(const std::string& path, const Engine::Reflect::TypeInfo& type, const std::function<std::string()>& toText);
// Reads `path` and hands its text to `fromText` (true when it read a record).
FileReadResult Load(const std::string& path, const std::function<bool(const std::string&)>& fromText);
// The text of `path`, or none (logged) when it is missing or unreadable.
std::optional<std::string> Text(const std::string& path);

} // namespace Common::Serialization::SerializedFile
