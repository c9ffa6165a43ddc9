/*
 * Checks a logger wrapper that puts a fixed prefix before a message and hands it to an inner
 * logger. A call runs from the wrapper through the inner logger's filter into Collect, which
 * stores type and final text, so tests can compare whole lines. The sink and the inner logger are
 * declared before the wrapper because each later object refers to the earlier one. The last test
 * uses the default logger instead and captures the engine log.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/Extensions/LoggerExtensions.h"
#include "Utils/Extensions/WithPrefixLogger.h"
#include "engine/core/Log.h"
#include "engine/core/Logger.h"

namespace {

using Engine::LogType;
using Utils::Extensions::LoggerExtensions;

struct Line {
    LogType type;
    std::string text;
    // Compares type and text, which lets EXPECT_EQ check whole vectors of lines, their order
    // included.
    bool operator==(const Line&) const = default;
};

// Collects what reaches the handler.
struct Collect : Engine::ILogHandler {
    std::vector<Line> lines;
    void LogFormat(LogType type, const Engine::Object*, std::string_view format,
                   std::span<const Engine::FormatArg> args) override {
        // The arguments are expanded here, so the stored line is the finished text: "{0} windows"
        // with 3 ends in "3 windows".
        lines.push_back({type, Engine::FormatList(format, args)});
    }
    void LogException(const std::exception& e, const Engine::Object*) override {
        // Exceptions arrive through their own method without a LogType, so the sink sets the type
        // itself.
        lines.push_back({LogType::Exception, Engine::DescribeException(e)});
    }
};

TEST(LoggerExtensions, PrefixIsWrittenDirectlyInFront) {
    EXPECT_EQ(LoggerExtensions::Prefix("hello", "[A]"), "[A]hello");
    EXPECT_EQ(LoggerExtensions::Prefix("", "[A]"), "[A]");
    // Prefix only joins text and leaves placeholders alone, so "{0}" can still be filled in by a
    // later formatting step.
    EXPECT_EQ(LoggerExtensions::Prefix("{0}", "[A]"), "[A]{0}");
}

TEST(LoggerExtensions, EveryFormCarriesThePrefixAtItsOwnLevel) {
    Collect sink;
    Engine::Logger inner(&sink);
    auto logger = LoggerExtensions::WithPrefix(inner, "[Window Manager]: ");
    logger->Log("opened");
    logger->Log(LogType::Warning, "slow");
    // With two strings the first is a tag. It stays in front, and the prefix goes between tag and
    // message.
    logger->Log("Stack", "pushed");
    logger->LogWarning("late");
    logger->LogWarning("Stack", "late");
    logger->LogError("Window with key X already registered!");
    logger->LogError("Stack", "empty");
    logger->LogFormatArgs(LogType::Log, "{0} windows", 3);
    logger->LogException(std::runtime_error("boom"));
    const std::vector<Line> expected = {
        {LogType::Log, "[Window Manager]: opened"},
        {LogType::Warning, "[Window Manager]: slow"},
        {LogType::Log, "Stack: [Window Manager]: pushed"},
        {LogType::Warning, "[Window Manager]: late"},
        {LogType::Warning, "Stack: [Window Manager]: late"},
        {LogType::Error, "[Window Manager]: Window with key X already registered!"},
        {LogType::Error, "Stack: [Window Manager]: empty"},
        {LogType::Log, "[Window Manager]: 3 windows"},
        {LogType::Exception, "[Window Manager]: std::runtime_error: boom"},
    };
    EXPECT_EQ(sink.lines, expected);
}

TEST(LoggerExtensions, BracesInThePrefixSurviveFormatting) {
    Collect sink;
    Engine::Logger inner(&sink);
    // Pasted into the format string, "{A}" would look like a placeholder. It has to reach the sink
    // as literal text while "{0}" is still replaced.
    auto logger = LoggerExtensions::WithPrefix(inner, "{A} ");
    logger->LogFormatArgs(LogType::Error, "{0}!", "x");
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], (Line{LogType::Error, "{A} x!"}));
}

TEST(LoggerExtensions, SettingsPassThroughToTheInnerLogger) {
    Collect sink;
    Engine::Logger inner(&sink);
    auto logger = LoggerExtensions::WithPrefix(inner, "[A]");
    EXPECT_EQ(&logger->Logger(), &inner);
    EXPECT_EQ(logger->logHandler(), &sink);
    // The setter writes through to the inner logger, so the filter also holds for other users of
    // that logger.
    logger->SetFilterLogType(LogType::Warning);
    EXPECT_EQ(inner.filterLogType(), LogType::Warning);
    EXPECT_FALSE(logger->IsLogTypeAllowed(LogType::Log));
    logger->Log("dropped");
    logger->LogWarning("kept");
    logger->LogError("kept too");
    // An exception passes the Warning filter, which makes three stored lines: warning, error and
    // exception. Switching the log off below stops exceptions too.
    logger->LogException(std::logic_error("always"));
    EXPECT_EQ(sink.lines.size(), 3u);
    logger->SetLogEnabled(false);
    EXPECT_FALSE(inner.logEnabled());
    logger->LogError("nothing");
    logger->LogException(std::logic_error("nothing"));
    EXPECT_EQ(sink.lines.size(), 3u);
}

TEST(LoggerExtensions, DefaultLoggerWritesToTheEngineLog) {
    Engine::LogCapture log;
    auto logger = LoggerExtensions::WithPrefix(Engine::DefaultLogger(), "[Window Manager]: ");
    logger->LogError("Windows stack is empty!");
    logger->Log("tag", "line");
    EXPECT_TRUE(log.Contains("[Window Manager]: Windows stack is empty!", LogType::Error));
    EXPECT_TRUE(log.Contains("tag: [Window Manager]: line", LogType::Log));
}

} // namespace
