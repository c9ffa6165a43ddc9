#pragma once
// Hides and shows UI objects (the settings button uses it).
namespace Engine {
class Object;
}

namespace Common {

class IHidableUIService {
public:
    virtual ~IHidableUIService() = default;
    virtual void Hide(Engine::Object& object) = 0;
    virtual void Show(Engine::Object& object) = 0;
};

class HidableUIService final : public IHidableUIService {
public:
    void Hide(Engine::Object& object) override;
    void Show(Engine::Object& object) override;
};

} // namespace Common
