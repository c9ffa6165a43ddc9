#!/usr/bin/env python3
"""Writes the HUD templates (content/Templates/UI/MainWindow*.json), the canvases of the start, meta and
core scenes (each scene's main and popup canvases, and the scaling of the start and meta screens) and the UI
catalogue, then runs make-core-scene, which puts the first location's pieces back into its canvases and
derives the later locations. Run from the repository root; the output is committed."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui_style  # noqa: E402

STRETCH = {"m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 1, "y": 1}, "m_SizeDelta": {"x": 0, "y": 0}}

# The HUD's layout, in units of the 1920 x 1080 reference screen the canvases scale from. The buttons sit in
# a grid from the lower right corner of the safe area; the dig button is where the digging step of the
# tutorial puts its light (0.9, 0.2 of the screen), the joystick where the movement step puts it (0.13, 0.32).
BUTTON = 150
DIG = 180
COLUMNS = (-147, -322, -497)
ROWS = (216, 406, 586)
TOP_ROW = -90
TOP_BUTTON = 130
TOP_COLUMNS = (-90, -250, -410)
JOYSTICK = (0.13 * 1920, 0.32 * 1080)
# The left column: the gold, the health and battery bars and the location's tasks.
LEFT = 20
GOLD_Y, HEALTH_Y, BATTERY_Y, TASKS_Y = -20, -126, -210, -300

FACE = (0.08, 0.10, 0.14, 0.62)
FACE_PRESSED = (0.98, 0.72, 0.18, 0.95)
FACE_DISABLED = (0.08, 0.10, 0.14, 0.3)
ICON = (1, 1, 1, 1)
HEALTH_FILL = (0.86, 0.26, 0.24, 1)
BATTERY_FILL = (0.26, 0.62, 0.90, 1)


def rect(x=0, y=0, w=100, h=100, ax=0.5, ay=0.5, stretch=False, pivot=None):
    if stretch:
        return {"type": "Engine.UI.RectTransform", "fields": dict(STRETCH)}
    f = {"m_AnchorMin": {"x": ax, "y": ay}, "m_AnchorMax": {"x": ax, "y": ay},
         "m_AnchoredPosition": {"x": x, "y": y}, "m_SizeDelta": {"x": w, "y": h}}
    if pivot:
        f["m_Pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"type": "Engine.UI.RectTransform", "fields": f}


def image(color=None, raycast=True, **fields):
    f = dict(fields)
    if color:
        f["m_Color"] = ui_style.colour(color)
    if not raycast:
        f["m_RaycastTarget"] = False
    return {"type": "Engine.UI.Image", "fields": f} if f else {"type": "Engine.UI.Image"}


def text(value, size=32, color=ui_style.TEXT_LIGHT, align=ui_style.MIDDLE_CENTER, bold=False):
    f = {"m_Text": value, "m_FontSize": size, "m_Color": ui_style.colour(color), "m_Alignment": align,
         "m_RaycastTarget": False}
    if bold:
        f["m_FontStyle"] = ui_style.BOLD
    return {"type": "Engine.UI.Text", "fields": f}


def node(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, size=32, **style):
    return node(name, [rect(stretch=True), text(value, size, **style)])


def icon(name, sprite, size):
    return node(name, [rect(0, 0, size, size), image(ICON, raycast=False, m_Sprite=sprite, m_PreserveAspect=True)])


def round_face(x, y, size, ax, ay):
    return [rect(x, y, size, size, ax, ay), image(FACE, m_Sprite="UI/Round")]


# Every button of the HUD taps when used.
TAP = {"type": "Common.Sound.ButtonClickSound"}


def face_colours():
    return {"m_OnReleasedTransition": ui_style.colour(FACE), "m_OnPressedTransition": ui_style.colour(FACE_PRESSED),
            "m_DisabledColor": ui_style.colour(FACE_DISABLED)}


# MobileButton modes: a tap acts at once; a press-and-release button acts while it is held.
SINGLE_TAP, PRESS_AND_RELEASE = 0, 2


def mobile_button(path, name, sprite, x, y, size=BUTTON, ax=1, ay=0, extra=(), children=(), mode=SINGLE_TAP):
    here = path + "/" + name
    fields = {"m_ButtonMode": mode, "m_Image": here, "m_IconImage": here + "/Icon"}
    fields.update(face_colours())
    return node(name, round_face(x, y, size, ax, ay) + [{"type": "Trevik.MobileButton", "fields": fields}, TAP] + list(extra),
                [icon("Icon", sprite, size * 0.6)] + list(children))


def plain_button(name, sprite, x, y, size=TOP_BUTTON, ax=1, ay=1):
    # A round button with an icon that does one thing when clicked.
    return node(name, round_face(x, y, size, ax, ay) + [{"type": "Engine.UI.Button"}, TAP], [icon("Icon", sprite, size * 0.6)])


def bar(path, name, y, sprite, fill):
    # An icon, a bar that fills from the left with "value / max" on it, and the restore button beside it.
    p = path + "/" + name
    return node(name, [rect(LEFT, y, 560, 70, 0, 1, pivot=(0, 1))], [
        node("Plate", [rect(200, 0, 400, 70, 0, 0.5), image(ui_style.HUD_PLATE, raycast=False)]),
        node("Icon", [rect(40, 0, 52, 52, 0, 0.5), image(ICON, raycast=False, m_Sprite=sprite, m_PreserveAspect=True)]),
        node("Progress", [rect(230, 0, 300, 48, 0, 0.5), image((0, 0, 0, 0.55), raycast=False),
                          {"type": "Core.Tech.UI.Elements.ProgressUI",
                           "fields": {"m_Text": p + "/Progress/Text", "m_Image": p + "/Progress/Fill"}}],
             [node("Fill", [rect(stretch=True), image(fill, raycast=False, m_Type=3, m_FillMethod=0, m_FillOrigin=0)]),
              label("Text", "100 / 100", 30, bold=True)]),
        # The restore button asks for a rewarded ad: it is there only while one is ready.
        node("Restore", [rect(-70, 0, 130, 64, 1, 0.5), {"type": "Core.Tech.UI.Elements.ButtonUI",
                                                        "fields": {"m_Button": p + "/Restore/Button", "m_Text": p + "/Restore/Button/Label"}},
                         {"type": "Core.Ads.RewardButtonMark", "fields": {"ButtonUI": p + "/Restore"}}],
             [node("Button", [rect(stretch=True), image(ui_style.ADVERT), {"type": "Engine.UI.Button"}, TAP],
                   [label("Label", "+", 28, bold=True)])]),
    ])


def notification(path, name, kind, y, caption):
    p = path + "/" + name
    fields = {"m_Text": p + "/Text", "m_Panel": p,
              "m_ShowPanelColor": ui_style.colour(ui_style.HUD_PLATE), "m_ClosePanelColor": {"r": 0, "g": 0, "b": 0, "a": 0},
              "m_ShowTextColor": ui_style.colour(ui_style.TEXT_LIGHT), "m_CloseTextColor": {"r": 1, "g": 1, "b": 1, "a": 0}}
    return node(name, [rect(0, y, 560, 70, 0.5, 1), image((0, 0, 0, 0), raycast=False),
                       {"type": "Core.GameNotification.External.Views." + kind, "fields": fields}],
                [label("Text", caption, 32)], active=False)


def task(path, name, y):
    p = path + "/" + name
    return node(name, [rect(0, y, 420, 70, 0, 1, pivot=(0, 1)), image(ui_style.HUD_PLATE, raycast=False),
                       {"type": "TaskView", "fields": {"m_Text": p + "/Text", "m_PercentText": p + "/Percent",
                                                        "m_DoneImage": p + "/Done"}}],
                [node("Text", [rect(-70, 0, 260, 60), text("", 28, align=ui_style.MIDDLE_LEFT)]),
                 node("Percent", [rect(-60, 0, 100, 60, 1, 0.5), text("0%", 28, align=5)]),
                 node("Done", [rect(-130, 0, 44, 44, 1, 0.5), image((0.3, 0.9, 0.3, 1), raycast=False)], active=False)])


def bomb_counter(block):
    # How many sticks are left, on a red badge at the button's corner.
    here = block + "/Bomb/Counter"
    return node("Counter", [rect(-14, -14, 56, 56, 1, 1), image((0.85, 0.2, 0.15, 1), raycast=False, m_Sprite="UI/Round")],
                [node("Text", [rect(stretch=True), text("0", 30, bold=True)])], active=False)


def input_block(block):
    c, r = COLUMNS, ROWS
    buttons = [
        mobile_button(block, "Dig", "Icons/Shovel", c[0], r[0], DIG),
        mobile_button(block, "Jetpack", "Icons/Jetpack", c[1], r[0], mode=PRESS_AND_RELEASE,
                      extra=[{"type": "Core.Jetpack.JetpackButton", "fields": {"m_Button": block + "/Jetpack"}}]),
        mobile_button(block, "Flashlight", "Icons/Flashlight", c[2], r[0]),
        mobile_button(block, "Jump", "Icons/Jump", c[0], r[1], mode=PRESS_AND_RELEASE),
        mobile_button(block, "Bomb", "Icons/Dynamite", c[1], r[1],
                      extra=[{"type": "Core.Items.BombButton", "fields": {
                          "m_Counter": block + "/Bomb/Counter/Text", "m_CounterObject": block + "/Bomb/Counter",
                          "m_Button": block + "/Bomb"}}],
                      children=[bomb_counter(block)]),
        mobile_button(block, "Flag", "Icons/Flag", c[0], r[2]),
        mobile_button(block, "Inventory", "Icons/Bag", c[1], r[2]),
        mobile_button(block, "Settings", "Icons/Settings", TOP_COLUMNS[0], TOP_ROW, TOP_BUTTON, 1, 1),
    ]
    sale = plain_button("SaleInventory", "Icons/Sale", c[2], r[2], BUTTON, 1, 0)
    upgrade = plain_button("ShovelUpgrade", "Icons/Upgrade", TOP_COLUMNS[2], TOP_ROW)
    here = block + "/ChangeInstrument"
    change = node("ChangeInstrument", [rect(c[2], r[1], BUTTON, BUTTON, 1, 0), {
        "type": "Core.ChangeItem.ChangeInstrumentButton",
        "fields": {"m_Button": here + "/Button", "m_ImageIcon": here + "/Icon",
                   "m_DrillIcon": "Icons/Drill", "m_ShovelIcon": "Icons/Shovel"}}],
        [node("Button", [rect(stretch=True), image(FACE, m_Sprite="UI/Round"),
                         {"type": "Trevik.MobileButton", "fields": dict({"m_ButtonMode": SINGLE_TAP, "m_Image": here + "/Button"},
                                                                        **face_colours())}, TAP]),
         # The tool it switches to, on the two arrows of a switch.
         node("Arrows", [rect(0, 0, BUTTON * 0.86, BUTTON * 0.86),
                         image((1, 1, 1, 0.45), raycast=False, m_Sprite="Icons/Switch")]),
         icon("Icon", "Icons/Drill", BUTTON * 0.5)])
    return [upgrade] + buttons + [sale, change]


def main_window():
    root = "MainWindow"
    cur = root + "/Currencies"
    block = root + "/PlayerInputBlock"
    notes = root + "/GameNotificationView"
    ads = root + "/ShovelAdsView"
    kinds = (("NewOres", "ShowAndHideWithDelayAndTextNotificationView", "+"),
             ("OreDestroy", "ShowAndHideWithADelayNotificationView", "Bag is full: ore lost"),
             ("NewMaterial", "ShowAndHideWithADelayNotificationView", "New ore found"),
             ("InventoryFull", "NotificationView", "Bag is full"),
             ("BatteryLow", "NotificationView", "Battery low"),
             ("BatteryCritical", "NotificationView", "Battery critical"),
             ("InventoryFullTutorial", "NotificationView", "Sell your ore"),
             ("UpgradeTutorial", "NotificationView", "Buy an upgrade"))
    note_views = [notification(notes, n + "Notification", k, -150 - 76 * i, c) for i, (n, k, c) in enumerate(kinds)]
    note_fields = {"m_" + n + "NotificationView": notes + "/" + n + "Notification" for n, _, _ in kinds}
    return node(root, [rect(stretch=True), {"type": "Core.UI.MainWindow", "fields": {
        "Currencies": cur, "PlayerInputBlock": block, "GameNotificationView": notes,
        "HealthView": root + "/HealthView", "Hint": root + "/Hint", "ShovelAdsView": ads}}], [
        node("Currencies", [rect(0, 0, 600, 460, 0, 1, pivot=(0, 1)), {"type": "Core.UI.CurrenciesGraphic",
                                                                       "fields": {"Soft": cur + "/Soft", "TaskViewContainer": cur + "/Tasks"}}], [
            node("Soft", [rect(LEFT, GOLD_Y, 320, 90, 0, 1, pivot=(0, 1)), image(ui_style.HUD_PLATE, raycast=False),
                          {"type": "Core.UI.CurrencySlotGraphic", "fields": {"m_Icon": cur + "/Soft/Icon", "m_Count": cur + "/Soft/Count"}}],
                 [node("Icon", [rect(50, 0, 64, 64, 0, 0.5), image(ICON, raycast=False, m_Sprite="Icons/Gold", m_PreserveAspect=True)]),
                  node("Count", [rect(30, 0, 210, 80), text("0$", 44, bold=True, align=ui_style.MIDDLE_LEFT)])]),
            node("Tasks", [rect(LEFT, TASKS_Y, 420, 150, 0, 1, pivot=(0, 1)), {"type": "TaskViewContainer", "fields": {
                "FirstTask": cur + "/Tasks/FirstTask", "SecondTask": cur + "/Tasks/SecondTask"}}],
                 [task(cur + "/Tasks", "FirstTask", 0), task(cur + "/Tasks", "SecondTask", -80)]),
        ]),
        node("PlayerInputBlock", [rect(stretch=True), {"type": "Core.Player.PlayerInput.PlayerInputBlockGraphic", "fields": dict(
            {n: block + "/" + n for n in ("ShovelUpgrade", "Dig", "Jetpack", "Jump", "Flashlight", "Bomb", "Inventory",
                                         "Settings", "SaleInventory", "Flag", "ChangeInstrument")})}],
             input_block(block)),
        node("GameNotificationView", [rect(stretch=True), {"type": "Core.GameNotification.External.GameNotificationView",
                                                           "fields": note_fields}], note_views, active=False),
        node("HealthView", [rect(0, 0, 600, 80, 0, 1, pivot=(0, 1)), {"type": "Core.Health.HealthView", "fields": {
            "Progress": root + "/HealthView/Bar/Progress", "Restore": root + "/HealthView/Bar/Restore"}}],
             [bar(root + "/HealthView", "Bar", HEALTH_Y, "Icons/Health", HEALTH_FILL)]),
        node("BatteryView", [rect(0, 0, 600, 80, 0, 1, pivot=(0, 1)), {"type": "Core.Battery.BatteryView", "fields": {
            "Progress": root + "/BatteryView/Bar/Progress", "Restore": root + "/BatteryView/Bar/Restore"}}],
             [bar(root + "/BatteryView", "Bar", BATTERY_Y, "Icons/Battery", BATTERY_FILL)]),
        node("Hint", [rect(0, 440, 560, 70, 0.5, 0), image(ui_style.HUD_PLATE, raycast=False),
                      {"type": "Core.UI.Elements.HintUI", "fields": {"m_Text": root + "/Hint/Text"}}],
             [label("Text", "", 32)]),
        node("ShovelAdsView", [rect(TOP_COLUMNS[1], TOP_ROW - 160, TOP_BUTTON, TOP_BUTTON, 1, 1), {
            "type": "Core.Ads.TemporaryUpgradeShovelAdsView", "fields": {
                "m_AvailableState": ads + "/Available", "m_InProgressState": ads + "/InProgress", "m_CooldownState": ads + "/Cooldown",
                "m_ProgressImage": ads + "/InProgress/Fill", "m_CooldownImage": ads + "/Cooldown/Fill", "m_Button": ads + "/Button"}}], [
            node("Button", [rect(stretch=True), image(ui_style.ADVERT, m_Sprite="UI/Round"), {"type": "Engine.UI.Button"}, TAP],
                 [icon("Icon", "Icons/Shovel", TOP_BUTTON * 0.5), node("Label", [rect(0, -44, 100, 36), text("AD", 26, bold=True)])]),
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
            # The left half of the screen below the middle takes the thumb; the ring starts at the spot.
            node("Joystick", [{"type": "Engine.UI.RectTransform", "fields": {
                "m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 0.5, "y": 0.5}, "m_SizeDelta": {"x": 0, "y": 0}}},
                image((1, 1, 1, 0)), {"type": "Trevik.Joystick", "fields": {
                    "m_HandleRectTransform": joy + "/Base/Handle", "m_HandleBaseRectTransform": joy + "/Base",
                    "m_JoystickTouchArea": joy, "m_JoystickTouchAreaImage": joy}}],
                 [node("Base", [rect(JOYSTICK[0], JOYSTICK[1], 300, 300, 0, 0),
                                # The ring takes the thumb that lands on it.
                                image((1, 1, 1, 0.55), m_Sprite="UI/Ring")],
                       [node("Handle", [rect(0, 0, 130, 130), image((1, 1, 1, 0.75), raycast=False, m_Sprite="UI/Round")])])]),
        ]),
    ])


# Every screen-space canvas scales from the reference screen, halfway between matching its width and its
# height, so a 16:9 screen of any size shows the same layout.
SCALING = {"m_ScaleMode": 1, "m_ReferenceResolution": {"x": 1920, "y": 1080}, "m_MatchWidthOrHeight": 0.5}


def canvas_fields(order):
    return dict({"m_SortingOrder": order}, **SCALING)


def canvas(name, component, order):
    return node(name, [rect(stretch=True), {"type": "Engine.UI.Canvas", "fields": canvas_fields(order)},
                       {"type": "App.Core.Canvases.External." + component}], [
        node("SafeArea", [rect(stretch=True), {"type": "App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]),
        node("UnsafeOverlayArea", [rect(stretch=True), {"type": "App.Core.Canvases.UnsafeOverlayArea"}]),
    ])


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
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
    # These are objects of their own, replaced whole where they stand on every run (new ones go to the end).
    for scene, extra in SCENE_OBJECTS.items():
        path = "content/Scenes/%s.json" % scene
        with open(path) as f:
            doc = json.load(f)
        objects = [canvas("MainCanvas", "MainCanvas", 10), canvas("PopupCanvas", "PopupCanvas", POPUP_ORDER)] + extra
        by_name = {o["name"]: o for o in objects}
        kept = [by_name.pop(o["name"], o) for o in doc["objects"]]
        doc["objects"] = kept + [o for o in objects if o["name"] in by_name]
        write(path, doc)


# The scenes' own screens: the loading screen, and the meta scene's start screen over it.
SCREENS = {"StartScene": ("StartSceneLoadingController/StartScreen", 100), "MetaScene": ("MetaCanvas", 200)}
# Windows draw above every screen of a scene (the daily bonus opens over the meta scene's start screen).
POPUP_ORDER = 300


def scale_screens():
    for scene, (path, order) in SCREENS.items():
        file = "content/Scenes/%s.json" % scene
        with open(file) as f:
            doc = json.load(f)
        objects = doc["objects"]
        for name in path.split("/"):
            found = next(o for o in objects if o["name"] == name)
            objects = found.get("children", [])
        ui_style.component(found, "Engine.UI.Canvas")["fields"] = canvas_fields(order)
        write(file, doc)


if __name__ == "__main__":
    write("content/Templates/UI/MainWindow.json", main_window())
    write("content/Templates/UI/MainWindowUnsafe.json", main_window_unsafe())
    write("content/Catalogue/UI.json", {"assets": {
        "UI/MainWindow": {"file": "Templates/UI/MainWindow.json", "kind": "template"},
        "UI/MainWindow/Unsafe": {"file": "Templates/UI/MainWindowUnsafe.json", "kind": "template"},
    }})
    canvases_into_scenes()
    scale_screens()
    # The canvases of the first location came back bare: its pieces go into them again.
    subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make-core-scene")], check=True)
