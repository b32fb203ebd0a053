/*
 * Builds and removes a scratch folder for one test object, and reads and writes whole text files.
 * The constructor names the folder from process id, a shared counter and the running test, then
 * creates it; the destructor deletes the tree. Write and Read join a relative path to the folder
 * and pass the work to the free functions. Failures to create or write are recorded as test
 * failures, not thrown by the constructor.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>

namespace tw::test {

namespace {

// The running test's name as a file-name part ("Suite_Name"), or "suite" outside a test.
std::string TestPart() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name;
    if (info) {
        name = std::string(info->test_suite_name()) + "_" + info->name();
    } else if (const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite()) {
        name = suite->name();
    } else {
        name = "suite";
    }
    // Parameterised names hold slashes, as in "Cases/RasterizeToolFailures", which would otherwise
    // split the name into nested folders.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    // Parameterised names get long; the counter keeps the folder unique anyway.
    if (name.size() > 80) name.resize(80);
    return name;
}

}  // namespace

TempDir::TempDir(std::string_view tag) {
    static std::atomic<int> serial{0};
    std::string name = "tw";
    if (!tag.empty()) name += "_" + std::string(tag);
    // The test part comes last, so its cut at 80 characters never touches the process id or
    // counter.
    name += "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + "_" + TestPart();
    m_Path = fs::temp_directory_path() / name;
    std::error_code ec;
    // A folder left by an earlier process with the same id must not leak files into this test.
    fs::remove_all(m_Path, ec);
    fs::create_directories(m_Path, ec);
    if (ec) ADD_FAILURE() << "cannot create " << m_Path << ": " << ec.message();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_Path, ec);
}

fs::path TempDir::Write(const fs::path& relative, std::string_view text) const {
    fs::path file = m_Path / relative;
    WriteFile(file, text);
    return file;
}

std::string TempDir::Read(const fs::path& relative) const { return ReadFile(m_Path / relative); }

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

void WriteFile(const fs::path& file, std::string_view text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) ADD_FAILURE() << "cannot write " << file;
}

}  // namespace tw::test
