// Saved forms of RefDateTime, RefTimer and RefSkipableTimer.
#include <cmath>

#include "Utils/Timer/RefDateTime.h"
#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/RefTimer.h"
#include "Utils/Timer/TimeMaster.h"

namespace {

using Engine::Reflect::Json;
using Engine::Reflect::ReadContext;
using Utils::Timer::RefDateTime;
using Utils::Timer::RefSkipableTimer;
using Utils::Timer::RefTimer;
using Utils::Timer::TimeMaster;

// Computed values that are not finite (a timer without duration) are left out: JSON can't hold them
// and they are ignored on reading.
void PutFloat(Json& json, const char* key, float value) {
    if (std::isfinite(value)) {
        json[key] = value;
    }
}

// A missing or null key simply means no date; a bad one is also reported to ctx. Both give false,
// so callers use `date` only after true and otherwise keep what they had.
bool ReadDateText(const Json& json, const char* key, Engine::DateTime& date, ReadContext& ctx,
                  const std::string& field) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        return false;
    }
    // The type check comes first, so get<std::string>() runs only on a string.
    if (!it->is_string() || !TimeMaster::TryParseDateTime(it->get<std::string>(), date)) {
        ctx.Error(field + "." + key, "not a date in the format " + std::string(TimeMaster::FORMAT));
        return false;
    }
    return true;
}

// Serves both timer types: the getters are virtual, so the values come from the timer's actual
// type.
Json WriteTimer(const RefTimer& in, Engine::Reflect::WriteContext& ctx) {
    Json json = Json::object();
    json["start_time"] = Engine::Reflect::JsonIO<RefDateTime>::Write(in.start_time, ctx);
    json["time"] = in.time;
    json["IsDefault"] = in.IsDefault();
    json["IsCompleted"] = in.IsCompleted();
    PutFloat(json, "Passed", in.Passed());
    PutFloat(json, "Percent", in.Percent());
    PutFloat(json, "TimeLeft", in.TimeLeft());
    PutFloat(json, "OverTime", in.OverTime());
    PutFloat(json, "TotalTime", in.TotalTime());
    json["StartTime"] = TimeMaster::FormatDateTime(in.StartTime());
    json["EndTime"] = TimeMaster::FormatDateTime(in.EndTime());
    json["PeriodsCount"] = in.PeriodsCount();
    // The pointer form of dynamic_cast gives null for a plain timer, which then gets no "Skipped".
    if (const auto* skipable = dynamic_cast<const RefSkipableTimer*>(&in)) {
        json["Skipped"] = skipable->Skipped();
    }
    return json;
}

bool ReadTimer(const Json& value, RefTimer& out, ReadContext& ctx, const std::string& field) {
    if (!value.is_object()) {
        ctx.Error(field, "expected a timer object");
        return false;
    }
    bool ok = true;
    // Reset first, so a field absent from the JSON ends as its default rather than as what `out`
    // held before. A value that isn't an object has already returned and leaves `out` as it was.
    out.time = 0;
    out.start_time = RefDateTime::Default();
    if (auto it = value.find("time"); it != value.end()) {
        if (it->is_number()) {
            out.time = it->get<float>();
        } else {
            ctx.Error(field + ".time", "expected a number");
            ok = false;
        }
    }
    if (auto it = value.find("start_time"); it != value.end() && !it->is_null()) {
        // Read stands left of && so that it runs even after a bad "time".
        ok =
            Engine::Reflect::JsonIO<RefDateTime>::Read(*it, out.start_time, ctx, field + ".start_time") && ok;
    }
    // Applied last, so "StartTime" wins over "start_time" when both hold a date. A malformed one
    // is reported but changes neither the start nor ok.
    Engine::DateTime start;
    if (ReadDateText(value, "StartTime", start, ctx, field)) {
        out.SetStartTime(start);
    }
    return ok;
}

} // namespace

bool Engine::Reflect::JsonIO<RefDateTime>::Read(const Json& value, RefDateTime& out, ReadContext& ctx,
                                                const std::string& field) {
    if (!value.is_object()) {
        ctx.Error(field, "expected a date object");
        return false;
    }
    out = RefDateTime::Default();
    if (auto it = value.find("data"); it != value.end() && it->is_string()) {
        out.data = it->get<std::string>();
        // Text alone leaves the date marked as not parsed. A good "parsed" below sets the mark
        // again, so this step has to come before it.
        out.is_parsed = false;
    }
    Engine::DateTime date;
    if (ReadDateText(value, "parsed", date, ctx, field)) {
        out.parsed = date;
        out.is_parsed = true;
    }
    // Applied on top of the raw fields, so it has to stay last. Malformed dates are reported to
    // ctx while the result stays true.
    if (ReadDateText(value, "Value", date, ctx, field)) {
        out.SetValue(date);
    }
    return true;
}

// Read takes back "data", "parsed" and "Value"; it ignores "IsDefault" and "StringValue".
Json Engine::Reflect::JsonIO<RefDateTime>::Write(const RefDateTime& in, WriteContext&) {
    Json json = Json::object();
    json["data"] = in.data;
    json["parsed"] = TimeMaster::FormatDateTime(in.parsed);
    json["Value"] = TimeMaster::FormatDateTime(in.Value());
    json["IsDefault"] = in.IsDefault();
    json["StringValue"] = in.StringValue();
    return json;
}

bool Engine::Reflect::JsonIO<RefTimer>::Read(const Json& value, RefTimer& out, ReadContext& ctx,
                                             const std::string& field) {
    return ReadTimer(value, out, ctx, field);
}

Json Engine::Reflect::JsonIO<RefTimer>::Write(const RefTimer& in, WriteContext& ctx) {
    return WriteTimer(in, ctx);
}

bool Engine::Reflect::JsonIO<RefSkipableTimer>::Read(const Json& value, RefSkipableTimer& out,
                                                     ReadContext& ctx, const std::string& field) {
    bool ok = ReadTimer(value, out, ctx, field);
    // Cleared even when ReadTimer failed, so no earlier skip survives. A "Skipped" that isn't a
    // number also leaves 0, without an error.
    out.SetSkipped(0);
    if (value.is_object()) {
        if (auto it = value.find("Skipped"); it != value.end() && it->is_number()) {
            out.SetSkipped(it->get<float>());
        }
    }
    return ok;
}

// WriteTimer finds the actual type itself, so "Skipped" is written here and through the RefTimer
// form alike.
Json Engine::Reflect::JsonIO<RefSkipableTimer>::Write(const RefSkipableTimer& in, WriteContext& ctx) {
    return WriteTimer(in, ctx);
}
