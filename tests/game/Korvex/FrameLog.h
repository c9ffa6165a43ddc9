#pragma once
// Log lines with the frame they were logged in, counted from a chosen start frame.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Testing {

class FrameLog {
public:
    struct Line {
        long frame;
        std::string text;
    };
    FrameLog()
        : m_Start(Engine::Time::frameCount()),
          m_Connection(Engine::Debug::LogMessageReceived().Connect(
              [this](const std::string& message, const std::string&, Engine::LogType) {
                  m_Lines.push_back({static_cast<long>(Engine::Time::frameCount() - m_Start), message});
              })) {}

    [[nodiscard]] const std::vector<Line>& Lines() const { return m_Lines; }
    // The frame of the first line equal to `text`, -1 when there is none.
    [[nodiscard]] long FrameOf(const std::string& text) const {
        for (const auto& l : m_Lines) {
            if (l.text == text) {
                return l.frame;
            }
        }
        return -1;
    }
    [[nodiscard]] size_t Count(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : m_Lines) {
            n += l.text == text ? 1 : 0;
        }
        return n;
    }
    // "frame: text" lines, for comparing whole runs.
    [[nodiscard]] std::vector<std::string> Tagged() const {
        std::vector<std::string> out;
        for (const auto& l : m_Lines) {
            out.push_back(std::to_string(l.frame) + ": " + l.text);
        }
        return out;
    }
    [[nodiscard]] long Now() const { return static_cast<long>(Engine::Time::frameCount() - m_Start); }

private:
    int64_t m_Start;
    std::vector<Line> m_Lines;
    Engine::ScopedConnection m_Connection;
};

} // namespace Testing
