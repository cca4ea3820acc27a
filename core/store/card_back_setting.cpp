/*
 * Picks the number of the card back, letting a stored setting win over the command line and the
 * command line over chance.
 */
#include "core/store/card_back_setting.h"

#include "core/cli/command_line.h"

namespace acesup {

uint32_t ReadCardBackSetting(const SettingsKey* key, Generator& generator, const std::vector<std::string>& args)
{
    uint32_t back = RandomCardBack;
    readDword(key, "CardBack", back);
    if (back <= 11)
        return back;
    // A valid stored back has returned above without touching the generator.
    back = generator.RandomBelow(12);
    if (args.size() >= 5) {
        if (auto named = cardBackFromArgument(args[4]))
            back = *named;
    }
    return back;
}

}  // namespace acesup
