#include <iostream>
int main() { std::cout << "vrn\n"; }
