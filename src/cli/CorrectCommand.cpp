#include "cli/Commands.h"

#include <cstdio>

int RunCorrect(int, char** argv)
{
    std::fprintf(stderr, "velkora-cli: '%s' is not available yet\n", argv[0]);
    return kExitFailed;
}
