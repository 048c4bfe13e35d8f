#pragma once

namespace kqbench {

/// A target: one benchmark's figure may be at most `limit` times another's in the same run. A static Ratio is printed
/// after the run, when both benchmarks were part of it.
///
/// Benchmarks are named as in the report, with their arguments. A benchmark's figure is the least of its repetitions:
/// of its counter "figure" if it has one, else of its CPU time.
struct Ratio {
    Ratio(const char* title, const char* measured, const char* baseline, double limit);
};

}  // namespace kqbench
