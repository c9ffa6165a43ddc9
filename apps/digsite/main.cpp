/*
 * Turns the command line, without the program's own name, into options and runs the game with
 * them; a usage error exits with 2, apart from RunGame's 0 and 1.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "GameMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Digsite::GameOptions options;
    std::string error;
    if (!Digsite::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "digsite: %s\n\n%s", error.c_str(), Digsite::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Digsite::UsageText().c_str(), stdout);
        return 0;
    }
    return Digsite::RunGame(options);
}
