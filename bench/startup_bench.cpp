// Start-up benchmark, as a player sees it: the time from exec to the first
// drawing into the program's window as the X server reports it, and the
// program's peak memory (VmHWM) at that moment, for the game beside an empty
// Qt main window of the same size (bench/minimal_window.cpp), run in turn;
// then the relaunch, from New Game chosen in one copy of the game to the
// next copy's table drawn. Prints medians and ratios.
//   startup_bench ACESUP MINIMAL [RUNS]   (on an X server of its own, see bench/startup.sh)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "screen_watch.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto PaintTimeout = 30s;
constexpr auto ExitTimeout = 10s;
// Between runs, so that one program's end does not overlap the next start.
constexpr auto Pause = 200ms;

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
    std::exit(2);
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Whatever the programs left behind (the copy a relaunch started, its
// short-lived helper) comes back to us as their subreaper.
void reapStrays()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

struct Exit {
    bool clean = false;
    long peakKb = 0;  // the kernel's high-water mark of resident memory: VmHWM at the end
    double cpuMs = 0;  // user and system time, all threads
};

double ms(const timeval& t)
{
    return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000;
}

Exit waitForExit(pid_t pid)
{
    const Clock::time_point deadline = Clock::now() + ExitTimeout;
    int status = 0;
    rusage usage{};
    pid_t got = 0;
    while ((got = wait4(pid, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    if (got == 0) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
        return {};
    }
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

class Bench {
public:
    Bench(ScreenWatch& screen, std::string game, std::string minimal, fs::path home)
        : screen_(screen), game_(std::move(game)), minimal_(std::move(minimal)), home_(std::move(home))
    {
    }

    struct Start {
        double ms = 0;     // to the first paint
        double mapMs = 0;  // to the window's map
        long peakKb = 0;
        double cpuMs = 0;
    };

    // One start that ends itself at its first paint.
    Start start(const std::string& program, const std::vector<std::string>& args)
    {
        std::this_thread::sleep_for(Pause);
        screen_.drain();
        const Clock::time_point begun = Clock::now();
        const pid_t pid = spawn(program, args, true);
        const auto shown = screen_.waitForPaint(begun, begun + PaintTimeout);
        if (!shown) {
            kill(pid, SIGKILL);
            fail(program + " drew no window; see " + log().string());
        }
        const Exit exit = waitForExit(pid);
        if (!exit.clean)
            fail(program + " did not end cleanly after its first paint; see " + log().string());
        return {msBetween(begun, shown->painted), msBetween(begun, shown->mapped), exit.peakKb, exit.cpuMs};
    }

    // New Game chosen from the menu of one copy, to the next copy's table
    // drawn: click the menu open, wait until it is drawn, light its first
    // item, then Return.
    double relaunch(int number)
    {
        std::this_thread::sleep_for(Pause);
        screen_.drain();
        const Clock::time_point begun = Clock::now();
        const pid_t first = spawn(game_, {std::to_string(number)}, false);
        const auto table = screen_.waitForPaint(begun, begun + PaintTimeout);
        if (!table)
            fail("the game drew no window; see " + log().string());
        Clock::time_point now = Clock::now();
        screen_.click(table->window.x + 25, table->window.y + 10);  // the Game menu
        const auto menu = screen_.waitForPaint(now, now + PaintTimeout, true);
        if (!menu)
            fail("the Game menu did not open");
        now = Clock::now();
        screen_.pressKey("Down");
        screen_.waitForDrawing(menu->window, now, now + 5s);
        const Clock::time_point chosen = Clock::now();
        screen_.pressKey("Return");
        const auto next = screen_.waitForPaint(chosen, chosen + PaintTimeout);
        if (!next)
            fail("New Game drew no new table; see " + log().string());
        if (const long pid = screen_.ownerOf(next->window.id); pid > 0) {
            kill(pid_t(pid), SIGKILL);
            waitpid(pid_t(pid), nullptr, 0);  // ours, as the subreaper
        }
        if (!waitForExit(first).clean)
            fail("the game did not end cleanly at New Game; see " + log().string());
        reapStrays();
        return msBetween(chosen, next->painted);
    }

    const std::string& game() const { return game_; }
    const std::string& minimal() const { return minimal_; }

private:
    fs::path log() const { return home_ / "programs.log"; }

    pid_t spawn(const std::string& program, const std::vector<std::string>& args, bool exitAtFirstPaint)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "ACESUP_EXIT_AFTER_FIRST_PAINT=", 30) != 0)
                env.emplace_back(*e);
        }
        if (exitAtFirstPaint)
            env.emplace_back("ACESUP_EXIT_AFTER_FIRST_PAINT=1");
        std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (error != 0)
            fail(program + ": " + std::strerror(error));
        return pid;
    }

    ScreenWatch& screen_;
    std::string game_, minimal_;
    fs::path home_;
};

