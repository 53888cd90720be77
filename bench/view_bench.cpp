// view_bench.cpp — one redraw of the person view (personZeigen) for the person with parents, a
// partner and sixteen children, the fullest screen. Built only when the person view exists.
// A redraw also computes the current person's Kekulé number: with the base at person 1 (the
// setting after start) that walks all descendants of the person without meeting the base;
// with the base at the person itself the walk ends at once.
#include "bench_support.h"

#if defined(GQ_BENCH_HAVE_VIEW)
#include "db/db.h"
#include "reports/reports.h"
#include "shell/view/view.h"
#endif

namespace gqbench {

namespace {

#if defined(GQ_BENCH_HAVE_VIEW)
void redraw(benchmark::State& state, int base) {
  const benchgen::Summary& s = context().summary;
  if (!databaseReady(state)) return;
  if (!view::createMainWindows()) {
    state.SkipWithError("the windows of the person view cannot be made");
    return;
  }
  reports::setKekuleBase(base);
  db::database().currentPerson = s.sixteenChildren;
  try {
    view::personZeigen();  // the first redraw may re-sort and write KINDER
    for (auto _ : state) view::personZeigen();
  } catch (const tb::ScriptExhausted&) {
    state.SkipWithError("the redraw waited for input (a message box)");
  } catch (const ProgramEnded&) {
    state.SkipWithError("the program ended during a redraw");
  }
  view::closeMainWindows();
  reports::setKekuleBase(1);
}

void redrawBaseOne(benchmark::State& state) { redraw(state, 1); }
void redrawBaseSelf(benchmark::State& state) { redraw(state, context().summary.sixteenChildren); }
#endif

}  // namespace

void registerViewBenchmarks() {
#if defined(GQ_BENCH_HAVE_VIEW)
  add("view_redraw", "person view redraw, 16 children, Kekule base 1", Kind::redraw, &redrawBaseOne);
  add("view_redraw_base_self", "person view redraw, 16 children, base = the person", Kind::redraw,
      &redrawBaseSelf);
#endif
}

}  // namespace gqbench
