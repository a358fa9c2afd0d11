// Random dense LPs and small integer programs, written as MPS files, solved by us and by GLPK's glpsol: the
// two must agree in status and objective. Skipped when glpsol is not installed (./run installs glpk-utils).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "MpsProblem.h"

namespace vornalgo {
namespace {

// The defaults mean "no optimum": if the solution file has no usable "s" line, optimal stays
// false. The value counts only when optimal is true.
struct TOracleAnswer {
    bool optimal = false;
    double value = 0.0;
};

// The shell itself returns a nonzero status when it can't find the program, so a missing glpsol
// gives false here.
bool HaveGlpsol() { return std::system("glpsol --version >/dev/null 2>&1") == 0; }

// A problem of `rows` <= and >= rows over `cols` columns with small whole coefficients; integer columns get an
// explicit upper bound, since glpsol takes an integer column without bounds as binary.
std::string RandomMps(std::mt19937& random, int rows, int cols, bool integral, bool& maximise) {
    // Both ends are included: uniform(-3, 9) takes the remainder by 13 and shifts it to -3..9.
    // High must not be below low.
    const auto uniform = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    // The direction is not written into the text. The caller has to hand it to glpsol as an option
    // and to the solver as an argument.
    maximise = random() % 2 == 0;
    std::ostringstream text;
    text << "NAME RANDOM\nROWS\n N OBJ\n";
    std::vector<char> sense(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        // About one row in three is >=. The sense is kept because the right-hand side below is
        // drawn from a range that depends on it.
        sense[static_cast<std::size_t>(i)] = random() % 3 == 0 ? 'G' : 'L';
        text << " " << sense[static_cast<std::size_t>(i)] << " R" << i << "\n";
    }
    text << "COLUMNS\n";
    if (integral) text << " M1 'MARKER' 'INTORG'\n";
    for (int j = 0; j < cols; ++j) {
        // The objective entry is written even when it is 0, so a column whose row coefficients all
        // came out 0 is still declared.
        text << " X" << j << " OBJ " << uniform(-10, 10) << "\n";
        for (int i = 0; i < rows; ++i) {
            const int coefficient = uniform(-3, 9);
            if (coefficient != 0) text << " X" << j << " R" << i << " " << coefficient << "\n";
        }
    }
    if (integral) text << " M2 'MARKER' 'INTEND'\n";
    text << "RHS\n";
    // The <= rows get at least 5, so x = 0 satisfies them; a >= row with a positive right-hand
    // side cuts the origin off and can make the problem infeasible.
    for (int i = 0; i < rows; ++i)
        text << " RHS R" << i << " " << (sense[static_cast<std::size_t>(i)] == 'G' ? uniform(0, 20) : uniform(5, 60))
             << "\n";
    if (integral) {
        text << "BOUNDS\n";
        for (int j = 0; j < cols; ++j) text << " UP BND X" << j << " " << uniform(1, 8) << "\n";
    }
    text << "ENDATA\n";
    return text.str();
}

TOracleAnswer Glpsol(const std::filesystem::path& mps, const std::filesystem::path& solution, bool maximise) {
    // The free format is needed because RandomMps separates fields by single blanks and keeps to
    // no fixed columns.
    const std::string command = "glpsol --freemps '" + mps.string() + "' " + (maximise ? "--max" : "--min") +
                                " -w '" + solution.string() + "' >/dev/null 2>&1";
    // An EXPECT and not an ASSERT, which needs a function returning void.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream input(solution);
    std::string line;
    TOracleAnswer answer;
    while (std::getline(input, line)) {
        std::istringstream fields(line);
        std::string tag, kind;
        fields >> tag >> kind;
        // Only the "s" line carries the result. "s bas 3 4 f f 12.5" reads as 3 rows, 4 columns,
        // primal and dual feasible, value 12.5.
        if (tag != "s") continue;
        int rows = 0, cols = 0;
        fields >> rows >> cols;
        if (kind == "bas") {
            std::string primal, dual;
            fields >> primal >> dual >> answer.value;
            // A basic solution is optimal when it is feasible on both the primal and the dual
            // side.
            answer.optimal = primal == "f" && dual == "f";
        } else if (kind == "mip") {
            std::string status;
            fields >> status >> answer.value;
            answer.optimal = status == "o";
        }
    }
    return answer;
}

void CompareWithGlpsol(bool integral, int cases, int maxRows, int maxCols, unsigned seed) {
    if (!HaveGlpsol()) GTEST_SKIP() << "glpsol is not installed: install glpk-utils (./run installs it)";
    // Seed and kind are part of the name, so the LP and the integer test don't overwrite each
    // other's files when they run at the same time.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vornalgo_glpsol_" + std::to_string(seed) + (integral ? "_mip" : "_lp"));
    std::filesystem::create_directories(folder);
    std::mt19937 random(seed);
    int optimal = 0;
    for (int round = 0; round < cases; ++round) {
        const int rows = 1 + static_cast<int>(random() % static_cast<unsigned>(maxRows));
        const int cols = 1 + static_cast<int>(random() % static_cast<unsigned>(maxCols));
        bool maximise = false;
        const std::string text = RandomMps(random, rows, cols, integral, maximise);
        const auto mps = folder / "problem.mps";
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before glpsol opens it.
        std::ofstream(mps) << text;
        const TOracleAnswer oracle = Glpsol(mps, folder / "solution.txt", maximise);

        const testing::TMpsProblem lp = testing::ReadWithUpperBoundRows(mps);
        TFloatVector x;
        TSimSolveStatus status = tsstUnSolved;
        const double value =
            TLinearProgramMethod::Solve(lp.a, lp.senses, lp.c, maximise, x, status, integral, 100000);
        SCOPED_TRACE("round " + std::to_string(round) + "\n" + text);
        // Any status but tsstSucceed counts as "no optimum", so infeasible and unbounded are not
        // told apart. A failure returns at once and leaves the folder with this round's problem in
        // place.
        ASSERT_EQ(status == tsstSucceed, oracle.optimal) << "status " << int(status);
        if (!oracle.optimal) continue;
        ++optimal;
        // The tolerance is relative above 1 and absolute below: a value of 250 may differ by
        // 0.00025, a value of 0.3 by 0.000001.
        EXPECT_NEAR(value, oracle.value, 1e-6 * std::max(1.0, std::fabs(oracle.value)));
    }
    std::filesystem::remove_all(folder);
    // Without this, a run in which no problem had an optimum would pass without comparing a single
    // objective value.
    EXPECT_GT(optimal, 0);
}

// The variable only has to exist, whatever its value: 40 cases then become 2000.
int Cases(int quick) { return std::getenv("VORNALGO_LONG_ORACLE") ? quick * 50 : quick; }

TEST(GlpsolOracleTest, RandomDenseLPs) { CompareWithGlpsol(false, Cases(40), 30, 30, 2901); }

TEST(GlpsolOracleTest, RandomIntegerPrograms) { CompareWithGlpsol(true, Cases(30), 6, 6, 2902); }

}  // namespace
}  // namespace vornalgo
