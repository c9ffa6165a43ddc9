#pragma once
// Reading the kit's input files: only regular files (never a link, device or pipe, which could
// block or never end) and only up to a cap. Save files are never read through a link; shipped
// content may be.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Terrain {

enum class ReadStatus { Read, Missing, NotRegular, TooBig, Failed };

ReadStatus ReadRegularFile(const std::string& path, uint64_t cap, std::vector<unsigned char>& out,
                           bool followLinks = false);
// "is missing", "is not a regular file", ... for log lines.
const char* Describe(ReadStatus status);

} // namespace Engine::Terrain
