/*
 * Turns an errno value into text by way of strerror.
 */
#include "system_message.h"

#include <cstring>

namespace tq560::platform {

std::string systemMessage(unsigned long code) { return std::strerror(static_cast<int>(code)); }

}  // namespace tq560::platform
