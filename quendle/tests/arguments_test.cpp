/*
 * Runs ParseArguments over two tables of command lines, one that must be understood and one that
 * must be refused. A row of the first gives the whole Request expected, defaults included; a row
 * of the second gives the exact message of the UsageError. Both tests check which of the two the
 * variant holds before they read it, since std::get on the other one throws. A last test ties the
 * help text to the table of algorithms.
 */
#include "quendle/arguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quendle {
namespace {

using Action = Request::Action;

std::variant<Request, UsageError> Parse(const std::vector<std::string_view>& words) {
  return ParseArguments(words);
}

// Quotes each word, so that an empty word or a leading blank can be seen in a failure: {"5", ""}
// prints as quendle '5' ''.
std::string Words(const std::vector<std::string_view>& words) {
  std::string text = "quendle";
  for (const std::string_view w : words) text += " '" + std::string(w) + "'";
  return text;
}

// The words are views of string literals, which live as long as the program, so copies of a row
// stay valid. A view of a temporary string would dangle here.
struct Good {
  std::vector<std::string_view> words;
  Request request;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Good.
void PrintTo(const Good& g, std::ostream* os) { *os << Words(g.words); }

class GoodArguments : public ::testing::TestWithParam<Good> {};

TEST_P(GoodArguments, GiveTheirRequest) {
  const auto parsed = Parse(GetParam().words);
  // The message after << is evaluated only when the assertion fails, and then the variant does
  // hold a UsageError.
  ASSERT_TRUE(std::holds_alternative<Request>(parsed)) << std::get<UsageError>(parsed).message;
  EXPECT_EQ(std::get<Request>(parsed), GetParam().request);
}

// 2^64 - 1, the largest seed 64 bits can hold; the table of bad arguments has the number one
// higher.
constexpr std::uint64_t kMaxSeed = 18446744073709551615u;
// The fourth value of a Request is {} in the rows without --seed and the number itself in the
// others, so a given seed of 0 has a row of its own. 16383 is the largest side accepted, and "007"
// is read as decimal 7.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodArguments,
    ::testing::Values(
        // The window's call: height, then width.
        Good{{"20", "30"}, {Action::kGenerate, 20, 30, {}, Algorithm::kBacktracker}},
        Good{{"1", "16383"}, {Action::kGenerate, 1, 16383, {}, Algorithm::kBacktracker}},
        Good{{"16383", "1"}, {Action::kGenerate, 16383, 1, {}, Algorithm::kBacktracker}},
        Good{{"007", "10"}, {Action::kGenerate, 7, 10, {}, Algorithm::kBacktracker}},
        // Options before, between and after the numbers, in both spellings.
        Good{{"--seed", "7", "20", "30"}, {Action::kGenerate, 20, 30, 7, Algorithm::kBacktracker}},
        Good{{"20", "--seed=0", "30"}, {Action::kGenerate, 20, 30, 0, Algorithm::kBacktracker}},
        Good{{"20", "30", "--algorithm", "wilson", "--seed", "18446744073709551615"},
             {Action::kGenerate, 20, 30, kMaxSeed, Algorithm::kWilson}},
        Good{{"--algorithm=prim", "2", "3"}, {Action::kGenerate, 2, 3, {}, Algorithm::kPrim}},
        Good{{"--algorithm", "kruskal", "2", "3"}, {Action::kGenerate, 2, 3, {}, Algorithm::kKruskal}},
        Good{{"--algorithm", "backtracker", "--", "2", "3"}, {Action::kGenerate, 2, 3, {}, Algorithm::kBacktracker}},
        // --help and --version answer whatever else stands there.
        Good{{"--help"}, {Action::kHelp, 0, 0, {}, Algorithm::kBacktracker}},
        Good{{"-h", "--nonsense"}, {Action::kHelp, 0, 0, {}, Algorithm::kBacktracker}},
        Good{{"20", "--version"}, {Action::kVersion, 0, 0, {}, Algorithm::kBacktracker}}));

// The message is compared whole, so a change of wording in the parser needs the same change in its
// row.
struct Bad {
  std::vector<std::string_view> words;
  std::string message;
};
void PrintTo(const Bad& b, std::ostream* os) { *os << Words(b.words); }

class BadArguments : public ::testing::TestWithParam<Bad> {};

TEST_P(BadArguments, NameTheirFault) {
  const auto parsed = Parse(GetParam().words);
  // ASSERT and not EXPECT: with a Request in the variant, the std::get below would throw.
  ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
  EXPECT_EQ(std::get<UsageError>(parsed).message, GetParam().message);
}

// Some rows settle which complaint wins. "-0" is too small and not negative, "-2.5" is no whole
// number, and a number too long for 64 bits is still reported as above 16383 with its digits as
// typed. "-3" counts as a side but "-x" as an option, while "-1" right after --seed is that
// option's value. A repeated option is refused even when both values agree.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    ::testing::Values(
        Bad{{}, "missing HEIGHT and WIDTH"},
        Bad{{"20"}, "missing WIDTH"},
        Bad{{"--seed", "3", "20"}, "missing WIDTH"},
        Bad{{"0", "5"}, "HEIGHT must be at least 1, not 0"},
        Bad{{"5", "000"}, "WIDTH must be at least 1, not 000"},
        Bad{{"-3", "5"}, "HEIGHT must not be negative: -3"},
        Bad{{"5", "-0"}, "WIDTH must be at least 1, not -0"},
        Bad{{"2.5", "5"}, "HEIGHT must be a whole number of cells, not '2.5'"},
        Bad{{"5", "-2.5"}, "WIDTH must be a whole number of cells, not '-2.5'"},
        Bad{{"5", "1e3"}, "WIDTH must be a whole number of cells, not '1e3'"},
        Bad{{"+5", "5"}, "HEIGHT must be a whole number of cells, not '+5'"},
        Bad{{" 5", "5"}, "HEIGHT must be a whole number of cells, not ' 5'"},
        Bad{{"5", ""}, "WIDTH must be a whole number of cells, not ''"},
        Bad{{"5", "ten"}, "WIDTH must be a whole number of cells, not 'ten'"},
        Bad{{"16384", "5"}, "HEIGHT must be at most 16383, not 16384"},
        Bad{{"5", "99999999999999999999999"}, "WIDTH must be at most 16383, not 99999999999999999999999"},
        Bad{{"5", "5", "5"}, "unexpected argument '5' after HEIGHT and WIDTH"},
        Bad{{"5", "5", "--fast"}, "unknown option '--fast'"},
        Bad{{"-x", "5", "5"}, "unknown option '-x'"},
        Bad{{"5", "5", "--seed"}, "--seed needs a value"},
        Bad{{"5", "5", "--algorithm"}, "--algorithm needs a value"},
        Bad{{"--seed", "-1", "5", "5"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        Bad{{"--seed", "18446744073709551616", "5", "5"},
            "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        Bad{{"--seed", "0x10", "5", "5"}, "--seed needs a whole number from 0 to 18446744073709551615, not '0x10'"},
        Bad{{"--seed=", "5", "5"}, "--seed needs a whole number from 0 to 18446744073709551615, not ''"},
        Bad{{"--seed", "1", "5", "5", "--seed=1"}, "--seed is given twice"},
        Bad{{"--algorithm", "maze", "5", "5"}, "unknown algorithm 'maze' (backtracker, prim, kruskal or wilson)"},
        Bad{{"--algorithm=Prim", "5", "5"}, "unknown algorithm 'Prim' (backtracker, prim, kruskal or wilson)"},
        Bad{{"--algorithm=prim", "--algorithm=prim", "5", "5"}, "--algorithm is given twice"},
        Bad{{"--help=yes"}, "--help takes no value"}));

// Walks kAlgorithms itself, so an algorithm added there without a word in the help text fails
// here.
TEST(HelpText, NamesEveryAlgorithmAndTheSeedLine) {
  const std::string help = HelpText();
  for (const AlgorithmInfo& info : kAlgorithms) EXPECT_NE(help.find(info.name), std::string::npos) << info.name;
  EXPECT_NE(help.find("\"seed N\""), std::string::npos);
  EXPECT_EQ(SeedLine(12345), "seed 12345\n");
}

}  // namespace
}  // namespace quendle
