// Numbered names: the art and sound files of a family are one printf pattern with an
// item number (and sometimes a second one), e.g. "Makeup_Lence %d_Use.png".
// Lifetime: stateless.
#pragma once
#include <string>

// `pattern` with `a` (and `b`, for a pattern that takes two numbers) filled in.
std::string numbered(const char* pattern, int a, int b = 0);
