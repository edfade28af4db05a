// The start-up floor: the least a C++ program built with the project's
// compiler and flags does (load, write one line, exit). The start-up rows
// are compared with it.
#include <iostream>

int main() { std::cout << "hello, world\n"; }
