// The pendulum-rush program: parses the command line, starts the engine and runs a script, a headless run or a window.
#include <string>

#include "app/CommandLine.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
    pr::CommandLine cl;
    std::string error;
    if (const auto status = pr::CommandLine::answer(argc, argv, cl, error)) return *status;
    return pr::GameRun(cl, argv[0]).run();
}
