#include "game/shell/NumberedName.h"

#include <cstdio>

std::string numbered(const char* pattern, int a, int b) {
    char name[96];
    // A pattern with one number leaves the second unread.
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}
