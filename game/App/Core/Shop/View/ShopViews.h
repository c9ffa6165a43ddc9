/*
 * Declares the three layers of the shop's screen: a window that finds modules by key, modules that
 * list their lots, and lots that show an offer and report the click. Callers get modules through
 * IShopModuleView and lots as raw pointers, neither of which carries ownership. The public Ref
 * fields are registered by name in ShopViews.cpp, while the private members are set by the
 * constructor, Awake or Init.
 */
#pragma once
// The shop window and its module and lot views.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/CommonUtils/Result.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "libs/windows/Runtime/Common/IWindowGraphics.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
} // namespace Engine::UI
namespace App::Core::Windows::Runtime::Common {
class SignalEventsProducer;
}

namespace Core::Shop::View {

// One lot: its picture, price, currency picture and buy button.
class ShopLotView final : public Engine::Component {
public:
    // Sets the texts and pictures (a none picture leaves the image as it is); a click calls buy(id).
    void Init(const Engine::UI::SpritePtr& picture, const std::string& price, const Engine::UI::SpritePtr& currency,
              std::function<void(int32_t)> buy, int32_t id);
    void DisableCurrencyImage();
    [[nodiscard]] int32_t Id() const { return m_Id; }

    Engine::Ref<Engine::UI::Image> m_Image;
    Engine::Ref<Engine::UI::Button> m_BuyButton;
    Engine::Ref<Engine::UI::Text> m_Price;
    Engine::Ref<Engine::UI::Image> m_CurrencyImage;

private:
    std::function<void(int32_t)> m_BuyAction;
    int32_t m_Id = 0;
    // Kept as a member so that Init can ask Connected() before it adds a listener that captures
    // this.
    Engine::ScopedConnection m_Click;
};

// The type GetShopModuleView hands out, which keeps callers independent of the component and its
// fields.
class IShopModuleView {
public:
    virtual ~IShopModuleView() = default;
    virtual void Init() = 0;
    [[nodiscard]] virtual std::string GetKey() const = 0;
    [[nodiscard]] virtual std::vector<ShopLotView*> GetShopLotViews() const = 0;
    virtual void DisableCurrencyImage() = 0;
};

class ShopModuleView final : public Engine::Component, public IShopModuleView {
public:
    // Nothing to set up, as the lots come from a registered field; the override exists because the
    // interface's Init is pure virtual.
    void Init() override {}
    [[nodiscard]] std::string GetKey() const override { return m_Key; }
    [[nodiscard]] std::vector<ShopLotView*> GetShopLotViews() const override;
    void DisableCurrencyImage() override;

    std::vector<Engine::Ref<ShopLotView>> m_ShopLotViews;
    // Two modules left at this default share a key, and ShopWindow::Init then keeps just the
    // first.
    std::string m_Key = "Module1";
};

class ShopWindow final : public Engine::Component, public App::Core::Windows::Runtime::Common::IWindowGraphics {
public:
    ShopWindow();

    void Awake() override;
    // Collects the module views among the window's children under their keys.
    void Init();
    [[nodiscard]] Common::Utils::Result<IShopModuleView*> GetShopModuleView(const std::string& key) const;
    void SetActive(bool isActive) override;
    [[nodiscard]] std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer>
    SignalEvents() const override {
        return m_SignalEventsProducer;
    }

    Engine::Ref<Engine::UI::Button> m_CloseButton;

private:
    // Made in the constructor, so SignalEvents() has a producer to return even before Awake.
    std::shared_ptr<App::Core::Windows::Runtime::Common::SignalEventsProducer> m_SignalEventsProducer;
    // Empty until Init runs, so a lookup before that fails. It holds Refs, and each lookup
    // resolves the view anew.
    std::map<std::string, Engine::Ref<ShopModuleView>> m_ShopModuleViews;
    Engine::ScopedConnection m_Close;
};

} // namespace Core::Shop::View
