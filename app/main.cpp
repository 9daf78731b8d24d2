// The pendulum-rush program: parses the command line, starts the engine and runs a script, a headless run or a window.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pr::CommandLine cl;
    std::string error;
    if (!pr::CommandLine::parse(args, cl, error)) {
        std::cerr << "pendulum-rush: " << error << "\n" << pr::CommandLine::usage();
        return 2;
    }
    if (cl.help) {
        std::cout << pr::CommandLine::usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "pendulum-rush " << pr::AppIdentity::kVersion << "\n";
        return 0;
    }
    return pr::GameRun(cl, argv[0]).run();
}
