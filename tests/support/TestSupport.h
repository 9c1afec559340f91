// Helpers shared by the engine and command-line tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/JpegSamples.h"

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const std::filesystem::path& Path() const { return Path_; }
    std::filesystem::path operator/(const std::string& name) const { return Path_ / name; }

private:
    std::filesystem::path Path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
// Bytes written as a list of numbers.
std::vector<uint8_t> Bytes(std::initializer_list<int> list);
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// A value quoted to four significant digits: the computed value must round to it.
inline ::testing::AssertionResult Near4(const char* valueExpr, const char*, long double value,
                                        long double quoted) {
    const long double magnitude = std::floor(std::log10(std::fabs(quoted)));
    const long double tolerance = 0.5L * std::pow(10.0L, magnitude - 3.0L) * 1.0001L;
    if (std::fabs(value - quoted) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << valueExpr << " = " << double(value) << ", quoted " << double(quoted) << " (tolerance "
           << double(tolerance) << ")";
}
#define EXPECT_NEAR4(value, quoted) EXPECT_PRED_FORMAT2(Near4, value, quoted)

// Gives a global variable a value for the life of the guard, then restores
// the value it had.
template <typename T> class TRestore {
public:
    TRestore(T& variable, T value) : Variable(variable), Saved(variable) { Variable = value; }
    ~TRestore() { Variable = Saved; }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    T& Variable;
    T Saved;
};

// Points the design record's defaults at a folder of example projects (none
// by default: the built-in defaults) for the life of the guard.
class TExampleFolderGuard {
public:
    explicit TExampleFolderGuard(const std::filesystem::path& folder = {});
    ~TExampleFolderGuard();
    TExampleFolderGuard(const TExampleFolderGuard&) = delete;
    TExampleFolderGuard& operator=(const TExampleFolderGuard&) = delete;

private:
    std::filesystem::path Saved;
};

// Sets the process's C locale (LC_ALL) for the life of the guard. Throws
// when the locale is not installed, so a test that needs it cannot pass by
// running under another one.
class TProcessLocaleGuard {
public:
    explicit TProcessLocaleGuard(const char* name);
    ~TProcessLocaleGuard();
    TProcessLocaleGuard(const TProcessLocaleGuard&) = delete;
    TProcessLocaleGuard& operator=(const TProcessLocaleGuard&) = delete;

private:
    std::string Saved;
};
