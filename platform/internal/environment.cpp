#include "platform/internal/environment.hpp"

#include <cstdlib>

#include "charset/letter_case.hpp"

namespace platform {

std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> ChosenWord(const char* name, std::initializer_list<std::string_view> words,
                                      const std::string& program, std::FILE* err) {
  const std::optional<std::string> value = EnvironmentValue(name);
  if (!value) return std::nullopt;
  for (const std::string_view word : words)
    if (charset::SameLetters(*value, word))
      return std::string(word);
  std::string taken;
  for (const std::string_view word : words) taken += (taken.empty() ? "" : ", ") + std::string(word);
  std::fprintf(err, "%s: %s=%s is none of %s; chosen as if unset\n", program.c_str(), name, value->c_str(),
               taken.c_str());
  std::fflush(err);
  unsetenv(name);
  return std::nullopt;
}

}  // namespace platform
