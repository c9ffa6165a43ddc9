#!/usr/bin/env python3
"""The look of every window and HUD piece: one panel style, one title style, buttons coloured by what they
do, and every text in a colour that reads on what lies under it, centred in its button.

restyle(node) sets those fields on a template or scene object tree in place; it only touches colours, font
sizes and styles and text alignment, never names, references or layout, and running it twice changes
nothing. scripts/style-ui applies it to the shipped content; the generators of windows and of the HUD call
it on what they write."""

# Colours (r, g, b, a).
BACKDROP = (0.02, 0.03, 0.05, 0.7)      # the full-screen shade behind a window
PANEL = (0.12, 0.14, 0.19, 1)           # every window's panel
TITLE = (1, 0.82, 0.3, 1)               # window titles
TEXT_LIGHT = (0.96, 0.96, 0.96, 1)
TEXT_DARK = (0.07, 0.07, 0.09, 1)
PRIMARY = (0.98, 0.72, 0.18, 1)         # buy, sell, take, go, start and every other action
CLOSE = (0.84, 0.27, 0.22, 1)           # close and leave
SECONDARY = (0.36, 0.43, 0.56, 1)       # stay, cancel, the settings' plain actions
ADVERT = (0.27, 0.56, 0.95, 1)          # actions paid for by watching an ad
HUD_PLATE = (0.05, 0.06, 0.09, 0.62)    # the plates under HUD texts over the world
ROW = (0.21, 0.24, 0.31, 1)             # a row of a list inside a panel

# What lies under a window or the HUD when nothing of the UI does: the world, about mid-grey.
WORLD = (0.36, 0.40, 0.44)

BOLD = 1
MIDDLE_LEFT, MIDDLE_CENTER = 3, 4
TITLE_SIZE = 48
MIN_SIZE = 26

CLOSE_NAMES = {"Close", "Exit", "CloseViewButton", "Dead"}
SECONDARY_NAMES = {"Stay", "ChooseLanguageButton", "StartNewGameButton", "RestorePurchaseButton",
                   "RemoveAdsButton", "SupportButton", "Reject", "No"}
ADVERT_NAMES = {"Reward", "Revive"}
TITLE_NAMES = {"Title", "Header"}
BUTTON_TYPES = {"Engine.UI.Button"}


def colour(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3]}


def luminance(rgb):
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]


def component(node, type_key):
    for c in node.get("components", []):
        if c.get("type") == type_key:
            return c
    return None


def fields(c):
    return c.setdefault("fields", {})


def label_of(node):
    for child in node.get("children", []):
        t = component(child, "Engine.UI.Text")
        if t:
            return t.get("fields", {}).get("m_Text", "")
    return ""


def button_kind(node):
    name, label = node["name"], label_of(node)
    if label == "X" or (name in CLOSE_NAMES and label != "OK"):
        return CLOSE
    if name in ADVERT_NAMES or "(ad)" in label or label.startswith("AD"):
        return ADVERT
    if name in SECONDARY_NAMES:
        return SECONDARY
    return PRIMARY


def is_button(node):
    return any(c.get("type") in BUTTON_TYPES for c in node.get("components", []))


def stretched(node):
    rt = component(node, "Engine.UI.RectTransform")
    f = rt.get("fields", {}) if rt else {}
    lo, hi = f.get("m_AnchorMin", {}), f.get("m_AnchorMax", {})
    return lo.get("x") == 0 and lo.get("y") == 0 and hi.get("x") == 1 and hi.get("y") == 1


def image_colour(image):
    c = image.get("fields", {}).get("m_Color")
    return (c["r"], c["g"], c["b"], c["a"]) if c else (1, 1, 1, 1)


def over(top, under):
    a = top[3]
    return tuple(top[i] * a + under[i] * (1 - a) for i in range(3))


def style_image(node, depth, row):
    image = component(node, "Engine.UI.Image")
    if not image or image.get("fields", {}).get("m_Sprite") or component(node, "Engine.UIMaterial"):
        return
    if is_button(node):
        fields(image)["m_Color"] = colour(button_kind(node))
    elif row and depth == 0:
        fields(image)["m_Color"] = colour(ROW)
    elif depth == 0 and stretched(node):
        # A full-screen window keeps its own ground; a shade behind a panel gets the one shade.
        if image_colour(image)[3] < 0.9:
            fields(image)["m_Color"] = colour(BACKDROP)
    elif depth == 0 or node["name"] == "Panel":
        fields(image)["m_Color"] = colour(PANEL)


def alignment_for(node, in_button, title):
    if in_button or title:
        return MIDDLE_CENTER
    rt = component(node, "Engine.UI.RectTransform")
    f = rt.get("fields", {}) if rt else {}
    lo, hi = f.get("m_AnchorMin", {}), f.get("m_AnchorMax", {})
    # A left column of a row (a name beside its numbers) reads from the left.
    if lo.get("x") == 0 and hi.get("x") is not None and 0 < hi.get("x") <= 0.75:
        return MIDDLE_LEFT
    return MIDDLE_CENTER


def fixed_height(node):
    # The rectangle's height when its anchors don't stretch it, else None.
    rt = component(node, "Engine.UI.RectTransform")
    f = rt.get("fields", {}) if rt else {}
    lo, hi = f.get("m_AnchorMin", {"y": 0.5}), f.get("m_AnchorMax", {"y": 0.5})
    if lo.get("y", 0.5) != hi.get("y", 0.5):
        return None
    return f.get("m_SizeDelta", {}).get("y", 100)


def grown(size, wanted, node):
    # A text grows to `wanted`, but never past what its rectangle's height holds on one line.
    height = fixed_height(node)
    room = int(height * 0.8) if height else wanted
    return max(size, min(wanted, room))


def style_text(node, ground, in_button, row):
    text = component(node, "Engine.UI.Text")
    if not text:
        return
    f = fields(text)
    title = node["name"] in TITLE_NAMES and not in_button
    size = f.get("m_FontSize", 14)
    if title and not row:
        f["m_Color"] = colour(TITLE)
        f["m_FontSize"] = grown(size, TITLE_SIZE, node)
    else:
        f["m_Color"] = colour(TEXT_DARK if luminance(ground) > 0.5 else TEXT_LIGHT)
        f["m_FontSize"] = grown(size, MIN_SIZE, node)
    if title or in_button:
        f["m_FontStyle"] = BOLD
    if "m_Alignment" not in f or in_button or title:
        f["m_Alignment"] = alignment_for(node, in_button, title)


def restyle(node, ground=PANEL, depth=0, in_button=False, row=False):
    """Styles `node` and its children: a window, or with `row` a row that a window's list is made of.
    `ground` is the colour under it, `depth` its depth in its file."""
    style_image(node, depth, row)
    image = component(node, "Engine.UI.Image")
    if image and not image.get("fields", {}).get("m_Sprite"):
        ground = over(image_colour(image), ground)
    style_text(node, ground, in_button, row)
    inside = in_button or is_button(node)
    for child in node.get("children", []):
        restyle(child, ground, depth + 1, inside, row)
    return node
