// The automation commands that work on the UI: "click" and "hold" press an element through the event
// system at the centre of the part of its rectangle on the screen, as a finger would, so an element that
// is covered, or under a canvas group that lets pointers through, can't be clicked by a script either.
// Buttons that act on release (a click) and those that act on press and on release alike are pressed
// the same way. "dump-ui" writes the UI with its rectangles.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Automation.h"
#include "engine/core/Format.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

namespace {

// Scripted presses use their own pointer, clear of touches and the mouse.
constexpr int kScriptPointer = -100;

struct Press {
    Object* object = nullptr;
    IClickTarget* target = nullptr;
    bool viaPointer = false;
    Vector2 point{0, 0};
};

IClickTarget* ClickTargetOn(Object& o) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<IClickTarget*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

// The object a press on `hit` goes to, as the event system picks it: the first one upwards that takes a
// press, else the first that takes a click.
Object* PressedBy(Object* hit) {
    Object* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    return pressed ? pressed : ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
}

std::string Number(float v) {
    return Engine::ToString(v);
}

CommandResult Prepare(const std::string& path, Press& press) {
    Object* o = FindObjectByPath(path);
    if (!o) {
        return CommandResult::Fail("no object at '" + path + "'");
    }
    if (!o->activeInHierarchy()) {
        return CommandResult::Fail("'" + path + "' is inactive");
    }
    press.object = o;
    press.target = ClickTargetOn(*o);
    const bool handler = ExecuteEvents::CanHandle<IPointerDownHandler>(*o) ||
                         ExecuteEvents::CanHandle<IPointerClickHandler>(*o);
    if (!press.target && !handler) {
        return CommandResult::Fail("'" + path + "' can't be clicked: nothing on it takes a press or a click");
    }
    if (press.target) {
        std::string why;
        if (!press.target->CanClick(why)) {
            return CommandResult::Fail("'" + path + "' is not interactable" +
                                       (why.empty() ? "" : ": " + why));
        }
    }
    if (!handler) {
        // Not a pointer target: the element is clicked directly.
        return CommandResult::Ok();
    }
    // A pointer target is pressed the way a finger would: on a shown canvas, on the screen, on top.
    UISystem::ForceUpdate();
    Rect rect;
    if (!UISystem::CanvasOf(*o)) {
        return CommandResult::Fail("'" + path + "' can't be reached: no enabled canvas above it");
    }
    if (!UISystem::TryGetScreenRect(*o, rect)) {
        return CommandResult::Fail("'" + path + "' can't be reached: its canvas is not drawn on the screen");
    }
    if (!EventSystem::Current().enabled()) {
        return CommandResult::Fail("'" + path + "' can't be clicked: the event system is off");
    }
    // Pressed at the centre of the part of the element on the screen, as a finger would.
    const float left = std::max(rect.x, 0.0f);
    const float bottom = std::max(rect.y, 0.0f);
    const float right = std::min(rect.x + rect.width, static_cast<float>(Screen::width()));
    const float top = std::min(rect.y + rect.height, static_cast<float>(Screen::height()));
    const bool onScreen = left < right && bottom < top;
    press.point = onScreen ? Vector2((left + right) / 2, (bottom + top) / 2) : rect.center();
    const std::string at = " at (" + Number(press.point.x) + ", " + Number(press.point.y) + ")";
    if (!onScreen) {
        return CommandResult::Fail("'" + path + "' can't be reached" + at + ": off screen");
    }
    const RaycastResult hit = UISystem::Raycast(press.point);
    if (PressedBy(hit.gameObject.Get()) != o) {
        if (!hit.isValid()) {
            return CommandResult::Fail("'" + path + "' can't be reached" + at +
                                       ": no UI element takes pointers there");
        }
        return CommandResult::Fail("'" + path + "' is covered by '" + hit.gameObject->transform().GetPath() +
                                   "'" + at);
    }
    press.viaPointer = true;
    return CommandResult::Ok();
}

// Presses the element as "click" does.
void PressOnce(const Press& press) {
    if (press.viaPointer) {
        EventSystem::Current().PointerDown(kScriptPointer, press.point);
        EventSystem::Current().PointerUp(kScriptPointer, press.point);
    } else {
        press.target->Click();
    }
}

// The input field at `path`, tapped (so focused) as a finger would; none with `failure` set otherwise.
InputField* TapField(const std::string& path, CommandResult& failure) {
    Press press;
    failure = Prepare(path, press);
    if (!failure.ok) {
        return nullptr;
    }
    auto* field = press.object->GetComponent<InputField>();
    if (!field) {
        failure = CommandResult::Fail("'" + path + "' is no input field");
        return nullptr;
    }
    PressOnce(press);
    if (!field->isFocused()) {
        failure = CommandResult::Fail("'" + path + "' did not take the focus");
        return nullptr;
    }
    return field;
}

const bool g_Registered = [] {
    // The core's commands come first, so that these replace its "click" and "hold".
    (void)Automation::Find("click");
    Automation::Register("click", "click PATH", [](const std::vector<std::string>& a, ScriptRunner& r) {
        if (a.size() != 1) {
            return CommandResult::UsageOf("click");
        }
        Press press;
        CommandResult res = Prepare(a[0], press);
        if (!res.ok) {
            return res;
        }
        PressOnce(press);
        r.Frame();
        return CommandResult::Ok();
    });
    // Typing goes through the field's own entry, a character at a time, one change each.
    Automation::Register("type", "type PATH TEXT", [](const std::vector<std::string>& a, ScriptRunner& r) {
        if (a.size() != 2) {
            return CommandResult::UsageOf("type");
        }
        CommandResult failure;
        InputField* field = TapField(a[0], failure);
        if (!field) {
            return failure;
        }
        field->Type(a[1]);
        r.Frame();
        return CommandResult::Ok();
    });
    Automation::Register("clear-text", "clear-text PATH",
                         [](const std::vector<std::string>& a, ScriptRunner& r) {
                             if (a.size() != 1) {
                                 return CommandResult::UsageOf("clear-text");
                             }
                             CommandResult failure;
                             InputField* field = TapField(a[0], failure);
                             if (!field) {
                                 return failure;
                             }
                             field->SetText("");
                             r.Frame();
                             return CommandResult::Ok();
                         });
    Automation::Register("hold", "hold PATH S", [](const std::vector<std::string>& a, ScriptRunner& r) {
        double seconds = 0;
        if (a.size() != 2 || !ScriptRunner::ParseFloat(a[1], seconds) || !std::isfinite(seconds) ||
            seconds < 0) {
            return CommandResult::UsageOf("hold");
        }
        Press press;
        CommandResult res = Prepare(a[0], press);
        if (!res.ok) {
            return res;
        }
        Ref<Object> alive(press.object);
        if (press.viaPointer) {
            EventSystem::Current().PointerDown(kScriptPointer, press.point);
        } else {
            press.target->Press(true);
        }
        const double end = Time::timeAsDouble() + seconds;
        r.AdvanceUntil([end] { return Time::timeAsDouble() + 1e-9 >= end; }, seconds + 1);
        if (press.viaPointer) {
            // Released where it was pressed, even if the element has gone: its handlers say what that means.
            EventSystem::Current().PointerUp(kScriptPointer, press.point);
        } else if (alive) {
            press.target->Press(false);
        }
        r.Frame();
        return CommandResult::Ok();
    });
    Automation::Register("dump-ui", "dump-ui FILE", [](const std::vector<std::string>& a, ScriptRunner&) {
        if (a.size() != 1) {
            return CommandResult::UsageOf("dump-ui");
        }
        return Automation::WriteOutput(a[0], UISystem::Dump().dump(2));
    });
    return true;
}();

} // namespace

} // namespace Engine::UI
