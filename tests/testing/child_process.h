#pragma once

#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

namespace kqtest {

/// Runs `body` in a child process, which reports its failures as they happen, and answers how the child ended:
/// "exited 0" when nothing failed there. What the child changes, the limits of the process among them, stays there.
inline std::string inChildProcess(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        try {
            body();
            code = testing::Test::HasFailure() ? 1 : 0;
        } catch (const std::exception& exception) {
            ADD_FAILURE() << "Raised: " << exception.what();
            code = 2;
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return "not started";
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exited " + std::to_string(WEXITSTATUS(status));
}

/// Makes the system refuse to let any file of this process grow past `bytes`. Only for a child process.
inline void limitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

}  // namespace kqtest

#endif

namespace kqtest {

/// Runs `body` in a copy of this process as it is, for a test of what the library keeps for the life of the process:
/// it then passes in any order. Windows has no such copy, and each test there needs a process of its own.
inline void inFreshProcess(const std::function<void()>& body) {
#ifdef _WIN32
    body();
#else
    EXPECT_EQ(inChildProcess(body), "exited 0");
#endif
}

}  // namespace kqtest
