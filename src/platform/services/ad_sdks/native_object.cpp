/*
 * Keeps a table from class names to factories: Register fills it and Create looks a name up in it,
 * so a class has to be registered before it is asked for.
 */
#include "platform/services/ad_sdks/native_object.h"

#include <map>

#include "platform/core/device.h"
#include "platform/core/log.h"

namespace gorvex {
namespace {

PerRun<std::map<std::string, NativeObject::Factory>> factories;

}  // namespace

// A second registration under the same name replaces the first.
void NativeObject::Register(const std::string& className, Factory factory) {
    (*factories)[className] = std::move(factory);
}

std::unique_ptr<NativeObject> NativeObject::Create(const std::string& className, const std::string& ownerName,
                                                   bool isDebugBuild) {
    const auto factory = factories->find(className);
    if (factory != factories->end()) return factory->second(ownerName, isDebugBuild);
    Log::Warning("no native class \"" + className + "\"");
    return nullptr;
}

}  // namespace gorvex
