#pragma once
// The way to the phone's Java side: class handles, static and instance calls with boxed
// arguments, class and method names as data. On a desktop a stand-in of ours answers instead.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tw::game {

// A boxed Java argument: a java.lang.Long or a java.lang.String.
using JavaArg = std::variant<std::int64_t, std::string>;
// A Java object or class reference; 0 is null.
using JavaObject = std::uint64_t;

class IJavaInterop {
public:
    virtual ~IJavaInterop() = default;
    // The class of that fully qualified name, or 0 when there is none.
    virtual JavaObject FindClass(const std::string& className) = 0;
    // A static method returning an object (0 when it returned null or does not exist).
    virtual JavaObject CallStaticObject(JavaObject javaClass, const std::string& method,
                                        const std::vector<JavaArg>& args) = 0;
    // An instance method whose result is not wanted.
    virtual void Call(JavaObject instance, const std::string& method, const std::vector<JavaArg>& args) = 0;
};

// The interop of this process; null when there is no Java side (calls are then logged only).
IJavaInterop* CurrentJavaInterop();
void SetJavaInterop(IJavaInterop* interop);

// "timeBanner"(Long 30000) style text for logs.
std::string DescribeJavaCall(const std::string& method, const std::vector<JavaArg>& args);

}  // namespace tw::game
