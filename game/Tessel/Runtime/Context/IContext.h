#pragma once
// The container's context tags: global beans live for the whole run, scene-context beans are dropped and
// rebuilt for each later scene.

namespace Tessel::Context {

class IContext {
public:
    virtual ~IContext() = default;
};

class GlobalContext final : public IContext {};
class SceneContext final : public IContext {};

} // namespace Tessel::Context
