#pragma once
// Materials: content assets ("Materials/<key>.json") with a colour, an optional PNG texture, an emission
// colour, transparency and a shader ("Lit" by default; "Unlit"; UI shaders such as "UI/DarkenWithSpot"),
// plus named float and vector properties for the shaders that take them.
//
//   {"color": [r, g, b, a], "texture": "Textures/Crate.png", "emission": [r, g, b],
//    "transparent": false, "shader": "Lit", "floats": {"_DarkenAmount": 0.5}}
//
// A renderer's material is shared until code asks to change it; then the renderer gets its own copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : m_Name(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return m_Name; }
    [[nodiscard]] const Color& color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    [[nodiscard]] const std::string& texture() const { return m_Texture; }
    void SetTexture(std::string key) { m_Texture = std::move(key); }
    [[nodiscard]] const Color& emission() const { return m_Emission; }
    void SetEmission(const Color& c) { m_Emission = c; }
    // Transparent materials blend by alpha and draw after the opaque ones; a colour with alpha < 1 on
    // an opaque material still draws opaque.
    [[nodiscard]] bool transparent() const { return m_Transparent; }
    void SetTransparent(bool t) { m_Transparent = t; }
    [[nodiscard]] const std::string& shader() const { return m_Shader; }
    void SetShader(std::string s) { m_Shader = std::move(s); }

    // Named shader inputs ("_DarkenAmount", "_SpotPosition"); 0 / zero when never set.
    void SetFloat(const std::string& name, float v) { m_Floats[name] = v; }
    [[nodiscard]] float GetFloat(const std::string& name) const;
    void SetVector(const std::string& name, const Vector4& v) { m_Vectors[name] = v; }
    [[nodiscard]] Vector4 GetVector(const std::string& name) const;
    [[nodiscard]] bool HasProperty(const std::string& name) const {
        return m_Floats.count(name) > 0 || m_Vectors.count(name) > 0;
    }

    // Reads the JSON form; unknown fields are ignored, wrong types and non-finite numbers are logged and
    // leave the default. Returns false when the text is not a JSON object.
    bool ReadJson(std::string_view text, const std::string& source);

private:
    std::string m_Name;
    Color m_Color = Color::White();
    std::string m_Texture;
    Color m_Emission = Color::Black();
    bool m_Transparent = false;
    std::string m_Shader = "Lit";
    std::map<std::string, float> m_Floats;
    std::map<std::string, Vector4> m_Vectors;
};

using MaterialPtr = std::shared_ptr<Material>;

class Materials {
public:
    // The shared material "Materials/<key>.json", loaded once; a plain white one (and an error logged
    // once) when the key is unsafe or the file is missing or malformed.
    [[nodiscard]] static MaterialPtr Load(std::string_view key);
    static void Clear();
};

} // namespace Engine
