/*
 * Checks the parser without running any command: arguments go in as string views, and the tests
 * look at which alternative of Request comes back and at its fields. The parameterized suite feeds
 * in command lines that must be refused, and the last test covers ParseColor on its own.
 */
#include "cli/cli_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace corvane::cli {
namespace {

// The vector lives only for this call, which is enough because a Request owns its strings.
Request Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(ParseCommandLineTest, RenderWithEveryOption) {
  // The mix is deliberate: separate and joined values, a colour with '#', and one in lower case.
  const Request request = Parse({"render", "in.txt", "out.bmp", "--grid", "10px", "--line=2",
                                 "--background", "#102030", "--wall", "a0b0c0", "--path", "FF0000"});
  const auto* render = std::get_if<RenderRequest>(&request);
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->map, "in.txt");
  EXPECT_EQ(render->out, "out.bmp");
  EXPECT_EQ(render->common.grid, "10px");  // passed on as the combo box's text
  EXPECT_EQ(render->common.line, "2");
  EXPECT_EQ(render->common.background, 0x302010u);  // red first on the command line
  EXPECT_EQ(render->common.wall, 0xC0B0A0u);
  EXPECT_EQ(render->common.path, 0x0000FFu);
}

TEST(ParseCommandLineTest, BuildDefaultsAndValuesThatLookLikeOptions) {
  // After "--" the word "--odd" counts as a positional, which makes three where build takes two.
  const Request request = Parse({"build", "30", "20", "--grid", "-5", "--seed", "42", "--", "--odd"});
  EXPECT_TRUE(std::holds_alternative<UsageError>(request));  // three positionals

  const Request ok = Parse({"build", "30", "20", "--grid", "-5", "--seed", "42"});
  const auto* build = std::get_if<BuildRequest>(&ok);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->width, "30");
  EXPECT_EQ(build->height, "20");
  // The leading dash does not stop "-5" from being taken as the value of --grid.
  EXPECT_EQ(build->common.grid, "-5");
  EXPECT_EQ(build->common.line, "1");
  EXPECT_EQ(build->maze, "maze.bmp");
  EXPECT_EQ(build->solution, "solution.bmp");
  // An empty optional never equals a string, so this also proves that the seed was set.
  EXPECT_EQ(build->seed, "42");
}

class UsageErrorTest : public ::testing::TestWithParam<std::vector<std::string_view>> {};

TEST_P(UsageErrorTest, IsAUsageError) {
  const Request request = ParseCommandLine(GetParam());
  ASSERT_TRUE(std::holds_alternative<UsageError>(request));
  EXPECT_FALSE(std::get<UsageError>(request).message.empty());
}

// The cases cover a missing or unknown command, too few and too many positionals, options without
// a value, a build-only option given to render, colours of the wrong length or with non-hex
// letters, seeds that are not plain digits, and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Args, UsageErrorTest,
    ::testing::Values(std::vector<std::string_view>{}, std::vector<std::string_view>{"draw"},
                      std::vector<std::string_view>{"render", "in.txt"},
                      std::vector<std::string_view>{"render", "a", "b", "c"},
                      std::vector<std::string_view>{"render", "a", "b", "--grid"},
                      std::vector<std::string_view>{"render", "a", "b", "--seed", "1"},
                      std::vector<std::string_view>{"render", "a", "b", "--wall", "12345"},
                      std::vector<std::string_view>{"render", "a", "b", "--wall", "GG0000"},
                      std::vector<std::string_view>{"build", "1", "2", "--seed", "-1"},
                      std::vector<std::string_view>{"build", "1", "2", "--seed", "1; rm -rf /"},
                      std::vector<std::string_view>{"build", "1", "2", "--maze"},
                      std::vector<std::string_view>{"build", "1", "2", "--colour", "x"}));

TEST(ParseColorTest, SixHexDigitsRedFirst) {
  EXPECT_EQ(ParseColor("FF0000"), 0x0000FFu);
  EXPECT_EQ(ParseColor("#00ff00"), 0x00FF00u);
  EXPECT_EQ(ParseColor("0000Ff"), 0xFF0000u);
  // Most of these fail on length once a single '#' is removed. "FF00 0" does have six characters
  // and fails only because a space is not a hex digit.
  for (const char* bad : {"", "#", "FFF", "FF00000", "##FF0000", " FF0000", "FF00 0"}) {
    EXPECT_FALSE(ParseColor(bad)) << bad;
  }
}

}  // namespace
}  // namespace corvane::cli
