/*
 * Checks the folder path worked out from XDG_DATA_HOME and HOME. Both variables are set anew for
 * each table row and put back before the next row runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/store/game_folder.h"

namespace acesup {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string here, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // Null and "" differ: null removes the variable, while "" sets it to an empty value. The
        // table has a row for each.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the string literals passed
    // below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GameFolder, FromXdgDataHomeOrTheHomeFolder)
{
    const struct {
        const char* dataHome;  // null: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data", "/home/p", "/data/Halvek/AcesUp"},
        {"/data/", "/home/p", "/data/Halvek/AcesUp"},
        {nullptr, "/home/p", "/home/p/.local/share/Halvek/AcesUp"},
        {"", "/home/p", "/home/p/.local/share/Halvek/AcesUp"},
        {"relative/data", "/home/p", "/home/p/.local/share/Halvek/AcesUp"},  // ignored, as XDG says
        {"/", "/home/p", "/Halvek/AcesUp"},
    };
    for (const auto& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(gameFolderPath(), c.folder) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

}  // namespace
}  // namespace acesup
