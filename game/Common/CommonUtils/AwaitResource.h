#pragma once
// A named resource that some loader marks as loaded.
#include <string>
#include <utility>

namespace Core::Awaiters {

class AwaitResource {
public:
    explicit AwaitResource(std::string name = {}, bool isLoaded = false)
        : m_Name(std::move(name)), m_IsLoaded(isLoaded) {}

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] bool IsLoaded() const { return m_IsLoaded; }
    void SetIsLoaded(bool isLoaded) { m_IsLoaded = isLoaded; }

private:
    std::string m_Name;
    bool m_IsLoaded;
};

} // namespace Core::Awaiters
