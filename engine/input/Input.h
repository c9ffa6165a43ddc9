#pragma once
// Touches, mouse and keys as data. A window or the automation script feeds raw events; at the start of
// each frame they become the frame's state (phases began, moved, stationary, ended, canceled).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    Vector2 rawPosition{0, 0};
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Key codes: printable keys are their lower-case ASCII code; the rest below.
namespace KeyCode {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int BackQuote = 96;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int LeftShift = 304;
inline constexpr int F1 = 282;
} // namespace KeyCode

class Input {
public:
    [[nodiscard]] static int touchCount();
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static const std::vector<Touch>& touches();
    [[nodiscard]] static bool touchSupported() { return true; }

    [[nodiscard]] static Vector3 mousePosition();
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static bool GetKey(int key);
    [[nodiscard]] static bool GetKeyDown(int key);
    [[nodiscard]] static bool GetKeyUp(int key);
    [[nodiscard]] static bool anyKeyDown();
    // The text typed since the last frame (UTF-8 as it was fed; a text field checks it).
    [[nodiscard]] static const std::string& inputString();

    // Raw events; they take effect at the next frame start.
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void FeedTouchCancel(int fingerId);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedKey(int key, bool down);
    // Text typed on the keyboard (UTF-8, as the window's text entry gives it); it reaches inputString()
    // at the next frame start. At most 4096 bytes wait for one frame; the rest is dropped.
    static void FeedText(std::string_view utf8);
    // Makes the mouse's left button act as finger 0 (in a window).
    static void SetSimulateTouchWithMouse(bool on);

    // Called by the application at the start of every frame.
    static void NewFrame();
    static void Reset();
};

} // namespace Engine
