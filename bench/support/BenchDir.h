#pragma once

// A fresh directory under $TMPDIR (else /tmp) for one benchmark program, removed with its
// contents when the object goes away. A benchmark cannot run without it, so
// failing to make one ends the program.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class BenchDir final {
public:
    explicit BenchDir(const std::string& label)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-" + label + "-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data()))
            std::abort();
        m_path = std::string(buffer.data()) + "/";
    }
    ~BenchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    // Ends with a slash.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};
