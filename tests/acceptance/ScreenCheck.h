#pragma once
// What the stories read off the screen: the elements of a dump-ui file with their screen rectangles, and
// the pixels of a screenshot, to tell whether a text can be read where it stands. A story program that
// includes this defines STB_IMAGE_IMPLEMENTATION once before it.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace ScreenCheck {

// A rectangle in screen pixels from the lower left corner, as dump-ui writes them.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool Contains(double px, double py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }
    // Inside `outer`, allowing half a pixel of rounding.
    [[nodiscard]] bool Within(const Box& outer) const {
        return x >= outer.x - 0.5 && y >= outer.y - 0.5 && x + w <= outer.x + outer.w + 0.5 &&
               y + h <= outer.y + outer.h + 0.5;
    }
    // Sharing more than an edge.
    [[nodiscard]] bool Overlaps(const Box& o) const {
        return std::min(x + w, o.x + o.w) - std::max(x, o.x) > 0.5 &&
               std::min(y + h, o.y + o.h) - std::max(y, o.y) > 0.5;
    }
};

// Written front to back: GCC 12 at -O3 reports inserting at the front of a string as an overflow.
inline std::string Describe(const Box& b) {
    std::string text = "(";
    for (const auto& [value, after] : {std::pair{b.x, ", "}, {b.y, ", "}, {b.w, " x "}, {b.h, ")"}}) {
        text += std::to_string(static_cast<int>(value));
        text += after;
    }
    return text;
}

struct Element {
    std::string path;
    Box rect;
    bool active = false;
    std::string text; // what a text element shows; empty for others
    bool isText = false;
    // How opaque it is drawn: its own colour's alpha (texts and images) times its canvas groups' alphas.
    double alpha = 1;
    std::vector<std::string> types;
    [[nodiscard]] bool Has(const std::string& type) const {
        return std::find(types.begin(), types.end(), type) != types.end();
    }
    [[nodiscard]] bool IsButton() const { return Has("Engine.UI.Button") || Has("Trevik.MobileButton"); }
};

// Every element of a dump-ui file in depth-first order, with whether it is active in the hierarchy.
class Dump {
public:
    explicit Dump(const std::string& file) {
        const auto json = nlohmann::json::parse(Engine::Files::ReadText(file).value_or(""), nullptr, false);
        for (const auto& canvas : json.is_array() ? json : nlohmann::json::array()) {
            if (canvas.value("renderMode", 0) != 2) {
                Walk(canvas.value("root", nlohmann::json::object()), 1);
            }
        }
    }
    [[nodiscard]] const std::vector<Element>& elements() const { return m_Elements; }
    // The active element at `path`; null when there is none.
    [[nodiscard]] const Element* Find(const std::string& path) const {
        for (const Element& e : m_Elements) {
            if (e.path == path && e.active) {
                return &e;
            }
        }
        return nullptr;
    }
    // The active elements at `root` and below it.
    [[nodiscard]] std::vector<const Element*> Under(const std::string& root) const {
        std::vector<const Element*> out;
        for (const Element& e : m_Elements) {
            if (e.active && (e.path == root || e.path.rfind(root + "/", 0) == 0)) {
                out.push_back(&e);
            }
        }
        return out;
    }

private:
    void Walk(const nlohmann::json& node, double groupAlpha) {
        Element e;
        e.path = node.value("path", "");
        e.active = node.value("activeInHierarchy", false);
        if (const auto r = node.find("rect"); r != node.end() && r->is_object()) {
            e.rect = {r->value("x", 0.0), r->value("y", 0.0), r->value("width", 0.0),
                      r->value("height", 0.0)};
        }
        double ownAlpha = 1;
        for (const auto& c : node.value("components", nlohmann::json::array())) {
            e.types.push_back(c.value("type", ""));
            const auto fields = c.value("fields", nlohmann::json::object());
            if (c.value("type", "") == "Engine.UI.CanvasGroup") {
                groupAlpha *= fields.value("m_Alpha", 1.0);
            } else if (fields.contains("m_Color") && fields["m_Color"].is_object()) {
                ownAlpha = fields["m_Color"].value("a", 1.0);
            }
        }
        e.alpha = ownAlpha * groupAlpha;
        e.isText = e.Has("Engine.UI.Text");
        if (const auto t = node.find("text"); t != node.end() && t->is_string()) {
            e.text = t->get<std::string>();
        }
        m_Elements.push_back(e);
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            Walk(child, groupAlpha);
        }
    }
    std::vector<Element> m_Elements;
};

