/*
 * Hands the arguments to run, which ends the process itself and does not return.
 */
#include "lib/run.hpp"

int main(int argc, char** argv) { aul::run(argc, argv); }