template <class T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printTimes(const char* name, const std::vector<double>& ms)
{
    const auto [low, high] = std::minmax_element(ms.begin(), ms.end());
    std::printf("  %-16s %7.1f ms  (%.1f to %.1f)\n", name, median(ms), *low, *high);
}

// A settings key that exists, so that no first-run message shows, and
// folders of its own for everything the programs write.
fs::path makeHome()
{
    const fs::path home = fs::temp_directory_path() / ("acesup-bench-" + std::to_string(getpid()));
    fs::create_directories(home / "Halvek");
    fs::create_directories(home / "data");
    fs::permissions(home, fs::perms::owner_all);
    std::ofstream(home / "Halvek" / "AcesUp.reg")
        << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Halvek\\AcesUp]\n\"CardBack\"=dword:00000003\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    unsetenv("XDG_CACHE_HOME");
    unsetenv("XDG_STATE_HOME");
    if (!std::getenv("LANG") && !std::getenv("LC_ALL"))
        setenv("LANG", "C.UTF-8", 1);
    fs::current_path(home);
    return home;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: %s ACESUP MINIMAL [RUNS]   (with DISPLAY set)\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::optional<ScreenWatch> screen = ScreenWatch::open();
    if (!screen)
        return 2;
    const fs::path game = fs::absolute(argv[1]), minimal = fs::absolute(argv[2]);
    const fs::path home = makeHome();
    Bench bench(*screen, game, minimal, home);
    const std::string loadBefore = loadAverage();

    // A warm-up of each, for the file cache.
    bench.start(bench.minimal(), {});
    bench.start(bench.game(), {"1"});
    bench.relaunch(1);

    std::vector<double> gameMs, minimalMs, relaunchMs, gameMapMs, minimalMapMs, gameCpuMs, minimalCpuMs;
    std::vector<long> gameKb, minimalKb;
    for (int i = 0; i < runs; ++i) {
        // In turn, and every other round the other one first, so that
        // neither always follows the relaunch.
        Bench::Start m, g;
        if (i % 2 == 0) {
            m = bench.start(bench.minimal(), {});
            g = bench.start(bench.game(), {std::to_string(i + 1)});
        } else {
            g = bench.start(bench.game(), {std::to_string(i + 1)});
            m = bench.start(bench.minimal(), {});
        }
        minimalMs.push_back(m.ms);
        minimalMapMs.push_back(m.mapMs);
        gameMapMs.push_back(g.mapMs);
        minimalCpuMs.push_back(m.cpuMs);
        gameCpuMs.push_back(g.cpuMs);
        minimalKb.push_back(m.peakKb);
        gameMs.push_back(g.ms);
        gameKb.push_back(g.peakKb);
        relaunchMs.push_back(bench.relaunch(i + 1));
    }
    const std::string loadAfter = loadAverage();
    fs::current_path("/");
    fs::remove_all(home);

    const double g = median(gameMs), m = median(minimalMs), r = median(relaunchMs);
    const double gk = double(median(gameKb)), mk = double(median(minimalKb));
    std::printf("%d runs each after a warm-up, interleaved; %u cores, load average %s before, %s after\n", runs,
                std::thread::hardware_concurrency(), loadBefore.c_str(), loadAfter.c_str());
    std::printf("exec to the first paint, as the X server reports it (median, range):\n");
    printTimes("game", gameMs);
    printTimes("minimal window", minimalMs);
    std::printf("  ratio %.2f (target 1.15); the windows were mapped at %.1f and %.1f ms\n", g / m,
                median(gameMapMs), median(minimalMapMs));
    std::printf("processor time to the first paint, less hit by a busy machine (median):\n");
    std::printf("  game %.1f ms, minimal window %.1f ms, ratio %.2f\n", median(gameCpuMs), median(minimalCpuMs),
                median(gameCpuMs) / median(minimalCpuMs));
    std::printf("peak memory at the first paint (VmHWM, median):\n");
    std::printf("  game %.1f MiB, minimal window %.1f MiB, ratio %.2f (target 1.15)\n", gk / 1024, mk / 1024, gk / mk);
    std::printf("New Game chosen to the next table painted (median, range):\n");
    printTimes("relaunch", relaunchMs);
    std::printf("  ratio to the minimal window's start %.2f (target 1.30)\n", r / m);
    return 0;
}
