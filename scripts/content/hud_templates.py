#!/usr/bin/env python3
"""Writes the HUD templates (content/Templates/UI/MainWindow*.json), the canvases' scene pieces
(content/Templates/UI/Canvases.json, pasted into the scenes by canvases_into_scenes) and the UI catalogue.
Run from the repository root; the output is committed."""
import json
import os

STRETCH = {"m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 1, "y": 1}, "m_SizeDelta": {"x": 0, "y": 0}}


def rect(x=0, y=0, w=100, h=100, ax=0.5, ay=0.5, stretch=False):
    if stretch:
        return {"type": "Engine.UI.RectTransform", "fields": dict(STRETCH)}
    return {"type": "Engine.UI.RectTransform", "fields": {
        "m_AnchorMin": {"x": ax, "y": ay}, "m_AnchorMax": {"x": ax, "y": ay},
        "m_AnchoredPosition": {"x": x, "y": y}, "m_SizeDelta": {"x": w, "y": h}}}


def image(color=None, raycast=True, **fields):
    f = dict(fields)
    if color:
        f["m_Color"] = {"r": color[0], "g": color[1], "b": color[2], "a": color[3]}
    if not raycast:
        f["m_RaycastTarget"] = False
    return {"type": "Engine.UI.Image", "fields": f} if f else {"type": "Engine.UI.Image"}


def text(value, size=32):
    return {"type": "Engine.UI.Text", "fields": {"m_Text": value, "m_FontSize": size, "m_RaycastTarget": False}}


def node(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, size=32):
    return node(name, [rect(stretch=True), text(value, size)])


def mobile_button(path, name, x, y, size=140):
    return node(name, [rect(x, y, size, size, 1, 0), image((1, 1, 1, 0.8)),
                       {"type": "Trevik.MobileButton", "fields": {"m_Image": path + "/" + name,
                                                                   "m_IconImage": path + "/" + name + "/Icon"}}],
                [node("Icon", [rect(0, 0, size * 0.6, size * 0.6), image((0.2, 0.2, 0.2, 1), raycast=False)])])


def plain_button(path, name, x, y, caption, w=220, h=110, ax=1, ay=0):
    return node(name, [rect(x, y, w, h, ax, ay), image((0.95, 0.75, 0.2, 1)), {"type": "Engine.UI.Button"}],
                [label("Label", caption, 28)])


def progress(path, name, y, caption):
    p = path + "/" + name
    return node(name, [rect(0, y, 520, 120, 0, 1)], [
        node("Progress", [rect(140, 0, 360, 60), {"type": "Core.Tech.UI.Elements.ProgressUI",
                                                  "fields": {"m_Text": p + "/Progress/Text", "m_Image": p + "/Progress/Fill"}}],
             [node("Fill", [rect(stretch=True), image((0.3, 0.8, 0.3, 1), raycast=False, m_Type=3)]),
              label("Text", "100 / 100", 28)]),
        node("Restore", [rect(-170, 0, 120, 100), {"type": "Core.Tech.UI.Elements.ButtonUI",
                                                   "fields": {"m_Button": p + "/Restore/Button", "m_Text": p + "/Restore/Button/Label"}}],
             [node("Button", [rect(stretch=True), image((0.95, 0.75, 0.2, 1)), {"type": "Engine.UI.Button"}],
                   [label("Label", caption, 24)])]),
    ])


def notification(path, name, kind, y, caption):
    p = path + "/" + name
    fields = {"m_Text": p + "/Text", "m_Panel": p,
              "m_ShowPanelColor": {"r": 0, "g": 0, "b": 0, "a": 0.6}, "m_ClosePanelColor": {"r": 0, "g": 0, "b": 0, "a": 0},
              "m_ShowTextColor": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_CloseTextColor": {"r": 1, "g": 1, "b": 1, "a": 0}}
    return node(name, [rect(0, y, 700, 80, 0.5, 1), image((0, 0, 0, 0), raycast=False),
                       {"type": "Core.GameNotification.External.Views." + kind, "fields": fields}],
                [label("Text", caption, 30)], active=False)


def task(path, name, y):
    p = path + "/" + name
    return node(name, [rect(0, y, 420, 70, 0, 1), image((0, 0, 0, 0.4), raycast=False),
                       {"type": "TaskView", "fields": {"m_Text": p + "/Text", "m_PercentText": p + "/Percent",
                                                        "m_DoneImage": p + "/Done"}}],
                [label("Text", "", 26), node("Percent", [rect(180, 0, 80, 60), text("0%", 26)]),
                 node("Done", [rect(190, 0, 50, 50), image((0.3, 0.9, 0.3, 1), raycast=False)], active=False)])


def main_window():
    root = "MainWindow"
    cur = root + "/Currencies"
    block = root + "/PlayerInputBlock"
    notes = root + "/GameNotificationView"
    ads = root + "/ShovelAdsView"
    buttons = [mobile_button(block, n, x, y) for n, x, y in (
        ("Dig", -140, 380), ("Jump", -320, 200), ("Jetpack", -140, 200), ("Flashlight", -500, 200),
        ("Bomb", -320, 380), ("Inventory", -140, 560), ("Settings", -140, 1900), ("Flag", -320, 560))]
    change = node("ChangeInstrument", [rect(-500, 380, 140, 140, 1, 0), {
        "type": "Core.ChangeItem.ChangeInstrumentButton",
        "fields": {"m_Button": block + "/ChangeInstrument/Button", "m_ImageIcon": block + "/ChangeInstrument/Icon",
                   "m_DrillIcon": "Icons/Drill", "m_ShovelIcon": "Icons/Shovel"}}],
        [node("Button", [rect(stretch=True), image((1, 1, 1, 0.8)),
                         {"type": "Trevik.MobileButton", "fields": {"m_Image": block + "/ChangeInstrument/Button"}}]),
         node("Icon", [rect(0, 0, 84, 84), image((0.2, 0.2, 0.2, 1), raycast=False)])])
    kinds = (("NewOres", "ShowAndHideWithDelayAndTextNotificationView", "+"),
             ("OreDestroy", "ShowAndHideWithADelayNotificationView", "Bag is full: ore lost"),
             ("NewMaterial", "ShowAndHideWithADelayNotificationView", "New ore found"),
             ("InventoryFull", "NotificationView", "Bag is full"),
             ("BatteryLow", "NotificationView", "Battery low"),
             ("BatteryCritical", "NotificationView", "Battery critical"),
             ("InventoryFullTutorial", "NotificationView", "Sell your ore"),
             ("UpgradeTutorial", "NotificationView", "Buy an upgrade"))
    note_views = [notification(notes, n + "Notification", k, -260 - 90 * i, c) for i, (n, k, c) in enumerate(kinds)]
    note_fields = {"m_" + n + "NotificationView": notes + "/" + n + "Notification" for n, _, _ in kinds}
    return node(root, [rect(stretch=True), {"type": "Core.UI.MainWindow", "fields": {
        "Currencies": cur, "PlayerInputBlock": block, "GameNotificationView": notes,
        "HealthView": root + "/HealthView", "Hint": root + "/Hint", "ShovelAdsView": ads}}], [
        node("Currencies", [rect(0, 0, 600, 400, 0, 1), {"type": "Core.UI.CurrenciesGraphic",
                                                         "fields": {"Soft": cur + "/Soft", "TaskViewContainer": cur + "/Tasks"}}], [
            node("Soft", [rect(170, -70, 300, 90), image((0, 0, 0, 0.4), raycast=False),
                          {"type": "Core.UI.CurrencySlotGraphic", "fields": {"m_Icon": cur + "/Soft/Icon", "m_Count": cur + "/Soft/Count"}}],
                 [node("Icon", [rect(-110, 0, 70, 70), image((1, 0.8, 0.1, 1), raycast=False)]),
                  node("Count", [rect(40, 0, 200, 80), text("0$", 40)])]),
            node("Tasks", [rect(0, -150, 420, 160, 0, 1), {"type": "TaskViewContainer", "fields": {
                "FirstTask": cur + "/Tasks/FirstTask", "SecondTask": cur + "/Tasks/SecondTask"}}],
                 [task(cur + "/Tasks", "FirstTask", 0), task(cur + "/Tasks", "SecondTask", -80)]),
        ]),
        node("PlayerInputBlock", [rect(stretch=True), {"type": "Core.Player.PlayerInput.PlayerInputBlockGraphic", "fields": dict(
            {n: block + "/" + n for n in ("ShovelUpgrade", "Dig", "Jetpack", "Jump", "Flashlight", "Bomb", "Inventory",
                                         "Settings", "SaleInventory", "Flag", "ChangeInstrument")})}],
             [plain_button(block, "ShovelUpgrade", -170, 760, "Upgrade")] + buttons +
             [plain_button(block, "SaleInventory", -400, 760, "Sell"), change]),
        node("GameNotificationView", [rect(stretch=True), {"type": "Core.GameNotification.External.GameNotificationView",
                                                           "fields": note_fields}], note_views, active=False),
        node("HealthView", [rect(0, -420, 520, 120, 0, 1), {"type": "Core.Health.HealthView", "fields": {
            "Progress": root + "/HealthView/Bar/Progress", "Restore": root + "/HealthView/Bar/Restore"}}],
             [progress(root + "/HealthView", "Bar", 0, "+")]),
        node("BatteryView", [rect(0, -540, 520, 120, 0, 1), {"type": "Core.Battery.BatteryView", "fields": {
            "Progress": root + "/BatteryView/Bar/Progress", "Restore": root + "/BatteryView/Bar/Restore"}}],
             [progress(root + "/BatteryView", "Bar", 0, "+")]),
        node("Hint", [rect(0, 300, 700, 80, 0.5, 0), image((0, 0, 0, 0.5), raycast=False),
                      {"type": "Core.UI.Elements.HintUI", "fields": {"m_Text": root + "/Hint/Text"}}],
             [label("Text", "", 32)]),
        node("ShovelAdsView", [rect(-170, 960, 200, 200, 1, 0), {"type": "Core.Ads.TemporaryUpgradeShovelAdsView", "fields": {
            "m_AvailableState": ads + "/Available", "m_InProgressState": ads + "/InProgress", "m_CooldownState": ads + "/Cooldown",
            "m_ProgressImage": ads + "/InProgress/Fill", "m_CooldownImage": ads + "/Cooldown/Fill", "m_Button": ads + "/Button"}}], [
            node("Button", [rect(stretch=True), image((0.4, 0.7, 1, 1)), {"type": "Engine.UI.Button"}], [label("Label", "AD", 36)]),
            node("Available", [rect(stretch=True)]),
            node("InProgress", [rect(stretch=True)], [node("Fill", [rect(stretch=True), image((1, 1, 1, 0.5), raycast=False, m_Type=3)])], active=False),
            node("Cooldown", [rect(stretch=True)], [node("Fill", [rect(stretch=True), image((0, 0, 0, 0.5), raycast=False, m_Type=3)])], active=False),
        ], active=False),
    ])


def main_window_unsafe():
    root = "MainWindowUnsafe"
    joy = root + "/PlayerInput/Joystick"
    return node(root, [rect(stretch=True), {"type": "Core.UI.MainWindowUnsafe", "fields": {
        "PlayerInput": root + "/PlayerInput", "HealthDamageView": root + "/HealthDamageView"}}], [
        node("HealthDamageView", [rect(stretch=True), image((1, 1, 1, 0), raycast=False),
                                  {"type": "Core.Health.HealthDamageView", "fields": {"m_Image": root + "/HealthDamageView"}}]),
        node("PlayerInput", [rect(stretch=True), {"type": "Core.Player.PlayerInput.PlayerInputUnsafeGraphic",
                                                  "fields": {"Joystick": joy}}], [
            node("Joystick", [{"type": "Engine.UI.RectTransform", "fields": {
                "m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 0.5, "y": 0.5}, "m_SizeDelta": {"x": 0, "y": 0}}},
                image((1, 1, 1, 0)), {"type": "Trevik.Joystick", "fields": {
                    "m_HandleRectTransform": joy + "/Base/Handle", "m_HandleBaseRectTransform": joy + "/Base",
                    "m_JoystickTouchArea": joy, "m_JoystickTouchAreaImage": joy}}],
                 [node("Base", [rect(260, 320, 300, 300, 0, 0), image((1, 1, 1, 0.3), raycast=False)],
                       [node("Handle", [rect(0, 0, 130, 130), image((1, 1, 1, 0.7), raycast=False)])])]),
        ]),
    ])


def canvas(name, component, order):
    return node(name, [rect(stretch=True), {"type": "Engine.UI.Canvas", "fields": {"m_SortingOrder": order}},
                       {"type": "App.Core.Canvases.External." + component}], [
        node("SafeArea", [rect(stretch=True), {"type": "App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]),
        node("UnsafeOverlayArea", [rect(stretch=True), {"type": "App.Core.Canvases.UnsafeOverlayArea"}]),
    ])


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


CURRENCIES = node("Currencies", [{"type": "App.Core.Currency.External." + c + "CurrencyController"}
                                 for c in ("Gold", "Ticket", "Diamond")])
ICONS = node("IconController", [{"type": "Core.IconController"}])
SCENE_OBJECTS = {
    "StartScene": [node("BannerController", [{"type": "Common.Advertisement.BannerController"}])],
    "MetaScene": [CURRENCIES, ICONS],
    "CoreScene": [CURRENCIES, ICONS, node("MainWindowController", [{"type": "Core.UI.MainWindowController"}])],
}


def canvases_into_scenes():
    # These are objects of their own at the end of each scene, replaced whole on every run.
    for scene, extra in SCENE_OBJECTS.items():
        path = "content/Scenes/%s.json" % scene
        with open(path) as f:
            doc = json.load(f)
        objects = [canvas("MainCanvas", "MainCanvas", 10), canvas("PopupCanvas", "PopupCanvas", 100)] + extra
        names = {o["name"] for o in objects}
        doc["objects"] = [o for o in doc["objects"] if o["name"] not in names] + objects
        write(path, doc)


if __name__ == "__main__":
    write("content/Templates/UI/MainWindow.json", main_window())
    write("content/Templates/UI/MainWindowUnsafe.json", main_window_unsafe())
    write("content/Catalogue/UI.json", {"assets": {
        "UI/MainWindow": {"file": "Templates/UI/MainWindow.json", "kind": "template"},
        "UI/MainWindow/Unsafe": {"file": "Templates/UI/MainWindowUnsafe.json", "kind": "template"},
    }})
    canvases_into_scenes()
