/*
 * Checks the exit status and both output texts of the command-line answers. Ask calls the form of
 * AnswerCommandLine that fills strings, so nothing has to be captured from the real output
 * streams. Two sample programs, one without a switch and one that takes /s, cover both wordings of
 * a refusal.
 */
#include "platform/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Its help text and its own variable are short enough to be compared word for word at the start of
// the help output.
constexpr ProgramUsage kPlain{"tool", "Usage: tool\n\nDoes things.\n", "  TOOL_VAR  its own\n"};
constexpr ProgramUsage kSwitch{"viewer", "Usage: viewer [/s]\n", "", "/s"};

struct Answer {
  std::optional<int> status;
  std::string out, err;
};

Answer Ask(const ProgramUsage& usage, const std::vector<std::string>& args) {
  Answer answer;
  answer.status = AnswerCommandLine(usage, args, answer.out, answer.err);
  return answer;
}

// The expected beginning fixes the order of the help text: usage, the Environment heading, then
// the program's own variable. HYG_DISPLAY stands for the common variables, which are added after
// these.
TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  const Answer help = Ask(kPlain, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, HelpText(kPlain));
  EXPECT_THAT(help.out, StartsWith("Usage: tool\n\nDoes things.\n\nEnvironment:\n  TOOL_VAR  its own\n"));
  EXPECT_THAT(help.out, HasSubstr("  HYG_DISPLAY "));
  EXPECT_THAT(help.err, IsEmpty());

  const Answer version = Ask(kPlain, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("tool ") + HYG_VERSION + "\n");
  EXPECT_THAT(version.err, IsEmpty());
}

// An empty status means that the program should start. "/S" shows that case does not matter.
TEST(CommandLine, NoArgumentsOrTheSwitchGoOnToTheProgram) {
  EXPECT_EQ(Ask(kPlain, {}).status, std::nullopt);
  EXPECT_EQ(Ask(kSwitch, {}).status, std::nullopt);
  EXPECT_EQ(Ask(kSwitch, {"/s"}).status, std::nullopt);
  EXPECT_EQ(Ask(kSwitch, {"/S"}).status, std::nullopt);
}

// A refusal is one line on standard error and status 2, nothing on standard output.
TEST(CommandLine, UnknownOptionsAndUnwantedWordsAreRefused) {
  // Several cases pin down an edge. "/s", "-s" shows that checking goes on after a good switch,
  // "/ss" that a longer word is no match, "-" that a lone dash is a word and not an option, and
  // "-x", "--help" that the earlier argument decides.
  const struct {
    const ProgramUsage& usage;
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {kPlain, {"-x"}, "tool: unknown option '-x' (try tool --help)\n"},
      {kPlain, {"--frobnicate"}, "tool: unknown option '--frobnicate' (try tool --help)\n"},
      {kPlain, {"extra"}, "tool: takes no arguments, not 'extra' (try tool --help)\n"},
      {kSwitch, {"/s", "-s"}, "viewer: unknown option '-s' (try viewer --help)\n"},
      {kSwitch, {"foo"}, "viewer: takes only /s, not 'foo' (try viewer --help)\n"},
      {kSwitch, {"x", "/S"}, "viewer: takes only /s, not 'x' (try viewer --help)\n"},
      {kSwitch, {"/x"}, "viewer: takes only /s, not '/x' (try viewer --help)\n"},
      {kSwitch, {"/ss"}, "viewer: takes only /s, not '/ss' (try viewer --help)\n"},
      {kSwitch, {"-"}, "viewer: takes only /s, not '-' (try viewer --help)\n"},
      {kPlain, {"-x", "--help"}, "tool: unknown option '-x' (try tool --help)\n"},
  };
  for (const auto& c : cases) {
    const Answer answer = Ask(c.usage, c.args);
    // The expected line is printed on failure to tell which case it was.
    EXPECT_EQ(answer.status, 2) << c.line;
    EXPECT_EQ(answer.err, c.line);
    EXPECT_THAT(answer.out, IsEmpty());
  }
}

}  // namespace
}  // namespace platform
