// Text is UTF-8 in our code and UTF-16 at the Windows API; these two convert
// between them, and nothing else in the suite does.
#pragma once

#include <string>
#include <string_view>

namespace tq560::platform {

// Invalid UTF-8 becomes U+FFFD, one per bad sequence.
std::wstring toUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view text);

}  // namespace tq560::platform
