#pragma once
// The save files' JSON records.
//
//   save container: {"ObjectRepositories": [{"m_ObjectType": "GoldCurrencyData", "m_Object": "<record
//   JSON>"}]} history:        {"m_FileHistories": [{"m_Name": "<full path>", "m_TimeStamp": <Unix seconds,
//   UTC>}]}
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Common::Data {

class ObjectRepository {
public:
    ObjectRepository() = default;
    ObjectRepository(std::string objectType, std::string object)
        : m_ObjectType(std::move(objectType)), m_Object(std::move(object)) {}
    [[nodiscard]] const std::string& ObjectType() const { return m_ObjectType; }
    [[nodiscard]] const std::string& Object() const { return m_Object; }

    // The record's name.
    std::string m_ObjectType;
    // The record's own JSON text.
    std::string m_Object;
};

class ObjectRepositoriesContainer {
public:
    // None when the file had no list (or a null one).
    std::optional<std::vector<ObjectRepository>> ObjectRepositories;
};

class FileHistory {
public:
    FileHistory() = default;
    FileHistory(std::string name, int64_t timeStamp) : m_Name(std::move(name)), m_TimeStamp(timeStamp) {}
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] int64_t TimeStamp() const { return m_TimeStamp; }
    void SetTimeStamp(int64_t timeStamp) { m_TimeStamp = timeStamp; }

    // The full path of a save file.
    std::string m_Name;
    int64_t m_TimeStamp = 0;
};

class FileHistoryData {
public:
    [[nodiscard]] std::vector<FileHistory>& FileHistories() { return m_FileHistories; }
    [[nodiscard]] const std::vector<FileHistory>& FileHistories() const { return m_FileHistories; }
    void SetFileHistories(std::vector<FileHistory> histories) { m_FileHistories = std::move(histories); }

    std::vector<FileHistory> m_FileHistories;
};

} // namespace Common::Data
