#pragma once
// The state of one request, shared by its HttpRequest handle (which owns it) and the client (which
// drives it while it is in flight). Private to engine/net.
#include <cstdint>
#include <string>

#include "engine/net/HttpRequest.h"

namespace Engine::Net::Detail {

enum class Route : uint8_t { Curl, ContentFile, Refused };

struct Transfer {
    HttpRequestOptions options;
    Route route = Route::Curl;
    // The content file to read (Route::ContentFile), relative to the content folder.
    std::string contentPath;
    // The frame that sent it: nothing completes before a later frame.
    int64_t sentFrame = 0;
    void* easy = nullptr;    // CURL*
    void* headers = nullptr; // curl_slist*
    // libcurl finished it (or it never needed libcurl); it completes at the next poll of a later frame.
    bool finished = false;
    int curlCode = 0;
    bool overCap = false;
    bool done = false;
    HttpResult result = HttpResult::InProgress;
    long status = 0;
    float progress = 0;
    std::string reply;
    std::string error;
    // The last status line received ("HTTP/1.1 404 Not Found"), for the error text of a failing status.
    char statusLine[96] = {};
    char curlError[256] = {};
};

} // namespace Engine::Net::Detail
