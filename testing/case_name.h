#pragma once
// CaseName: names a parameterised test case by the `name` field of its row, e.g.
//   INSTANTIATE_TEST_SUITE_P(Maps, JoinTest, ::testing::ValuesIn(kCases), CaseName());

#include <string>

namespace corvane::testing {

struct CaseName {
  template <class Info>
  std::string operator()(const Info& row) const {
    return row.param.name;
  }
};

}  // namespace corvane::testing
