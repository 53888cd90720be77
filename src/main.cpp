// main.cpp — the program entry: hands over to the start-up of the shell.
#include "shell/shell.h"

int main(int argc, char** argv) { return shell::gqMain(argc, argv); }
