#pragma once
// A saved record's hook after it has been read, run once when it is first handed out.

namespace Core::Tech::Save {

class IDeserializable {
public:
    virtual ~IDeserializable() = default;
    virtual void AfterDeserialize() = 0;
};

} // namespace Core::Tech::Save
