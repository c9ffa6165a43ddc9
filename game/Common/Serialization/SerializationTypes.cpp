// The serializer interfaces, as the container names and injects them.
#include "Common/Serialization/IFileSerializer.h"
#include "Common/Serialization/IJsonSerializer.h"
#include "Common/Serialization/ISerializer.h"
#include "engine/reflect/Type.h"

// These entries give just a key and a module; the link to a class is made from the other side, in
// the Implements entries of the JSON serializers.
DIGSITE_TYPE(Common::Serialization::ISerializer, "Common.Serialization.ISerializer").Module("Common");
DIGSITE_TYPE(Common::Serialization::IFileSerializer, "Common.Serialization.IFileSerializer").Module("Common");
DIGSITE_TYPE(Common::Serialization::IJsonSerializer, "Common.Serialization.IJsonSerializer").Module("Common");
