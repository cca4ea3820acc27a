// One whole number from an INI file, read the way Windows profile files are
// read; and the program's mapping of Windows drive-C paths to this machine.
//   [Games]
//   PellomarWindows=1
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace acesup {

// The value under key in section of the INI text; fallback when the section
// or the key is missing. Section and key names are compared without regard
// to case and the first match counts. The value's leading whole number is
// taken ("55zz" is 55, "0x1F" is 31, "-3" is -3); a value without one is 0.
int32_t profileIntFromText(std::string_view text, std::string_view section, std::string_view key,
                           int32_t fallback);

// The same from a file; fallback when the file is missing or unreadable.
// Only the first megabyte of a file is looked at.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t fallback,
                             const std::string& path);

// A Windows path on drive C placed under home: "c:\mirtoval.ini" is
// home + "/mirtoval.ini", "C:\Cards" is home + "/Cards" (drive letter in
// either case, back or forward slashes). Any other path is returned as it is.
std::string mapWindowsPath(std::string_view path, const std::string& home);

}  // namespace acesup
