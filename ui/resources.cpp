#include "resources.h"

#include <map>

namespace ui {
namespace {

std::map<int, std::string>& strings() {
    static std::map<int, std::string> table;
    return table;
}

std::map<int, std::function<QIcon()>>& icons() {
    static std::map<int, std::function<QIcon()>> table;
    return table;
}

}  // namespace

void registerString(int id, std::string_view text) { strings()[id] = std::string(text); }

void registerIcon(int id, std::function<QIcon()> make) { icons()[id] = std::move(make); }

std::string loadString(int id) {
    const auto it = strings().find(id);
    return it == strings().end() ? std::string() : it->second;
}

QIcon loadIcon(int id) {
    const auto it = icons().find(id);
    return it == icons().end() || !it->second ? QIcon() : it->second();
}

}  // namespace ui
