#pragma once
// A scenario file of the test server: for each path, the replies used in turn, the last one repeating.
//
//   {"/app/Linux/0.1.0/segments": [{"status": 500, "body": "{}"}, "hang", {"body_file": "reply.json"}],
//    "/calendar": [{"status": 200, "body": "{...}", "delay": 1.5}]}
//
// A reply is an object with "status" (default 200), "body" or "body_file" (a regular file beside the
// scenario, at most 64 MiB), "content_type" (default "application/json") and "delay" (seconds), or one of
// the words "hang" (never answers), "drop" (promises a body, then closes the connection), "garbage" (a body
// that is no JSON) and "huge" (16 MiB of JSON-looking text); an object may also name them in "kind".
#include <map>
#include <string>
#include <vector>

#include "LocalHttpServer.h"

namespace TestServer {

// The replies by path; false with the reason in `error` for a file that is not a scenario.
bool ReadScenario(const std::string& file, std::map<std::string, std::vector<Testing::HttpReply>>& scenario,
                  std::string& error);

} // namespace TestServer
