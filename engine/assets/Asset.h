#pragma once
// What the asset catalogue hands out: texts (JSON, CSV, XML), object templates, scene documents, sprites and
// audio clips. Assets are shared: the catalogue and every holder keep them alive, and a released asset
// stays valid for whoever still holds it.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {
class Object;
}

namespace Engine::Assets {

enum class AssetKind { Any, Text, Template, Scene, Sprite, AudioClip };

// "text", "template", "scene", "sprite", "audio"; none for an unknown name.
[[nodiscard]] const char* AssetKindName(AssetKind kind);
[[nodiscard]] bool ParseAssetKind(std::string_view name, AssetKind& kind);

class Asset {
public:
    Asset(std::string key, std::string name) : m_Key(std::move(key)), m_Name(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    [[nodiscard]] virtual AssetKind kind() const = 0;
    // The catalogue key it was loaded by.
    [[nodiscard]] const std::string& key() const { return m_Key; }
    // The file's name without folder and extension.
    [[nodiscard]] const std::string& name() const { return m_Name; }

private:
    std::string m_Key;
    std::string m_Name;
};

class TextAsset final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Text;
    TextAsset(std::string key, std::string name, std::string text)
        : Asset(std::move(key), std::move(name)), m_Text(std::move(text)) {}
    [[nodiscard]] AssetKind kind() const override { return Kind; }
    [[nodiscard]] const std::string& text() const { return m_Text; }

private:
    std::string m_Text;
};

// An object template: a detached object tree that clones are made from.
class TemplateAsset final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Template;
    TemplateAsset(std::string key, std::string name, std::unique_ptr<Object> root);
    ~TemplateAsset() override;
    [[nodiscard]] AssetKind kind() const override { return Kind; }
    [[nodiscard]] const Object& root() const { return *m_Root; }
    [[nodiscard]] Object& root() { return *m_Root; }

private:
    std::unique_ptr<Object> m_Root;
};

// A scene document as SceneManager::LoadSceneFromJson takes it.
class SceneAsset final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Scene;
    SceneAsset(std::string key, std::string name, nlohmann::ordered_json document)
        : Asset(std::move(key), std::move(name)), m_Document(std::move(document)) {}
    [[nodiscard]] AssetKind kind() const override { return Kind; }
    [[nodiscard]] const nlohmann::ordered_json& document() const { return m_Document; }

private:
    nlohmann::ordered_json m_Document;
};

// Images and sounds are decoded by the renderer and the audio device; the asset names the file.
class FileAsset : public Asset {
public:
    FileAsset(std::string key, std::string name, std::string path)
        : Asset(std::move(key), std::move(name)), m_Path(std::move(path)) {}
    // The full path of the content file.
    [[nodiscard]] const std::string& path() const { return m_Path; }

private:
    std::string m_Path;
};

class SpriteAsset final : public FileAsset {
public:
    static constexpr AssetKind Kind = AssetKind::Sprite;
    using FileAsset::FileAsset;
    [[nodiscard]] AssetKind kind() const override { return Kind; }
};

class AudioClipAsset final : public FileAsset {
public:
    static constexpr AssetKind Kind = AssetKind::AudioClip;
    using FileAsset::FileAsset;
    [[nodiscard]] AssetKind kind() const override { return Kind; }
};

// How a typed request maps onto the catalogue: the kind to ask for, and the typed view of a loaded asset
// (none when the asset is of another kind). Engine::Object stands for a template's root object.
template <typename T> struct AssetType {
    static constexpr AssetKind Kind = T::Kind;
    [[nodiscard]] static std::shared_ptr<T> From(const std::shared_ptr<Asset>& asset) {
        return std::dynamic_pointer_cast<T>(asset);
    }
};
template <> struct AssetType<Asset> {
    static constexpr AssetKind Kind = AssetKind::Any;
    [[nodiscard]] static std::shared_ptr<Asset> From(const std::shared_ptr<Asset>& asset) { return asset; }
};
template <> struct AssetType<Object> {
    static constexpr AssetKind Kind = AssetKind::Template;
    [[nodiscard]] static std::shared_ptr<Object> From(const std::shared_ptr<Asset>& asset) {
        auto t = std::dynamic_pointer_cast<TemplateAsset>(asset);
        return t ? std::shared_ptr<Object>(t, &t->root()) : nullptr;
    }
};

} // namespace Engine::Assets
