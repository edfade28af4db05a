#include <iostream>
int main() { std::cout << "varnuctl\n"; }
