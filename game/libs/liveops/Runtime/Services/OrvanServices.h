#pragma once
// The URL builders, the clock and the two request services of the parameters and calendar services.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "libs/liveops/Runtime/Dto/CalendarRecords.h"
#include "libs/liveops/Runtime/Dto/LiveOpsRecords.h"
#include "libs/liveops/Runtime/Web/OrvanWebManager.h"

namespace Common::OrvanLiveOps {

class IUrlBuilder {
public:
    virtual ~IUrlBuilder() = default;
    [[nodiscard]] virtual std::string BuildUrl() = 0;
};

// API/APP/PLATFORM/VERSION/segments; empty parts keep their separators ("//Android/1.4/segments").
class DefaultOrvanLiveOpsUrlBuilder final : public IUrlBuilder {
public:
    DefaultOrvanLiveOpsUrlBuilder(std::string api, std::string platform, std::string liveOpsAppName)
        : m_Api(std::move(api)), m_Platform(std::move(platform)),
          m_LiveOpsAppName(std::move(liveOpsAppName)) {}
    [[nodiscard]] std::string BuildUrl() override;

private:
    std::string m_Api;
    std::string m_Platform;
    std::string m_LiveOpsAppName;
};

// The calendar address as it is.
class DefaultCalendarBuilder final : public IUrlBuilder {
public:
    explicit DefaultCalendarBuilder(std::string api) : m_Api(std::move(api)) {}
    [[nodiscard]] std::string BuildUrl() override { return m_Api; }

private:
    std::string m_Api;
};

class IOrvanTimeRequest {
public:
    virtual ~IOrvanTimeRequest() = default;
    [[nodiscard]] virtual Engine::DateTime GetNow() = 0;
};

// The device's local time now.
class OrvanTimeRequest final : public IOrvanTimeRequest {
public:
    [[nodiscard]] Engine::DateTime GetNow() override;
};

using LiveOpsResponse = ResponseObject<OrvanLiveOpsResponseDto>;
using LiveOpsCompletion = std::function<void(bool, LiveOpsResponse)>;
using CalendarReply = DefaultServerResponseDto<std::vector<EventsDataResponseDto>>;
using CalendarResponse = ResponseObject<CalendarReply>;
using CalendarCompletion = std::function<void(bool, CalendarResponse)>;

class OrvanLiveOpsMainService {
public:
    OrvanLiveOpsMainService(std::unique_ptr<IUrlBuilder> urlBuilder,
                            std::shared_ptr<IOrvanWebManager> webManager, OrvanLiveOpsRequestDto requestDto,
                            std::unique_ptr<IOrvanTimeRequest> timeRequest);

    // Posts the request record to the builder's URL.
    void SendRequest(LiveOpsCompletion onComplete, int tries, int timeout);
    // Replaces the record's segments for every later request.
    void SetSegments(std::vector<std::string> segments) {
        m_OrvanLiveOpsRequestDto.SetSegments(std::move(segments));
    }
    [[nodiscard]] const OrvanLiveOpsRequestDto& RequestDto() const { return m_OrvanLiveOpsRequestDto; }

private:
    std::unique_ptr<IUrlBuilder> m_UrlBuilder;
    std::shared_ptr<IOrvanWebManager> m_OrvanWebManager;
    OrvanLiveOpsRequestDto m_OrvanLiveOpsRequestDto;
    // Held, never read.
    std::unique_ptr<IOrvanTimeRequest> m_OrvanTimeRequest;
};

class OrvanCalendarMainService {
public:
    OrvanCalendarMainService(std::unique_ptr<IUrlBuilder> urlBuilder, bool needPlatform,
                             std::shared_ptr<IOrvanWebManager> webManager);

    // Posts a new calendar body (the app version; the platform name only when made with needPlatform).
    void SendRequest(CalendarCompletion onComplete, int tries, int timeout);
    [[nodiscard]] OrvanCalendarRequestDto MakeBody() const;

private:
    std::unique_ptr<IUrlBuilder> m_UrlBuilder;
    std::shared_ptr<IOrvanWebManager> m_OrvanWebManager;
    bool m_NeedPlatform = false;
};

} // namespace Common::OrvanLiveOps
