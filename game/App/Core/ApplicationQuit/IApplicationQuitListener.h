/*
 * A single callback for code that must act when the application quits.
 */
#pragma once

namespace Core::ApplicationQuit {

class IApplicationQuitListener {
public:
    virtual ~IApplicationQuitListener() = default;
    virtual void OnAppQuit() = 0;
};

} // namespace Core::ApplicationQuit
