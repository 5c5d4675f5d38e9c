/*
 * Passes the arguments after the program name to SaveTool and returns its status.
 */
#include "app/save_tool/SaveTool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return nova::SaveTool::run(args, std::cout, std::cerr);
}
