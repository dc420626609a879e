#pragma once
// The environment variables through which the user and the tests choose the
// platform's behaviour; a variable set to the empty text counts as unset.
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The variable's value when it is set and not empty.
std::optional<std::string> EnvironmentValue(const char* name);

// A variable that takes one of the given words (lower case), in any letter case: the
// word it names. nullopt when it is unset, and for any other value, which one line
// on err names with the words it takes (program's, before any screen opens), so that
// the automatic choice goes on; the variable is then taken away, so that the
// programs this one starts choose as it did without saying so again.
std::optional<std::string> ChosenWord(const char* name, std::initializer_list<std::string_view> words,
                                      const std::string& program, std::FILE* err = stderr);

}  // namespace platform
