// An object of the host platform, made by its class name and called by method name. The desktop has no such classes
// until somebody registers one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace gorvex {

class NativeObject {
public:
    using Argument = std::variant<std::monostate, bool, int>;
    // ownerName: the node that the object reports to.
    using Factory = std::function<std::unique_ptr<NativeObject>(const std::string& ownerName, bool isDebugBuild)>;

    // For this run.
    static void Register(const std::string& className, Factory factory);
    // Null for an unknown class.
    static std::unique_ptr<NativeObject> Create(const std::string& className, const std::string& ownerName,
                                                bool isDebugBuild);

    virtual ~NativeObject() = default;

    virtual void Call(const std::string& method, Argument argument) = 0;
};

}  // namespace gorvex
