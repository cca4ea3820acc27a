// The maker's web site: one base address ending in a slash, set by the build.
#pragma once

#ifndef ACESUP_SITE_URL
#define ACESUP_SITE_URL "https://www.example.com/"
#endif

namespace acesup {
inline constexpr const char* SiteBaseAddress = ACESUP_SITE_URL;
}
