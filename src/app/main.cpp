/*
 * Turns the command line into options and hands them, with the game's factory, to a runner whose
 * result becomes the exit code. A parse error goes to stderr and exits with 2; help goes to stdout
 * and exits with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "startup/TidewickGame.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tw::app::Options options;
    std::string error;
    if (!tw::app::ParseCommandLine(args, options, &error)) {
        std::fprintf(stderr, "tidewick: %s\nTry 'tidewick --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(tw::app::HelpText().c_str(), stdout);
        return 0;
    }
    tw::app::Runner runner(options, tw::game::CreateTidewick);
    return runner.Run();
}
