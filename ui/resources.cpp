/*
 * Keeps strings and icon bytes in two tables by number; registering a number again replaces its
 * entry, and loadIcon decodes the bytes anew at each call.
 */
#include "resources.h"

#include <map>

namespace ui {
namespace {

// Built at first use, so even a static initialiser elsewhere can register.
std::map<int, std::string>& strings() {
    static std::map<int, std::string> table;
    return table;
}

std::map<int, std::span<const unsigned char>>& icons() {
    static std::map<int, std::span<const unsigned char>> table;
    return table;
}

}  // namespace

void registerString(int id, std::string_view text) { strings()[id] = std::string(text); }

void registerIcon(int id, std::span<const unsigned char> icoFile) { icons()[id] = icoFile; }

std::string loadString(int id) {
    const auto it = strings().find(id);
    return it == strings().end() ? std::string() : it->second;
}

Icon loadIcon(int id) {
    const auto it = icons().find(id);
    return it == icons().end() ? Icon() : iconFromIcoFile(it->second);
}

}  // namespace ui
