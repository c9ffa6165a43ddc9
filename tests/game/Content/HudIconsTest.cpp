// Every button of the shipped HUD shows an icon that loads, and no two buttons show the same shape: each
// icon's drawn pixels differ from every other's in a good part of their union.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "engine/core/Paths.h"
#include "engine/ui/Sprite.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using Json = nlohmann::json;

struct ButtonIcon {
    std::string button;
    std::string sprite; // empty when the button shows none
};

bool HasType(const Json& node, const std::string& type) {
    for (const auto& c : node.value("components", Json::array())) {
        if (c.value("type", "") == type) {
            return true;
        }
    }
    return false;
}

// The first icon sprite ("Icons/...") of an image at or below `node`, depth first.
std::string FirstIcon(const Json& node) {
    for (const auto& c : node.value("components", Json::array())) {
        const std::string sprite = c.value("fields", Json::object()).value("m_Sprite", "");
        if (c.value("type", "") == "Engine.UI.Image" && sprite.rfind("Icons/", 0) == 0) {
            return sprite;
        }
    }
    for (const auto& child : node.value("children", Json::array())) {
        if (std::string found = FirstIcon(child); !found.empty()) {
            return found;
        }
    }
    return "";
}

bool IsButton(const Json& node) {
    for (const auto& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        if (type == "Engine.UI.Button" || type == "Trevik.MobileButton" ||
            type == "Core.ChangeItem.ChangeInstrumentButton") {
            return true;
        }
    }
    return false;
}

Json ReadContent(const std::string& name) {
    return Json::parse(Engine::Paths::ReadContent(name).value_or(""), nullptr, false);
}

// The buttons of the HUD's button block and the shop's button that the first location adds to the HUD.
std::vector<ButtonIcon> HudButtons() {
    std::vector<ButtonIcon> out;
    const Json hud = ReadContent("Templates/UI/MainWindow.json");
    for (const auto& part : hud.value("children", Json::array())) {
        if (!HasType(part, "Core.Player.PlayerInput.PlayerInputBlockGraphic")) {
            continue;
        }
        for (const auto& button : part.value("children", Json::array())) {
            if (IsButton(button)) {
                out.push_back({button.value("name", ""), FirstIcon(button)});
            }
        }
    }
    for (const auto& piece : ReadContent("Scenes/CorePieces/tutorial.json")) {
        if (piece.value("parent", "").rfind("MainCanvas", 0) == 0 && IsButton(piece)) {
            out.push_back({piece.value("name", ""), FirstIcon(piece)});
        }
    }
    return out;
}

// Which of the sprite's pixels are drawn (alpha above half), row by row; empty when it can't be read.
std::vector<bool> Shape(const Engine::UI::Sprite& sprite, int& side) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(sprite.file.c_str(), &w, &h, &channels, 4);
    std::vector<bool> drawn;
    if (data && w == h) {
        side = w;
        for (int i = 0; i < w * h; ++i) {
            drawn.push_back(data[i * 4 + 3] > 127);
        }
    }
    stbi_image_free(data);
    return drawn;
}

TEST(HudIconsTest, EveryHudButtonShowsAnIconOfItsOwnShape) {
    Testing::HeadlessApp app;
    const std::vector<ButtonIcon> buttons = HudButtons();
    // Dig, jump, jetpack, flashlight, dynamite, flag, bag, settings, sale, upgrade, the tool switch, shop.
    ASSERT_EQ(buttons.size(), 12u);
    struct Drawn {
        std::string button, sprite;
        std::vector<bool> pixels;
        int side = 0;
    };
    std::vector<Drawn> shapes;
    for (const ButtonIcon& b : buttons) {
        ASSERT_FALSE(b.sprite.empty()) << b.button << " shows no icon";
        const Engine::UI::SpritePtr sprite = Engine::UI::Sprites::Load(b.sprite);
        ASSERT_NE(sprite, nullptr) << b.button << ": " << b.sprite;
        Drawn d{b.button, b.sprite, {}, 0};
        d.pixels = Shape(*sprite, d.side);
        ASSERT_FALSE(d.pixels.empty()) << b.sprite << " is not a square PNG image";
        shapes.push_back(std::move(d));
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            const Drawn &a = shapes[i], &b = shapes[j];
            ASSERT_EQ(a.side, b.side) << a.sprite << " and " << b.sprite;
            size_t both = 0, either = 0;
            for (size_t k = 0; k < a.pixels.size(); ++k) {
                both += a.pixels[k] && b.pixels[k];
                either += a.pixels[k] || b.pixels[k];
            }
            const double apart = either ? 1.0 - static_cast<double>(both) / static_cast<double>(either) : 0;
            EXPECT_GT(apart, 0.35) << a.button << " (" << a.sprite << ") and " << b.button << " (" << b.sprite
                                   << ") look alike";
        }
    }
}

} // namespace
