#pragma once
// The suite's smoke run of a benchmark (cmake/BenchHumo.cmake): each of its
// benchmarks once, at the smallest size of its family, untimed, to show it
// still runs. A benchmark whose smallest size takes long asks humo() and
// cuts its data down.

#include <cstdlib>

namespace testsupport {

inline bool humo()
{
    static const bool enHumo = std::getenv("ZKQ_BENCH_HUMO") != nullptr;
    return enHumo;
}

// n, or at most p_limite in the smoke run.
inline int tamanoBench(int n, int p_limite)
{
    return humo() && n > p_limite ? p_limite : n;
}

// A benchmark's minimum time, or one run in the smoke run.
inline double tiempoMinimoBench(double p_segundos)
{
    return humo() ? 1e-9 : p_segundos;
}

} // namespace testsupport
