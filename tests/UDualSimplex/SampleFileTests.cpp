// The sample MPS files of Debian's coinor-libcoinutils-dev, read and solved with their upper bounds as rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "MpsProblem.h"

namespace vornalgo {
namespace {

const std::filesystem::path kSampleFolder = "/usr/share/coin/Data/Sample";

// The relaxation is the optimum without integrality. The integral value is set only where the
// integer program is to be solved as well.
struct TSampleCase {
    std::string file;
    double relaxation;
    std::optional<double> integral;
};

// GoogleTest finds this by the argument's type and shows the file name for a parameter.
void PrintTo(const TSampleCase& sample, std::ostream* out) { *out << sample.file; }

class SampleFileTest : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(SampleFileTest, RelaxationAndIntegerOptimum) {
    const TSampleCase& sample = GetParam();
    const auto path = kSampleFolder / (sample.file + ".mps");
    // Checked for each file, so one missing file skips only its own case.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is missing: install coinor-libcoinutils-dev (./run installs it)";
    const testing::TMpsProblem lp = testing::ReadWithUpperBoundRows(path);
    TFloatVector x;
    TSimSolveStatus status = tsstUnSolved;
    const double value = TLinearProgramMethod::Solve(lp.a, lp.senses, lp.c, lp.maximise, x, status, false, 100000);
    ASSERT_EQ(status, tsstSucceed);
    // Relative tolerance for large values: about 0.0025 at 2520.57.
    EXPECT_NEAR(value, sample.relaxation, 1e-6 * std::max(1.0, std::fabs(sample.relaxation)));
    if (!sample.integral) return;
    // The call has one flag for the whole problem and lp.types is not passed, so the columns
    // marked as integer in the file are not told apart from the others.
    const double integral = TLinearProgramMethod::Solve(lp.a, lp.senses, lp.c, lp.maximise, x, status, true, 100000);
    ASSERT_EQ(status, tsstSucceed);
    EXPECT_NEAR(integral, *sample.integral, 1e-6 * std::max(1.0, std::fabs(*sample.integral)));
}

// Only pack1 and scOneInt have an integer optimum here; the other three end after the relaxation.
// For pack1 integrality moves the optimum from 1.5 to 2.
INSTANTIATE_TEST_SUITE_P(Coinor, SampleFileTest,
                         ::testing::Values(TSampleCase{"p0033", 2520.571739, std::nullopt},
                                           TSampleCase{"lseu", 834.6823529, std::nullopt},
                                           TSampleCase{"pack1", 1.5, 2.0}, TSampleCase{"scOneInt", 56.25, 63.0},
                                           TSampleCase{"afiro", -464.7531429, std::nullopt}),
                         [](const ::testing::TestParamInfo<TSampleCase>& info) { return info.param.file; });

}  // namespace
}  // namespace vornalgo
