// Start-up benchmark: the time from starting the game to its first painted
// table, and its peak resident memory, beside the minimal Qt window program.
// Runs the two in turn, several times, and prints the medians and ratios.
//   startup_bench ACESUP MINIMAL [RUNS]     (needs DISPLAY; see bench/startup.sh)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms;
    long rssKb;
};

Run runOnce(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(program.c_str());
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", program.c_str());
        std::exit(2);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <class T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: %s ACESUP MINIMAL [RUNS]   (with DISPLAY set)\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1], minimal = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;

    // A settings key that exists, so that no first-run message shows, and a
    // working directory of its own.
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("acesup-bench-" + std::to_string(getpid()));
    fs::create_directories(home / "Halvek");
    fs::permissions(home, fs::perms::owner_all);
    std::ofstream(home / "Halvek" / "AcesUp.reg")
        << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n\"CardBack\"=dword:00000003\n";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("ACESUP_EXIT_AFTER_FIRST_PAINT", "1", 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    fs::current_path(home);

    runOnce(minimal, {});  // warm the file cache for both
    runOnce(game, {"1"});
    std::vector<double> gameMs, minimalMs;
    std::vector<long> gameKb, minimalKb;
    for (int i = 0; i < runs; ++i) {
        const Run m = runOnce(minimal, {});
        const Run g = runOnce(game, {std::to_string(i + 1)});
        minimalMs.push_back(m.ms);
        minimalKb.push_back(m.rssKb);
        gameMs.push_back(g.ms);
        gameKb.push_back(g.rssKb);
    }
    fs::remove_all(home);

    const double gt = median(gameMs), mt = median(minimalMs);
    const long gk = median(gameKb), mk = median(minimalKb);
    std::printf("runs: %d each, interleaved\n", runs);
    std::printf("first painted window: game %.1f ms, minimal window %.1f ms, ratio %.2f (target 1.30)\n", gt, mt,
                gt / mt);
    std::printf("peak resident memory: game %ld KiB, minimal window %ld KiB, ratio %.2f (target 1.30)\n", gk, mk,
                double(gk) / double(mk));
    return 0;
}
