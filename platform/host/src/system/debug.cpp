#include "kqhost/debug.h"

#include <set>

int MACH__checking_level = 0;
bool RDEBUG__enabled = false;

namespace {

std::vector<std::string> registeredTokens;
std::set<std::string, std::less<>> tokensThatAreOn;
RunEnvironment runEnvironment = RunEnvironment::Production;

}  // namespace

void RDEBUG_register_token(const char* token) { registeredTokens.emplace_back(token); }

const std::vector<std::string>& RDEBUG_ask_registered_tokens() { return registeredTokens; }

bool RDEBUG_ask_flag(const char* token) { return tokensThatAreOn.contains(token); }

void RDEBUG_set_flag(const char* token, bool on) {
    if (on) {
        tokensThatAreOn.emplace(token);
    } else {
        tokensThatAreOn.erase(token);
    }
    RDEBUG__enabled = !tokensThatAreOn.empty();
}

RunEnvironment RTENV_ask_env() { return runEnvironment; }

void RTENV_set_env(RunEnvironment environment) { runEnvironment = environment; }
