#include <benchmark/benchmark.h>

// The one entry point of brackenmoor_bench; every bench/*.cpp only registers its cases.
BENCHMARK_MAIN();
