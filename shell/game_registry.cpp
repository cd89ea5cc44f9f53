// game_registry.cpp: the three modules.
#include "shell/game_registry.h"

#include "balance/balance_module.h"
#include "light/light_module.h"
#include "red/red_module.h"

namespace shell {

// Holds one list of the three game modules, built on the first call to games(); the lookups and
// the joined names all walk it in that order.
const Games& games() {
    static const Games all = {&balance::module(), &red::module(), &light::module()};
    return all;
}

const app::GameModule* gameById(int id) {
    for (const app::GameModule* g : games()) {
        if (g->id == id) return g;
    }
    return nullptr;
}

const app::GameModule* gameNamed(const std::string& name) {
    for (const app::GameModule* g : games()) {
        // The match is exact, including case.
        if (name == g->name) return g;
    }
    return nullptr;
}

std::string gameNameList(const char* separator, const char* lastSeparator) {
    std::string out;
    const Games& all = games();
    for (size_t i = 0; i < all.size(); ++i) {
        // With three games, i = 1 takes separator and i = 2, the last, takes lastSeparator.
        if (i > 0) out += i + 1 == all.size() ? lastSeparator : separator;
        out += all[i]->name;
    }
    return out;
}

}  // namespace shell
