// The system's loader for a library loaded at run time: open it by its full
// path, find a function in it, close it. device/posix and device/win32 each
// implement it.
#pragma once

#include <filesystem>
#include <string>

#include "tq560_contract.h"

namespace tq560 {

enum class BindBy { Ordinal, Name };

namespace loader {

// Loads `file` (a full path); its own dependencies never come from the
// current directory. nullptr and one line in `why` when it does not load.
void* openLibrary(const std::filesystem::path& file, std::string& why);

// The function `entry` names, by its ordinal or by its name; nullptr when
// the library lacks it.
void* findFunction(void* library, const ContractEntry& entry, BindBy by);

// An optional export by its name alone; nullptr when the library lacks it.
void* findSymbol(void* library, const char* name);

void closeLibrary(void* library);

}  // namespace loader
}  // namespace tq560
