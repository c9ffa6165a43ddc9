#pragma once
// A lookup's answer: the object, and whether there was one.

namespace ResourceManager::LoadingQueue {

template <typename T> struct AssetResult {
    T Object{};
    bool IsExist = false;
};

} // namespace ResourceManager::LoadingQueue
