// The script command "csv-update FILE [KEY]": downloads and stores the table of item KEY of the
// configuration FILE (or of each item), and fails unless every one was stored.
#include <memory>
#include <string>
#include <vector>

#include "Common/CommonUtils/GlobalCoroutineProvider.h"
#include "Common/VorqCsvConfig/CSVConfig.h"
#include "engine/core/Automation.h"
#include "engine/core/Files.h"

namespace Common::VorqCsvConfig {

namespace {

// Enough for every attempt's timeout; a script can't wait for ever.
constexpr double kMaxSeconds = CsvDownloadProcess::kDefaultTimeoutSeconds + 30.0;

Engine::Routine Nothing() {
    co_return;
}

// A runner kept across scene loads: a script may run the command while the first scene is still loading.
Engine::Component* KeptHost() {
    if (!Common::Utils::GlobalCoroutineProvider::Get()) {
        Common::Utils::GlobalCoroutineProvider::DoCoroutine(Nothing());
    }
    return Common::Utils::GlobalCoroutineProvider::Get();
}

Engine::CommandResult CsvUpdate(const std::vector<std::string>& args, Engine::ScriptRunner& runner) {
    if (args.empty() || args.size() > 2) {
        return Engine::CommandResult::UsageOf("csv-update");
    }
    const auto config = CSVConfig::LoadFile(args[0]);
    if (!config) {
        return Engine::CommandResult::Fail("csv-update: the configuration " +
                                           Engine::Files::Printable(args[0]) + " doesn't read (see the log)");
    }
    std::vector<CSVDownloadInfo> items;
    if (args.size() == 2) {
        const CSVDownloadInfo* item = config->GetItem(args[1]);
        if (!item) {
            return Engine::CommandResult::Fail("csv-update: no item '" + Engine::Files::Printable(args[1]) +
                                               "'");
        }
        items.push_back(*item);
    } else {
        items = config->Items();
    }
    struct Progress {
        size_t finished = 0;
        std::vector<std::string> failed;
    };
    auto progress = std::make_shared<Progress>();
    size_t started = 0;
    for (const auto& item : items) {
        if (!CsvDownloadProcess::Create(item)->CheckSource()) {
            progress->failed.push_back(item.Key().empty() ? std::string("(no key)") : item.Key());
            continue;
        }
        ++started;
        CSVDownloader::UpdateStorage(
            item, nullptr,
            [progress](const CSVDownloadInfo& info, bool stored) {
                ++progress->finished;
                if (!stored) {
                    progress->failed.push_back(info.Key());
                }
            },
            CsvDownloadProcess::kDefaultTimeoutSeconds, KeptHost());
    }
    if (!runner.AdvanceUntil([&] { return progress->finished == started; }, kMaxSeconds)) {
        return Engine::CommandResult::Fail("csv-update: the downloads did not end");
    }
    if (!progress->failed.empty()) {
        std::string names;
        for (const auto& name : progress->failed) {
            names += (names.empty() ? "" : ", ") + Engine::Files::Printable(name);
        }
        return Engine::CommandResult::Fail("csv-update: not stored: " + names + " (see the log)");
    }
    return Engine::CommandResult::Ok();
}

const bool g_Registered = [] {
    Engine::Automation::Register("csv-update", "csv-update FILE [KEY]", CsvUpdate);
    return true;
}();

} // namespace

} // namespace Common::VorqCsvConfig
