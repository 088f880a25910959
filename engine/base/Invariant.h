#pragma once

// Checks of the engine's own bookkeeping (reference counts and the autorelease pool, the
// scheduler's and the action manager's lists, bodies and their nodes), active in debug builds:
// NDEBUG not defined. A failed check names what broke and stops the program. It means a bug in
// the engine or in a caller, never bad outside input: that is logged and refused in every build.
namespace engine {

#ifndef NDEBUG
constexpr bool kInvariantsChecked = true;
#else
constexpr bool kInvariantsChecked = false;
#endif

// Writes "invariant failed: <what> (<condition>) at <file>:<line>" to stderr and aborts.
[[noreturn]] void invariantFailed(const char* what, const char* condition, const char* file, int line);

}  // namespace engine

#ifndef NDEBUG
#define ENGINE_INVARIANT(condition, what)                                              \
  do {                                                                                 \
    if (!(condition)) ::engine::invariantFailed(what, #condition, __FILE__, __LINE__); \
  } while (false)
#else
// Never run, only compiled, so that what a check reads is not "unused" in release builds.
#define ENGINE_INVARIANT(condition, what) \
  do {                                    \
    if (false) (void)(condition);         \
  } while (false)
#endif
