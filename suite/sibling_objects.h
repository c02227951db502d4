#pragma once
// The objects a host hands to every library of the suite when it starts it.
namespace krv {
class ErrorClass;
class INIClass;
}  // namespace krv
