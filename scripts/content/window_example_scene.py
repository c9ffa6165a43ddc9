#!/usr/bin/env python3
"""Writes content/Scenes/WindowExampleScene.json, the window library's demonstration scene.
Run from the repository root; the output is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from hud_templates import image, label, node, rect, text, write  # noqa: E402

EX = "App.Core.Windows.Examples.Runtime."
W = "Canvas/Windows/"
E = "Canvas/Examples/"


def button(name, caption, x=0, y=0, w=220, h=90, color=(0.95, 0.75, 0.2, 1)):
    return node(name, [rect(x, y, w, h), image(color), {"type": "Engine.UI.Button"}], [label("Label", caption, 28)])


def window(name, components, children, w=700, h=500, stretch=False, active=True):
    base = [rect(0, 0, w, h) if not stretch else rect(stretch=True), {"type": "Engine.UI.CanvasGroup"},
            image((0.15, 0.2, 0.3, 1))]
    return node(name, base + components, children, active=active)


def special(name, **kw):
    p = W + name
    return window(name, [{"type": EX + "Other.ExampleSpecialComponent", "fields": {
        "m_Title": p + "/Title", "m_Description": p + "/Description", "m_Button": p + "/ActionButton",
        "m_ButtonLabel": p + "/ActionButton/Label"}}], [
        node("Title", [rect(0, 180, 640, 80), text("", 40)]),
        node("Description", [rect(0, 40, 640, 160), text("", 26)]),
        button("ActionButton", "", 0, -150),
        button("CloseButton", "X", 300, 200, 70, 70, (0.8, 0.2, 0.2, 1)),
    ], **kw)


def windows():
    t = W + "SimpleWindowTemplate"
    obs = W + "ObserverWindow"
    wiz = W + "WizardWindow"
    return node("Windows", [rect(stretch=True)], [
        window("SimpleWindowTemplate", [{"type": "App.Core.Windows.Runtime.Components.SimpleWindowGraphics"},
                                        {"type": EX + "Other.TextToObjectNameSetter", "fields": {"m_Text": t + "/Title"}}],
               [node("Title", [rect(0, 150, 460, 80), text("", 36)]),
                button("CloseButton", "Close", 0, -130)], w=500, h=400, active=False),
        special("ConfigureWindow"),
        special("FullSizeWindow", stretch=True),
        window("ObserverWindow", [{"type": EX + "Other.WindowWithButtonExample", "fields": {
            "m_Title": obs + "/Title", "m_Container": obs + "/Buttons"}}], [
            node("Title", [rect(0, 180, 640, 80), text("", 40)]),
            node("Buttons", [rect(0, 0, 700, 120)]),
            button("CloseButton", "X", 300, 200, 70, 70, (0.8, 0.2, 0.2, 1))]),
        special("AnimatedWindow"),
        window("WizardWindow", [{"type": EX + "Other.MyWindowComponentExample", "fields": {
            "m_Apply": wiz + "/Apply", "m_Reject": wiz + "/Reject", "m_Info": wiz + "/Info", "m_Close": wiz + "/Close",
            "m_Text": wiz + "/Text"}}], [
            node("Text", [rect(0, 150, 640, 100), text("", 36)]),
            button("Apply", "Apply", -240, -120, 150), button("Reject", "Reject", -80, -120, 150),
            button("Info", "Info", 80, -120, 150), button("Close", "Close", 240, -120, 150)]),
    ])


def example(name, kind, y, fields, extra_buttons=()):
    p = E + name
    f = {"m_OpenButton": p + "/OpenButton"}
    f.update(fields)
    children = [button("OpenButton", "Open", 0, 0, 300, 80)]
    for i, (field, child, caption) in enumerate(extra_buttons):
        f[field] = p + "/" + child
        children.append(button(child, caption, 320 * (i + 1), 0, 300, 80))
    return node(name, [rect(-600, y, 300, 80, 0.5, 1), {"type": EX + "Components." + kind, "fields": f}], children)


def scene():
    examples = [
        example("SingleWindow0", "SingleWindowUsageExample", -80, {
            "m_WindowTemplate": W + "SimpleWindowTemplate", "m_OpenButtonLabel": E + "SingleWindow0/OpenButton/Label"}),
        example("SingleWindow1", "SingleWindowUsageExample", -180, {
            "m_WindowTemplate": W + "SimpleWindowTemplate", "m_OpenButtonLabel": E + "SingleWindow1/OpenButton/Label",
            "m_IsLazySubmit": True, "m_IsUniqueInStack": True}),
        example("ConfigureExample", "ConfigureWindowOnOpenExample", -280, {
            "m_View": W + "ConfigureWindow", "m_OtherWindowKey": "full_size_window"}),
        example("FullSizeExample", "FullSizeWindowRegExample", -380, {
            "m_View": W + "FullSizeWindow", "m_NextWindowKey": "inter_and_state_observer_example"}),
        example("ObserverExample", "SignalsAndStateObserverExample", -480, {"m_View": W + "ObserverWindow"}),
        example("AnimationsExample", "WindowWithCustomAnimationsExample", -580, {"m_View": W + "AnimatedWindow"}),
        example("WizardExample", "MyWindowFlowExampleWizard", -680, {"m_View": W + "WizardWindow"}),
        example("OpenAnyExample", "OpenAnyWindowExampleController", -780, {"m_WindowKey": "unique_window_qualifier"},
                (("m_PopButton", "PopButton", "Pop"), ("m_PopAllButton", "PopAllButton", "Pop all"),
                 ("m_CloseAllButton", "CloseAllButton", "Close all"))),
    ]
    return {"name": "WindowExampleScene", "objects": [
        node("WindowsExampleMainStarter", [{"type": EX + "TesselBridge.WindowsExampleMainStarter"}]),
        node("Canvas", [rect(stretch=True), {"type": "Engine.UI.Canvas", "fields": {"m_SortingOrder": 10}}],
             [windows(), node("Examples", [rect(stretch=True)], examples)]),
    ]}


if __name__ == "__main__":
    write("content/Scenes/WindowExampleScene.json", scene())
