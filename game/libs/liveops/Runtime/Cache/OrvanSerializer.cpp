/*
 * Moves cache records between JSON documents and files, turning failures into log lines and empty
 * or false results. Reading goes through ReadFile, then LoadDocument parses the text, and the Load
 * template converts it to a record. Saving runs the other way: the template builds the document
 * and SaveDocument turns it into text and writes it. OrvanSerializer adds the folder, so its Init
 * must run before records are loaded or saved by file name.
 */
#include "libs/liveops/Runtime/Cache/OrvanSerializer.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

namespace Common::OrvanLiveOps {

namespace {

std::optional<std::string> ReadFile(const std::string& path, const char* operation) {
    // Checked first so that a missing file, normal before the first save, is logged as plain
    // information and not as an exception. The operation name only serves that log line.
    if (!Engine::Files::IsPresent(path)) {
        Engine::Debug::Log("Serialization >>> File " + path + " not Existing in " + operation);
        return std::nullopt;
    }
    Engine::Files::ReadOptions options;
    options.followLinks = false;
    // The cap is 8 << 20, or 8,388,608 bytes.
    options.maxSize = JsonOrvanFileSerializer::kMaxFileBytes;
    Engine::Files::ReadResult read = Engine::Files::Read(path, options);
    if (!read.text) {
        Engine::Debug::LogException("Serialization >>> " + Engine::Files::Printable(path) + " " +
                                    read.reason);
        return std::nullopt;
    }
    return std::move(read.text);
}

} // namespace

void JsonOrvanFileSerializer::LogReadFailure(const std::string& path, const std::string& why) {
    Engine::Debug::LogException("Serialization >>> " + Engine::Files::Printable(path) + ": " +
                                Engine::Files::Printable(why));
}

std::optional<Json> JsonOrvanFileSerializer::LoadDocument(const std::string& path, const char* operation) {
    std::optional<std::string> text = ReadFile(path, operation);
    if (!text) {
        return std::nullopt;
    }
    try {
        LiveOpsJsonSerializer reader;
        return reader.Parse(*text);
    } catch (const std::exception& e) {
        LogReadFailure(path, e.what());
        return std::nullopt;
    }
}

bool JsonOrvanFileSerializer::SaveDocument(const Json& document, const std::string& path,
                                           const char* typeName) {
    const OrvanJsonSettings settings = m_JsonSettings.GetStandardSettings();
    std::string text;
    try {
        // The whole text is built before the file is touched. The strict handler throws on strings
        // that are not valid UTF-8, so such a record ends in the catch below and the old file
        // stays.
        text = document.dump(settings.Indent, ' ', false, Json::error_handler_t::strict);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(Engine::Files::Printable(e.what()));
        Engine::Debug::LogError(Engine::Format("Serialization >>> {0} has incorrect format", typeName));
        return false;
    }
    if (!Engine::Files::WriteAtomic(path, text)) {
        Engine::Debug::LogError("can't write " + Engine::Files::Printable(path));
        Engine::Debug::LogError(Engine::Format("Serialization >>> {0} has incorrect format", typeName));
        return false;
    }
    return true;
}

std::optional<std::string> JsonOrvanFileSerializer::GetJson(const std::string& path) {
    // The text is returned unparsed, so a file with broken JSON still succeeds here though Load
    // would reject it.
    return ReadFile(path, "GetJson");
}

void OrvanSerializer::Init() {
    // The trailing slash is needed because file names are appended directly to this path.
    m_SavePath = Engine::Application::persistentDataPath() + "/Data/";
    Engine::Files::EnsureDirectory(m_SavePath);
}

} // namespace Common::OrvanLiveOps