// A screenshot's pixels.
class Picture {
public:
    explicit Picture(const std::string& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &m_W, &m_H, &channels, 4);
        if (data) {
            m_Rgba.assign(data, data + static_cast<size_t>(m_W) * static_cast<size_t>(m_H) * 4);
            stbi_image_free(data);
        } else {
            m_W = m_H = 0;
        }
    }
    [[nodiscard]] int width() const { return m_W; }
    [[nodiscard]] int height() const { return m_H; }
    // The luminance (0..255) of the pixel at (x, y) from the lower left.
    [[nodiscard]] double Luminance(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(m_H - 1 - y) * static_cast<size_t>(m_W) + static_cast<size_t>(x)) * 4;
        return 0.2126 * m_Rgba[i] + 0.7152 * m_Rgba[i + 1] + 0.0722 * m_Rgba[i + 2];
    }
    // Brightest minus darkest luminance inside the part of `box` on the picture; -1 when none of it is.
    [[nodiscard]] double LuminanceRange(const Box& box) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(box.x))),
                  y0 = std::max(0, static_cast<int>(std::ceil(box.y)));
        const int x1 = std::min(m_W, static_cast<int>(std::floor(box.x + box.w)));
        const int y1 = std::min(m_H, static_cast<int>(std::floor(box.y + box.h)));
        if (x0 >= x1 || y0 >= y1) {
            return -1;
        }
        double lo = 255, hi = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const double l = Luminance(x, y);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        }
        return hi - lo;
    }
    // How many pixels inside `box` are within `tolerance` of `rgb` (0..255) on every channel.
    // The colour (0..255 per channel) of the pixel at (x, y) from the lower left.
    [[nodiscard]] std::array<double, 3> Rgb(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(m_H - 1 - y) * static_cast<size_t>(m_W) + static_cast<size_t>(x)) * 4;
        return {static_cast<double>(m_Rgba[i]), static_cast<double>(m_Rgba[i + 1]),
                static_cast<double>(m_Rgba[i + 2])};
    }
    [[nodiscard]] int CountNear(const Box& box, const double (&rgb)[3], double tolerance) const {
        const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
        const int x1 = std::min(m_W, static_cast<int>(box.x + box.w)),
                  y1 = std::min(m_H, static_cast<int>(box.y + box.h));
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const size_t i =
                    (static_cast<size_t>(m_H - 1 - y) * static_cast<size_t>(m_W) + static_cast<size_t>(x)) *
                    4;
                bool near = true;
                for (int c = 0; c < 3; ++c) {
                    near = near && std::fabs(m_Rgba[i + c] - rgb[c]) <= tolerance;
                }
                n += near;
            }
        }
        return n;
    }

private:
    int m_W = 0, m_H = 0;
    std::vector<unsigned char> m_Rgba;
};

// The texts under `root` that show something (not see-through), with the luminance range of the screenshot
// inside each one's rectangle: a text reads on its ground when the range is at least 45.
struct TextContrast {
    std::string path;
    std::string text;
    double range = -1;
};
inline std::vector<TextContrast> TextContrasts(const Dump& dump, const Picture& picture,
                                               const std::string& root) {
    std::vector<TextContrast> out;
    for (const Element* e : dump.Under(root)) {
        if (!e->isText || e->alpha < 0.05 || e->text.find_first_not_of(' ') == std::string::npos ||
            e->rect.w <= 0 || e->rect.h <= 0) {
            continue;
        }
        out.push_back({e->path, e->text, picture.LuminanceRange(e->rect)});
    }
    return out;
}

} // namespace ScreenCheck
